#pragma once
// Complex arithmetic and the elementary functions on ComplexValue, with the
// guards of real_math.h: no operation makes an infinity or a NaN on its own.
// Division by zero gives the dividend times 1e50, logarithm arguments are
// floored at 1e-50 (LN(0) is -1e50), exponents are clamped to -350..350, and a
// reciprocal of zero is 1e50. Values that are exactly real take a real path
// whose imaginary result is exactly 0.0.
//
// In-place operations change their (first) operand; the ones with a `dst`
// write there (dst may be the operand itself).

#include "expr/complex_value.h"

double ComplexAbs(const ComplexValue& z);  // |re| for a real z
double ComplexArg(const ComplexValue& z);  // atan2(im, re); 0 for 0

void ComplexAddInPlace(ComplexValue& a, const ComplexValue& b);
void ComplexSubtractInPlace(ComplexValue& a, const ComplexValue& b);
void ComplexMultiplyInPlace(ComplexValue& a, const ComplexValue& b);
void ComplexScale(ComplexValue& a, double s);

// a / b. Two real values: a.re / b.re, or a.re * 1e50 when b.re is 0 (so 0/0
// is 0). Otherwise |b|^2 is floored at 1e-50 when it is exactly 0.
void ComplexDivideInPlace(ComplexValue& a, const ComplexValue& b);

// z / s without a guard; a real z stays real.
void ComplexDivideByReal(ComplexValue& dst, const ComplexValue& z, double s);
void ComplexDivideByRealInPlace(ComplexValue& z, double s);

// s / z: (+1e50, 0) for z = 0 whatever the sign of s.
void RealDivideByComplex(ComplexValue& dst, const ComplexValue& z, double s);

void ComplexReciprocal(ComplexValue& z);  // (1, 0) / z

// z^p; a real z uses PowGuarded (a negative real z with a non-integer p is the
// library's domain error, not a complex root).
void ComplexPowReal(ComplexValue& dst, const ComplexValue& z, double p);

void ComplexExp(ComplexValue& dst, const ComplexValue& z);  // re clamped to -350..350
void ComplexLn(ComplexValue& z);                            // LN(-1) = (0, pi)
void ComplexSqrt(ComplexValue& dst, const ComplexValue& z);

// The root and logarithm used inside the inverse functions: no real path, and
// the parts of the intermediate logarithm below 1e-10 are set to 0.
void ComplexSqrtSnapped(ComplexValue& z);
void ComplexLnSnapped(ComplexValue& z);

// SIN of a real value above 1e8 is SIN(1e8); COT, SEC and CSC of a real value
// are bounded reciprocals (COT(0) = 1e50).
void ComplexSin(ComplexValue& z);
void ComplexCos(ComplexValue& z);
void ComplexTan(ComplexValue& z);
void ComplexCot(ComplexValue& z);
void ComplexSec(ComplexValue& z);
void ComplexCsc(ComplexValue& z);

// No real path: ASIN(2) = (pi/2, 1.3169578969248166).
void ComplexAsin(ComplexValue& z);
void ComplexAcos(ComplexValue& z);
void ComplexAtan(ComplexValue& z);
void ComplexAcot(ComplexValue& z);
void ComplexAsec(ComplexValue& z);
void ComplexAcsc(ComplexValue& z);

// SINH, COSH and TANH of a real value call the library (overflow goes to the
// math-error handler); COTH(0) is 0.
void ComplexSinh(ComplexValue& z);
void ComplexCosh(ComplexValue& z);
void ComplexTanh(ComplexValue& z);
void ComplexCoth(ComplexValue& z);
void ComplexSech(ComplexValue& z);
void ComplexCsch(ComplexValue& z);

// ACOSH(0.5) = (0, pi/3).
void ComplexAsinh(ComplexValue& z);
void ComplexAcosh(ComplexValue& z);
void ComplexAtanh(ComplexValue& z);
void ComplexAcoth(ComplexValue& z);
void ComplexAsech(ComplexValue& z);
void ComplexAcsch(ComplexValue& z);

// Normalised impedance (1 + z)/(1 - z) of a reflection coefficient z:
// ((1 - re^2 - im^2)/d, 2 im/d), d = im^2 + (1 - re)^2 floored at 1e-20 when 0.
void ComplexReflection(ComplexValue& dst, const ComplexValue& z);

// The operation of the circular and hyperbolic function codes 580 (SIN) to
// 603 (ACSCH) of the expression language, in the order SIN COS TAN COT SEC CSC,
// their inverses, the hyperbolic functions, their inverses; nullptr for any
// other code.
using ComplexUnaryOperation = void (*)(ComplexValue& z);
ComplexUnaryOperation ComplexFunctionForCode(int opcode);
