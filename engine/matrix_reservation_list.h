#pragma once
// The reservation list: the matrix element addresses that the set-up pass
// reserves, in the order in which every later load pass stamps them. The list
// is contiguous, so a stamp is one add through the cursor and one step.

#include <vector>

struct MatrixElementRef {
  double* Value;  // the real part of one matrix element
};

using ReservationList = std::vector<MatrixElementRef>;
