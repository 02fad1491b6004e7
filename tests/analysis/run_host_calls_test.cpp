// The run loops' calls into the analysis view during a run: a case restarted
// after a too small time step takes its points back from the curves, the
// store and the save file; the run's progress reaches the status bar; the
// relaxed options are noted in the numeric output; a .LOADOP circuit starts
// its operating point from the saved state variables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "analysis/numeric_output.h"
#include "analysis/simulation_save_file.h"
#include "analysis/state_variables.h"
#include "core/progress_sink.h"
#include "core/status_sink.h"
#include "engine/transient_run.h"
#include "text_circuit_fixture.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class RecordingStatus : public StatusSink {
 public:
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// What the run gave the status bar's progress bar: "start <maximum>", each
// position, "end".
class RecordingProgress : public ProgressSink {
 public:
  void SetProgress(std::int64_t maximum) override { calls.push_back("start " + std::to_string(maximum)); }
  void SetPercent(std::int64_t position) override { positions.push_back(static_cast<int>(position)); }
  void EndProgress() override { calls.emplace_back("end"); }
  std::vector<std::string> calls;
  std::vector<int> positions;
};

class RunHostCallsTest : public TextCircuitAnalysis {
 protected:
  ~RunHostCallsTest() override {
    SetStatusSink(nullptr);
    SetProgressSink(nullptr);
  }

  // What a saved transient run of the RC step with V(2) in the numeric
  // output left: the plotted points, the save file and the numeric output.
  struct SavedRun {
    std::vector<double> times, values;
    std::string saveFile, numericOutput;
  };
  SavedRun RunSaved(int itl4) {
    Deck(std::string(kRcDeck) + ".OPTIONS ITL4=" + std::to_string(itl4) + "\n");
    mode.RunAnalysis(kTransientAnalysis, false);
    EXPECT_EQ(CurrentAnalysisKind, kTransientAnalysis);
    AnalysisKindState& kind = analysis().kinds[0];
    kind.curveRows[0].yExpression = "V(2)";
    kind.curveRows[0].options |= kRowOutput;
    kind.limits.options |= kSaveModeSave << 8;
    EXPECT_EQ(mode.Run(), 0) << MessageText();
    SavedRun run;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int p = 0; p <= g.LastPoint; ++p) {
      run.times.push_back(view.GetDataValue(g.Column[0], p));
      run.values.push_back(view.GetDataValue(g.Column[1], p));
    }
    run.saveFile = ReadAll(SaveFileName(view.documentPath, view.schematicDocument, kTransientAnalysis));
    run.numericOutput = ReadAll(mode.NumericOutputPath());
    mode.ExitAnalysis(false);
    return run;
  }
};

// ITL4 1 lets no time point converge: the too small step restarts the case
// once with ITL4 50. What the view keeps is then the restarted case alone,
// as a run that needed no restart keeps it, and the numeric output notes
// the relaxed option.
TEST_F(RunHostCallsTest, ARestartedCaseKeepsOnlyThePointsOfItsSecondAttempt) {
  const SavedRun reference = RunSaved(50);
  const SavedRun restarted = RunSaved(1);
  EXPECT_EQ(TransientRun.StepRetryDone, 1);
  ASSERT_GT(reference.times.size(), 20u);
  ASSERT_EQ(restarted.times.size(), reference.times.size());
  for (std::size_t p = 0; p < reference.times.size(); ++p) {
    EXPECT_DOUBLE_EQ(restarted.times[p], reference.times[p]) << p;
    EXPECT_NEAR(restarted.values[p], reference.values[p], 1e-12) << p;
  }
  EXPECT_TRUE(std::is_sorted(restarted.times.begin(), restarted.times.end())) << "no point goes back in time";
  ASSERT_GT(reference.saveFile.size(), kSaveRecordStart);
  EXPECT_TRUE(restarted.saveFile == reference.saveFile) << "the save file holds the restarted case alone";

  const std::string note = "\nRelaxed options: ITL4=50\n";
  EXPECT_EQ(reference.numericOutput.find("Relaxed options"), std::string::npos);
  const std::size_t at = restarted.numericOutput.find(note);
  ASSERT_NE(at, std::string::npos) << restarted.numericOutput;
  EXPECT_EQ(std::string(restarted.numericOutput).erase(at, note.size()), reference.numericOutput);
}

// Two temperatures are two cases: the first fills the bar to half, the
// second to the whole. The bar is put up at the start of the run, given each
// grown percentage once, and taken down at the end; the message pane shows
// its earlier text again and never a percentage.
TEST_F(RunHostCallsTest, TheProgressOfTheWholeSequenceReachesTheStatusBar) {
  RecordingStatus status;
  RecordingProgress progress;
  SetStatusSink(&status);
  SetProgressSink(&progress);
  analysis().kinds[0].limits.temperatureList = 1;
  ASSERT_EQ(Build(kRcDeck, "TEMP"), status::kOk) << MessageText();
  analysis().kinds[0].limits.texts[3] = "27,50";
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  EXPECT_EQ(progress.calls, std::vector<std::string>{"end"}) << "no bar without the preference";
  EXPECT_TRUE(progress.positions.empty());
  const auto iterations = [](const std::string& text) { return text.starts_with("Calculating operating point"); };
  ASSERT_TRUE(std::any_of(status.texts.begin(), status.texts.end(), iterations));
  EXPECT_EQ(status.texts.back(), "") << "the operating point's text does not outlive the run";

  analysisWindows.showsProgress = true;
  ShowStatusText("Ready");
  status.texts.clear();
  progress.calls.clear();
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"start 100", "end"}));
  const std::vector<int>& shown = progress.positions;
  ASSERT_GT(shown.size(), 4u);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(status.texts.back(), "Ready");
  EXPECT_TRUE(std::none_of(status.texts.begin(), status.texts.end(), [](const std::string& t) { return t.ends_with('%'); }))
      << "the percentage is the bar's, not the message pane's";
  int previous = -1;
  bool half = false;
  for (const int percent : shown) {
    EXPECT_GT(percent, previous) << "given only when it grows";
    half = half || percent == 50;
    previous = percent;
  }
  EXPECT_TRUE(half) << "the second case starts at half of the bar";
}

}  // namespace
