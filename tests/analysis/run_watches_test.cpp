// Breakpoints and watch values on the RC step (tau = 1 ms): a checked
// breakpoint pauses the run at its first true point, with the status bar's
// prompt and the values shown afresh; the watch values read the present
// point in the watch format.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/run_watches.h"
#include "core/status_sink.h"
#include "deck_view_fixture.h"
#include "expr/run_variables.h"

namespace {

// Each pause records its time, the status text and how often the values
// were shown, then stops the run, or lets it go on when `resume` is set.
class PauseRecorder : public RunWaitLoop {
 public:
  PauseRecorder(AnalysisView& view, const RecordingAnalysisWindows& windows) : view_(view), windows_(windows) {}
  bool PumpOnce() override {
    times.push_back(gRunVariables.time);
    if (times.size() == 1) TakeFirstPause();
    status = ShownStatusText();
    valuesShown = 0;
    for (const auto& call : windows_.calls) valuesShown += call.what == "values";
    if (resume)
      AnalysisRun.Paused = 0;
    else
      AnalysisRun.StopRequested = 1;
    return true;
  }
  void TakeFirstPause() {
    const PlotGroup& curve = view_.plotGroups.at(0);
    const int last = curve.LastPoint;
    previousTime = last > 0 ? view_.GetDataValue(curve.Column[0], last - 1) : -1;
    previousY = last > 0 ? view_.GetDataValue(curve.Column[1], last - 1) : -1;
    pausedY = view_.GetDataValue(curve.Column[1], last);
  }
  std::vector<double> times;
  // The first pause: V(2) there and at the point before it.
  double pausedY = 0, previousY = 0, previousTime = 0;
  std::string status;
  int valuesShown = 0;
  bool resume = false;

 private:
  AnalysisView& view_;
  const RecordingAnalysisWindows& windows_;
};

class RunWatches : public DeckViewFixture {
 protected:
  RunWatches() {
    view.waitLoop = &pauses;
    view.defines = &circuit.defines;
  }
  PauseRecorder pauses{view, analysisWindows};
};

struct BreakpointCase {
  const char* what;
  std::vector<std::string> texts;
  std::vector<std::uint8_t> checks;
  int status;
  int pauseCount;
  double crossingY;  // when it pauses: V(2) passes it between the point before and the pause
};

const BreakpointCase kBreakpointCases[] = {
    {"none: the run completes", {}, {}, status::kOk, 0, 0},
    {"the first true one pauses", {"V(2)>0.5"}, {1}, status::kStoppedByUser, 1, 0.5},
    {"an unchecked one never pauses", {"V(2)>0.5"}, {0}, status::kOk, 0, 0},
    {"an evaluation error is false", {"SQRT(V(2)-2)"}, {1}, status::kOk, 0, 0},
    {"the first true of several", {"V(2)>0.9", "V(2)>=0.75"}, {1, 1}, status::kStoppedByUser, 1, 0.75},
};

TEST_F(RunWatches, BreakpointsPauseTheRun) {
  for (const BreakpointCase& c : kBreakpointCases) {
    AnalysisRun = AnalysisRunState();
    pauses.times.clear();
    analysisWindows.calls.clear();
    ASSERT_EQ(Build(kRcDeck), status::kOk) << c.what;
    analysis().breakpoints[0] = {c.texts, c.checks};
    EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), c.status) << c.what << ": " << MessageText();
    ASSERT_EQ(static_cast<int>(pauses.times.size()), c.pauseCount) << c.what;
    if (c.pauseCount == 0) continue;
    EXPECT_LT(pauses.previousY, c.crossingY) << c.what << ": the point before was false";
    EXPECT_GE(pauses.pausedY, c.crossingY) << c.what << ": the paused one is true";
    EXPECT_EQ(pauses.status, "Hit Ctrl+SPACE to continue.") << c.what;
    EXPECT_EQ(pauses.valuesShown, 1) << c.what << ": the values are shown before the wait";
  }
}

