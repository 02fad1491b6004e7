#pragma once
// A positive number cut to its leading significant digit: 0.0437 down is
// 0.04, up 0.05; 7000 down is 7000, up 8000.

// floor(x / 10^k) (plus one when rounding up) × 10^k, k = floor(log10 x).
// A number of 0 or less is returned as it is.
double RoundToLeadingDigit(double x, bool up);
