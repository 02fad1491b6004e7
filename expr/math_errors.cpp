#include "expr/math_errors.h"

#include <cfenv>
#include <string>

#include "core/format_text.h"
#include "core/message_args.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "expr/checked_math.h"

namespace {

int gPendingCode = 0;
int gSubCode = 0;

constexpr int kExceptionTextBase = 14971;  // + sub-code: the exception's name
constexpr size_t kLibraryErrorLength = 50;

std::string ExceptionText(int subCode) {
  if (subCode < 129 || subCode > 139) return "math error";
  const std::string_view text = FindMessageText(kExceptionTextBase + subCode);
  return text.empty() ? std::string("math error") : std::string(text);
}

bool IsTwoArgumentFunction(std::string_view name) { return name == "atan2" || name == "fmod" || name == "pow"; }

double MathErrorHook(const MathLibraryError& error) {
  const char* kind = MathErrorKindText(error.kind);
  const std::string detail =
      IsTwoArgumentFunction(error.function)
          ? FormatTextBounded(kLibraryErrorLength + 1, "%s(%g,%g) %s", error.function, error.arg1, error.arg2, kind)
          : FormatTextBounded(kLibraryErrorLength + 1, "%s(%g) %s", error.function, error.arg1, kind);
  SetPendingMessage(math_error::kFloatingPointMessage, detail);
  gPendingCode = status::kPendingMessage;
  return 1.0;
}

}  // namespace

void ClearMathError() {
  std::feclearexcept(FE_ALL_EXCEPT);
  gPendingCode = 0;
  gSubCode = 0;
}

int CaptureFpStatus() {
  if (gPendingCode != 0) return 0;
  static constexpr struct {
    int flag;
    int subCode;
  } kOrder[] = {{FE_DIVBYZERO, math_error::kDivisionByZero},
                {FE_OVERFLOW, math_error::kOverflow},
                {FE_UNDERFLOW, math_error::kUnderflow},
                {FE_INVALID, math_error::kInvalidOperation}};
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  for (const auto& entry : kOrder) {
    if (raised & entry.flag) {
      gPendingCode = math_error::kFloatingPointException;
      gSubCode = entry.subCode;
      return entry.subCode;
    }
  }
  return 0;
}

int TakeMathError() {
  const int code = gPendingCode;
  if (code == math_error::kFloatingPointException) {
    SetPendingMessage(math_error::kFloatingPointMessage, ExceptionText(gSubCode));
    ClearMathError();
    return status::kPendingMessage;
  }
  if (code == status::kPendingMessage) std::feclearexcept(FE_ALL_EXCEPT);
  gPendingCode = 0;
  gSubCode = 0;
  return code;
}

int TakeEvaluationMathError() {
  CaptureFpStatus();
  return TakeMathError();
}

void SetPendingMathError(int code) {
  if (gPendingCode == 0) gPendingCode = code;
}

void SetFloatingPointError(int subCode) {
  if (gPendingCode != 0) return;
  gPendingCode = math_error::kFloatingPointException;
  gSubCode = subCode;
}

int PendingMathError() { return gPendingCode; }

void ResetPendingMathError() {
  gPendingCode = 0;
  gSubCode = 0;
}

void InstallMathErrorHook() { SetMathErrorHandler(MathErrorHook); }
