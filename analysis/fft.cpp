/*
 * Resizes both arrays to n, transforms them in place through FourierTransform and turns a failed
 * allocation into a status code.
 */
#include "analysis/fft.h"

#include <new>

#include "core/status_codes.h"
#include "devices/fourier_transform.h"

// Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, 6 & 5 is 4.
bool IsPowerOfTwo(long long n) { return n >= 2 && (n & (n - 1)) == 0; }

int FastFourierTransform(int n, std::vector<double>& re, std::vector<double>& im, int direction) {
  try {
    re.resize(static_cast<std::size_t>(n));
    im.resize(static_cast<std::size_t>(n));
    FourierTransform(re, im, direction == kInverseTransform);
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  return 0;
}
