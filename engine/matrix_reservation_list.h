#pragma once
// The reservation list: the matrix element addresses that the set-up pass
// reserves, in the order in which every later load pass stamps them. The list
// is contiguous, so a stamp is one add through the cursor and one step.

#include <vector>

struct MatrixElementRef {
  double* Value;  // the real part of one matrix element
#ifndef NDEBUG
  // The element reserved, so that debug builds can check each stamp names it.
  int Row = -1;
  int Col = -1;
#endif
};

using ReservationList = std::vector<MatrixElementRef>;
