/*
 * Evaluates complex arithmetic and the elementary functions, using floored denominators, clamped
 * exponents and guarded logarithms. The circular functions and SINH, COSH and TANH test for an
 * exactly zero imaginary part: real operands go to scalar routines, others are built from
 * exponentials. The inverse functions take the logarithm of a quotient or of a sum with a square
 * root, and the inverses of the reciprocal functions invert the operand before calling their
 * partner. ComplexFunctionForCode hands these functions out by opcode. Results travel through the
 * operand, so a step must read what it needs before overwriting it.
 */
#include "expr/complex_math.h"

#include <array>
#include <cmath>

#include "expr/checked_math.h"
#include "expr/real_math.h"

namespace {

constexpr ComplexValue kOne{1.0, 0.0};
constexpr ComplexValue kI{0.0, 1.0};
constexpr ComplexValue kMinusI{0.0, -1.0};

double SquaredModulus(const ComplexValue& z) { return z.re * z.re + z.im * z.im; }

// |z|^2 with an exact 0 replaced by the floor, for written-out quotients.
double FlooredSquaredModulus(const ComplexValue& z) {
  // The squares underflow to 0 once both parts are below about 1e-162, so a tiny nonzero z gets
  // the floor too.
  const double d = SquaredModulus(z);
  return d == 0.0 ? guard::kTiny : d;
}

// a / b written out with the floored denominator, whether or not the operands
// are real.
ComplexValue FlooredQuotient(const ComplexValue& a, const ComplexValue& b) {
  const double d = FlooredSquaredModulus(b);
  // Multiplies by the conjugate of b: (1, 2) / (3, 4) is (3 + 8, 6 - 4) / 25 = (0.44, 0.08).
  return {(a.re * b.re + a.im * b.im) / d, (b.re * a.im - a.re * b.im) / d};
}

ComplexValue Negated(const ComplexValue& z) { return {-z.re, -z.im}; }

ComplexValue Product(ComplexValue a, const ComplexValue& b) {
  ComplexMultiplyInPlace(a, b);
  return a;
}

ComplexValue Exp(const ComplexValue& z) {
  ComplexValue e;
  ComplexExp(e, z);
  return e;
}

void SnapParts(ComplexValue& z) {
  SnapTiny(z.re);
  SnapTiny(z.im);
}

// The real path of COT, SEC and CSC: a bounded reciprocal of the library value.
void SetGuardedReciprocal(ComplexValue& z, double value) { z = {GuardedReciprocal(value), 0.0}; }

// The complex path of COT, SEC and CSC: the base function, then 1 / it.
void ReciprocalOf(ComplexValue& z, void (*base)(ComplexValue&)) {
  base(z);
  // The base result can turn out exactly real; the division then takes its real path, with 1e50
  // for a zero.
  RealDivideByComplex(z, z, 1.0);
}

// ATAN and ATANH: the logarithm of a quotient, halved.
void InverseTangentBody(ComplexValue& z, bool circular) {
  // The circular case multiplies the logarithm of (i + z) / (i - z) by i/2. For z = 1 the quotient
  // is (1, 1) / (-1, 1) = (0, -1), its logarithm (0, -pi/2) and the result (pi/4, 0).
  const ComplexValue numerator = circular ? ComplexValue{z.re, z.im + 1.0}
                                          : ComplexValue{1.0 + z.re, z.im};
  const ComplexValue denominator = circular ? ComplexValue{-z.re, 1.0 - z.im}
                                            : ComplexValue{1.0 - z.re, -z.im};
  ComplexValue w = FlooredQuotient(numerator, denominator);
  ComplexLnSnapped(w);
  z = circular ? ComplexValue{-0.5 * w.im, 0.5 * w.re} : ComplexValue{0.5 * w.re, 0.5 * w.im};
}

enum class Hyperbolic { kSinh, kCosh, kTanh, kCoth };

// SINH, COSH, TANH and COTH from e^z and e^-z.
void HyperbolicBody(ComplexValue& z, Hyperbolic which) {
  const ComplexValue e1 = Exp(z);
  const ComplexValue e2 = Exp(Negated(z));
  const ComplexValue s{(e1.re - e2.re) / 2.0, (e1.im - e2.im) / 2.0};
  const ComplexValue c{(e1.re + e2.re) / 2.0, (e1.im + e2.im) / 2.0};
  switch (which) {
    case Hyperbolic::kSinh: z = s; return;
    case Hyperbolic::kCosh: z = c; return;
    case Hyperbolic::kTanh: z = FlooredQuotient(s, c); return;
    // At z = 0, s is 0 and both products in the numerator vanish, so the floored division gives 0
    // and not a large value.
    case Hyperbolic::kCoth: z = FlooredQuotient(c, s); return;
  }
}

// ASINH (k = 1) and ACOSH (k = -1): ln(z + sqrt(z^2 + k)).
void InverseHyperbolicBody(ComplexValue& z, double k) {
  // For ACOSH(0.5) this is (-0.75, 0), its root (0, 0.866), the sum with z (0.5, 0.866) of modulus
  // 1 and angle pi/3, hence (0, pi/3).
  ComplexValue w{k + z.re * z.re - z.im * z.im, 2.0 * z.re * z.im};
  ComplexSqrtSnapped(w);
  ComplexAddInPlace(w, z);
  ComplexLnSnapped(w);
  z = w;
  SnapParts(z);
}

}  // namespace

