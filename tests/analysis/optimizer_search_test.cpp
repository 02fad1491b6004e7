// The optimizer on text circuits taken into analysis mode: each trial is a
// run of the analysis with the parameters put in through the step slots,
// and the criteria are performance functions of the plotted curves.

#include "analysis/optimizer_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/run_errors.h"
#include "text_circuit_fixture.h"

namespace {

// The output is V(2) = 10 * R2 / (1000 + R2): 5 V as drawn, rising with R2. The expected results
// below follow from this formula.
constexpr char kDividerDeck[] =
    "V1 1 0 DC 10\n"
    "R1 1 2 1k\n"
    "R2 2 0 1k\n"
    ".TRAN 1u 10u\n";

// A test calls Enter, describes the problem with Parameter and Criterion, then calls search.Run.
// Results come back in search.parameters and in the settings, where Run also fills in limits,
// steps and best values.
class OptimizerSearchTest : public TextCircuitAnalysis {
 protected:
  void Enter(const char* deck = kDividerDeck) {
    Deck(deck);
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    // Criteria measure plotted curves, so the first row has to plot V(2), the waveform they name.
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
  }
  OptimizerSettings& settings() { return analysis().optimizer[0]; }
  void Parameter(int row, std::string find, std::string low, std::string high) {
    const auto r = static_cast<std::size_t>(row);
    // The limits are stored as typed, so a test can leave them empty or enter an illegal number
    // and see what Run makes of it.
    settings().findText[r] = std::move(find);
    settings().lowText[r] = std::move(low);
    settings().highText[r] = std::move(high);
  }
  void Criterion(int j, int kind, std::string function, std::string to = {}) {
    OptimizerCriterion& c = settings().criteria[static_cast<std::size_t>(j)];
    c.kind = kind;
    c.functionText = std::move(function);
    // The target matters to an Equates criterion; the tests that minimize or maximize leave it
    // empty.
    c.toText = std::move(to);
  }
  std::string FirstLine() const { return MessageText().substr(0, MessageText().find('\n')); }

