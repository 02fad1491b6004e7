// Probe mode on a text circuit without windows: the probe run saves once, a
// fresh save file serves a later entry without simulating, and every added
// curve is plotted from the file.

#include "analysis/probe_mode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/simulation_save_file.h"
#include "probe_fixture.h"

namespace {

// The constructor sets the deck, so each test starts with a circuit ready and only has to choose
// its settings before Enter.
class ProbeModeTest : public ProbeFixture {
 protected:
  ProbeModeTest() { Deck(kRcDeck); }
  std::string SavePath() const { return folder.Path() + "/deck.TSA"; }
  // The byte at offset 24 tells what was saved: 1 for voltages and currents, 2 for everything.
  // Fewer than 28 bytes give -1, which matches neither level.
  static int FileLevel(const std::string& path) {
    const std::string bytes = TempFolder::Read(path);
    return bytes.size() >= 28 ? bytes[24] : -1;
  }
  // The entry into transient probe mode; the number of simulated runs.
  int Enter() {
    // The counter is cleared first, so the result counts this entry alone; 0 means that the save
    // file served it.
    AnalysisRun.RunCounter = 0;
    mode.RunAnalysis(kTransientAnalysis, true);
    return AnalysisRun.RunCounter;
  }
  void Leave() { mode.ExitAnalysis(false); }
};

TEST_F(ProbeModeTest, TheProbeRunSavesOnceAndAFreshFileServesWithoutSimulating) {
  // Set before Enter, because the probe run writes its file with the level chosen at that moment.
  ProbeSettingsOf(kTransientAnalysis).save = kProbeSaveAll;
  EXPECT_GT(Enter(), 0) << MessageText();
  EXPECT_EQ(view.probeState, kProbeRerunDone);
  EXPECT_EQ(FileLevel(SavePath()), 2) << "Save All";
  EXPECT_TRUE(ProbeCurves().empty());
  EXPECT_TRUE(view.plotGroups.empty()) << "nothing shows until a click";
  EXPECT_EQ(view.dataReady, 0);
  EXPECT_EQ(windows.repaints, 1) << "the window forgets the probe run's own curve";
  EXPECT_EQ(windows.closes, 0);
  Leave();

  // Puts Save back to its default, so that finding Save All after the next entry proves it was
  // taken from the file.
  ResetProbeDefaults();
  // The whole content is kept for comparison, which shows that the second entry did not write the
  // file again.
  const std::string saved = TempFolder::Read(SavePath());
  EXPECT_EQ(Enter(), 0) << "the engine ran";
  EXPECT_EQ(view.probeState, kProbeRerunDone);
  EXPECT_EQ(TempFolder::Read(SavePath()), saved);
  EXPECT_EQ(ProbeSettingsOf(kTransientAnalysis).save, kProbeSaveAll) << "Save follows the file";
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  Leave();

  // The file is still newer than the document on disk; this flag alone makes it stale. Save still
  // follows the earlier file, so the new one has level 2 again.
  view.changedSinceSave[0] = 1;  // the circuit was edited
  EXPECT_GT(Enter(), 0) << "a stale file is simulated again";
  EXPECT_EQ(FileLevel(SavePath()), 2);
}

TEST_F(ProbeModeTest, AFailingProbeRunClosesTheAnalysisWindow) {
  // The save file goes beside the document, so a missing folder makes the writing fail while the
  // circuit itself is fine.
  view.documentPath = folder.Path() + "/no such folder/deck.cir";  // the save file cannot be written
  Enter();
  EXPECT_EQ(windows.closes, 1);
  EXPECT_EQ(dialog.Messages().size(), 1u) << "reported once";
}

TEST_F(ProbeModeTest, AddedExpressionsArePlottedFromTheSavedRun) {
  ASSERT_GT(Enter(), 0) << MessageText();
  EXPECT_EQ(FileLevel(SavePath()), 1) << "voltages and currents by default";
  // Each call takes the next text from the front of this queue. An index of -1 adds a curve, and 0
  // or more edits the curve at that place.
  windows.expressions = {"V(2)", "V(1)"};
  probe.AddProbeExpression(-1);
  ASSERT_EQ(view.plotGroups.size(), 1u) << MessageText();
  EXPECT_EQ(view.runSaveMode, kSaveModeRetrieve);
  EXPECT_EQ(view.plotGroups[0].yText, "V(2)");
  EXPECT_EQ(view.plotGroups[0].xText, "T");
  // V(2) ends at about 0.950, read back from the save file and not from a new simulation.
  EXPECT_NEAR(LastY(0), 1 - std::exp(-3.0), 2e-3);
  EXPECT_EQ(view.probeState, kProbeRerunDone);
  probe.AddProbeExpression(-1);
  ASSERT_EQ(view.plotGroups.size(), 2u);
  EXPECT_NEAR(LastY(1), 1.0, 1e-6);
  // A plot group carries the id of its curve, and ids start at 10001, so the second group has
  // 10002.
  EXPECT_EQ(view.plotGroups[1].AliasID, 10002);

  // All curves are plotted together, so one that fails must leave the list before the others can
  // be shown again.
  windows.expressions = {"V(NOWHERE)"};
  probe.AddProbeExpression(-1);
  EXPECT_EQ(ProbeCurves().size(), 2u) << "a curve that cannot be plotted is dropped";
  EXPECT_EQ(view.plotGroups.size(), 2u) << "and the others are plotted again";

  // The lower case shows that texts are compared without regard to case: v(2) matches V(2). Only
  // V(1) is left, now at index 0.
  windows.expressions = {"v(2)"};
  probe.AddProbeExpression(-1);
  ASSERT_EQ(ProbeCurves().size(), 1u) << "probing the same thing twice removes its curve";
  EXPECT_EQ(ProbeCurves()[0].userY, "V(1)");

  windows.expressions = {"V(2)"};
  probe.AddProbeExpression(0);
  EXPECT_EQ(windows.edited.back(), "V(1)") << "editing starts from the curve's text";
  EXPECT_NEAR(LastY(0), 1 - std::exp(-3.0), 2e-3);
  windows.expressions = {"V(NOWHERE)"};
  // A failed edit differs from a failed addition: the curve existed before, so it gets its old
  // text back and is not dropped.
  probe.AddProbeExpression(0);
  ASSERT_EQ(ProbeCurves().size(), 1u);
  EXPECT_EQ(ProbeCurves()[0].userY, "V(2)") << "a failed edit gives the curve back";
}

TEST_F(ProbeModeTest, OneTraceReplacesTheCurveAndDeleteRemovesTheChosen) {
  ASSERT_GT(Enter(), 0) << MessageText();
  ProbeSettingsOf(kTransientAnalysis).trace = kProbeOneTrace;
  windows.expressions = {"V(2)", "V(1)"};
  probe.AddProbeExpression(-1);
  // The second expression takes the place of the first, so one curve remains although two were
  // added.
  probe.AddProbeExpression(-1);
  ASSERT_EQ(ProbeCurves().size(), 1u);
  EXPECT_EQ(ProbeCurves()[0].userY, "V(1)");

  // Going back to many traces keeps V(1), so the two additions below make three curves.
  ASSERT_EQ(probe.OnProbeCommand(kProbeManyTraces), 0);
  windows.expressions = {"V(2)", "I(R1)"};
  probe.AddProbeExpression(-1);
  probe.AddProbeExpression(-1);
  ASSERT_EQ(ProbeCurves().size(), 3u);
  // Both indexes refer to the list as it was shown, and they come out of order. If removing one
  // shifted the meaning of the other, something other than V(2) could be left.
  windows.chosen = {2, 0};
  ASSERT_EQ(probe.OnProbeCommand(kProbeDeleteCurves), 0);
  EXPECT_EQ(windows.captions.back(), "Delete Probe plot");
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"V(1)", "V(2)", "I(R1)"}));
  ASSERT_EQ(ProbeCurves().size(), 1u);
  EXPECT_EQ(ProbeCurves()[0].userY, "V(2)");
  EXPECT_EQ(view.plotGroups.size(), 1u);

  ASSERT_EQ(probe.OnProbeCommand(kProbeDeleteAll), 0);
  EXPECT_TRUE(ProbeCurves().empty());
  EXPECT_TRUE(view.plotGroups.empty());
  EXPECT_GT(windows.repaints, 0);
  Leave();
  EXPECT_EQ(view.probeState, kProbeNone);
}

