/*
 * Runs complete Monte Carlo series on small circuits and judges them by the plotted points, the
 * working model values and the numeric output file. Enter loads a deck and opens the transient
 * analysis, MonteCarlo sets distribution and run count, and mode.Run does the series. Outputs then
 * collects V(2) per run, and LowerResistor turns it back into the resistance that the run must
 * have used. Tests that enter several circuits leave the analysis before the next one. One test
 * drives the series functions directly, to stop halfway.
 */
#include "analysis/monte_carlo_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "../netlist/drawn_kind_parts.h"
#include "analysis/curve_rows.h"
#include "core/message_context.h"
#include "core/random_numbers.h"
#include "netlist/model.h"
#include "text_circuit_fixture.h"

namespace {

// With both resistors at 1k the output is 5 V. RMOD multiplies R2 by its R, so the tolerance acts
// on R2 alone and V(2) reveals the value drawn.
constexpr char kDividerDeck[] =
    "V1 1 0 DC 10\n"
    "R1 1 2 1k\n"
    "R2 2 0 RMOD 1k\n"
    ".MODEL RMOD RES (R=1 LOT=10%)\n"
    ".TRAN 1u 10u\n";

class MonteCarloRunTest : public TextCircuitAnalysis {
 protected:
  // A fixed seed gives the same series each time, which the statistical checks rely on.
  MonteCarloRunTest() { SeedRandomNumbers(1822); }
  // Loads the deck, enters the transient analysis and plots V(2) in the first row. A failed
  // assertion returns from this helper only; the calling test goes on.
  void Enter(std::string deck) {
    Deck(std::move(deck));
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  }
  // Switches Monte Carlo on. The run count is a text, as typed in the options, and is checked when
  // the run begins.
  void MonteCarlo(int distribution, std::string runs) {
    analysis().kinds[0].monteCarlo = kMonteCarloOn | distribution;
    analysis().kinds[0].monteCarloRuns = std::move(runs);
  }
  // V(2) at the first point of every run.
  std::vector<double> Outputs() {
    std::vector<double> out;
    const PlotGroup& g = view.plotGroups.at(0);
    // The divider has no storage elements, so its first point already shows the value of the whole
    // run. Column 1 holds the curve's Y values, and the point index counts from the start of the
    // run.
    for (int run = 0; run < view.RunCount(); ++run) out.push_back(view.GetRunPointValue(g.Column[1], g, 0, run));
    return out;
  }
  // R2 of the 10 V divider with R1 = 1k from its output.
  static double LowerResistor(double v) { return 1e3 * v / (10.0 - v); }
  const Model& FirstModel(int type) const { return *circuit.modelLists[static_cast<std::size_t>(type)].Head(); }
};

TEST_F(MonteCarloRunTest, ATenPercentGaussianResistorSpreadsByTheTable) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloGaussian, "30000");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 30000);
  double sum = 0, squares = 0;
  const std::vector<double> v = Outputs();
  for (double x : v) sum += LowerResistor(x);
  const double mean = sum / static_cast<double>(v.size());
  for (double x : v) squares += std::pow(LowerResistor(x) - mean, 2);
  const double sd = std::sqrt(squares / static_cast<double>(v.size() - 1));
  // The tolerance of 100 ohm spans 2.58 sigma, and the table's own deviation is 0.99108, so about
  // 38.4 ohm is expected. With 30000 runs the estimate scatters by some 0.4 %, well inside the 2 %
  // allowed.
  EXPECT_NEAR(sd, 1e3 * 0.1 / 2.58 * 0.99108, 0.02 * 1e3 * 0.1 / 2.58 * 0.99108);
  // The standard error of the mean is about 38.4 / sqrt(30000) = 0.22 ohm, so 1 ohm leaves ample
  // room.
  EXPECT_NEAR(mean, 1e3, 1.0);
  EXPECT_EQ(view.monteCarlo.completedRuns, 30000);
  EXPECT_EQ(AnalysisRun.MonteCarloActive, 1);
  // Run indices count from 0, case numbers from 1.
  EXPECT_EQ(view.runInfo[29999].CaseNumber, 30000);
  const Model& model = FirstModel(model_type::kResistor);
  EXPECT_EQ(model.working[0].number, 1.0) << "the nominal value is back after the series";
}

