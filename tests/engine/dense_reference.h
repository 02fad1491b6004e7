/*
 * Sums a random system's stamps into a full matrix and solves it by plain elimination, giving the
 * sparse solver an answer to be compared with. Indices are 1-based at the interface, and stamps in
 * row or column 0 are dropped, so entry 0 of a solution stays 0.
 */
#pragma once
// A dense LU with partial pivoting, the independent reference for the sparse
// matrix tests.

#include <cmath>
#include <utility>
#include <vector>

#include "bench/random_mna_system.h"

class DenseSystem {
 public:
  explicit DenseSystem(const RandomMnaSystem& s) : n_(s.size), a_((n_ + 1) * (n_ + 1), 0.0) {
    // Stamps at the same position add up.
    for (const MnaStamp& st : s.stamps)
      if (st.row != 0 && st.col != 0) At(st.row, st.col) += st.value;
  }

  double& At(int r, int c) { return a_[r * (n_ + 1) + c]; }
  double At(int r, int c) const { return a_[r * (n_ + 1) + c]; }

  // x solving A x = b (1-based; entry 0 is 0).
  std::vector<double> Solve(const std::vector<double>& b) const {
    // Elimination works on a 0-based copy with b as its last column, so the matrix stays intact
    // for RelativeResidual.
    std::vector<std::vector<double>> m(n_, std::vector<double>(n_ + 1));
    for (int r = 0; r < n_; ++r) {
      for (int c = 0; c < n_; ++c) m[r][c] = At(r + 1, c + 1);
      m[r][n_] = b[r + 1];
    }
    for (int k = 0; k < n_; ++k) {
      int best = k;
      for (int r = k + 1; r < n_; ++r)
        if (std::fabs(m[r][k]) > std::fabs(m[best][k])) best = r;
      // Brings the largest entry up as pivot. In {{0, 2}, {4, 1}} the first division would
      // otherwise be by 0.
      std::swap(m[k], m[best]);
      for (int r = k + 1; r < n_; ++r) {
        const double f = m[r][k] / m[k][k];
        if (f == 0) continue;
        for (int c = k; c <= n_; ++c) m[r][c] -= f * m[k][c];
      }
    }
    std::vector<double> x(n_ + 1, 0.0);
    for (int k = n_ - 1; k >= 0; --k) {
      double sum = m[k][n_];
      for (int c = k + 1; c < n_; ++c) sum -= m[k][c] * x[c + 1];
      x[k + 1] = sum / m[k][k];
    }
    return x;
  }

  // ||A x - b|| / ||b|| in long double.
  double RelativeResidual(const std::vector<double>& x, const std::vector<double>& b) const {
    long double residual = 0, norm = 0;
    for (int r = 1; r <= n_; ++r) {
      long double sum = -static_cast<long double>(b[r]);
      for (int c = 1; c <= n_; ++c) sum += static_cast<long double>(At(r, c)) * x[c];
      residual += sum * sum;
      norm += static_cast<long double>(b[r]) * b[r];
    }
    // The root of the ratio equals the ratio of the two norms; b needs a nonzero entry.
    return static_cast<double>(std::sqrt(residual / norm));
  }

 private:
  // Must stay declared before a_, whose size is computed from it during construction.
  int n_;
  std::vector<double> a_;
};
