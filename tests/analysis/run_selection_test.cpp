/*
 * Checks how a row state, which names the x variable and holds indices for the temperature, the
 * case and the step slots, picks runs out of a view, and how the picked values appear in legends.
 * The fixture records runs into `view`; a selection turns the row's indices into one of those runs
 * and puts its values into the current run record of a second plot, where the legend finds them.
 * That plot needs AllocateRunData and RecordRunStart before a selection is applied. The
 * program-wide AnalysisRun steers both recording and defaults, so a test sets it before the calls
 * that depend on it.
 */
#include "analysis/run_selection.h"

#include <gtest/gtest.h>

#include "analysis/current_performance_call.h"
#include "analysis/run_layout.h"
#include "expr/performance_call.h"
#include "run_legend_fixture.h"

namespace {

class RunSelectionTest : public RunLegendFixture {
 protected:
  PlotRowState Row(int x) {
    PlotRowState row;
    row.xVariable = x;
    return row;
  }
  // Holds its own run records apart from `view`, so a test can show what a selection wrote and
  // what it left alone.
  PlotView performance{19, "graph6p.tmp"};
};

TEST_F(RunSelectionTest, TemperatureLegendOfAPerformancePlotOverTheResistor) {
  TemperaturesAndResistor();
  // With the resistor along x, the temperature is the one stepped quantity left for the legend to
  // name.
  PlotRowState row = Row(kRunVariableStepSlot + 0);
  performance.AllocateRunData();
  performance.RecordRunStart();
  SetCurveVariableValue(view, performance, row, 0, kRunVariableTemperature);
  EXPECT_EQ(FormatRunLegend(view, performance, row, false), " Temperature = 27");
  performance.RecordRunStart();
  SetCurveVariableValue(view, performance, row, 1, kRunVariableTemperature);
  EXPECT_EQ(FormatRunLegend(view, performance, row, false), " Temperature = 50");
  row.ResetCurveVariable(kRunVariableTemperature);
  EXPECT_EQ(FormatRunLegend(view, performance, row, true), " Temperature = 27..50");
  // The row still stands at all values, so the single-value legend can't come from its index. It
  // follows the plot's current record, which held 50 from the second selection until it is
  // overwritten here.
  performance.CurrentRunInfo()->Temperature = 27;
  EXPECT_EQ(FormatRunLegend(view, performance, row, false), " Temperature = 27");

  std::string title = "Rise time";
  // The legend brings its own leading blank, so the separator adds just " :" to the title. An
  // empty legend adds nothing, not even the colon.
  AppendLegendSeparator(title, FormatRunLegend(view, performance, row, false));
  EXPECT_EQ(title, "Rise time : Temperature = 27");
  AppendLegendSeparator(title, "");
  EXPECT_EQ(title, "Rise time : Temperature = 27");
}

// A fresh row state lies along the Monte Carlo case while Monte Carlo runs,
// else along the first enabled step slot, else along the temperature.
TEST_F(RunSelectionTest, InitPicksTheXVariableFromTheRunState) {
  // The fields start with leftovers so that the checks show Init clearing them.
  PlotRowState row;
  row.text = "RiseTime(V(2))";
  row.caseIndex = row.temperatureIndex = kAllValues;
  row.secondVariable = kRunVariableCase;
  row.Init(view);
  EXPECT_EQ(row.xVariable, kRunVariableTemperature);
  EXPECT_EQ(row.text, "");
  EXPECT_EQ(row.caseIndex, 0);
  EXPECT_EQ(row.temperatureIndex, 0);
  EXPECT_EQ(row.secondVariable, 0);
  // Slot 2 is enabled while slots 0 and 1 stay off, so the result is the first enabled slot and
  // not simply slot 0.
  StepSlot(2, "R1", "Value", 3);
  row.Init(view);
  EXPECT_EQ(row.xVariable, kRunVariableStepSlot + 2);
  // Slot 2 stays enabled here, which shows that Monte Carlo takes precedence over stepping.
  AnalysisRun.MonteCarloActive = 1;
  row.Init(view);
  EXPECT_EQ(row.xVariable, kRunVariableCase);
}

// A new row's text is the call built last, on the curve it names when the
// view plots it, else on the view's first curve.
TEST_F(RunSelectionTest, InitTakesTheRememberedPerformanceCall) {
  // The remembered call outlives the test, so it is kept here and put back at the end.
  const PerformanceSpec kept = RememberedPerformanceCall();
  RememberedPerformanceCall() = PerformanceSpec{};
  EXPECT_EQ(PerformanceCurveName(nullptr), "?");
  EXPECT_EQ(PerformanceCurveName(&view), "?") << "no curves";
  for (const char* y : {"V(1)", "V(OUT)"}) {
    PlotGroup group;
    group.yText = y;
    view.plotGroups.push_back(group);
  }
  // "v(out)" matches the second curve regardless of letter case, and the text takes the curve's
  // own spelling. "V(9)" is not plotted and falls back to V(1).
  const struct {
    const char* remembered;
    const char* want;
  } cases[] = {
      {"v(out)", "Rise_Time(V(OUT),1,1,1,2)"},
      {"V(9)", "Rise_Time(V(1),1,1,1,2)"},
  };
  for (const auto& c : cases) {
    RememberedPerformanceCall().curveText = c.remembered;
    PlotRowState row;
    row.Init(view);
    EXPECT_EQ(row.text, c.want) << c.remembered;
  }
  RememberedPerformanceCall() = kept;
}

TEST_F(RunSelectionTest, MonteCarloCaseLegend) {
  AnalysisRun.MonteCarloActive = 1;
  AnalysisRun.MonteCarloRuns = 5;
  for (int c = 1; c <= 5; ++c) {
    AnalysisRun.CaseNumber = c;
    RecordRun();
  }
  PlotRowState row = Row(kRunVariableTemperature);
  performance.AllocateRunData();
  performance.RecordRunStart();
  // Case indices count from 0 and case numbers from 1, so index 2 is case 3.
  SetCurveVariableValue(view, performance, row, 2, kRunVariableCase);
  EXPECT_EQ(row.caseIndex, 2);
  EXPECT_EQ(FormatRunLegend(view, performance, row, false), " Case= 3");
  EXPECT_EQ(FormatRunLegend(view, performance, Row(kRunVariableCase), false), "");

  // While the run goes on the case comes from the run itself.
  AnalysisRun.Running = 1;
  AnalysisRun.CaseNumber = 4;
  EXPECT_EQ(FormatRunLegend(view, performance, row, false), " Case= 4");
}

TEST_F(RunSelectionTest, SteppedLegendNamesTheSlotsOffTheAxes) {
  StepSlot(0, "R1", "Value", 2);
  StepSlot(1, "Q1", "BF", 2);
  for (double r : {1e3, 2e3})
    for (double bf : {100.0, 200.0}) {
      view.SlotValues(0).value = r;
      view.SlotValues(1).value = bf;
      RecordRun();
    }
  // BF lies along x and is left out. A slot that steps "Value" is named by its part alone, another
  // parameter as part.parameter.
  PlotRowState row = Row(kRunVariableStepSlot + 1);
  row.stepIndex[0] = 1;
  EXPECT_EQ(FormatRunLegend(view, view, row, false), " R1 = 2000");
  row = Row(kRunVariableTemperature);
  row.stepIndex[0] = kAllValues;
  // The single value 200 is that of the last run recorded in `view`, while the all-values index
  // turns R1 into its range over the runs.
  EXPECT_EQ(FormatRunLegend(view, view, row, true), " R1 = 1000..2000 Q1.BF = 200");
  // A 3D plot keeps its second axis variable out of the legend too.
  PlotView plot3d(k3dPlotWindow, "");
  plot3d.AllocateRunData();
  plot3d.RecordRunStart();
  row.secondVariable = kRunVariableStepSlot + 0;
  // No selection was applied to the new plot's record, so BF reads 0 and not a value of the
  // stepped runs.
  EXPECT_EQ(FormatRunLegend(view, plot3d, row, false), " Q1.BF = 0");
}

// Later slots vary fastest and the temperature slowest: 2 temperatures x 3 values of A x 4 of B
// give 24 runs. A run's number is 12 t + 4 a + b, and the slot number -1 asks for the
// temperature's stride.
TEST_F(RunSelectionTest, NestedSteppingLaysOutTheRuns) {
  StepSlot(0, "A", "", 3);
  StepSlot(1, "B", "", 4);
  AnalysisRun.TemperatureChanges = 1;
  for (int run = 0; run < 24; ++run) RecordRun();
  EXPECT_EQ(GetStepStride(view, 0), 4);
  EXPECT_EQ(GetStepStride(view, 1), 1);
  EXPECT_EQ(GetStepStride(view, -1), 12);
  EXPECT_EQ(GetRunsPerTemperature(view), 12);
  EXPECT_EQ(GetTemperatureCount(view), 2);

  struct Case {
    int x, temperature, a, b;
    int first, last, step;
  };
  // The index of the x variable itself does not count. In the second row t = 1 and a = 2 give 12 +
  // 8 = 20, and B's four values reach 23. In the last row all temperatures are treated as the
  // first: 1, 5, 9.
  const Case cases[] = {
      {kRunVariableTemperature, 0, 2, 1, 9, 21, 12},  // A index 2, B index 1: run 9 of each block
      {kRunVariableStepSlot + 1, 1, 2, 0, 20, 23, 1},
      {kRunVariableStepSlot + 0, 0, 0, 3, 3, 11, 4},
      {kRunVariableStepSlot + 0, kAllValues, 0, 1, 1, 9, 4},
  };
  for (const Case& c : cases) {
    PlotRowState row = Row(c.x);
    row.temperatureIndex = c.temperature;
    row.stepIndex[0] = c.a;
    row.stepIndex[1] = c.b;
    int first = 0, last = 0, step = 0;
    GetRowStateRunRange(view, row, first, last, step, true);
    EXPECT_EQ(first, c.first) << "x " << c.x << " t " << c.temperature;
    EXPECT_EQ(last, c.last) << "x " << c.x << " t " << c.temperature;
    EXPECT_EQ(step, c.step) << "x " << c.x << " t " << c.temperature;
  }
}

// Slots 0 and 2 advance together, so three values each make 3 runs and not 9, and both have stride
// 1.
TEST_F(RunSelectionTest, SimultaneousSteppingSharesOneIndex) {
  StepSlot(0, "A", "", 3);
  StepSlot(2, "C", "", 3);
  document.kinds[0].simultaneous = 1;
  for (int run = 0; run < 3; ++run) RecordRun();
  EXPECT_EQ(GetStepStride(view, 0), 1);
  EXPECT_EQ(GetStepStride(view, 2), 1);
  EXPECT_EQ(GetRunsPerTemperature(view), 3);
  PlotRowState row = Row(kRunVariableStepSlot + 2);
  int first = 0, last = 0, step = 0;
  GetRowStateRunRange(view, row, first, last, step, true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(step, 1);
}

TEST_F(RunSelectionTest, CurveVariableOfTheRowState) {
  TemperaturesAndResistor();
  PlotRowState row = Row(kRunVariableStepSlot + 0);
  int variable = -1;
  // The return value is the number of curves the row stands for. With no variable at all values it
  // is 1, and `variable` is left untouched.
  EXPECT_EQ(row.GetCurveVariable(view, variable), 1);
  EXPECT_EQ(variable, -1);
  row.temperatureIndex = kAllValues;
  EXPECT_EQ(row.GetCurveVariable(view, variable), 2);
  EXPECT_EQ(variable, kRunVariableTemperature);

  row = Row(kRunVariableTemperature);
  row.stepIndex[0] = kAllValues;
  variable = -1;
  EXPECT_EQ(row.GetCurveVariable(view, variable), 3);
  EXPECT_EQ(variable, kRunVariableStepSlot);
  EXPECT_EQ(row.ResetCurveVariable(kRunVariableCase), kRunVariableCase);
  EXPECT_EQ(row.caseIndex, kAllValues);
}

TEST_F(RunSelectionTest, RangesOfAViewWithoutRunsAreZero) {
  // Both start at 1, so a zero shows that the call wrote it.
  double low = 1, high = 1;
  GetStepValueRange(view, 0, low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0);
  GetTemperatureRange(view, low, high);
  EXPECT_EQ(high, 0);
}

TEST_F(RunSelectionTest, SelectionsOfRunsNeverStoredLeaveTheRecordAlone) {
  TemperaturesAndResistor();
  performance.AllocateRunData();
  performance.RecordRunStart();
  // The -1 is a mark that none of the recorded runs has, so an unwanted write would show.
  performance.CurrentRunInfo()->Temperature = -1;
  PlotRowState row = Row(kRunVariableStepSlot + 0);
  row.temperatureIndex = 5;  // only two temperatures ran
  ApplyRunSelection(view, performance, row);
  EXPECT_EQ(performance.CurrentRunInfo()->Temperature, -1);
  row.temperatureIndex = 1;
  // Temperature index 1 and step index 2 select run 1 x 3 + 2 = 5, the last of the six. The step
  // index counts here although the resistor is the x variable.
  row.stepIndex[0] = 2;
  ApplyRunSelection(view, performance, row);
  EXPECT_EQ(performance.CurrentRunInfo()->Temperature, 50);
  EXPECT_EQ(performance.CurrentRunInfo()->StepValue[0], 3e3);
}

}  // namespace
