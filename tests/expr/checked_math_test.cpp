/*
 * Drives the checked math wrappers into failures and watches what reaches the error handler. The
 * fixture installs a handler that stores each error in a shared list and answers 1.0, so a test
 * sees both the report and the value that the caller gets in its place. Floating-point exception
 * flags are the second thing compared: a handled failure leaves none behind, while underflow and
 * flags raised before the call stay set.
 */
#include "expr/checked_math.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "expr/complex_math.h"
#include "expr/real_math.h"

namespace {

std::vector<MathLibraryError> recorded;

double RecordingHandler(const MathLibraryError& error) {
  recorded.push_back(error);
  return 1.0;
}

class CheckedMathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorded.clear();
    previous_ = SetMathErrorHandler(RecordingHandler);
    // The flags are sticky: one left by an earlier test would make the checks for no flags fail.
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override { SetMathErrorHandler(previous_); }

 private:
  MathErrorHandler previous_ = nullptr;
};

struct FailureCase {
  const char* name;
  // A lambda without captures converts to this pointer, so each case carries its arguments inside
  // the call.
  double (*call)();
  const char* function;
  MathErrorKind kind;
};

TEST_F(CheckedMathTest, FailuresGiveTheSubstituteAndNoFlags) {
  const FailureCase cases[] = {
      {"pow(-8, 1/3)", [] { return CheckedPow(-8.0, 1.0 / 3.0); }, "pow", MathErrorKind::kDomain},
      {"pow(10, 400)", [] { return CheckedPow(10.0, 400.0); }, "pow", MathErrorKind::kOverflow},
      {"fmod(7, 0)", [] { return CheckedFmod(7.0, 0.0); }, "fmod", MathErrorKind::kDomain},
      {"log(0)", [] { return CheckedLog(0.0); }, "log", MathErrorKind::kSingularity},
      {"log(-1)", [] { return CheckedLog(-1.0); }, "log", MathErrorKind::kDomain},
      {"sinh(1000)", [] { return CheckedSinh(1000.0); }, "sinh", MathErrorKind::kOverflow},
      {"cosh(-1000)", [] { return CheckedCosh(-1000.0); }, "cosh", MathErrorKind::kOverflow},
      {"y0(0)", [] { return CheckedY0(0.0); }, "y0", MathErrorKind::kSingularity},
      {"y1(-1)", [] { return CheckedY1(-1.0); }, "y1", MathErrorKind::kDomain},
      {"yn(2, -1)", [] { return CheckedYn(2, -1.0); }, "yn", MathErrorKind::kDomain},
      {"PowGuarded(-8, 1/3)", [] { return PowGuarded(-8.0, 1.0 / 3.0); }, "pow",
       MathErrorKind::kDomain},
      // The complex functions reach the handler on their real paths.
      {"(-8)^(1/3)",
       [] {
         ComplexValue z;
         ComplexPowReal(z, {-8.0, 0.0}, 1.0 / 3.0);
         return z.re;
       },
       "pow", MathErrorKind::kDomain},
      {"SINH(1000)",
       [] {
         ComplexValue z{1000.0, 0.0};
         ComplexSinh(z);
         return z.re;
       },
       "sinh", MathErrorKind::kOverflow},
      {"COSH(-800)",
       [] {
         ComplexValue z{-800.0, 0.0};
         ComplexCosh(z);
         return z.re;
       },
       "cosh", MathErrorKind::kOverflow},
  };
  for (const FailureCase& c : cases) {
    recorded.clear();
    EXPECT_EQ(c.call(), 1.0) << c.name;
    ASSERT_EQ(recorded.size(), 1u) << c.name;
    EXPECT_EQ(std::string(recorded[0].function), c.function) << c.name;
    EXPECT_EQ(recorded[0].kind, c.kind) << c.name;
    // FE_INEXACT is left out because ordinary rounding raises it. The loop does not clear the
    // flags, so one that leaks from a case fails the later cases too.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW), 0)
        << c.name;
  }
}

TEST_F(CheckedMathTest, ErrorRecordNamesTheArguments) {
  CheckedPow(-8.0, 0.5);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].arg1, -8.0);
  EXPECT_EQ(recorded[0].arg2, 0.5);
  EXPECT_EQ(recorded[0].argCount, 2);
  // The record keeps the library's NaN, although the caller received 1.0.
  EXPECT_TRUE(std::isnan(recorded[0].libraryResult));
  recorded.clear();
  CheckedYn(3, -2.0);
  ASSERT_EQ(recorded.size(), 1u);
  // The order 3 is not recorded: arg1 is the argument -2.0 and the count is 1.
  EXPECT_EQ(recorded[0].arg1, -2.0);
  EXPECT_EQ(recorded[0].argCount, 1);
}

TEST_F(CheckedMathTest, SuccessfulCallsPassThrough) {
  EXPECT_EQ(CheckedPow(2.0, 10.0), 1024.0);
  EXPECT_EQ(CheckedFmod(7.0, 3.0), 1.0);
  EXPECT_EQ(CheckedAtan2(1.0, 1.0), std::atan2(1.0, 1.0));
  EXPECT_EQ(CheckedTanh(1000.0), 1.0);
  EXPECT_EQ(CheckedJ0(2.5), ::j0(2.5));
  EXPECT_EQ(CheckedJn(3, 2.5), ::jn(3, 2.5));
  EXPECT_EQ(CheckedY1(2.5), ::y1(2.5));
  EXPECT_TRUE(recorded.empty());
}

TEST_F(CheckedMathTest, UnderflowKeepsTheTinyResultAndItsFlag) {
  // 1e-400 lies below the smallest subnormal double, about 4.9e-324, so the library rounds it to
  // 0.
  EXPECT_EQ(CheckedPow(10.0, -400.0), 0.0);
  EXPECT_TRUE(recorded.empty());
  EXPECT_NE(std::fetestexcept(FE_UNDERFLOW), 0);
}

TEST_F(CheckedMathTest, EarlierFlagsSurviveAFailedCall) {
  // Being volatile, it keeps the division at run time, where it raises the flag.
  volatile double zero = 0.0;
  volatile double q = 1.0 / zero;  // raises division by zero before the call
  (void)q;
  CheckedPow(-8.0, 0.5);
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}

TEST_F(CheckedMathTest, HandlerChoosesTheSubstitute) {
  SetMathErrorHandler([](const MathLibraryError&) { return -7.0; });
  EXPECT_EQ(CheckedLog(-1.0), -7.0);
  SetMathErrorHandler(nullptr);
  EXPECT_EQ(CheckedLog(-1.0), 1.0);  // the default handler
}

TEST(MathErrorKindText, Texts) {
  EXPECT_STREQ(MathErrorKindText(MathErrorKind::kDomain), "Domain error");
  EXPECT_STREQ(MathErrorKindText(MathErrorKind::kSingularity), "Argument singularity");
  EXPECT_STREQ(MathErrorKindText(MathErrorKind::kOverflow), "Overflow range error");
}

}  // namespace
