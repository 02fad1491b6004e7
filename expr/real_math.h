#pragma once
// Guarded real arithmetic: the bounds that keep every computed value finite,
// and the small real helpers the evaluator, the plots, the AC engine and the
// filter designer share.

namespace guard {
constexpr double kBig = 1e50;             // x/0, 0 to a negative power, 1/tiny
constexpr double kTiny = 1e-50;           // floor of logarithm arguments and |z|^2
constexpr double kExponentLimit = 350.0;  // |real part| of an exponent
constexpr double kSnap = 1e-10;           // inside the inverse functions
constexpr double kSineLimit = 1e8;        // largest real argument of SIN
constexpr double kReflectionFloor = 1e-20;
constexpr double kDecadeFactor = 1.000001;
constexpr double kLn10 = 2.302585092994046;
}  // namespace guard

// 1 for 0^0, 1e50 for 0 to a negative power, else the library's pow (its
// failures go to the math-error handler, checked_math.h).
double PowGuarded(double x, double y);

// 10^floor(log10(|x| * 1.000001)); 1 when x * 1.000001 is exactly 0.
double DecadeOf(double x);

double Log10Clamped(double x);           // log10(max(x, 1e-50))
double LogClamped(int natural, double x);  // ln when natural != 0, else log10; of max(x, 1e-50)
double Pow10Clamped(double x);           // e^(x ln 10), the exponent clamped to -350..350

// Both saturate at the ends of the int range; NaN gives 0.
int RoundToNearest(double x);  // halves away from zero
int CeilToInt(double x);
double SignOf(double x);       // -1 for x < 0, else 1
double SignOrZero(double x);   // 0, -1 or 1

// 1/x, bounded: s*1e50 when |x| < 1e-50 (0 included), s*1e-50 when
// |x| > 1e50, s the sign of x (+1 for 0).
double GuardedReciprocal(double x);

// Raises x to 1 when below (writing the caller's variable), then
// ln(max(x + sqrt(x^2 - 1), 1e-50)).
double AcoshClamped(double& x);

// Sets v to 0 when -1e-10 < v < 1e-10.
void SnapTiny(double& v);

// Clamps an exponent to -350..350.
double ClampExponent(double x);
