#pragma once
// Pivot ordering of a sparse matrix: Markowitz counts under a relative
// threshold, diagonal pivots preferred. Works on a copy of the values, so the
// matrix keeps its stamped values for the numeric factorisation that follows.

#include <complex>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
struct OrderingEntry {
  int row;  // 0-based internal row
  int col;  // 0-based internal column
  T value;
};

struct PivotOrder {
  std::vector<int> rowOfStep;  // pivot row of each elimination step
  std::vector<int> colOfStep;  // pivot column of each step
  std::vector<std::pair<int, int>> fills;  // (row, col) positions created by elimination
  bool singular = false;
  int failedRow = -1;  // 0-based internal position where no pivot was left
  int failedCol = -1;
};

// Markowitz products are held below this bound.
constexpr int64_t kMaxMarkowitzProduct = 2147483646;

// Orders an n x n matrix given by its entries (each position at most once).
// A pivot must exceed absLimit and relLimit times the largest other magnitude
// in its column; when no element passes, the largest remaining one is taken,
// and only an all-zero remainder is singular.
template <class T>
PivotOrder ChoosePivotOrder(int n, const std::vector<OrderingEntry<T>>& entries, double relLimit,
                            double absLimit);

extern template PivotOrder ChoosePivotOrder<double>(int, const std::vector<OrderingEntry<double>>&,
                                                     double, double);
extern template PivotOrder ChoosePivotOrder<std::complex<double>>(
    int, const std::vector<OrderingEntry<std::complex<double>>>&, double, double);
