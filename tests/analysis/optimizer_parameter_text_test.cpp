// The optimizer's parameter texts: what each form steps, and the text the
// parameter dialog writes back.

#include "analysis/optimizer_parameter_text.h"

#include <gtest/gtest.h>

namespace {

struct ParameterCase {
  const char* text;
  int flags;
  const char* name;
  const char* param;
  const char* written;  // the text formatted back from the slot
};

constexpr int kOn = kStepEnabled;

TEST(OptimizerParameterText, EachFormStepsWhatItNames) {
  // A leading star clears just the enabled bit. One word before the parentheses makes a component,
  // two make a model whose name keeps both words, and PARAM makes a symbol. Writing back is not an
  // exact copy: OCT and DEC share kStepLog, so OCT returns as DEC, while LIN is left out.
  const ParameterCase cases[] = {
      {"R2", kOn | kStepLinear | kStepComponent, "R2", "VALUE", "R2"},
      {"R2 ( TC1 )", kOn | kStepLinear | kStepComponent, "R2", "TC1", "R2(TC1)"},
      {"*DEC D DMOD(RS)", kStepLog | kStepModel, "D DMOD", "RS", "*DEC D DMOD(RS)"},
      {"OCT NPN Q2N(BF)", kOn | kStepLog | kStepModel, "NPN Q2N", "BF", "DEC NPN Q2N(BF)"},
      {"LIN PARAM RV", kOn | kStepLinear | kStepSymbolic, "RV", "", "PARAM RV"},
      {"d1(value.rs)", kOn | kStepLinear | kStepComponent, "d1", "value.rs", "d1(value.rs)"},
  };
  for (const ParameterCase& c : cases) {
    const StepSlot slot = ParseOptimizerParameter(c.text);
    EXPECT_EQ(slot.flags, c.flags) << c.text;
    EXPECT_EQ(slot.name, c.name) << c.text;
    EXPECT_EQ(slot.param, c.param) << c.text;
    EXPECT_EQ(FormatOptimizerParameter(slot), c.written) << c.text;
  }
}

TEST(OptimizerParameterText, AnEmptyTextNamesNothing) {
  const StepSlot slot = ParseOptimizerParameter("");
  // Even an empty text yields an enabled linear slot, so the flags cannot tell whether a row is in
  // use; the empty name does.
  EXPECT_EQ(slot.flags, kOn | kStepLinear);
  EXPECT_TRUE(slot.name.empty());
}

TEST(OptimizerParameterText, WordsJoinWithoutBlanksAroundParentheses) {
  const std::vector<std::string> words = OptimizerParameterWords("DEC   NPN Q2N ( BF )");
  // Runs of blanks give no empty words, and each parenthesis is a word of its own.
  EXPECT_EQ(words, (std::vector<std::string>{"DEC", "NPN", "Q2N", "(", "BF", ")"}));
  EXPECT_EQ(JoinOptimizerParameterWords(words), "DEC NPN Q2N(BF)");
}

}  // namespace