double ComplexAbs(const ComplexValue& z) {
  // Without squaring, a real 1e200 keeps its modulus instead of overflowing.
  if (z.IsReal()) return std::fabs(z.re);
  return std::sqrt(SquaredModulus(z));
}

double ComplexArg(const ComplexValue& z) {
  // atan2(0.0, -0.0) is pi, so signed zeros need this test to give 0.
  if (z.re == 0.0 && z.im == 0.0) return 0.0;
  return std::atan2(z.im, z.re);
}

void ComplexAddInPlace(ComplexValue& a, const ComplexValue& b) {
  a.re += b.re;
  a.im += b.im;
}

void ComplexSubtractInPlace(ComplexValue& a, const ComplexValue& b) {
  a.re -= b.re;
  a.im -= b.im;
}

void ComplexMultiplyInPlace(ComplexValue& a, const ComplexValue& b) {
  if (a.IsReal() && b.IsReal()) {
    // The general formula would give (-1)(-2) an imaginary part of -0.0, a sign that atan2 can
    // turn into the other side of a cut.
    a = {a.re * b.re, 0.0};
    return;
  }
  // Both parts are computed from the old a before the assignment, so b may be a itself.
  a = {a.re * b.re - a.im * b.im, a.re * b.im + b.re * a.im};
}

void ComplexScale(ComplexValue& a, double s) {
  a.re *= s;
  a.im *= s;
}

void ComplexDivideInPlace(ComplexValue& a, const ComplexValue& b) {
  if (a.IsReal() && b.IsReal()) {
    a = {b.re == 0.0 ? a.re * guard::kBig : a.re / b.re, 0.0};
    return;
  }
  a = FlooredQuotient(a, b);
}

void ComplexDivideByReal(ComplexValue& dst, const ComplexValue& z, double s) {
  // 0.0 / s would be -0.0 for a negative s and NaN for s = 0.
  dst = {z.re / s, z.IsReal() ? 0.0 : z.im / s};
}

void ComplexDivideByRealInPlace(ComplexValue& z, double s) { ComplexDivideByReal(z, z, s); }

void RealDivideByComplex(ComplexValue& dst, const ComplexValue& z, double s) {
  if (z.IsReal()) {
    dst = {z.re == 0.0 ? guard::kBig : s / z.re, 0.0};
    return;
  }
  const double d = FlooredSquaredModulus(z);
  dst = {s * z.re / d, -s * z.im / d};
}

void ComplexReciprocal(ComplexValue& z) {
  ComplexValue one = kOne;
  ComplexDivideInPlace(one, z);
  z = one;
}

void ComplexPowReal(ComplexValue& dst, const ComplexValue& z, double p) {
  if (z.IsReal()) {
    dst = {PowGuarded(z.re, p), 0.0};
    return;
  }
  double m = std::sqrt(SquaredModulus(z));
  if (m < guard::kTiny) m = guard::kTiny;
  // Computes e^(p ln m + i p arg). (0, 2) squared gives modulus 4 and angle pi, so (-4, about
  // 5e-16): rounding can leave such a result not exactly real.
  ComplexExp(dst, {p * std::log(m), p * ComplexArg(z)});
}

