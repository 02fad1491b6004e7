// Go To Performance: the sheet's buttons and function list, Initial
// parameters, and where each press of Left puts the cursors; on
// examples/rc_step.ckt its Rise_Time agrees with the analytic value and with
// ngspice's measurement.

#include "plots/go_to_performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/analysis_kinds.h"
#include "core/message_args.h"
#include "plots/cursor_search.h"
#include "tests/analysis/deck_view_fixture.h"
#include "tests/plots/one_curve_fixture.h"

namespace {

PerformanceSpec CallOf(int function, std::array<double, 3> arguments) {
  PerformanceSpec spec;
  spec.function = function;
  spec.curve = 0;
  spec.arguments = arguments;
  return spec;
}

TEST(GoToPerformanceTest, ButtonsFollowTheNumberOfPlacesFound) {
  const struct {
    int function;
    const char* left;
    bool right, initial;
  } cases[] = {
      {kRiseTime, "Go To", false, true},
      {kPeakY, "Left", true, true},
      {kPeriod, "Go To", false, true},
      {kHighY, "Left", true, true},
      {kPhaseMargin, "Left", true, false},
  };
  for (const auto& c : cases) {
    const PerformanceButtons buttons = PerformanceButtonsOf(c.function);
    EXPECT_STREQ(buttons.leftText, c.left) << c.function;
    EXPECT_EQ(buttons.rightEnabled, c.right) << c.function;
    EXPECT_EQ(buttons.initialParametersEnabled, c.initial) << c.function;
  }
}

TEST(GoToPerformanceTest, PhaseMarginIsOfferedOnlyInAc) {
  for (const int kind : {kTransientAnalysis, kAcAnalysis, kDcAnalysis}) {
    const std::vector<int> offered = OfferedPerformanceFunctions(kind);
    const bool phase = std::find(offered.begin(), offered.end(), kPhaseMargin) != offered.end();
    EXPECT_EQ(phase, kind == kAcAnalysis) << kind;
    EXPECT_EQ(offered.size(), phase ? 22u : 21u);
  }
  EXPECT_EQ(OpeningPerformanceFunction(kPhaseMargin), kRiseTime) << "a remembered Phase_Margin opens as Rise_Time";
  EXPECT_EQ(OpeningPerformanceFunction(kPeakY), kPeakY);
}

TEST(GoToPerformanceTest, InitialParametersFollowTheCurvesExtremes) {
  OneCurve curve({0, 1, 5, 2, 3});  // Y 0 ... 5, X 0 ... 4
  const struct {
    int function;
    std::array<const char*, 3> want;
  } cases[] = {
      {kRiseTime, {"1", "1", "4"}},  // 20 % and 80 % of the Y span
      {kXDelta, {"1", "1", "4"}},
      {kWidth, {"1", "2.5", "old"}},
      {kYLevel, {"1", "2", "old"}},
      {kYRange, {"1", "2.5", "2"}},
      {kPeakY, {"1", "old", "old"}},
  };
  for (const auto& c : cases) {
    PerformanceEdits edits;
    edits.boolean = "V(1)>0";
    edits.arguments = {"7", "old", "old"};
    ApplyInitialParameters(c.function, &curve.Group(), edits);
    EXPECT_EQ(edits.boolean, "1") << c.function;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(edits.arguments[i], c.want[i]) << c.function << " field " << i;
  }
  EXPECT_EQ(PerformanceArgumentText(1.5e-9), "1.5e-9") << "exponent shortened";
}

TEST(GoToPerformanceTest, PeakYAdvancesNAndWrapsAfterTheLastPeak) {
  // Peaks at X = 3, 6 and 9 (two lower points on either side).
  OneCurve curve({0, 0, 1, 3, 1, 0, 4, 0, 1, 2, 1, 0, 0});
  PerformanceSpec spec = CallOf(kPeakY, {1, 0, 0});
  const struct {
    double x;
    const char* n;
  } presses[] = {{3, "2"}, {6, "3"}, {9, "4"}, {3, "2"}, {6, "3"}};
  for (const auto& press : presses) {
    const PerformanceStep step = GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "");
    ASSERT_EQ(step.outcome, PerformanceOutcome::kMoved) << press.x;
    EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], press.x);
    EXPECT_EQ(step.nText, press.n) << "the next press looks for the next peak";
    EXPECT_NE(step.valueText, "No Value");
  }
  EXPECT_EQ(CursorPointIndex(curve.Group(), 1), 12) << "a one-place function moves only its cursor";
}