// A line's own Z0 and TD are no model values: the nominal model values put
// back before every run leave them, and the matched line delivers its wave
// in every run (R2/(50 + R2) at the far end once the delay has passed).
TEST_F(MonteCarloRunTest, TransmissionLinesKeepTheirOwnValuesInEveryRun) {
  // R1 equals Z0, so a wave reflected at the far end is absorbed at the source and the voltage
  // settles after one delay.
  Enter("V1 1 0 PULSE(0 1 0.5n 0.1n 0.1n 10n 20n)\nR1 1 2 50\nT1 2 0 3 0 Z0=50 TD=1n\n"
        "R2 3 0 RMOD 50\n.MODEL RMOD RES (R=1 LOT=10%)\n.TRAN 0.05n 4n\n");
  // Replaces the V(2) that Enter has set.
  analysis().kinds[0].curveRows[0].yExpression = "V(3)";
  MonteCarlo(kMonteCarloWorstCase, "4");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 4);
  const PlotGroup& g = view.plotGroups.at(0);
  for (int run = 0; run < 4; ++run) {
    // Takes the last point, at 4 ns: the pulse starts at 0.5 ns, rises in 0.1 ns and needs 1 ns
    // through the line, so the far end is settled by then.
    const double v = view.GetDataValue(g.Column[1], g.RunLastPoint.at(static_cast<std::size_t>(run)));
    // Solves v = R2 / (50 + R2) for R2: 45 ohm gives 0.4737 V and 55 ohm gives 0.5238 V.
    const double r2 = 50.0 * v / (1.0 - v);
    EXPECT_TRUE(std::fabs(r2 - 45) < 0.5 || std::fabs(r2 - 55) < 0.5) << "run " << run << ": " << v;
  }
}

TEST_F(MonteCarloRunTest, WorstCaseGivesExactlyNominalPlusOrMinusTolerance) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloWorstCase, "40");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  std::set<long> seen;
  // Rounding to a millionth of an ohm removes the floating-point noise of the solution, so equal
  // resistances fall together in the set: 900 ohm becomes 900000000.
  for (double x : Outputs()) seen.insert(std::lround(LowerResistor(x) * 1e6));
  EXPECT_EQ(seen, (std::set<long>{900000000L, 1100000000L}));
}

TEST_F(MonteCarloRunTest, OneRunOrMonteCarloOffAppliesNoTolerance) {
  // The first case is switched on but asks for one run, the second asks for 20 without the on bit.
  // Both must give a single nominal run.
  for (const auto& [bits, runs] : {std::pair{kMonteCarloOn | kMonteCarloUniform, "1"}, std::pair{kMonteCarloUniform, "20"}}) {
    Enter(kDividerDeck);
    analysis().kinds[0].monteCarlo = bits;
    analysis().kinds[0].monteCarloRuns = runs;
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    ASSERT_EQ(view.RunCount(), 1) << runs;
    EXPECT_NEAR(Outputs()[0], 5.0, 1e-9) << runs;
    EXPECT_EQ(AnalysisRun.MonteCarloActive, 0);
    // Closes the analysis so that the next pass can enter a new circuit.
    mode.ExitAnalysis(true);
  }
}

TEST_F(MonteCarloRunTest, TheRunsTextIsHeldToOneToThirtyThousand) {
  Enter(kDividerDeck);
  for (const auto& [typed, kept] : {std::pair{"0", "1"}, std::pair{"-5", "1"}, std::pair{"40000", "30000"},
                                    std::pair{"12", "12"}}) {
    MonteCarlo(kMonteCarloGaussian, typed);
    ASSERT_EQ(CountMonteCarloRuns(view), 0);
    // The corrected number is also written back into the text, so the options show what will be
    // run.
    EXPECT_EQ(analysis().kinds[0].monteCarloRuns, kept) << typed;
    EXPECT_EQ(view.monteCarlo.runCount, std::stoi(kept)) << typed;
  }
}

