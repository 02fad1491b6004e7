#pragma once
// Normalised low-pass prototypes: the poles, second-order sections and
// transmission zeros of each response, its passband edge (Inverse Chebyshev:
// its stopband edge) at the angular frequency 1.

#include <vector>

#include "filter/filter_design.h"

namespace filter {

// Fills the section arrays of the design's working arrays; with the stage
// table reset flag set, also the Q0 column. Returns 0, or 15055 after 13647
// when the elliptic factorisation fails.
int ComputePrototype(FilterDesign& design, int response, int n, double ripple, double omega, double atten);

// The complete elliptic integral of the first kind of modulus k.
double EllipticIntegralK(double k);

// Ascending coefficients of the product of (x + v) over the values.
std::vector<double> ExpandPolynomial(const std::vector<double>& values);

// Quadratic factors y² + b·y + c of a polynomial (ascending coefficients), in
// extraction order, and for an odd degree the real root. False when a factor
// does not converge.
struct QuadraticFactor {
  double b = 0, c = 0;
};
struct Factorisation {
  std::vector<QuadraticFactor> quadratics;
  double realRoot = 0;
  bool hasRealRoot = false;
};
bool BairstowFactor(std::vector<double> ascending, Factorisation& out);

}  // namespace filter