TEST(GoToPerformanceTest, TwoPlaceFunctionsMoveBothCursors) {
  OneCurve curve({0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0});
  PerformanceSpec spec = CallOf(kRiseTime, {1, 1, 4});
  const PerformanceStep step = GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "");
  ASSERT_EQ(step.outcome, PerformanceOutcome::kMoved);
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], 1);
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[1], 4);
  EXPECT_EQ(step.valueText, "3");
  PerformanceSpec never = CallOf(kRiseTime, {1, 7, 9});
  const PerformanceStep none = GoToPerformance(curve.cursors, curve.view, never, 0, 0, "");
  EXPECT_EQ(none.outcome, PerformanceOutcome::kNoValue);
  EXPECT_EQ(none.valueText, "No Value");
  EXPECT_TRUE(none.beep) << "N was 1: nothing to wrap to";
  EXPECT_DOUBLE_EQ(curve.Group().CursorX[0], 1) << "the cursors stay";
}

TEST(GoToPerformanceTest, AConstantBooleanCountsForEveryPointOrNone) {
  OneCurve curve({0, 1, 2, 3, 4, 5});
  const struct {
    const char* boolean;
    PerformanceOutcome want;
    const char* normalized;
  } cases[] = {
      {" ++2 ", PerformanceOutcome::kMoved, "+2"},
      {"", PerformanceOutcome::kMoved, "1"},
      {"0", PerformanceOutcome::kNoValue, "0"},
      {"(", PerformanceOutcome::kBadCondition, "("},
  };
  for (const auto& c : cases) {
    PerformanceSpec spec = CallOf(kRiseTime, {1, 1, 4});
    spec.boolean = c.boolean;
    const PerformanceStep step = GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "");
    EXPECT_EQ(step.outcome, c.want) << c.boolean;
    EXPECT_EQ(spec.boolean, c.normalized) << c.boolean;
    if (c.want == PerformanceOutcome::kBadCondition) {
      EXPECT_NE(step.conditionError, 0) << "a message to report";
    }
  }
}

TEST(GoToPerformanceTest, ADigitalXLevelTakesOneStateCharacter) {
  const double one = 3 | 8, zero = 0 | 8;
  OneCurve curve({zero, zero, one, one, zero}, 1);
  PerformanceSpec spec = CallOf(kXLevel, {1, 1, 0});
  EXPECT_EQ(GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "H").outcome, PerformanceOutcome::kIllegalState);
  EXPECT_EQ(GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "10").outcome, PerformanceOutcome::kIllegalState);
  EXPECT_EQ(GoToPerformance(curve.cursors, curve.view, spec, 0, 0, "1").outcome, PerformanceOutcome::kMoved);
  EXPECT_EQ(CursorPointIndex(curve.Group(), 0), 2);
}

// examples/rc_step.ckt run as a transient analysis of V(OUT).
class RcStepPerformanceTest : public DeckViewFixture {
 protected:
  void RunRcStep() {
    std::ifstream file(std::string(QUARVEL_TEST_DATA) + "/../../examples/rc_step.ckt");
    std::string title, deck, line;
    std::getline(file, title);
    while (std::getline(file, line)) deck += line + "\n";
    ASSERT_EQ(Run(deck, "V(OUT)"), status::kOk) << MessageText();
    modes.SetMode(kModeCursor);
    cursors.ResetCursors();
  }
  DocumentView modes;
  PlotViewState state;
  PlotCursors cursors{view, modes, state};
};

