// Entering and leaving analysis mode on a text circuit, and the run
// preparation, without windows: the headless windows record what the core
// asked of them.

#include "analysis/analysis_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/format_text.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/run_keys.h"
#include "expr/run_variables.h"
#include "netlist/circuit_text_area.h"
#include "netlist/model.h"
#include "circuit/model_type.h"
#include "netlist/node_table.h"
#include "../netlist/drawn_kind_parts.h"
#include "analysis/curve_rows.h"
#include "text_circuit_fixture.h"

namespace {

class AnalysisModeTest : public TextCircuitAnalysis {};

TEST_F(AnalysisModeTest, ANetlistErrorLeavesEditingModeWithOneMessage) {
  Deck("V1 1 0 1\nR1 1 0 1k\nR1 1 0 2k\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  EXPECT_EQ(gRunVariables.analysis, -1.0);
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(mode.NetlistStatus, 0);
  EXPECT_EQ(Calls("limits"), 0);
  EXPECT_EQ(Calls("close limits"), 0) << "a failed build leaves the limits window alone";
}

TEST_F(AnalysisModeTest, EnteringAndLeavingEachKind) {
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    Deck(kRcDeck);
    mode.RunAnalysis(kind, false);
    ASSERT_EQ(CurrentAnalysisKind, kind) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    EXPECT_EQ(gRunVariables.analysis, kind);
    EXPECT_EQ(mode.NetlistStatus, 0);
    EXPECT_EQ(Calls("limits"), kind + 1) << "the limits window opens on entry";
    EXPECT_FALSE(analysis().kinds[static_cast<std::size_t>(kind)].limits.texts[0].empty() && kind != kDcAnalysis)
        << "the limits window gets its defaults";
    EXPECT_GE(mode.SetupSeconds, 0);
    mode.ExitAnalysis(false);
    EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
    EXPECT_EQ(gRunVariables.analysis, -1.0);
    EXPECT_EQ(Calls("close limits"), kind + 1);
    EXPECT_EQ(Devices.CapacitorList.Count(), 0) << "leaving frees the run data";
  }
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(AnalysisModeTest, AnAcAnalysisWithoutAcSignalsSaysSo) {
  const struct {
    const char* deck;
    int kind;
    int warnings;
  } cases[] = {
      {"V1 1 0 1\nR1 1 0 1k\n", kAcAnalysis, 1},
      {"V1 1 0 DC 1 AC 1\nR1 1 0 1k\n", kAcAnalysis, 0},
      {"R1 1 0 1k\n", kAcAnalysis, 1},
      {"V1 1 0 1\nR1 1 0 1k\n", kTransientAnalysis, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    analysisWindows.calls.clear();
    Deck(c.deck);
    mode.RunAnalysis(c.kind, false);
    int warnings = 0;
    for (const auto& call : analysisWindows.calls)
      warnings += call.what == "message" && call.text == "The AC signal magnitudes of all sources in this circuit are zero.";
    EXPECT_EQ(warnings, c.warnings);
    mode.ExitAnalysis(false);
  }
}

TEST_F(AnalysisModeTest, ProbeModeAndDynamicDc) {
  Deck(kRcDeck);
  mode.RunAnalysis(kAcAnalysis, true);
  EXPECT_EQ(view.probeState, kProbeAnalysis);
  mode.ExitAnalysis(false);
  EXPECT_EQ(view.probeState, kProbeNone);

  AnalysisRun.DynamicDcMode = 1;
  mode.probeRequested = false;
  mode.RunAnalysis(kTransientAnalysis, false);
  EXPECT_EQ(gRunVariables.analysis, 3.0);
  EXPECT_EQ(Calls("limits"), 0) << "neither probe mode nor dynamic DC opens the limits window";
  mode.ExitAnalysis(true);
  mode.transferFunctionDialog = true;
  mode.RunAnalysis(kTransientAnalysis, false);
  EXPECT_EQ(gRunVariables.analysis, 4.0);
  mode.ExitAnalysis(true);
  EXPECT_EQ(gRunVariables.analysis, -1.0);
}

TEST_F(AnalysisModeTest, ANetlistOnlyQuietRunGetsNoEnginePreparation) {
  Deck(kRcDeck);
  mode.quietRun = mode.netlistOnly = true;
  mode.RunAnalysis(kTransientAnalysis, false);
  EXPECT_EQ(CurrentAnalysisKind, kTransientAnalysis);
  EXPECT_EQ(Devices.CapacitorList.Count(), 1);
  EXPECT_EQ(Engine.SetupDone, 0);
  EXPECT_EQ(Calls("limits"), 0);
}

TEST_F(AnalysisModeTest, PreparingTwiceGivesTheSameNetlist) {
  Deck(kRcDeck);
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(mode.PrepareAnalysisRun(false), 0);
  const int nodes = RunNodeTable().highestNumber;
  const int unknowns = Engine.UnknownCount;
  ASSERT_EQ(mode.PrepareAnalysisRun(false), 0);
  EXPECT_EQ(RunNodeTable().highestNumber, nodes);
  EXPECT_EQ(Engine.UnknownCount, unknowns);
  EXPECT_EQ(Devices.CapacitorList.Count(), 1);
  EXPECT_EQ(Devices.ResistorList.Count(), 1);
  EXPECT_TRUE(dialog.Messages().empty());
}

// A value left in a model by an earlier run (a stepped or varied value) is
// gone after the next preparation: every run starts from the values as
// written, and the preparation's temperature update from them.
TEST_F(AnalysisModeTest, PreparingAgainStartsFromTheNominalModelValues) {
  Deck("V1 1 0 DC 5\nR1 1 2 1k\nVB 3 0 0.65\nQ1 2 3 0 QX\n.MODEL QX NPN(BF=100 IS=1e-15 VAF=20)\n.TRAN 1u 10u\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  const auto output = [&] {
    EXPECT_EQ(mode.Run(), 0) << MessageText();
    const PlotGroup& g = view.plotGroups.at(0);
    return view.GetDataValue(g.Column[1], g.LastPoint);
  };
  const double nominal = output();
  const int vaf = ModelParamIndex(model_type::kNpn, "VAF");
  for (Model& model : circuit.modelLists[model_type::kNpn]) model.working[static_cast<std::size_t>(vaf)].number = 100;
  EXPECT_EQ(output(), nominal);
  ASSERT_EQ(mode.PrepareAnalysisRun(false), 0);
  ASSERT_EQ(mode.PrepareAnalysisRun(false), 0);
  EXPECT_EQ(output(), nominal) << "preparing twice inverts nothing twice";
}

TEST_F(AnalysisModeTest, RunAfterEntryFillsThePlotData) {
  Deck(kRcDeck);
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
  EXPECT_EQ(analysis().kinds[0].limits.texts[0], "3m") << "the limits of the .TRAN statement, as written";
  ASSERT_EQ(analysis().kinds[0].curveRows.size(), 3u);
  EXPECT_EQ(analysis().kinds[0].curveRows[0].yExpression, "v(1)") << "the first node as the default curve";
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  ASSERT_FALSE(view.plotGroups.empty());
  const PlotGroup& g = view.plotGroups[0];
  ASSERT_GT(g.LastPoint, 10);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPoint), 1 - std::exp(-3.0), 2e-3);
  ASSERT_EQ(mode.Run(), 0) << "a second run prepares again from freed data";
  EXPECT_NEAR(view.GetDataValue(view.plotGroups[0].Column[1], view.plotGroups[0].LastPoint), 1 - std::exp(-3.0), 2e-3);
}

// The plot expressions are compiled after the build has emptied its part-name
// index; a part's current still finds the part.
TEST_F(AnalysisModeTest, APlottedPartCurrentFindsItsPartAfterTheBuild) {
  Deck(kRcDeck);
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
  analysis().kinds[0].curveRows[0].yExpression = "I(R1)";
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  ASSERT_FALSE(view.plotGroups.empty());
  const PlotGroup& g = view.plotGroups[0];
  ASSERT_GT(g.LastPoint, 10);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPoint), std::exp(-3.0) / 1e3, 2e-6);
}