TEST_F(ProbeModeTest, SwitchingWhatIsSavedRunsTheAnalysisAgain) {
  ASSERT_GT(Enter(), 0) << MessageText();
  // Enter leaves its own runs in the counter, so it is cleared before each command whose runs are
  // to be judged.
  AnalysisRun.RunCounter = 0;
  ASSERT_EQ(probe.OnProbeCommand(kProbeSaveAll), 0);
  EXPECT_GT(AnalysisRun.RunCounter, 0);
  EXPECT_EQ(FileLevel(SavePath()), 2);
  AnalysisRun.RunCounter = 0;
  // Choosing the level the file already has must not cost another simulation.
  ASSERT_EQ(probe.OnProbeCommand(kProbeSaveAll), 0);
  EXPECT_EQ(AnalysisRun.RunCounter, 0) << "the file holds everything already";
  // Going down to the smaller level simulates too: the file is written anew at level 1 and the
  // fuller one is not kept.
  ASSERT_EQ(probe.OnProbeCommand(kProbeSaveVoltagesAndCurrents), 0);
  EXPECT_GT(AnalysisRun.RunCounter, 0);
  EXPECT_EQ(FileLevel(SavePath()), 1);
}

// The view's Run command and the window's Run (F2) both rerun the probe.
TEST_F(ProbeModeTest, RunRerunsTheProbeAnalysis) {
  ASSERT_GT(Enter(), 0) << MessageText();
  // The first pass uses the view's command and the second the window's. Each adds a curve first,
  // so that the empty list afterwards shows that Run discarded it.
  for (const bool window : {false, true}) {
    windows.expressions = {"V(2)"};
    probe.AddProbeExpression(-1);
    ASSERT_EQ(view.plotGroups.size(), 1u) << MessageText();
    AnalysisRun.RunCounter = 0;
    if (window)
      EXPECT_EQ(mode.Run(), 0);
    else
      view.OnRunCommand();
    EXPECT_GT(AnalysisRun.RunCounter, 0) << "simulated and saved again";
    EXPECT_EQ(view.probeState, kProbeRerunDone);
    EXPECT_TRUE(ProbeCurves().empty());
    EXPECT_TRUE(view.plotGroups.empty());
  }
}