// No text gives a NaN (the evaluator refuses them): the time is made one.
TEST_F(RunWatches, ANaNIsFalse) {
  ASSERT_EQ(Build(kRcDeck), status::kOk);
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk);
  analysis().breakpoints[0] = {{"T"}, {1}};
  ASSERT_EQ(view.CompileBreakpoints(), status::kOk);
  const struct {
    double time;
    int breaks;
  } cases[] = {{1e-3, 1}, {0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {-1, 1}};
  for (const auto& c : cases) {
    gRunVariables.time = c.time;
    EXPECT_EQ(view.CheckBreakpoints(), c.breaks) << c.time;
  }
  view.FreeBreakpoints();
  gRunVariables.time = 1e-3;
  EXPECT_EQ(view.CheckBreakpoints(), 0) << "nothing compiled";
}

TEST_F(RunWatches, ATrueBreakpointPausesAtEveryPointWhileItHolds) {
  ASSERT_EQ(Build(kRcDeck), status::kOk);
  pauses.resume = true;
  analysis().breakpoints[0] = {{"T>2m"}, {1}};
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  ASSERT_GE(pauses.times.size(), 2u);
  EXPECT_GT(pauses.times.front(), 2e-3);
  EXPECT_LE(pauses.previousTime, 2e-3) << "from the first true point on";
  EXPECT_NEAR(pauses.times.back(), 3e-3, 1e-9);
}

TEST_F(RunWatches, ABreakpointThatDoesNotCompileStopsTheRunStartOnce) {
  ASSERT_EQ(Build(kRcDeck), status::kOk);
  analysis().breakpoints[0] = {{"V(2)>0", "V(NOWHERE)>1", "V(2)>2"}, {1, 1, 1}};
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  const std::vector<DetailRow>& rows = dialog.Messages().front().rows;
  ASSERT_EQ(rows.size(), 1u) << MessageText();
  EXPECT_EQ(rows[0].label, "Breakpoint");
  EXPECT_EQ(rows[0].value, "V(NOWHERE)>1");
  EXPECT_EQ(analysis().breakpoints[0].checks, (std::vector<std::uint8_t>{1, 0, 1})) << "it loses its check";
  EXPECT_TRUE(pauses.times.empty()) << "no point was run";
  EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kStoppedByUser) << "the next run starts";
  EXPECT_EQ(dialog.Messages().size(), 1u) << "reported once";
}

struct WatchValueCase {
  const char* expression;
  const char* format;
  double value;      // in the unit of the suffix shown ("m" or none)
  double tolerance;  // the integration's 1e-4 V and the last digit's rounding
  const char* text;  // the exact text, where the value is not given
};

// V(2) ends at 1 - exp(-3) = 0.950213 V.
const double kFinal = 1 - std::exp(-3.0);
const WatchValueCase kWatchValueCases[] = {
    {"V(2)", "3", kFinal * 1e3, 0.1, nullptr},
    {"  v(2) ", "3", kFinal * 1e3, 0.1, nullptr},
    {"GAIN*V(2)", "3", 2 * kFinal, 0.001, nullptr},
    {"V(2)+-1", "3", (kFinal - 1) * 1e3, 0.1, nullptr},
    {"V(2)", "2E", 0, 0, "9.50E-001"},
    {"V(NOWHERE)", "3", 0, 0, "error"},
    {"V(2", "3", 0, 0, "error"},
    {"SQRT(V(2)-2)", "3", 0, 0, "error"},
};

TEST_F(RunWatches, WatchValuesAfterTheRun) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  ASSERT_EQ(circuit.defines.Add("GAIN", std::nullopt, "2", 0, nullptr, 0, 0, std::nullopt), status::kOk);
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  const auto& calls = analysisWindows.calls;
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.what == "values"; }))
      << "the end of the run shows the values";
  for (const WatchValueCase& c : kWatchValueCases) {
    analysis().watchFormat.Set(c.format);
    const std::string shown = WatchValueText(view, c.expression).value_or("(none)");
    if (c.text != nullptr) {
      EXPECT_EQ(shown, c.text) << c.expression;
      continue;
    }
    EXPECT_EQ(shown.find(' '), std::string::npos) << c.expression << ": no blanks at the ends";
    EXPECT_NEAR(std::stod(shown), c.value, c.tolerance) << c.expression << " shows " << shown;
  }
  EXPECT_TRUE(dialog.Messages().empty()) << "watch failures report nothing: " << MessageText();
}

}  // namespace
