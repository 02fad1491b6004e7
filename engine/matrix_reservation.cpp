#include "engine/matrix_reservation.h"

#include <algorithm>

#include "core/status_codes.h"

int ReserveMatrixElement(int row, int col) {
  if (!Engine.ActivePair) return status::kInsufficientMemory;
  SparseMatrix* matrix = ActiveMatrix();
  const bool ground = (row == 0 || col == 0) && row >= 0 && col >= 0;
  double* value = ground ? NextGroundSink(matrix) : GetMatrixElement(matrix, row, col);
  if (!value) return status::kInsufficientMemory;
  ReservationList& list = Engine.ActivePair->Reservations;
  MatrixElementRef& ref = list.emplace_back(MatrixElementRef{value});
#ifndef NDEBUG
  ref.Row = row;
  ref.Col = col;
#endif
  Engine.ElementCursor = &ref;
  return status::kOk;
}

namespace {

struct Position {
  int row;
  int col;
};

template <std::size_t N>
int ReserveAll(const Position (&positions)[N]) {
  for (const Position& p : positions)
    if (const int s = ReserveMatrixElement(p.row, p.col)) return s;
  return status::kOk;
}

}  // namespace

int ReserveConductanceElements(int a, int b) { return ReserveAll({{a, b}, {b, a}, {a, a}, {b, b}}); }

int ReserveTransconductanceElements(int inPlus, int inMinus, int outPlus, int outMinus) {
  return ReserveAll({{outPlus, inPlus}, {outPlus, inMinus}, {outMinus, inPlus}, {outMinus, inMinus}});
}

int ReserveBranchElements(int branch, int plus, int minus) {
  return ReserveAll({{branch, plus}, {branch, minus}, {plus, branch}, {minus, branch}});
}

int ReserveControlledSourceElements(int type, int branch, int cp, int cm, int op, int om) {
  switch (type) {
    case 0: return ReserveTransconductanceElements(cp, cm, op, om);
    case 1:
      if (const int s = ReserveBranchElements(branch, cp, cm)) return s;
      return ReserveAll({{op, branch}, {om, branch}});
    case 2:
      if (const int s = ReserveAll({{branch, cp}, {branch, cm}})) return s;
      return ReserveBranchElements(branch, op, om);
    case 3:
      if (const int s = ReserveBranchElements(branch, cp, cm)) return s;
      if (const int s = ReserveBranchElements(branch + 1, op, om)) return s;
      return ReserveMatrixElement(branch + 1, branch);
    default: return status::kOk;
  }
}

void StampControlledSource(int type, double g) {
  switch (type) {
    case 0:
      StampInOrder(g, -g, -g, g);
      return;
    case 1:
      StampInOrder(1.0, -1.0, 1.0, -1.0, g, -g);
      return;
    case 2:
      StampInOrder(-g, g, 1.0, -1.0, 1.0, -1.0);
      return;
    case 3:
      StampInOrder(1.0, -1.0, 1.0, -1.0, 1.0, -1.0, 1.0, -1.0, -g);
      return;
    default: return;
  }
}

void StampBranchSource(int branch, double value) {
  StampInOrder(1.0, -1.0, 1.0, -1.0);
  Engine.RightHandSide[branch] += value;
}

void ClearMatrixForLoad(int keepValues) {
  SparseMatrix* matrix = ActiveMatrix();
  if (!matrix) return;
  Engine.ElementCursor = Engine.ActivePair->Reservations.data();
  std::fill(Engine.RightHandSide.begin(), Engine.RightHandSide.end(), 0.0);
  if (!keepValues) ClearMatrix(matrix);
}

int ReservationsConsumed() {
  if (!Engine.ActivePair) return 0;
  return static_cast<int>(Engine.ElementCursor - Engine.ActivePair->Reservations.data());
}

void FreeStoredMatrices() {
  for (MatrixPair* pair : {&Engine.DcPair, &Engine.DynamicPair}) {
    DestroyMatrix(pair->Matrix);
    pair->Reservations.clear();
  }
}
