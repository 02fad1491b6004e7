#pragma once
// The fast Fourier transform of the DSP functions: an array of N complex
// samples (N a power of two) transformed in place.

#include <vector>

inline constexpr int kForwardTransform = -1;
inline constexpr int kInverseTransform = 1;

// Forward: X[k] = sum x[n] e^(-j 2 pi k n / N). Inverse (direction +1):
// x[n] = (1/N) sum X[k] e^(+j 2 pi k n / N). `re` and `im` hold N values
// each. 0, or 15002 when the work tables cannot be had.
int FastFourierTransform(int n, std::vector<double>& re, std::vector<double>& im, int direction);

// True for the powers of two from 2 up.
bool IsPowerOfTwo(long long n);
