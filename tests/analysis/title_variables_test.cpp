/*
 * Expands the $ variables of titles and legends from the runs a view has recorded. A test sets
 * AnalysisRun or the slot values and calls RecordRun to keep them as one run. Expand then reads
 * the shown run with range 0, or the span over the runs with range 1. While AnalysisRun.Running is
 * set, present values are used instead of recorded ones.
 */
#include <gtest/gtest.h>

#include "analysis/analysis_view.h"
#include "dc_run_marks.h"
#include "run_legend_fixture.h"

namespace {

class TitleVariablesTest : public RunLegendFixture {
 protected:
  std::string Expand(std::string_view text, int range = 0) const { return view.ExpandVariables(text, range); }
};

TEST_F(TitleVariablesTest, TemperatureForms) {
  AnalysisRun.Temperature = 27;
  RecordRun();
  EXPECT_EQ(Expand("$Temperature|$TempLow|$TempHigh|$TempCurrent", 1), "Temperature=27|27|27|27");
  AnalysisRun.Temperature = 50;
  RecordRun();
  // Range 1 spans both runs as 27...50; range 0 gives the last one until displayedRun picks
  // another.
  EXPECT_EQ(Expand("$Temperature", 1), "Temperature=27...50");
  EXPECT_EQ(Expand("$Temperature", 0), "Temperature=50");
  view.displayedRun = 0;
  EXPECT_EQ(Expand("$TEMPERATURE and $tempcurrent", 0), "Temperature=27 and 27");
  AnalysisRun.Running = 1;  // live: the present temperature
  EXPECT_EQ(Expand("$TempCurrent"), "50");
}

TEST_F(TitleVariablesTest, WithoutRunsNothingIsLeftUnreplaced) {
  // Without a run, the forms that write a name with its value become empty, the single values
  // become NA, and $mccase becomes 0.
  EXPECT_EQ(Expand("[$Temperature][$TempLow][$StepLow1][$StepName3][$Stepping2][$case][$mccase]"),
            "[][NA][NA][NA][][][0]");
}

TEST_F(TitleVariablesTest, ADcSweepWithoutASecondVariableHasNoSecondSource) {
  view.analysisKind = kDcAnalysis;
  RecordRun();
  EXPECT_EQ(Expand("[$DCSource2][$DCSource2Low][$DCSource2High][$DCSource2Current]", 1), "[][NA][NA][NA]");
}

TEST_F(TitleVariablesTest, DcSweepOfTheTemperatureShowsNoTemperatures) {
  view.analysisKind = kDcAnalysis;
  MarkDcRunSweepingTemperature(view.dcRun);
  RecordRun();
  EXPECT_EQ(Expand("<$Temperature> $TempLow $TempHigh"), "<> NA NA");
}

TEST_F(TitleVariablesTest, CaseNumbers) {
  AnalysisRun.CaseNumber = 2;
  RecordRun();
  EXPECT_EQ(Expand("$mccase/$case"), "2/");
  // No run is recorded after this point, so the flag and the counter below take effect straight
  // from AnalysisRun.
  AnalysisRun.MonteCarloActive = 1;
  EXPECT_EQ(Expand("$case"), "Case= 2");
  AnalysisRun.RunCounter = 7;
  EXPECT_EQ(Expand("$mccase", 1), "7");
}

TEST_F(TitleVariablesTest, NumberedSlotsAreReplacedLongestFirst) {
  StepSlot(0, "R1", "Value", 2);
  StepSlot(11, "C3", "Value", 2);
  for (const auto& [r, c] : {std::pair{1e3, 1e-9}, {4.7e3, 2.2e-9}}) {
    view.SlotValues(0).value = r;
    view.SlotValues(11).value = c;
    RecordRun();
  }
  // If $StepLow1 were replaced first, it would also match the start of $StepLow12 and leave 1K2
  // instead of 1n.
  EXPECT_EQ(Expand("$StepLow1 $StepLow12 $StepHigh1 $StepHigh12"), "1K 1n 4.7K 2.2n");
  EXPECT_EQ(Expand("$StepName12=$StepCurrent12"), "C3=2.2n");
  // $Stepping joins the slots from the highest number down, so slot 12 stands before slot 1. A
  // parameter called Value is left out of the name, unlike MODEL in the list test below.
  EXPECT_EQ(Expand("$Stepping", 0), "C3=2.2n R1=4.7K");
  EXPECT_EQ(Expand("$Stepping1", 1), "R1=1K...4.7K");
  view.displayedRun = 0;
  EXPECT_EQ(Expand("$StepCurrent1"), "1K");
  AnalysisRun.Running = 1;
  // 10k is in no recorded run; it shows because the analysis counts as running.
  view.SlotValues(0).value = 10e3;
  EXPECT_EQ(Expand("$StepCurrent1"), "10K");
}

TEST_F(TitleVariablesTest, ListSlotsShowTheirEntries) {
  StepSlot(0, "Q1", "MODEL", 2, kStepSymbolic | kStepList);
  view.SlotValues(0).texts = {"Q2N3904", "Q2N2222"};
  for (int i = 0; i < 2; ++i) {
    // Each run records its own list index, and the index picks the text to show: 0 gives Q2N3904,
    // 1 gives Q2N2222.
    view.SlotValues(0).listIndex = i;
    RecordRun();
  }
  EXPECT_EQ(Expand("$Stepping1", 1), "Q1.MODEL=Q2N3904...Q2N2222");
  EXPECT_EQ(Expand("$Stepping1", 0), "Q1.MODEL=Q2N2222");
}

TEST_F(TitleVariablesTest, RunLegend) {
  AnalysisRun.TemperatureChanges = 1;
  AnalysisRun.MonteCarloActive = 1;
  AnalysisRun.CaseNumber = 3;
  AnalysisRun.Temperature = 27;
  RecordRun();
  EXPECT_EQ(view.BuildRunLegendText(0, false), "Temperature=27 Case= 3");
  AnalysisRun.TemperatureChanges = 0;
  EXPECT_EQ(view.BuildRunLegendText(0, false), "Case= 3");
  // With 1 and true the temperature appears although TemperatureChanges is 0, the case is left
  // out, and the separating blank stays at the end.
  EXPECT_EQ(view.BuildRunLegendText(1, true), "Temperature=27 ");
}

TEST_F(TitleVariablesTest, GlobalMacrosComeLast) {
  view.circuitName = "amp.cir";
  // The view's own expansion leaves $name standing, and this callback then replaces its 5
  // characters with the circuit name it is handed.
  view.expandGlobalMacros = [](std::string& text, std::string_view name) {
    const auto at = text.find("$name");
    if (at != std::string::npos) text.replace(at, 5, name);
  };
  EXPECT_EQ(Expand("Transient of $name"), "Transient of amp.cir");
}

}  // namespace