TEST_F(ProbeModeTest, ChangedLimitsSimulateAgainAndKeepTheCurves) {
  ASSERT_GT(Enter(), 0) << MessageText();
  windows.expressions = {"V(2)"};
  probe.AddProbeExpression(-1);
  ASSERT_EQ(view.plotGroups.size(), 1u);
  // The run now ends at 1 ms, one time constant of the circuit, so V(2) reaches 1 - exp(-1), about
  // 0.632, where it was 0.950 before.
  analysis().kinds[0].limits.texts[0] = "1m";  // a shorter run
  AnalysisRun.RunCounter = 0;
  // Unlike Run, closing the limits window keeps the curves and plots them again from the new file.
  probe.OnLimitsWindowClosed();
  EXPECT_EQ(view.probeState, kProbeRerunDone);
  ASSERT_EQ(view.plotGroups.size(), 1u);
  EXPECT_NEAR(LastY(0), 1 - std::exp(-1.0), 2e-3);
  // Column 0 holds X, so the last value is the end time of the shortened run.
  EXPECT_NEAR(view.GetDataValue(view.plotGroups[0].Column[0], view.plotGroups[0].LastPoint), 1e-3, 1e-9);

  ProbeCurves().clear();
  probe.OnLimitsWindowClosed();
  EXPECT_TRUE(view.plotGroups.empty()) << "without curves the run is only saved again";
}