// A curve row may name the circuit's own .define symbols (here from a text on
// the drawing); the plot record made for the row expands them before compiling.
TEST_F(AnalysisModeTest, APlottedCurveUsesTheCircuitsDefines) {
  circuit.text = nullptr;
  circuit.title = "drawn.cir";
  circuit.document.NewTextObject()->text = ".define SCALE 2";
  mode.buildSettings.windowType = 1;
  constexpr int kBattery = 1, kResistor = 2, kGround = 18;
  DrawnKindParts parts;
  parts.Add(circuit.document, kBattery, "V1", {1, 0}, "10");
  parts.Add(circuit.document, kResistor, "R1", {1, 0}, "1k");
  parts.Add(circuit.document, kGround, "GND", {0});
  view.defines = circuit.Defines();  // as the circuit window's session gives it
  InitNewDocumentCurveRows(analysis());
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  analysis().kinds[0].curveRows[0].yExpression = "SCALE*V(1)";
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  ASSERT_FALSE(view.plotGroups.empty());
  const PlotGroup& g = view.plotGroups[0];
  ASSERT_GT(g.LastPoint, 0);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPoint), 20, 1e-9);
}

TEST_F(AnalysisModeTest, SetupWarningsGoToTheNumericOutputAtOnce) {
  Deck(std::string(kRcDeck) + "D1 2 0 DX\n.MODEL DX D(IS=1e-14 FOO=1)\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
  ASSERT_EQ(Calls("message"), 1);
  for (const auto& call : analysisWindows.calls) {
    if (call.what == "message") {
      EXPECT_EQ(call.text, "Check Numeric Output window for warnings.");
    }
  }
  EXPECT_EQ(Calls("limits"), 2) << "opened on entry and again for the warnings";
  std::ifstream file(mode.NumericOutputPath());
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(text.find("Warning unknown parameter FOO in model DX.\n"), std::string::npos) << text;
  mode.ExitAnalysis(false);
  Deck(kRcDeck);
  mode.batchRun = true;
  mode.RunAnalysis(kTransientAnalysis, false);
  EXPECT_EQ(Calls("message"), 1) << "no second message: the warnings were the last build's, and batch runs show none";
}

TEST_F(AnalysisModeTest, LeavingATextCircuitWritesItsLimitsBack) {
  StringTextArea text("analysis mode\n" + std::string(kRcDeck) + ".END\n", true);
  Deck(kRcDeck);
  mode.buildSettings.windowType = 2;
  mode.textArea = &text;
  mode.RunAnalysis(kTransientAnalysis, false);
  analysis().kinds[0].limits.texts[0] = "5m";
  mode.ExitAnalysis(true);
  EXPECT_EQ(text.Text().find("0.005"), std::string::npos) << "a quick exit writes nothing back";
  mode.RunAnalysis(kTransientAnalysis, false);
  analysis().kinds[0].limits.texts[0] = "5m";
  mode.ExitAnalysis(false);
  EXPECT_NE(text.Text().find(".TRAN"), std::string::npos) << text.Text();
  EXPECT_NE(text.Text().find(" 0.005 "), std::string::npos) << text.Text();
}

// Entered, run and left without an edit of its limits, a text circuit keeps
// its statements as the user wrote them: no ".TRAN 1e-05 0.003 0", no
// ".TEMP 27", no ".PLOT" of the default curve.
TEST_F(AnalysisModeTest, LeavingATextCircuitWithoutAnEditKeepsItsText) {
  const std::string written = "analysis mode\n" + std::string(kRcDeck) + ".END\n";
  StringTextArea text(written, true);
  Deck(kRcDeck);
  mode.buildSettings.windowType = 2;
  mode.textArea = &text;
  for (const bool run : {false, true}) {
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    if (run) {
      ASSERT_EQ(mode.Run(), 0) << MessageText();
    }
    mode.ExitAnalysis(false);
    EXPECT_EQ(text.Text(), written) << run;
    EXPECT_FALSE(text.Modified()) << run;
  }
}

// V(2) of a diode fed through 1k from 1 V, by ngspice at 27 and 127 degrees.
constexpr char kDiodeDeck[] = "V1 1 0 1\nR1 1 2 1k\nD1 2 0 DX\n.MODEL DX D(IS=1e-14)\n";
constexpr double kNgspiceDiode27 = 0.6294408, kNgspiceDiode127 = 0.4530152;

// Every run of a temperature list runs at its own temperature, in the
// devices and in the engine's run temperature, whatever the loop reads from
// the limits.
TEST_F(AnalysisModeTest, EachRunOfATemperatureListRunsAtItsTemperature) {
  const struct {
    int kind;
    const char* statement;
  } cases[] = {{kTransientAnalysis, ".TRAN 10u 100u\n"}, {kDcAnalysis, ".DC V1 0 1 0.5\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    Deck(std::string(kDiodeDeck) + c.statement);
    mode.RunAnalysis(c.kind, false);
    ASSERT_EQ(CurrentAnalysisKind, c.kind) << MessageText();
    AnalysisKindState& kind = analysis().kinds[static_cast<std::size_t>(c.kind)];
    kind.curveRows[0].yExpression = "V(2)";
    kind.limits.temperatureList = 1;
    kind.limits.texts[static_cast<std::size_t>(c.kind == kDcAnalysis ? 5 : 3)] = "27,127";
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    ASSERT_EQ(view.RunCount(), 2);
    const PlotGroup& g = view.plotGroups[0];
    const auto last = [&](int run) { return view.GetDataValue(g.Column[1], g.LastPointOfRun(run)); };
    EXPECT_NEAR(last(0) / kNgspiceDiode27, 1, 1e-4);
    EXPECT_NEAR(last(1) / kNgspiceDiode127, 1, 1e-4);
    EXPECT_EQ(Engine.RunTemperature, 127) << "the last run's temperature";
    mode.ExitAnalysis(false);
  }
}

// A DC sweep of the temperature brings the devices to every swept value.
TEST_F(AnalysisModeTest, ASweptTemperatureReachesTheDevices) {
  Deck(std::string(kDiodeDeck) + ".DC TEMP 27 127 100\n");
  mode.RunAnalysis(kDcAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kDcAnalysis) << MessageText();
  analysis().kinds[2].curveRows[0].yExpression = "V(2)";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const PlotGroup& g = view.plotGroups[0];
  ASSERT_GE(g.LastPoint, 1);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], 0) / kNgspiceDiode27, 1, 1e-4);
  EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPoint) / kNgspiceDiode127, 1, 1e-4);
}

