#pragma once
// Reserving matrix elements in the set-up pass and stamping them in the load
// passes. A family's load stamps exactly the elements its set-up reserved, in
// the same order, even when a value is 0: every stamp adds to the element the
// cursor points at and steps the cursor.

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
// A linear controlled source, type 0 VCCS, 1 CCCS, 2 VCVS, 3 CCVS.
int ReserveControlledSourceElements(int type, int branch, int ctlPlus, int ctlMinus, int outPlus, int outMinus);

// Nothing without an active matrix; else the cursor goes to the first
// reservation, the right-hand side is zeroed and, unless keepValues, the matrix
// values too.
void ClearMatrixForLoad(int keepValues);

// Adds the value to the element under the cursor and steps on.
inline void StampNext(double value) { *(Engine.ElementCursor++)->Value += value; }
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

// The conductance stamp of the elements of ReserveConductanceElements.
inline void StampConductance(double g) { StampInOrder(-g, -g, g, g); }

// Stamps a controlled source reserved by ReserveControlledSourceElements.
void StampControlledSource(int type, double gain);
// +1, -1, +1, -1 into a branch reserved by ReserveBranchElements, and the value
// into the right-hand side at the branch row.
void StampBranchSource(int branch, double value);

// How many reservations of the active list the cursor has passed.
int ReservationsConsumed();

// Destroys both stored matrices and empties their reservation lists.
void FreeStoredMatrices();