void ComplexExp(ComplexValue& dst, const ComplexValue& z) {
  // The clamp holds e below about 1.01e152, so the squares taken later for a modulus stay finite.
  const double e = std::exp(ClampExponent(z.re));
  if (z.IsReal()) {
    dst = {e, 0.0};
    return;
  }
  const double angle = z.im;
  dst = {e * std::cos(angle), e * std::sin(angle)};
}

void ComplexLn(ComplexValue& z) {
  if (z.IsReal() && z.re > 0.0) {
    z = {std::log(z.re), 0.0};
    return;
  }
  const double m = ComplexAbs(z);
  if (m == 0.0) {
    z = {-guard::kBig, 0.0};
    return;
  }
  z = {std::log(m), std::atan2(z.im, z.re)};
}

void ComplexSqrt(ComplexValue& dst, const ComplexValue& z) {
  if (z.IsReal() && z.re >= 0.0) {
    dst = {std::sqrt(z.re), 0.0};
    return;
  }
  const double m = std::sqrt(SquaredModulus(z));
  // Halves the logarithm and the angle: for -4 these are ln 2 and pi/2, giving 2i with a rounding
  // residue in the real part.
  ComplexExp(dst, {0.5 * LogClamped(1, m), 0.5 * ComplexArg(z)});
}

void ComplexSqrtSnapped(ComplexValue& z) {
  ComplexValue w{0.5 * LogClamped(1, ComplexAbs(z)), 0.5 * ComplexArg(z)};
  // Snapping happens before the exponential: an angle set to exactly 0 sends ComplexExp down its
  // real path, so the root is exactly real.
  SnapParts(w);
  ComplexExp(z, w);
}

void ComplexLnSnapped(ComplexValue& z) {
  z = {LogClamped(1, ComplexAbs(z)), ComplexArg(z)};
  SnapParts(z);
}

void ComplexSin(ComplexValue& z) {
  if (z.IsReal()) {
    if (z.re > guard::kSineLimit) z.re = guard::kSineLimit;
    z = {std::sin(z.re), 0.0};
    return;
  }
  // e^(iz) - e^(-iz), where iz is (-im, re); the product with -i/2 below divides by 2i.
  ComplexValue difference = Exp({-z.im, z.re});
  ComplexSubtractInPlace(difference, Exp({z.im, -z.re}));
  z = Product(difference, {0.0, -0.5});
}

void ComplexCos(ComplexValue& z) {
  if (z.IsReal()) {
    z = {std::cos(z.re), 0.0};
    return;
  }
  ComplexValue sum = Exp(Product(z, kI));
  ComplexAddInPlace(sum, Exp(Product(z, kMinusI)));
  z = Product(sum, {0.5, 0.0});
}

void ComplexTan(ComplexValue& z) {
  if (z.IsReal()) {
    z = {std::tan(z.re), 0.0};
    return;
  }
  // The cosine needs the original z, which ComplexSin overwrites.
  ComplexValue cosine = z;
  ComplexCos(cosine);
  ComplexSin(z);
  ComplexDivideInPlace(z, cosine);
}

void ComplexCot(ComplexValue& z) {
  if (z.IsReal()) return SetGuardedReciprocal(z, std::tan(z.re));
  ReciprocalOf(z, ComplexTan);
}

void ComplexSec(ComplexValue& z) {
  if (z.IsReal()) return SetGuardedReciprocal(z, std::cos(z.re));
  ReciprocalOf(z, ComplexCos);
}

void ComplexCsc(ComplexValue& z) {
  if (z.IsReal()) return SetGuardedReciprocal(z, std::sin(z.re));
  ReciprocalOf(z, ComplexSin);
}

void ComplexAsin(ComplexValue& z) {
  // 1 - z^2; for a real z the imaginary part is -(+0), a negative zero, which
  // puts the root of a negative value on the lower side of the cut.
  ComplexValue w{1.0 - (z.re * z.re - z.im * z.im), -(2.0 * z.re * z.im)};
  // For ASIN(2), w is (-3, -0.0) with angle -pi, its root (0, -1.732), w + iz (0, 0.268) and the
  // logarithm (-1.317, pi/2), which the last line turns into (pi/2, 1.317).
  ComplexSqrtSnapped(w);
  w = {w.re - z.im, w.im + z.re};  // w + i z
  ComplexLnSnapped(w);
  z = {w.im, -w.re};  // -i w
}

