/*
 * Puts the points into bit-reversed order, then merges transforms of length 2, 4, 8 and so on up
 * to N. Arrays of fewer than two points return unchanged, and the inverse differs in the prior
 * division and the sign of the sines.
 */
#include "devices/fourier_transform.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

void BitReverseOrder(std::vector<double>& re, std::vector<double>& im) {
  const std::size_t n = re.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    // Counts up with the bits mirrored: the carry clears set bits from the top down. For n = 8, j
    // runs 0, 4, 2, 6, 1, 5, 3, 7.
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
    // Swaps a pair once; meeting it again from the other side would undo it.
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
}

}  // namespace

void FourierTransform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
  const std::size_t n = re.size();
  if (n < 2) return;
  if (inverse) {
    for (std::size_t i = 0; i < n; ++i) {
      re[i] /= static_cast<double>(n);
      im[i] /= static_cast<double>(n);
    }
  }
  BitReverseOrder(re, im);
  // One table of the N-th roots of unity serves every stage: a stage of
  // length L takes every (N/L)-th entry.
  const double sign = inverse ? 1.0 : -1.0;
  std::vector<double> cosines(n / 2), sines(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    cosines[k] = std::cos(angle);
    sines[k] = sign * std::sin(angle);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::size_t half = length / 2;
    const std::size_t stride = n / length;
    for (std::size_t start = 0; start < n; start += length) {
      for (std::size_t k = 0; k < half; ++k) {
        const double wr = cosines[k * stride];
        const double wi = sines[k * stride];
        const std::size_t a = start + k;
        const std::size_t b = a + half;
        const double tr = wr * re[b] - wi * im[b];
        const double ti = wr * im[b] + wi * re[b];
        // Point b is written first because it needs the old value of a.
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
    }
  }
}
