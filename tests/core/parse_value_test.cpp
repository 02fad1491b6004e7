/*
 * Checks the step from plain numbers to expressions: text that parses as a number is answered
 * directly, and other text goes to a global evaluator hook. The fixture installs a fake evaluator
 * that records its last request, so the tests can see whether it was called and with which mask
 * and option word. The headless test runs without a hook and expects such text to be refused.
 */
#include "core/parse_value.h"

#include <gtest/gtest.h>

#include <string>

#include "core/expression_evaluator_hook.h"

namespace {

// Evaluates "2*3" and "TEMP+1", refuses everything else, and records the
// request it was given.
class FakeEvaluator : public ExpressionEvaluatorHook {
 public:
  int EvaluateConstant(std::string_view text, std::uint32_t analysisMask, std::uint32_t optionWord, double& value,
                       std::uint32_t& exprFlags) override {
    ++calls;
    lastText = std::string(text);
    lastMask = analysisMask;
    lastOptionWord = optionWord;
    value = 0;
    exprFlags = 0;
    if (text == "2*3") {
      value = 6;
      return 0;
    }
    if (text == "TEMP+1") {
      value = 28;
      // This flag is what the flags form of the parser reports as 1; "2*3" leaves it clear and
      // gives 0.
      exprFlags = kExprFlagTempTrueFalse | 0x1;
      return 0;
    }
    value = 99;  // a failed evaluation must not leak its value
    return 10402;
  }
  int calls = 0;
  std::string lastText;
  std::uint32_t lastMask = 0;
  std::uint32_t lastOptionWord = 0;
};

class ParseValueTest : public ::testing::Test {
 protected:
  void SetUp() override { SetExpressionEvaluatorHook(&evaluator); }
  // The hook is a global pointer to a member of this fixture. It must be cleared before the
  // fixture is destroyed, and the headless test below also needs it to be null.
  void TearDown() override { SetExpressionEvaluatorHook(nullptr); }
  FakeEvaluator evaluator;
};

TEST_F(ParseValueTest, NumbersDoNotReachTheEvaluator) {
  int error = 77;
  EXPECT_EQ(ParseValueOrExpression("4.7K", error), 4700);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(evaluator.calls, 0);
}

TEST_F(ParseValueTest, ExpressionsAreEvaluatedOutsideARun) {
  int error = 77;
  EXPECT_EQ(ParseValueOrExpression("2*3", error), 6);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(evaluator.lastText, "2*3");
  EXPECT_EQ(evaluator.lastMask, 0x8u);
  EXPECT_EQ(evaluator.lastOptionWord, 0x800u);
}

TEST_F(ParseValueTest, AFailedExpressionGivesItsCodeAndZero) {
  int error = 0;
  EXPECT_EQ(ParseValueOrExpression("FOO", error), 0);
  EXPECT_EQ(error, 10402);
  // This form has no error output, so a failed expression looks the same as a real 0.
  EXPECT_EQ(ParseValue("FOO"), 0);
  EXPECT_EQ(ParseValue("2*3"), 6);
}

TEST_F(ParseValueTest, NullTextLeavesTheError) {
  // Null text returns before the error is touched, so the caller's 123 remains; the other calls
  // overwrite their starting value of 77.
  int error = 123;
  EXPECT_EQ(ParseValueOrExpression(std::string_view(), error), 0);
  EXPECT_EQ(error, 123);
  EXPECT_EQ(evaluator.calls, 0);
}

TEST_F(ParseValueTest, FlagsFormUsesTheModelParameterMask) {
  double value = -1;
  int flag = -1;
  EXPECT_EQ(ParseValueOrExpressionFlags("TEMP+1", value, flag), 0);
  EXPECT_EQ(value, 28);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(evaluator.lastMask, 0x40u);
  EXPECT_EQ(ParseValueOrExpressionFlags("2*3", value, flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(ParseValueOrExpressionFlags("1MEG", value, flag), 0);
  EXPECT_EQ(value, 1e6);
  EXPECT_EQ(flag, 0);
  // The value and the flag still hold results of earlier calls here, so a failure has to reset
  // both.
  EXPECT_EQ(ParseValueOrExpressionFlags("FOO", value, flag), 10402);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(flag, 0);
}

// A plain TEST is used in place of the fixture so that no evaluator is installed.
TEST(ParseValueHeadless, TextThatIsNotANumberIsRefused) {
  int error = 0;
  EXPECT_EQ(ParseValueOrExpression("2*3", error), 0);
  EXPECT_EQ(error, kIllegalConstant);
  EXPECT_EQ(ParseValueOrExpression("10 K", error), 0) << "a number with text left over is not a number";
  EXPECT_EQ(error, kIllegalConstant);
  EXPECT_EQ(ParseValueOrExpression("10K", error), 1e4);
  EXPECT_EQ(error, 0);
}

}  // namespace
