#pragma once
// Calls into the C maths library that can fail (domain errors, poles,
// overflow). Each wrapper looks at errno and at the floating-point exception
// flags that the one call raised; when the call failed, the installed
// math-error handler is told which function failed with which arguments, and
// the value the handler returns (1.0 by default) replaces the library's result.
// A failed call leaves no exception flags of its own behind, so the error is
// reported once, by the handler; a call that succeeds leaves the flags as the
// library raised them. An underflow is not a failure of the call: its result
// (0 or a denormal) is kept and the underflow flag stays raised for the
// evaluator's floating-point status check, rather than replacing a tiny value
// by the substitute 1.0.

enum class MathErrorKind {
  kDomain,
  kSingularity,
  kOverflow,
};

// "Domain error", "Argument singularity", "Overflow range error".
const char* MathErrorKindText(MathErrorKind kind);

struct MathLibraryError {
  const char* function;  // "pow", "sinh", "j0", ...
  double arg1;
  double arg2;           // meaningful when argCount is 2
  int argCount;
  MathErrorKind kind;
  double libraryResult;  // what the library returned before substitution
};

// Returns the value that replaces the failed call's result.
using MathErrorHandler = double (*)(const MathLibraryError& error);

// Installs a handler (nullptr restores the default, which returns 1.0 and
// records nothing); returns the previous one. The evaluator installs the hook
// that turns the error into its pending message.
MathErrorHandler SetMathErrorHandler(MathErrorHandler handler);

double CheckedPow(double x, double y);
double CheckedFmod(double x, double y);
double CheckedAtan2(double y, double x);
double CheckedLog(double x);
double CheckedLog10(double x);
double CheckedSinh(double x);
double CheckedCosh(double x);
double CheckedTanh(double x);
double CheckedJ0(double x);
double CheckedJ1(double x);
double CheckedJn(int n, double x);
double CheckedY0(double x);
double CheckedY1(double x);
double CheckedYn(int n, double x);