// The line's Z0 and TD are given on the part: every run keeps them, so a
// matched line passes half the source to its load in each run.
TEST_F(AnalysisModeTest, LineValuesGivenOnThePartSurviveEveryRun) {
  Deck("V1 1 0 PULSE(0 2 0 1n 1n 1 2)\nRS 1 2 50\nT1 2 0 3 0 Z0=50 TD=10n\nRL 3 0 50\n.TRAN 1n 50n\n");
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  AnalysisKindState& kind = analysis().kinds[0];
  kind.curveRows[0].yExpression = "V(3)";
  kind.limits.temperatureList = 1;
  kind.limits.texts[3] = "27,50";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 2);
  const PlotGroup& g = view.plotGroups[0];
  for (int run = 0; run < 2; ++run)
    EXPECT_NEAR(view.GetDataValue(g.Column[1], g.LastPointOfRun(run)), 1.0, 1e-3) << "run " << run;
}

// The user's keys during a run: Esc at the read the test names (0 never).
class EscapeAtRead : public RunKeySource {
 public:
  int ReadPendingKey() override { return ++reads == escapeAt ? kEscapeKey : 0; }
  void TogglePlotting(RunFrame&) override {}
  int reads = 0;
  int escapeAt = 0;
};

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Ladder(int sections) {
  std::string deck = "V1 N0 0 PULSE(0 1 0 1n 1n 1 2)\n";
  for (int i = 1; i <= sections; ++i)
    deck += FormatText("R%d N%d N%d 1\nC%d N%d 0 1n\n", i, i - 1, i, i, i);
  return deck + ".TRAN 1u 200u\n";
}

