#pragma once
// Reserving matrix elements in the set-up pass and stamping them in the load
// passes. A family's load stamps exactly the elements its set-up reserved, in
// the same order, even when a value is 0: every stamp adds to the element the
// cursor points at and steps the cursor.

#include <cassert>

#include "engine/engine_state.h"

// Appends a reference to element (row, col) of the active matrix (created when
// missing) and makes it the cursor. 0, or 15002.
int ReserveMatrixElement(int row, int col);

// (a, b), (b, a), (a, a), (b, b).
int ReserveConductanceElements(int a, int b);
// (outPlus, inPlus), (outPlus, inMinus), (outMinus, inPlus), (outMinus, inMinus).
int ReserveTransconductanceElements(int inPlus, int inMinus, int outPlus, int outMinus);
// (branch, plus), (branch, minus), (plus, branch), (minus, branch).
int ReserveBranchElements(int branch, int plus, int minus);
// A linear controlled source: its type (0 VCCS, 1 CCCS, 2 VCVS, 3 CCVS), its
// first branch row (a CCVS has two) and its nodes.
struct ControlledSourceNodes {
  int type, branch, controlPlus, controlMinus, outputPlus, outputMinus;
};
int ReserveControlledSourceElements(const ControlledSourceNodes& nodes);

// Nothing without an active matrix; else the cursor goes to the first
// reservation, the right-hand side is zeroed and, unless keepValues, the matrix
// values too.
void ClearMatrixForLoad(int keepValues);

// Adds the value to the element under the cursor and steps on.
inline void StampNext(double value) { *(Engine.ElementCursor++)->Value += value; }
// StampNext into element (row, col). Debug builds check that the cursor is at
// that element, so a stamp skipped or out of step with its set-up stops at
// once instead of shifting every later device's stamps.
inline void StampAt([[maybe_unused]] int row, [[maybe_unused]] int col, double value) {
  assert(Engine.ElementCursor->Row == row && Engine.ElementCursor->Col == col);
  StampNext(value);
}

// The two sides of a family's element visitor, which names each element of a
// device's stamp as (row, col, value) in one order for both passes: the
// set-up reserves the elements (keeping the first failure), the load adds the
// values.
struct ElementReserver {
  int status = 0;
  void operator()(int row, int col, double /*value*/) {
    if (status == 0) status = ReserveMatrixElement(row, col);
  }
};
// The load's side, an object rather than a function so that the visitors
// inline it: the element cursor then stays in a register across a device's
// stamps instead of going through memory at every element.
struct ElementStamper {
  void operator()(int row, int col, double value) const { StampAt(row, col, value); }
};
inline constexpr ElementStamper StampElement;

// The pieces that element visitors are made of, in the order of the Reserve
// functions above: a conductance g between a and b; a transconductance g from
// the input pair to the output pair; the four unit elements of a branch; a
// linear controlled source of a type (0 VCCS, 1 CCCS, 2 VCVS, 3 CCVS).
// The small pieces are always inlined: a call per device costs more than
// its four stamps.
template <class Element>
[[gnu::always_inline]] inline void ConductanceElements(int a, int b, double g, Element&& element) {
  element(a, b, -g);
  element(b, a, -g);
  element(a, a, g);
  element(b, b, g);
}
template <class Element>
[[gnu::always_inline]] inline void TransconductanceElements(int inPlus, int inMinus, int outPlus, int outMinus, double g,
                                                          Element&& element) {
  element(outPlus, inPlus, g);
  element(outPlus, inMinus, -g);
  element(outMinus, inPlus, -g);
  element(outMinus, inMinus, g);
}
template <class Element>
[[gnu::always_inline]] inline void BranchElements(int branch, int plus, int minus, Element&& element) {
  element(branch, plus, 1.0);
  element(branch, minus, -1.0);
  element(plus, branch, 1.0);
  element(minus, branch, -1.0);
}
template <class Element>
void ControlledSourceElements(const ControlledSourceNodes& n, double gain, Element&& element) {
  switch (n.type) {
    case 0: TransconductanceElements(n.controlPlus, n.controlMinus, n.outputPlus, n.outputMinus, gain, element); return;
    case 1:
      BranchElements(n.branch, n.controlPlus, n.controlMinus, element);
      element(n.outputPlus, n.branch, gain);
      element(n.outputMinus, n.branch, -gain);
      return;
    case 2:
      element(n.branch, n.controlPlus, -gain);
      element(n.branch, n.controlMinus, gain);
      BranchElements(n.branch, n.outputPlus, n.outputMinus, element);
      return;
    case 3:
      BranchElements(n.branch, n.controlPlus, n.controlMinus, element);
      BranchElements(n.branch + 1, n.outputPlus, n.outputMinus, element);
      element(n.branch + 1, n.branch, -gain);
      return;
    default: return;
  }
}

// Steps over reservations without stamping.
inline void SkipReservations(int count) { Engine.ElementCursor += count; }

// StampNext for each value in turn, written out in place: no list of the
// values is built first and the cursor stays in a register until the end.
template <class... Values>
inline void StampInOrder(Values... values) {
  MatrixElementRef* cursor = Engine.ElementCursor;
  ((*(cursor++)->Value += values), ...);
  Engine.ElementCursor = cursor;
}

// The conductance g between a and b into the elements of
// ReserveConductanceElements(a, b).
inline void StampConductance(int a, int b, double g) { ConductanceElements(a, b, g, StampElement); }

// Stamps a controlled source reserved by ReserveControlledSourceElements.
void StampControlledSource(const ControlledSourceNodes& nodes, double gain);
// +1, -1, +1, -1 into a branch reserved by ReserveBranchElements, and the value
// into the right-hand side at the branch row.
void StampBranchSource(int branch, int plus, int minus, double value);

// How many reservations of the active list the cursor has passed.
int ReservationsConsumed();

// Destroys both stored matrices and empties their reservation lists.
void FreeStoredMatrices();