TEST_F(RcStepPerformanceTest, RiseTimeMatchesTheAnalyticValueAndNgspice) {
  RunRcStep();
  PerformanceSpec spec = CallOf(kRiseTime, {1, 0.1, 0.9});
  ASSERT_EQ(GoToPerformance(cursors, view, spec, 0, 0, "").outcome, PerformanceOutcome::kMoved);
  const PlotGroup& g = view.plotGroups.at(0);
  // v(out) = 1 - exp(-t / 1 ms) reaches 0.1 and 0.9 at -ln(0.9) and -ln(0.1) ms.
  const double analytic[] = {-std::log(0.9) * 1e-3, -std::log(0.1) * 1e-3};
  std::ifstream reference(std::string(QUARVEL_TEST_DATA) + "/plots/rc_step_rise_ngspice.txt");
  std::string name;
  double ngspice[2] = {0, 0};
  ASSERT_TRUE(reference >> name >> ngspice[0] >> name >> ngspice[1]) << "written by rc_step_ngspice.sh";
  for (int c = 0; c < 2; ++c) {
    EXPECT_NEAR(g.CursorX[static_cast<std::size_t>(c)], analytic[c], 0.005 * analytic[c]) << c;
    EXPECT_NEAR(g.CursorX[static_cast<std::size_t>(c)], ngspice[c], 0.005 * ngspice[c]) << c;
  }
}

// The Boolean is evaluated at each point of the run on the stored curves:
// v(out) = 1 - exp(-t / 1 ms) on points at most 60 us (the span / 50) apart.
// Without the condition every case would find a point at 0 or 3 ms.
TEST_F(RcStepPerformanceTest, TheBooleanIsEvaluatedAtEachPoint) {
  RunRcStep();
  const double ln2 = std::log(2.0) * 1e-3, step = 60e-6;
  const struct {
    int function;
    const char* boolean;
    double xLow, xHigh;  // where the left cursor ends (xHigh < 0: No Value)
    bool valueIsY;       // the value is v(out) at the cursor, else its X
  } cases[] = {
      {kHighY, "1", 3e-3, 3e-3, true},
      // The largest value before 1 ms: at the last point before it.
      {kHighY, "t<1m", 1e-3 - step, 1e-3, true},
      // The X of the earliest point above one half: just past ln 2 ms.
      {kLowX, "V(out)>0.5", ln2, ln2 + step, false},
      // Both parts: the smallest value after 2 ms.
      {kLowY, "T>2M AND V(OUT)>0", 2e-3, 2e-3 + step, true},
      {kHighY, "T>5M", 0, -1, true},
  };
  for (const auto& c : cases) {
    cursors.ResetCursors();
    PerformanceSpec spec = CallOf(c.function, {0, 0, 0});
    spec.boolean = c.boolean;
    const PerformanceStep step = GoToPerformance(cursors, view, spec, 0, 0, "");
    if (c.xHigh < 0) {
      EXPECT_EQ(step.outcome, PerformanceOutcome::kNoValue) << c.boolean;
      continue;
    }
    ASSERT_EQ(step.outcome, PerformanceOutcome::kMoved) << c.boolean;
    const double x = view.plotGroups.at(0).CursorX[0];
    EXPECT_GE(x, c.xLow) << c.boolean;
    EXPECT_LE(x, c.xHigh) << c.boolean;
    const double want = c.valueIsY ? 1 - std::exp(-x / 1e-3) : x;
    EXPECT_NEAR(std::stod(step.valueText), want, 0.005 * want) << c.boolean;
  }
}

// A Boolean that does not compile, or that reads a value of the run no
// plotted curve gives, leaves its message for the sheet to show with the
// text; nothing moves.
TEST_F(RcStepPerformanceTest, ABooleanThatDoesNotParseLeavesItsMessage) {
  RunRcStep();
  const struct {
    const char* boolean;
    const char* message;  // a piece of the pending text
  } cases[] = {
      {"V(IN)>0.5", "Can't use 'V(IN)' variable in 'V(IN)>0.5'."},
      {"V(OUT)>", "V(OUT)>"},
      {"NOSUCH(1)", "NOSUCH"},
  };
  for (const auto& c : cases) {
    const double before = view.plotGroups.at(0).CursorX[0];
    PerformanceSpec spec = CallOf(kHighY, {0, 0, 0});
    spec.boolean = c.boolean;
    const PerformanceStep step = GoToPerformance(cursors, view, spec, 0, 0, "");
    EXPECT_EQ(step.outcome, PerformanceOutcome::kBadCondition) << c.boolean;
    EXPECT_EQ(step.conditionError, status::kPendingMessage) << c.boolean;
    EXPECT_NE(TakePendingMessage().text.find(c.message), std::string::npos) << c.boolean;
    EXPECT_EQ(view.plotGroups.at(0).CursorX[0], before) << c.boolean;
  }
}

}  // namespace