TEST_F(MonteCarloRunTest, LotMovesEveryPartOfAModelTogetherAndDevEachOnItsOwn) {
  // Both resistors use RMOD, so the output depends on their ratio only: a common factor cancels
  // out and leaves 5 V.
  const std::string parts = "V1 1 0 DC 10\nR1 1 2 RMOD 1k\nR2 2 0 RMOD 1k\n.TRAN 1u 10u\n";
  Enter(parts + ".MODEL RMOD RES (R=1 LOT=10%)\n");
  MonteCarlo(kMonteCarloUniform, "10");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  for (double v : Outputs()) EXPECT_NEAR(v, 5.0, 1e-9) << "both resistors took the same LOT value";
  mode.ExitAnalysis(true);

  Enter(parts + ".MODEL RMOD RES (R=1 DEV=10%)\n");
  MonteCarlo(kMonteCarloUniform, "10");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  std::set<double> outputs;
  for (double v : Outputs()) outputs.insert(v);
  // Independent factors change the ratio, so ten runs give ten different voltages.
  EXPECT_EQ(outputs.size(), 10u) << "each part's copy of the model drew its own DEV value";
}

// RS decides whether the diode has an inner node. Its tolerance of 10 is absolute, so RS leaves 0
// and the netlist needs another structure; a changed BF alters only a value in the existing one.
TEST_F(MonteCarloRunTest, ADiodeRsTolerancedAcrossZeroRebuildsTheNetlistAndBfDoesNot) {
  for (const auto& [deck, rebuilds] :
       {std::pair{"V1 1 0 DC 10\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D (RS=0 LOT=10)\n.TRAN 1u 10u\n", 1},
        std::pair{"V1 1 0 DC 10\nR1 1 2 100k\nQ1 2 2 0 QMOD\n.MODEL QMOD NPN (BF=100 LOT=20%)\n.TRAN 1u 10u\n", 0}}) {
    Enter(deck);
    MonteCarlo(kMonteCarloWorstCase, "8");
    int count = 0;
    const std::function<int()> prepare = view.rebuildForStep;
    // Counts the rebuilds and still does the real work, since the comma expression returns the
    // result of the original function. The lambda holds references to locals of this loop pass,
    // which is why the original is put back before the pass ends.
    view.rebuildForStep = [&] { return ++count, prepare(); };
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    EXPECT_EQ(count > 0, rebuilds > 0) << deck;
    EXPECT_EQ(view.RunCount(), 8);
    if (rebuilds) {
      // RS = +10 ohm in a worst-case run: 9.3 mA raise the diode's voltage
      // by about 93 mV over the 0.7 V of the nominal diode.
      int raised = 0;
      for (double x : Outputs()) raised += x > 0.75;
      EXPECT_GT(raised, 0) << "the series resistance reached the rebuilt netlist";
    }
    view.rebuildForStep = prepare;
    mode.ExitAnalysis(true);
  }
}

TEST_F(MonteCarloRunTest, ATolerancedSymbolVariesEveryRunAndComesBackAfterTheSeries) {
  // A drawn divider whose lower resistor is the symbol of its text area.
  constexpr int kBattery = 1, kResistor = 2, kGround = 18;
  // The circuit is switched from a deck to a drawing, so Enter cannot be used; the steps below do
  // its work by hand.
  circuit.text = nullptr;
  circuit.title = "drawn.cir";
  // The tolerance belongs to the symbol RV and not to a model; R2 takes it by having RV as its
  // value.
  circuit.document.textArea = ".define {LOT=10%} RV 1k\n";
  mode.buildSettings.windowType = 1;
  DrawnKindParts parts;
  parts.Add(circuit.document, kBattery, "V1", {1, 0}, "10");
  parts.Add(circuit.document, kResistor, "R1", {1, 2}, "1k");
  parts.Add(circuit.document, kResistor, "R2", {2, 0}, "RV");
  parts.Add(circuit.document, kGround, "GND", {0});
  // Creates the curve rows, the first of which is filled in below.
  InitNewDocumentCurveRows(analysis());
  mode.RunAnalysis(kTransientAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  MonteCarlo(kMonteCarloWorstCase, "20");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  std::set<long> seen;
  for (double x : Outputs()) seen.insert(std::lround(LowerResistor(x) * 1e3));
  EXPECT_EQ(seen, (std::set<long>{900000L, 1100000L})) << "R2 took RV's worst-case values";
  // A single run applies no tolerance, so it shows whether the series has left RV at its last
  // varied value.
  MonteCarlo(kMonteCarloWorstCase, "1");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  EXPECT_NEAR(Outputs()[0], 5.0, 1e-9) << "a run without Monte Carlo has the nominal symbol";
}

TEST_F(MonteCarloRunTest, MonteCarloWithSteppingIsRefusedAndSwitchedOff) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloGaussian, "5");
  analysis().kinds[0].stepSlots[0] =
      StepSlot{kStepComponent | kStepLinear | kStepEnabled, 0, "R1", "Value", "1k", "2k", "1k"};
  // The refusal also clears the on bit, which lets the unchanged stepping run at the second try:
  // R1 from 1k to 2k by 1k makes two runs.
  EXPECT_EQ(mode.Run(), status::kAlreadyReported);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, 15004);
  EXPECT_EQ(analysis().kinds[0].monteCarlo & kMonteCarloOn, 0);
  EXPECT_EQ(mode.Run(), 0) << "the next run steps alone";
  EXPECT_EQ(view.RunCount(), 2);
}

