// The run options of the limits window and the bits they store.

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis_kind.h"
#include "analysis/limits_options.h"

namespace {

// Tells whether the control list built for this kind and mode contains the id. A control that does
// not apply is absent from the list, not marked as hidden.
bool Shows(int kind, bool probe, int id) {
  const auto controls = LimitsOptionControls(kind, probe);
  return std::any_of(controls.begin(), controls.end(), [id](const LimitsOptionControl& c) { return c.id == id; });
}

// Covers both directions: a control must appear for the kinds that use it and be missing for the
// others, and probe mode takes away the run mode and auto scale.
TEST(LimitsOptionsTest, EachKindShowsItsControls) {
  struct Case {
    int kind;
    bool probe;
    int id;
    bool shown;
  } cases[] = {
      {kTransientAnalysis, false, kLimitsOperatingPointOnly, true}, {kAcAnalysis, false, kLimitsOperatingPointOnly, false},
      {kAcAnalysis, false, kLimitsPointStep, true},                 {kTransientAnalysis, false, kLimitsPointStep, false},
      {kDcAnalysis, false, kLimitsSweep2Method, true},              {kDcAnalysis, false, kLimitsStateVariables, false},
      {kTransientAnalysis, true, kLimitsRunMode, false},            {kTransientAnalysis, true, kLimitsAutoScale, false},
      {kAcAnalysis, true, kLimitsStateVariables, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Shows(c.kind, c.probe, c.id), c.shown) << c.kind << " " << c.id;
}

// The multi-valued options are numbers shifted into a field of the word: run mode 2 gives 2 << 8 =
// 0x200, and sweep method 3 gives 3 << 12 = 0x3000. The point step is stored twice, in the options
// and in sweep1Type, and both must agree.
TEST(LimitsOptionsTest, ValuesGoIntoTheirBits) {
  struct Case {
    int id, value;
    int options, sweep1, sweep2, temperatureList;
    bool marksModified;
  } cases[] = {
      {kLimitsRunMode, 2, 0x200, 0, 0, 0, true},
      {kLimitsStateVariables, 1, 0x400, 0, 0, 0, true},
      {kLimitsPointStep, 2, 0x2000, 0x2000, 0, 0, true},
      {kLimitsSweep2Method, 3, 0, 0, 0x3000, 0, true},
      {kLimitsTemperatureMethod, 1, 0, 0, 0, 1, true},
      {kLimitsAutoScale, 1, 0x8000, 0, 0, 0, false},
      {kLimitsOperatingPoint, 1, 0x40, 0, 0, 0, false},
      {kLimitsOperatingPointOnly, 1, 0x80, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh state per case means the expected words show the bits of this one option and nothing
    // left by an earlier case.
    AnalysisKindState state;
    const LimitsOptionChange change = SetLimitsOptionValue(state, c.id, c.value);
    EXPECT_TRUE(change.changed) << c.id;
    EXPECT_EQ(change.marksModified, c.marksModified) << c.id << ": the check boxes never mark the circuit modified";
    EXPECT_EQ(state.limits.options, c.options) << c.id;
    EXPECT_EQ(state.limits.sweep1Type, c.sweep1) << c.id;
    EXPECT_EQ(state.limits.sweep2Type, c.sweep2) << c.id;
    EXPECT_EQ(state.limits.temperatureList, c.temperatureList) << c.id;
    EXPECT_EQ(LimitsOptionValue(state, c.id), c.value) << c.id;
    EXPECT_FALSE(SetLimitsOptionValue(state, c.id, c.value).changed) << c.id << ": the same value again";
  }
}

TEST(LimitsOptionsTest, OtherBitsStayAndStateVariablesAreReadAgain) {
  AnalysisKindState state;
  // Neighbouring bits are set beforehand, among them run mode 3 as 0x300, so that a setter writing
  // more than its own field would be noticed.
  state.limits.options = 0x8000 | 0x40 | 0x300;
  EXPECT_TRUE(SetLimitsOptionValue(state, kLimitsStateVariables, 2).stateVariablesChanged);
  EXPECT_EQ(state.limits.options, 0x8000 | 0x40 | 0x300 | 0x800);
  // Clearing the operating point also reports stateVariablesChanged, while the run mode does not.
  EXPECT_TRUE(SetLimitsOptionValue(state, kLimitsOperatingPoint, 0).stateVariablesChanged);
  EXPECT_FALSE(SetLimitsOptionValue(state, kLimitsRunMode, 0).stateVariablesChanged);
  // Run mode 0 has cleared 0x300 and the operating point 0x40; auto scale and the state variables
  // value 2 (0x800) are left.
  EXPECT_EQ(state.limits.options, 0x8000 | 0x800);
}

TEST(LimitsOptionsTest, AnUnsetTransientWordShowsTheOperatingPointItRunsWith) {
  AnalysisKindState transient, ac;
  // Settling turns the operating point on in a transient word that is still 0, and leaves the AC
  // word at 0.
  SettleLimitsOptionWord(transient, kTransientAnalysis);
  SettleLimitsOptionWord(ac, kAcAnalysis);
  EXPECT_EQ(LimitsOptionValue(transient, kLimitsOperatingPoint), 1);
  EXPECT_EQ(ac.limits.options, 0);
  SetLimitsOptionValue(transient, kLimitsOperatingPoint, 0);
  // A word of 0 counts as unset, so clearing the option must leave some other bit behind;
  // otherwise the next settling would turn the operating point on again.
  EXPECT_NE(transient.limits.options, 0) << "cleared, the operating point stays off";
}

}  // namespace