  OptimizerSearch search{mode, view, circuit};
};

TEST_F(OptimizerSearchTest, EquatingTheDividerOutputFindsR2) {
  Enter();
  // An enabled stepping of R1 is set up beforehand. Left active in the trials it would vary R1 as
  // well, and the R2 found would no longer belong to R1 = 1k.
  const StepSlot kept{kStepComponent | kStepLog | kStepEnabled, 0, "R1", "Value", "1", "2", "3"};
  analysis().kinds[0].stepSlots[5] = kept;
  Parameter(0, "R2", "100", "10k");
  Criterion(0, kCriterionEquates, "High_Y(V(2),1)", "2.5");
  ASSERT_EQ(search.Run(), 0) << MessageText();
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  ASSERT_TRUE(search.parameters[0].hasBest);
  // 10 * R2 / (1000 + R2) = 2.5 gives R2 = 1000 / 3, about 333.3 ohms; the check allows one
  // percent.
  EXPECT_NEAR(search.parameters[0].best, 1000.0 / 3, 1000.0 / 3 * 1e-2);
  EXPECT_NEAR(settings().criteria[0].bestValue, 2.5, 2.5e-2);
  EXPECT_EQ(search.OptimizedText(0).substr(0, 4), "333.");
  EXPECT_EQ(search.OptimizedText(1), "") << "a row without a parameter shows nothing";

  // The analysis's own stepping is back as it was, and off during the search.
  const StepSlot& slot = analysis().kinds[0].stepSlots[5];
  EXPECT_EQ(slot.flags, kept.flags);
  EXPECT_EQ(slot.from, "1");
  // The trials put their parameters in through the step slots, so slot 0 must not stay enabled for
  // the next ordinary run.
  EXPECT_EQ(analysis().kinds[0].stepSlots[0].flags & kStepEnabled, 0);
  EXPECT_EQ(view.optimizerRunning, 0);
}

// A run that failed before the search (its error shown) leaves its mark;
// the search builds its plot groups all the same.
TEST_F(OptimizerSearchTest, ARunThatFailedBeforeDoesNotStopTheSearch) {
  Enter();
  Parameter(0, "R2", "100", "10k");
  Criterion(0, kCriterionEquates, "High_Y(V(2),1)", "2.5");
  // The mark is a global that outlives a run, so it is set by hand here, after Enter's own run has
  // succeeded.
  RunErrorShown = 1;
  ASSERT_EQ(search.Run(), 0) << MessageText();
  EXPECT_NEAR(search.parameters[0].best, 1000.0 / 3, 1000.0 / 3 * 1e-2);
}

TEST_F(OptimizerSearchTest, OneEquatedCriterionMakesEveryCriterionEquated) {
  Enter();
  Parameter(0, "R2", "100", "10k");
  Criterion(0, kCriterionMinimizes, "High_Y(V(2),1)");
  Criterion(1, kCriterionEquates, "High_Y(V(2),1)", "1");
  EXPECT_EQ(search.Run(), status::kAlreadyReported);
  EXPECT_TRUE(search.valueError);
  EXPECT_EQ(search.faultyRow, 0) << "the Minimizes criterion became Equates and has no target";
  // The change of kind is written into the settings themselves, where it remains after Run has
  // failed.
  EXPECT_EQ(settings().criteria[0].kind, kCriterionEquates);
}

TEST_F(OptimizerSearchTest, ValueErrorsStopBeforeTheSearch) {
  Enter();
  // The three rows cover separate cases: row 0 is off and stays untouched, row 1 gets default
  // limits, and row 2 has a Low that is not a number and stops the run.
  Parameter(0, "*R1", "", "");
  Parameter(1, "R2", "", "");
  Criterion(0, kCriterionMaximizes, "High_Y(V(2),1)");
  settings().findText[2] = "R1";
  settings().lowText[2] = "nonsense";
  EXPECT_EQ(search.Run(), status::kAlreadyReported);
  EXPECT_EQ(search.faultyRow, 2);
  EXPECT_EQ(settings().lowText[1], "1e-12") << "empty limits are filled";
  EXPECT_EQ(settings().highText[1], "1e12");
  EXPECT_EQ(settings().lowText[0], "") << "a parameter that is off keeps its texts";
  ASSERT_FALSE(dialog.Messages().empty());
  // Row 2 has no High either, but the message lists just the illegal Low, because an empty limit
  // is filled in rather than reported.
  ASSERT_EQ(dialog.Last().rows.size(), 1u) << dialog.Last().text;
  EXPECT_EQ(dialog.Last().rows[0].label, "Illegal Low");
  EXPECT_EQ(dialog.Last().rows[0].value, "nonsense");
}

TEST_F(OptimizerSearchTest, ACriterionThatReadsTheRunDirectlyIsRefused) {
  Enter();
  Parameter(0, "R2", "100", "10k");
  // A bare waveform is a valid expression but yields no single number for a whole run, as High_Y
  // and its like do.
  Criterion(0, kCriterionEquates, "v(2)", "2.5");
  EXPECT_EQ(search.Run(), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 13781) << "a criterion is a performance expression";
  EXPECT_EQ(search.faultyRow, 0);
}

TEST_F(OptimizerSearchTest, SteppingPowellSearchesFromEveryGridPoint) {
  Enter();
  Parameter(0, "R2", "100", "10k");
  // No step text is given, so Run fills it in: (10000 - 100) / 5 = 1980.
  settings().method = kSteppingPowell;
  Criterion(0, kCriterionMinimizes, "High_Y(V(2),1)");
  ASSERT_EQ(search.Run(), 0) << MessageText();
  EXPECT_EQ(settings().stepText[0], "1980") << "a fifth of the range";
  ASSERT_TRUE(search.parameters[0].hasBest);
  EXPECT_NEAR(search.parameters[0].best, 100, 1) << "the lowest R2 gives the lowest output";
  // At R2 = 100 the divider gives 10 * 100 / 1100, about 0.909 V.
  EXPECT_NEAR(settings().criteria[0].bestValue, 10 * 100.0 / 1100, 1e-2);
}

TEST_F(OptimizerSearchTest, SteppingPowellKeepsABetterMaximumOfALaterGridPoint) {
  Enter();
  // The search from R2 = 0 cannot move (its direction is 0); the one from
  // 5k reaches the top of the range, and its higher output must win the
  // vote although no criterion is equated.
  Parameter(0, "R2", "0", "10k");
  settings().stepText[0] = "5k";
  settings().method = kSteppingPowell;
  Criterion(0, kCriterionMaximizes, "High_Y(V(2),1)");
  ASSERT_EQ(search.Run(), 0) << MessageText();
  EXPECT_NEAR(search.parameters[0].best, 10e3, 10);
  // At R2 = 10k the output is 10 * 10 / 11, about 9.09 V, against 0 V at the first grid point.
  EXPECT_NEAR(settings().criteria[0].bestValue, 100.0 / 11, 1e-2);
}

TEST_F(OptimizerSearchTest, TrialsLeaveTheNumericOutputOfTheLastRunAlone) {
  Enter();
  const std::string path = mode.NumericOutputPath();
  {
    // The inner block closes the file before the search starts, so the text is on disk by then. A
    // trial that opened this path for writing would replace it.
    std::ofstream out(path, std::ios::binary);
    out << "the last run\n";
  }
  Parameter(0, "R2", "100", "10k");
  Criterion(0, kCriterionEquates, "High_Y(V(2),1)", "2.5");
  ASSERT_EQ(search.Run(), 0) << MessageText();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "the last run\n");
}