TEST_F(MonteCarloRunTest, AFailedRunWritesItsVariedModelsIntoTheNumericOutput) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloWorstCase, "3");
  // A condition that holds in any case, so all three runs are written out.
  analysis().kinds[0].monteCarloPerformance = "2>1";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  std::ifstream in(mode.NumericOutputPath());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string block = "2>1 occurred for the following parameters:\nmodel for:R2 \n.MODEL RMOD RES (R=";
  std::size_t blocks = 0;
  // Continuing one character after the last match finds the next block.
  for (std::size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + 1)) ++blocks;
  EXPECT_EQ(blocks, 3u) << text;
  // M means milli in this notation: 900M is 0.9, the low worst case, and 1.1 is the high one.
  EXPECT_TRUE(text.find("(R=900M)\n") != std::string::npos || text.find("(R=1.1)\n") != std::string::npos) << text;
}

// The report reads the run's curve through a performance function: the 10 %
// to 90 % rise of an RC step is RC ln 9, 2.417 ms for R = 1.1k and 1.978 ms
// for 0.9k, so only the runs with the high resistor are reported.
TEST_F(MonteCarloRunTest, AReportOfAPerformanceFunctionNamesTheRunsItHoldsFor) {
  Enter("V1 1 0 PULSE(0 1 0 1n 1n 1 2)\nR1 1 2 RMOD 1k\nC1 2 0 1u\n.MODEL RMOD RES (R=1 LOT=10%)\n.TRAN 10u 8m\n");
  MonteCarlo(kMonteCarloWorstCase, "8");
  // The limit of 2.2 ms lies between the two rise times, so the report separates the high resistor
  // from the low one.
  analysis().kinds[0].monteCarloPerformance = "Rise_Time(V(2),1,1,0.1,0.9)>2.2m";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 8);
  // The last point, at 8 ms, tells the runs apart: 1 - exp(-8/1.1) < 0.9995.
  const PlotGroup& g = view.plotGroups.at(0);
  int high = 0;
  // Counts the runs with the high resistor independently of the report. The last point is given
  // relative to the run's first one, as GetRunPointValue expects. For 0.9k the value is 1 -
  // exp(-8/0.9), about 0.99986, and stays above the limit.
  for (int run = 0; run < 8; ++run)
    high += view.GetRunPointValue(g.Column[1], g, g.LastPointOfRun(run) - g.FirstPointOfRun(run), run) < 0.9995;
  // Both values must have been drawn, or the count below could not show that the report tells them
  // apart.
  ASSERT_GT(high, 0);
  ASSERT_LT(high, 8);
  std::ifstream in(mode.NumericOutputPath());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string block = "occurred for the following parameters:\nmodel for:R1 \n.MODEL RMOD RES (R=1.1)\n";
  int blocks = 0;
  for (std::size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + 1)) ++blocks;
  EXPECT_EQ(blocks, high) << text;
  EXPECT_EQ(text.find("R=900M"), std::string::npos) << text;
}

TEST_F(MonteCarloRunTest, AReportThatHoldsNowhereWritesNothing) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloWorstCase, "3");
  analysis().kinds[0].monteCarloPerformance = "1>2";
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  std::ifstream in(mode.NumericOutputPath());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("occurred for"), std::string::npos) << text;
}

// The message context of a batch run.
class BatchContext : public MessageContext {
 public:
  // Installs itself and remembers the context it replaces; the destructor puts that one back, so
  // the batch state ends with the scope of the object.
  BatchContext() : previous_(SetMessageContext(this)) {}
  ~BatchContext() override { SetMessageContext(previous_); }
  // A copy would restore the previous context a second time, so copying is ruled out.
  BatchContext(const BatchContext&) = delete;
  BatchContext& operator=(const BatchContext&) = delete;
  bool BatchRunActive() const override { return true; }

