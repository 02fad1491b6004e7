/*
 * Builds the list of element references that load passes later walk with Engine.ElementCursor.
 * Set-up and load run the same element visitors, once with a reserver and once with a stamper,
 * which keeps their order equal. ClearMatrixForLoad must rewind the cursor before a load pass,
 * since reserving leaves it on the last element added.
 */
#include "engine/matrix_reservation.h"

#include <algorithm>

#include "core/status_codes.h"

int ReserveMatrixElement(int row, int col) {
  if (!Engine.ActivePair) return status::kInsufficientMemory;
  SparseMatrix* matrix = ActiveMatrix();
  const bool ground = (row == 0 || col == 0) && row >= 0 && col >= 0;
  // Ground elements get a reservation too, so loads need no test for node 0: a conductance between
  // 3 and 0 takes four reservations, of which just (3, 3) lies in the matrix.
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

// The status of reserving the elements that a visitor names.
template <class Visit>
int ReserveVisited(Visit visit) {
  ElementReserver reserve;
  visit(reserve);
  return reserve.status;
}

}  // namespace

int ReserveConductanceElements(int a, int b) {
  return ReserveVisited([&](ElementReserver& r) { ConductanceElements(a, b, 0.0, r); });
}

int ReserveTransconductanceElements(int inPlus, int inMinus, int outPlus, int outMinus) {
  return ReserveVisited(
      [&](ElementReserver& r) { TransconductanceElements(inPlus, inMinus, outPlus, outMinus, 0.0, r); });
}

int ReserveBranchElements(int branch, int plus, int minus) {
  return ReserveVisited([&](ElementReserver& r) { BranchElements(branch, plus, minus, r); });
}

int ReserveControlledSourceElements(const ControlledSourceNodes& nodes) {
  // The gain plays no part in reserving. Types 0 to 3 take 4, 6, 6 and 9 elements; another type
  // takes none and still returns 0.
  return ReserveVisited([&](ElementReserver& r) { ControlledSourceElements(nodes, 0.0, r); });
}

void StampControlledSource(const ControlledSourceNodes& nodes, double gain) {
  ControlledSourceElements(nodes, gain, StampElement);
}

void StampBranchSource(int branch, int plus, int minus, double value) {
  BranchElements(branch, plus, minus, StampElement);
  // The branch row then reads V(plus) - V(minus) = value, summed with whatever the row already
  // holds.
  Engine.RightHandSide[branch] += value;
}

void ClearMatrixForLoad(int keepValues) {
  SparseMatrix* matrix = ActiveMatrix();
  if (!matrix) return;
  Engine.ElementCursor = Engine.ActivePair->Reservations.data();
  std::fill(Engine.RightHandSide.begin(), Engine.RightHandSide.end(), 0.0);
  // Stamps add, so kept values remain underneath the next ones.
  if (!keepValues) ClearMatrix(matrix);
}

int ReservationsConsumed() {
  if (!Engine.ActivePair) return 0;
  return static_cast<int>(Engine.ElementCursor - Engine.ActivePair->Reservations.data());
}

void FreeStoredMatrices() {
  for (MatrixPair* pair : {&Engine.DcPair, &Engine.DynamicPair}) {
    DestroyMatrix(pair->Matrix);
    // The references point at element values of the matrix just destroyed, so they go with it.
    pair->Reservations.clear();
  }
}
