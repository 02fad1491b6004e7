/*
 * Wraps math library calls so that a failure goes to a replaceable handler, whose return value
 * then becomes the result. Each Checked function hands its arguments and a lambda to RunChecked,
 * which clears errno and the floating-point flags, makes the call and lets ClassifyFailure judge
 * what it left behind. The handler is a single variable shared by all callers.
 */
#include "expr/checked_math.h"

#include <cerrno>
#include <cfenv>
#include <cmath>

namespace {

// Without an installed handler a failed call yields 1.0, whatever the library returned.
double DefaultHandler(const MathLibraryError&) { return 1.0; }

MathErrorHandler currentHandler = DefaultHandler;

// Underflow and inexact are left out because ordinary, usable results raise them too.
constexpr int kFailureFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The failure of one library call, judged from errno and the flags it raised.
// Returns false when the call succeeded.
bool ClassifyFailure(int errnoValue, int raised, double result, MathErrorKind& kind) {
  if (errnoValue == EDOM || (raised & FE_INVALID) != 0) {
    kind = MathErrorKind::kDomain;
    return true;
  }
  // Tested before overflow: a pole such as log(0) can also set ERANGE with an infinite result and
  // would otherwise count as an overflow.
  if ((raised & FE_DIVBYZERO) != 0) {
    kind = MathErrorKind::kSingularity;
    return true;
  }
  // ERANGE can mean underflow as well, so the size of the result decides: sinh(1000) is infinite
  // and counts, while pow(10, -400) is 0 and passes.
  if ((raised & FE_OVERFLOW) != 0 || (errnoValue == ERANGE && std::fabs(result) > 1.0)) {
    kind = MathErrorKind::kOverflow;
    return true;
  }
  return false;
}

// Runs one library call with errno and the exception flags cleared, then puts
// back the flags that were raised before it.
template <typename Call>
double RunChecked(const char* function, double arg1, double arg2, int argCount, Call call) {
  std::fexcept_t saved;
  std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  errno = 0;
  const double result = call();
  const int errnoValue = errno;
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  // This overwrites the flags of the call, so it must come after they are read and before they are
  // raised again below. After a failure they are not raised again, and the handler runs with the
  // caller's earlier flags.
  std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
  MathErrorKind kind;
  if (!ClassifyFailure(errnoValue, raised & kFailureFlags, result, kind)) {
    if (raised != 0) std::feraiseexcept(raised);
    return result;
  }
  return currentHandler({function, arg1, arg2, argCount, kind, result});
}

}  // namespace

const char* MathErrorKindText(MathErrorKind kind) {
  switch (kind) {
    case MathErrorKind::kDomain: return "Domain error";
    case MathErrorKind::kSingularity: return "Argument singularity";
    case MathErrorKind::kOverflow: return "Overflow range error";
  }
  return "";
}

// Returns the previous handler so that a caller can put it back later. Null selects the default,
// so currentHandler is never null and RunChecked calls it without a test.
MathErrorHandler SetMathErrorHandler(MathErrorHandler handler) {
  const MathErrorHandler previous = currentHandler;
  currentHandler = handler != nullptr ? handler : DefaultHandler;
  return previous;
}

double CheckedPow(double x, double y) {
  return RunChecked("pow", x, y, 2, [=] { return std::pow(x, y); });
}
double CheckedFmod(double x, double y) {
  return RunChecked("fmod", x, y, 2, [=] { return std::fmod(x, y); });
}
double CheckedAtan2(double y, double x) {
  return RunChecked("atan2", y, x, 2, [=] { return std::atan2(y, x); });
}
double CheckedLog(double x) {
  return RunChecked("log", x, 0.0, 1, [=] { return std::log(x); });
}
double CheckedLog10(double x) {
  return RunChecked("log10", x, 0.0, 1, [=] { return std::log10(x); });
}
double CheckedSinh(double x) {
  return RunChecked("sinh", x, 0.0, 1, [=] { return std::sinh(x); });
}
double CheckedCosh(double x) {
  return RunChecked("cosh", x, 0.0, 1, [=] { return std::cosh(x); });
}
double CheckedTanh(double x) {
  return RunChecked("tanh", x, 0.0, 1, [=] { return std::tanh(x); });
}
double CheckedJ0(double x) {
  return RunChecked("j0", x, 0.0, 1, [=] { return ::j0(x); });
}
double CheckedJ1(double x) {
  return RunChecked("j1", x, 0.0, 1, [=] { return ::j1(x); });
}
// For the order-n functions the argument x comes first in the error record and
// the order second, so a one-argument message names x.
double CheckedJn(int n, double x) {
  return RunChecked("jn", x, n, 1, [=] { return ::jn(n, x); });
}
double CheckedY0(double x) {
  return RunChecked("y0", x, 0.0, 1, [=] { return ::y0(x); });
}
double CheckedY1(double x) {
  return RunChecked("y1", x, 0.0, 1, [=] { return ::y1(x); });
}
double CheckedYn(int n, double x) {
  return RunChecked("yn", x, n, 1, [=] { return ::yn(n, x); });
}
