#include "expr/complex_bessel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "expr/complex_math.h"

namespace {

constexpr int kMaxTerms = 80;
// Orders beyond this give J = 0 and an overflowing Y for any argument the
// series can sum; the limit keeps a huge order from looping for minutes.
constexpr int kMaxOrder = 1000;
constexpr double kTermCeiling = 1e300;
constexpr double kTermFloor = 1e-300;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kEulerGamma = 0.5772156649015329;

int TermCount(int terms) { return terms < -kMaxTerms || terms > kMaxTerms ? kMaxTerms : std::abs(terms); }

int OrderMagnitude(int n) { return n < -kMaxOrder || n > kMaxOrder ? kMaxOrder : std::abs(n); }

bool PartEndsSeries(double part) {
  const double magnitude = std::fabs(part);
  return magnitude > kTermCeiling || (part != 0.0 && magnitude < kTermFloor);
}

bool TermEndsSeries(const ComplexValue& term) {
  return PartEndsSeries(term.re) || PartEndsSeries(term.im);
}

ComplexValue Power(const ComplexValue& z, double p) {
  ComplexValue result;
  ComplexPowReal(result, z, p);
  return result;
}

ComplexValue Times(ComplexValue a, const ComplexValue& b) {
  ComplexMultiplyInPlace(a, b);
  return a;
}

ComplexValue Scaled(ComplexValue a, double s) {
  ComplexScale(a, s);
  return a;
}

// The weight H(k) + H(n+k) of the Y series, H(m) = 1 + 1/2 + ... + 1/m; asked
// for k = 0, 1, 2, ... in turn.
class HarmonicWeight {
 public:
  explicit HarmonicWeight(int n) : n_(n) {
    for (int i = 1; i <= n; ++i) harmonicNK_ += 1.0 / i;
  }
  double operator()(int k) {
    if (k > 0) {
      harmonicK_ += 1.0 / k;
      harmonicNK_ += 1.0 / (n_ + k);
    }
    return harmonicK_ + harmonicNK_;
  }

 private:
  int n_;
  double harmonicK_ = 0.0;
  double harmonicNK_ = 0.0;
};

// 1 / (2^n n!), the coefficient of the k = 0 term.
double FirstCoefficient(int n) {
  double c = 1.0;
  for (int i = 1; i <= n; ++i) c /= 2.0 * i;
  return c;
}

// Sum over k of (-1)^k w(k) z^(2k) / (2^(n+2k) k! (n+k)!), n >= 0; w is the
// weight of each term (1 for J, H(k) + H(n+k) for Y).
template <typename Weight>
ComplexValue PowerSeries(int n, const ComplexValue& z, int terms, Weight&& weight) {
  ComplexValue sum;
  double coefficient = FirstCoefficient(n);
  for (int k = 0; k <= terms; ++k) {
    if (k > 0) coefficient /= 4.0 * k * (n + k);
    const double sign = k % 2 == 0 ? 1.0 : -1.0;
    const ComplexValue term = Scaled(Power(z, 2.0 * k), sign * weight(k) * coefficient);
    if (TermEndsSeries(term)) break;
    ComplexAddInPlace(sum, term);
  }
  return sum;
}

ComplexValue BesselJ(int n, const ComplexValue& z, int terms) {
  return Times(Power(z, n), PowerSeries(n, z, terms, [](int) { return 1.0; }));
}

// Sum over k = 0 .. n-1 of (n-k-1)! z^(2k) / (k! 2^(2k-n)), n >= 1.
ComplexValue FiniteSum(int n, const ComplexValue& z) {
  double coefficient = std::ldexp(1.0, n);  // (n-1)! 2^n
  for (int i = 2; i < n; ++i) coefficient *= i;
  ComplexValue sum;
  for (int k = 0; k < n; ++k) {
    if (k > 0) coefficient /= 4.0 * k * (n - k);
    ComplexAddInPlace(sum, Scaled(Power(z, 2.0 * k), coefficient));
  }
  return sum;
}

ComplexValue BesselY(int n, const ComplexValue& z, int terms) {
  ComplexValue logarithm = z;
  ComplexDivideByRealInPlace(logarithm, 2.0);
  ComplexLn(logarithm);
  logarithm.re += kEulerGamma;
  ComplexValue y = Scaled(Times(BesselJ(n, z, terms), logarithm), kTwoOverPi);

  const ComplexValue harmonicSeries = PowerSeries(n, z, terms, HarmonicWeight(n));
  ComplexSubtractInPlace(y, Scaled(Times(Power(z, n), harmonicSeries), 1.0 / kPi));
  if (n >= 1) ComplexSubtractInPlace(y, Scaled(Times(Power(z, -n), FiniteSum(n, z)), 1.0 / kPi));
  return y;
}

// f of order -n is (-1)^n f of order n, for J and Y alike.
ComplexValue WithOrderSign(int n, ComplexValue value) {
  if (n < 0 && n % 2 != 0) value = Scaled(value, -1.0);
  return value;
}

}  // namespace

ComplexValue ComplexBesselJ(int n, const ComplexValue& z, int terms) {
  return WithOrderSign(n, BesselJ(OrderMagnitude(n), z, TermCount(terms)));
}

ComplexValue ComplexBesselY(int n, const ComplexValue& z, int terms) {
  return WithOrderSign(n, BesselY(OrderMagnitude(n), z, TermCount(terms)));
}