 private:
  MessageContext* previous_;
};

TEST_F(MonteCarloRunTest, AReportThatDoesNotCompileStopsTheRunAndAsksForTheOptions) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloGaussian, "5");
  // The right side of the comparison is absent, so compiling the condition fails before any run.
  analysis().kinds[0].monteCarloPerformance = "2>";
  EXPECT_EQ(mode.Run(), status::kAlreadyReported);
  EXPECT_EQ(Calls("command"), 1);
  const auto posted = std::find_if(analysisWindows.calls.begin(), analysisWindows.calls.end(),
                                   [](const auto& call) { return call.what == "command"; });
  ASSERT_NE(posted, analysisWindows.calls.end());
  EXPECT_EQ(posted->a, 17145) << "the Monte Carlo options open on the report";
  EXPECT_EQ(view.RunCount(), 0) << "the run does not start";
  // From here to the end of the test the program counts as a batch run. The error is returned as
  // before, but the number of posted commands must stay at 1.
  const BatchContext batch;
  EXPECT_EQ(mode.Run(), status::kAlreadyReported);
  EXPECT_EQ(Calls("command"), 1) << "a batch run opens no dialog";
}

TEST_F(MonteCarloRunTest, AStoppedSeriesDoesNotCountItsLastRun) {
  Enter(kDividerDeck);
  MonteCarlo(kMonteCarloGaussian, "10");
  // The series is driven step by step, without mode.Run, so that it can be stopped at a known run.
  // Counting comes first, then the setup, then the values of each run.
  ASSERT_EQ(CountMonteCarloRuns(view), 0);
  ASSERT_EQ(SetUpMonteCarloRuns(view, true), 0);
  for (int run = 1; run <= 7; ++run) ASSERT_EQ(ApplyMonteCarloValues(view, run), 0);
  // Makes sure the model really was varied; otherwise the check for the nominal value at the end
  // would prove nothing.
  EXPECT_NE(FirstModel(model_type::kResistor).working[0].number, 1.0);
  EndMonteCarloRun(view, status::kStoppedByUser);
  // Run 7 had its values applied but was interrupted, so only 6 runs count as complete.
  EXPECT_EQ(view.monteCarlo.completedRuns, 6);
  EXPECT_EQ(FirstModel(model_type::kResistor).working[0].number, 1.0);
}

}  // namespace

// Worst case on RS = 1 with a 100 % tolerance gives 0 (the diode without its
// inner node) or 2. A run after one that built the netlist for RS = 0 needs
// the inner node back; every run shows the diode voltage of its own RS.
TEST_F(MonteCarloRunTest, ARunAfterARebuildBuildsForItsOwnStructure) {
  const auto deck = [](const char* model) {
    return std::string("V1 1 0 DC 5\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D (IS=1e-14 ") + model + ")\n.TRAN 1u 10u\n";
  };
  // Plain runs with fixed RS supply the exact voltages for both structures, index 0 for RS = 0 and
  // index 1 for RS = 2.
  std::vector<double> references;
  for (const char* rs : {"RS=0", "RS=2"}) {
    Enter(deck(rs));
    ASSERT_EQ(mode.Run(), 0) << MessageText();
    references.push_back(Outputs().at(0));
    mode.ExitAnalysis(true);
  }
  // About 4.3 mA through 2 ohm raise the voltage by some 8.6 mV. The gap must be clear, as the
  // runs are sorted by it below.
  ASSERT_GT(references[1] - references[0], 5e-3);
  Enter(deck("RS=1 LOT=100%"));
  MonteCarlo(kMonteCarloWorstCase, "12");
  ASSERT_EQ(mode.Run(), 0) << MessageText();
  ASSERT_EQ(view.RunCount(), 12);
  std::set<int> seen;
  for (double x : Outputs()) {
    // Matches the voltage against both references. A run solved with the structure of an earlier
    // one fits neither and gives -1.
    const int rs = std::fabs(x - references[0]) < 1e-9 ? 0 : std::fabs(x - references[1]) < 1e-9 ? 2 : -1;
    EXPECT_NE(rs, -1) << x << " is the voltage of neither RS";
    seen.insert(rs);
  }
  // Both values must occur, so that the series has changed between the structures at least once.
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
}
