/*
 * Checks the choices behind the sweep name and parameter combos of the DC limits. SweepNameChoices
 * lists what can be swept, SweepParameterChoices lists the parameters of a chosen model, and
 * SplitSweepName and SweepNameText convert between the two combos and the single limit text.
 */
#include "analysis/limits_sweep_names.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"
#include "deck_view_fixture.h"

namespace {

class LimitsSweepNamesTest : public DeckViewFixture {};

// The name combos offer TEMP, the sources, each named model once and the
// .param symbols; parts without a source value and the default models do not
// appear.
TEST_F(LimitsSweepNamesTest, NameChoicesListTempSourcesModelsAndParams) {
  ASSERT_EQ(Build("V1 1 0 DC 1\nI1 0 2 DC 1m\nR1 1 2 {RL}\nQ1 1 2 0 QMOD\nQ2 2 1 0 QMOD\n"
                  ".MODEL QMOD NPN(BF=100)\n.PARAM RL=1k\n.DC V1 0 5 1\n"),
            0)
      << MessageText();
  // Two transistors use QMOD, yet it is listed once. R1 and its value {RL} add nothing themselves;
  // RL appears because of the .PARAM statement.
  EXPECT_EQ(SweepNameChoices(&circuit),
            (std::vector<std::string>{"TEMP", "V1", "I1", "NPN QMOD", "PARAM RL"}));
  // Without a circuit the models and symbols drop out, while the sources are still found.
  EXPECT_EQ(SweepNameChoices(nullptr), (std::vector<std::string>{"TEMP", "V1", "I1"}));
}

TEST_F(LimitsSweepNamesTest, AModelNameOffersItsTypesSweepableParameters) {
  // The type is given in lower case on purpose; it is matched without regard to case.
  const std::vector<std::string> npn = SweepParameterChoices("npn QMOD");
  ASSERT_FALSE(npn.empty());
  EXPECT_EQ(npn.front(), "IS");
  EXPECT_NE(std::find(npn.begin(), npn.end(), "BF"), npn.end());
  EXPECT_EQ(std::find(npn.begin(), npn.end(), "T_MEASURED"), npn.end()) << "not a sweep parameter";
  // PARAM RL has two words like a model name, but PARAM is no model type, so it must offer no
  // parameters.
  for (const char* name : {"V1", "TEMP", "PARAM RL", ""}) EXPECT_TRUE(SweepParameterChoices(name).empty()) << name;
}

TEST_F(LimitsSweepNamesTest, NameAndParameterMakeTheLimitTextAndComeApartAgain) {
  struct Case {
    const char* text;
    const char* name;
    const char* parameter;
  };
  // Blanks around the parts are dropped, and a text still being typed, with its closing
  // parenthesis missing, splits as well.
  for (const Case& c : {Case{"NPN QMOD(BF)", "NPN QMOD", "BF"}, Case{" V1 ", "V1", ""},
                        Case{"NPN QMOD ( IS )", "NPN QMOD", "IS"}, Case{"D X(RS", "D X", "RS"}}) {
    const SweepName split = SplitSweepName(c.text);
    EXPECT_EQ(split.name, c.name) << c.text;
    EXPECT_EQ(split.parameter, c.parameter) << c.text;
  }
  EXPECT_EQ(SweepNameText(" NPN QMOD ", "BF"), "NPN QMOD(BF)");
  EXPECT_EQ(SweepNameText("V1 ", ""), "V1");
}

// Variable 2's parameter waits for its method; either one needs a model name.
TEST_F(LimitsSweepNamesTest, AParameterComboNeedsAModelName) {
  AnalysisKindState dc;
  // Index 1 holds the name of variable 2 and index 3 that of variable 1.
  dc.limits.texts = {"", "NPN QMOD(BF)", "", "V1", "", "", ""};
  EXPECT_FALSE(SweepParameterEnabled(dc, 0)) << "a source";
  EXPECT_FALSE(SweepParameterEnabled(dc, 1)) << "variable 2's method is None";
  dc.limits.sweep2Type = 0x1000;
  EXPECT_TRUE(SweepParameterEnabled(dc, 1));
  dc.limits.texts[3] = "D DMOD";
  // Variable 1 needs no method to be set: sweep1Type is still 0 here.
  EXPECT_TRUE(SweepParameterEnabled(dc, 0));
}

}  // namespace