// Esc stops one run; the next run of the same analysis runs to its end, and
// its numeric output takes the file's place. A run that writes nothing leaves
// the file of the last run that did.
TEST_F(AnalysisModeTest, ARunStoppedByEscLeavesTheNextRunToRunWhole) {
  Deck(Ladder(40));
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
  CurveRow& row = analysis().kinds[0].curveRows[0];
  row.yExpression = "V(N40)";
  row.options |= kRowOutput;
  EscapeAtRead keys;
  SetRunKeySource(&keys);
  const auto lastTime = [this] { return view.GetDataValue(0, view.plotGroups[0].LastPoint); };
  const std::string path = mode.NumericOutputPath();

  ASSERT_EQ(mode.Run(), 0) << MessageText();
  const std::string whole = FileText(path);
  EXPECT_NE(whole.find("V(N40)"), std::string::npos) << whole;
  const int readsOfAWholeRun = keys.reads;
  ASSERT_GT(readsOfAWholeRun, 20);

  keys.reads = 0;
  keys.escapeAt = readsOfAWholeRun / 2;
  EXPECT_EQ(mode.Run(), status::kStoppedByUser);
  ASSERT_FALSE(view.plotGroups.empty());
  EXPECT_LT(lastTime(), 150e-6) << "the run stopped half-way";

  for (const char* run : {"second", "third"}) {
    keys.reads = 0;
    keys.escapeAt = 0;
    ASSERT_EQ(mode.Run(), 0) << run << ": " << MessageText();
    ASSERT_FALSE(view.plotGroups.empty()) << run;
    EXPECT_DOUBLE_EQ(lastTime(), 200e-6) << run << " run after the stop";
    EXPECT_TRUE(FileText(path) == whole) << run << " run: its output, whole, in the file";
  }

  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();

  // A time range the run cannot read ends it before it writes anything: the
  // last run's output stays.
  analysis().kinds[0].limits.texts[0] = "200u,,";
  EXPECT_NE(mode.Run(), 0);
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_TRUE(FileText(path) == whole) << "a run that wrote nothing keeps the last output";
  SetRunKeySource(nullptr);
}

}  // namespace