void ComplexAcos(ComplexValue& z) {
  ComplexValue u = kOne;
  // Computes -i ln(z + i sqrt(1 - z^2)). For z = 2 the steps are -3, 1.732i, -1.732, 0.268 and
  // -1.317, ending at (0, 1.317).
  ComplexSubtractInPlace(u, Product(z, z));
  ComplexSqrtSnapped(u);
  ComplexMultiplyInPlace(u, kI);
  ComplexAddInPlace(u, z);
  ComplexLnSnapped(u);
  ComplexMultiplyInPlace(u, kMinusI);
  z = u;
  SnapParts(z);
}

void ComplexAtan(ComplexValue& z) { InverseTangentBody(z, true); }

void ComplexAcot(ComplexValue& z) {
  // For z = 0 the reciprocal is 1e50, whose arctangent comes out as pi/2.
  ComplexReciprocal(z);
  ComplexAtan(z);
}

void ComplexAsec(ComplexValue& z) {
  ComplexReciprocal(z);
  ComplexAcos(z);
}

void ComplexAcsc(ComplexValue& z) {
  ComplexReciprocal(z);
  ComplexAsin(z);
}

void ComplexSinh(ComplexValue& z) {
  if (z.IsReal()) return void(z = {CheckedSinh(z.re), 0.0});
  HyperbolicBody(z, Hyperbolic::kSinh);
}

void ComplexCosh(ComplexValue& z) {
  if (z.IsReal()) return void(z = {CheckedCosh(z.re), 0.0});
  HyperbolicBody(z, Hyperbolic::kCosh);
}

void ComplexTanh(ComplexValue& z) {
  if (z.IsReal()) return void(z = {CheckedTanh(z.re), 0.0});
  HyperbolicBody(z, Hyperbolic::kTanh);
}

// A real z goes through the clamped exponentials too, so a large one does not reach the checked
// library calls.
void ComplexCoth(ComplexValue& z) { HyperbolicBody(z, Hyperbolic::kCoth); }

void ComplexSech(ComplexValue& z) {
  ComplexCosh(z);
  ComplexReciprocal(z);
}

void ComplexCsch(ComplexValue& z) {
  ComplexSinh(z);
  ComplexReciprocal(z);
}

void ComplexAsinh(ComplexValue& z) { InverseHyperbolicBody(z, 1.0); }
void ComplexAcosh(ComplexValue& z) { InverseHyperbolicBody(z, -1.0); }
void ComplexAtanh(ComplexValue& z) { InverseTangentBody(z, false); }

void ComplexAcoth(ComplexValue& z) {
  ComplexReciprocal(z);
  ComplexAtanh(z);
}

void ComplexAsech(ComplexValue& z) {
  ComplexReciprocal(z);
  ComplexAcosh(z);
}

void ComplexAcsch(ComplexValue& z) {
  ComplexReciprocal(z);
  ComplexAsinh(z);
}

void ComplexReflection(ComplexValue& dst, const ComplexValue& z) {
  double d = z.im * z.im + (1.0 - z.re) * (1.0 - z.re);
  // d is 0 at z = 1, where both numerators are 0 as well; the floor turns 0/0 into (0, 0).
  // Elsewhere, z = 0.5 gives 0.75 / 0.25 = 3.
  if (d == 0.0) d = guard::kReflectionFloor;
  dst = {(1.0 - z.re * z.re - z.im * z.im) / d, 2.0 * z.im / d};
}

ComplexUnaryOperation ComplexFunctionForCode(int opcode) {
  static constexpr int kFirstCode = 580;
  // The position is the contract: code 583 gives index 3, ComplexCot. Inserting or reordering
  // entries changes what existing codes mean.
  static constexpr std::array<ComplexUnaryOperation, 24> kOperations = {
      ComplexSin,   ComplexCos,   ComplexTan,   ComplexCot,   ComplexSec,   ComplexCsc,
      ComplexAsin,  ComplexAcos,  ComplexAtan,  ComplexAcot,  ComplexAsec,  ComplexAcsc,
      ComplexSinh,  ComplexCosh,  ComplexTanh,  ComplexCoth,  ComplexSech,  ComplexCsch,
      ComplexAsinh, ComplexAcosh, ComplexAtanh, ComplexAcoth, ComplexAsech, ComplexAcsch,
  };
  const int index = opcode - kFirstCode;
  if (index < 0 || index >= static_cast<int>(kOperations.size())) return nullptr;
  return kOperations[index];
}