TEST_F(OptimizerSearchTest, AGridOfOnePointEnds) {
  Enter();
  // The range is zero and so is a fifth of it. A grid loop that counted on by this step would not
  // get past High, so the test depends on Run returning at all.
  Parameter(0, "R2", "1k", "1k");
  settings().method = kSteppingPowell;
  Criterion(0, kCriterionMinimizes, "High_Y(V(2),1)");
  ASSERT_EQ(search.Run(), 0) << MessageText();
  EXPECT_EQ(settings().stepText[0], "0");
  EXPECT_NEAR(search.parameters[0].best, 1e3, 1e-9) << "Low equal to High: the start is the only value";
}

TEST_F(OptimizerSearchTest, RejectedTrialsEndTheSearchByItsTolerance) {
  Enter();
  Parameter(0, "R2", "100", "10k");
  Criterion(0, kCriterionMinimizes, "High_Y(V(2),1)");
  // A divider fed with 10 V cannot exceed 100 V, so trials fail this constraint. Run still has to
  // finish, and with status 0.
  settings().constraintText[0] = "High_Y(V(2),1) > 100";
  ASSERT_EQ(search.Run(), 0) << MessageText();
  // A trial outside the limits is moved onto them and costs without a run.
  std::vector<double> at{20000};
  // The braces make a vector of one element with the value 20000. Objective changes its argument:
  // the value above High comes back as 10000.
  EXPECT_EQ(search.Objective(at), kOptimizerRejected);
  EXPECT_EQ(at[0], 10000);
}

TEST_F(OptimizerSearchTest, AcCriteriaAtFixedFrequenciesComputeOnlyThoseFrequencies) {
  // An RC low-pass whose corner is at 1 kHz for R1 = 1k.
  Deck("V1 1 0 DC 0 AC 1\nR1 1 2 2k\nC1 2 0 159.1549431n\n.AC DEC 10 10 100k\n");
  mode.RunAnalysis(kAcAnalysis, false);
  ASSERT_EQ(CurrentAnalysisKind, kAcAnalysis) << MessageText();
  // Curve rows, limits and optimizer settings are kept per analysis kind, so this test uses the AC
  // entries instead of the transient ones behind settings().
  AnalysisKindState& ac = analysis().kinds[kAcAnalysis];
  ac.curveRows[0].yExpression = "DB(V(2))";
  ac.curveRows[0].xExpression = "F";
  // A copy, not a reference, because the search changes the limits while it runs and they are
  // compared with this afterwards.
  const AnalysisLimits kept = ac.limits;
  OptimizerSettings& s = analysis().optimizer[kAcAnalysis];
  s.findText[0] = "R1";
  s.lowText[0] = "100";
  s.highText[0] = "10k";
  s.criteria[0].kind = kCriterionEquates;
  // The level is asked for at the fixed frequency 1k, so a trial needs no other point. The target
  // -3.0103 dB is half power, which this filter reaches at 1 kHz when R1 is 1k.
  s.criteria[0].functionText = "Y_Level(DB(V(2)),1,1,1k)";
  s.criteria[0].toText = "-3.0103";
  ASSERT_EQ(search.Run(), 0) << MessageText();
  ASSERT_TRUE(search.parameters[0].hasBest);
  EXPECT_NEAR(search.parameters[0].best, 1e3, 10);
  EXPECT_EQ(view.plotGroups.at(0).LastPoint, 0) << "the last trial computed 1 kHz alone";
  EXPECT_EQ(ac.limits.texts, kept.texts) << "the frequency range is back";
  EXPECT_EQ(ac.limits.sweep1Type, kept.sweep1Type);

  // A criterion of another form keeps the whole sweep.
  s.criteria[1].kind = kCriterionEquates;
  // The highest value of a curve can lie at any frequency, so the sweep cannot be cut down
  // although the first criterion would still allow it.
  s.criteria[1].functionText = "High_Y(DB(V(2)),1)";
  s.criteria[1].toText = "0";
  ASSERT_EQ(search.Run(), 0) << MessageText();
  // Four decades from 10 to 100k at 10 points each, plus the starting point, make 41 points, the
  // last with index 40.
  EXPECT_EQ(view.plotGroups.at(0).LastPoint, 40);
}

}  // namespace