TEST_F(ProbeModeTest, CommandsAndTheirStates) {
  ASSERT_GT(Enter(), 0) << MessageText();
  ProbeSettings& s = ProbeSettingsOf(kTransientAnalysis);
  // A nonzero result tells the caller that the number belongs to no probe command.
  EXPECT_NE(probe.OnProbeCommand(16099), 0) << "not a probe command";
  // The vertical and horizontal scales are set apart: this one makes the vertical axis
  // logarithmic, and the next command makes the horizontal one linear.
  ASSERT_EQ(probe.OnProbeCommand(16063), 0);
  EXPECT_EQ(s.vertical.scale, kProbeScaleLog);
  EXPECT_TRUE(probe.CommandState(16063).checked);
  EXPECT_FALSE(probe.CommandState(16062).checked);
  ASSERT_EQ(probe.OnProbeCommand(16064), 0);
  EXPECT_EQ(s.horizontal.scale, kProbeScaleLinear);
  // Group 5 stays chosen, so the curve added further down goes there and locks the horizontal
  // items of that group.
  ASSERT_EQ(probe.OnProbeCommand(16081), 0);
  EXPECT_EQ(s.graphGroup, 5);
  EXPECT_TRUE(probe.CommandState(16081).checked);
  ASSERT_EQ(probe.OnProbeCommand(16009), 0);
  EXPECT_EQ(s.vertical.selection[0], 16009);
  EXPECT_TRUE(probe.CommandState(16009).checked);
  ASSERT_EQ(probe.OnProbeCommand(16020), 0);
  EXPECT_EQ(s.horizontal.selection[0], 16020);
  // The horizontal variable must be time again before V(2) is added, since a new curve takes its X
  // axis from the settings.
  ASSERT_EQ(probe.OnProbeCommand(16031), 0);  // back to time

  EXPECT_FALSE(probe.CommandState(kProbeDeleteCurves).enabled) << "no curves yet";
  EXPECT_FALSE(probe.CommandState(kProbeDeleteAll).enabled);
  EXPECT_FALSE(probe.CommandState(16012).enabled) << "resistance needs Save All";
  EXPECT_TRUE(probe.CommandState(16009).enabled);
  EXPECT_FALSE(probe.CommandState(kProbeSeparate).enabled) << "an analog circuit";
  windows.expressions = {"V(2)"};
  probe.AddProbeExpression(-1);
  ASSERT_EQ(ProbeCurves().size(), 1u);
  EXPECT_TRUE(probe.CommandState(kProbeDeleteCurves).enabled);
  EXPECT_TRUE(probe.CommandState(kProbeDeleteAll).enabled);
  EXPECT_FALSE(probe.CommandState(16031).enabled) << "the group's curves share their X axis";
  EXPECT_TRUE(probe.CommandState(16009).enabled) << "vertical items stay";
  // The curve stays in group 5. Only the group for new curves changes, and that is enough to free
  // the horizontal items.
  ASSERT_EQ(probe.OnProbeCommand(16077), 0);
  EXPECT_TRUE(probe.CommandState(16031).enabled) << "another group has its own X axis";
  // Written straight into the settings, so nothing is simulated; the state of the resistance item
  // follows the setting.
  s.save = kProbeSaveAll;
  EXPECT_TRUE(probe.CommandState(16012).enabled);
  // Stands in for a run in progress and is cleared before Leave, so that leaving and the AC run
  // start from an idle state.
  AnalysisRun.Running = 1;
  EXPECT_FALSE(probe.CommandState(16009).enabled) << "nothing while a run goes";
  AnalysisRun.Running = 0;
  Leave();

  // Command states follow the analysis being probed. The Save All set for transient above does not
  // carry over, as each kind has its own settings.
  mode.RunAnalysis(kAcAnalysis, true);
  EXPECT_FALSE(probe.CommandState(kProbeSaveAll).enabled) << "AC saves voltages and currents";
  EXPECT_TRUE(probe.CommandState(kProbeSaveVoltagesAndCurrents).checked);
  EXPECT_TRUE(probe.CommandState(16038).checked) << "DB";
}

}  // namespace
