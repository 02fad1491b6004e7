#pragma once
// The discrete Fourier transform of a power-of-two count of complex points,
// in place, by the radix-2 decimation in time.

#include <vector>

// Forward: X[k] = sum x[j] e^(-2 pi i jk/N). Inverse: divides by N first,
// then x[j] = sum X[k] e^(+2 pi i jk/N). The two arrays hold the real and
// imaginary parts and have the same power-of-two size.
void FourierTransform(std::vector<double>& re, std::vector<double>& im, bool inverse);
