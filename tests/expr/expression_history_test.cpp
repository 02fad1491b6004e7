// The functions that remember earlier points, driven as a run loop drives
// them: evaluate at a point, then commit the point.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/parse_value.h"
#include "expr/history_functions.h"
#include "expr/opcodes.h"
#include "expr/run_variables.h"
#include "expression_fakes.h"

namespace {

class HistoryExpressions : public testing::Test {
 protected:
  // Clears the global run variables before each test, so a test sets tmin and tmax in its own
  // body, before it calls Run.
  void SetUp() override {
    SetExpressionRun(&run);
    run.active = true;
    gRunVariables = RunVariables{};
  }
  // The engine must let go of the run before the fixture, and run with it, is destroyed.
  void TearDown() override {
    SetExpressionRun(nullptr);
    gRunVariables = RunVariables{};
  }
  // Values at the time points, each point committed after its evaluation.
  std::vector<double> Run(const char* text, const std::vector<double>& times) {
    // Each call compiles afresh, so two calls within one test share no remembered points.
    CompiledExpression expression;
    const CompileOutcome compiled = CompileText(text, expression, 0x11, 0x7c840);
    EXPECT_EQ(compiled.status, 0) << compiled.message;
    std::vector<double> values;
    bool first = true;
    for (double t : times) {
      gRunVariables.time = t;
      // The starting commit needs the first time already set and must come before the first
      // evaluation; later points skip it, or their history would start again.
      if (first) CommitHistories(expression, true);
      first = false;
      ComplexValue v;
      EXPECT_EQ(EvaluateExpression(expression, &v), 0) << text;
      values.push_back(v.re);
      // Makes this point the one the next is measured against: with DEL(T*T), the value at T = 2
      // is 4 - 1 = 3.
      CommitHistories(expression, false);
    }
    return values;
  }
  FakeRun run;
};

// T*T runs 1, 4, 16, so the differences are 3 and 12. DDT divides them by the time steps 1 and 2,
// giving 3 and 6.
TEST_F(HistoryExpressions, DelIsZeroAtTheFirstPointAfterAReset) {
  const std::vector<double> del = Run("DEL(T*T)", {1, 2, 4});
  EXPECT_EQ(del, (std::vector<double>{0, 3, 12}));
  const std::vector<double> ddt = Run("DDT(T*T)", {1, 2, 4});
  EXPECT_EQ(ddt, (std::vector<double>{0, 3, 6}));
}

// At the second point T*T has gone from 1 to 4, so the result is 10*3+1 = 31; the 5 plays no part.
TEST_F(HistoryExpressions, DelOfTwoArgumentsIsTheDifferenceOfTheSecond) {
  // The first argument is dropped, so the enclosing operation sees one value.
  EXPECT_EQ(Run("10*DEL(5,T*T)+1", {1, 2}), (std::vector<double>{1, 31}));
}

// The trapezoids of 2*T over unit steps have areas 1, 3 and 5, hence 1, 4, 9. With x0 = 1.5 the
// count starts at T = 1, so points 2 and 3 give 1 and 2. Over T*T the widths are 1 and 3, which
// add up to 4.
TEST_F(HistoryExpressions, SumIntegratesByTrapezoids) {
  gRunVariables.tmin = 0;
  EXPECT_EQ(Run("SUM(2*T,T)", {0, 1, 2, 3}), (std::vector<double>{0, 1, 4, 9}));
  EXPECT_EQ(Run("SDT(2*T)", {0, 1, 2, 3}), (std::vector<double>{0, 1, 4, 9}));
  // Counted from the last point before x passes x0.
  EXPECT_EQ(Run("SUM(1,T,1.5)", {0, 1, 2, 3}), (std::vector<double>{0, 0, 1, 2}));
  // Over anything but the sweep variable the sum counts from 0.
  EXPECT_EQ(Run("SUM(1,T*T)", {0, 1, 2}), (std::vector<double>{0, 1, 4}));
}

TEST_F(HistoryExpressions, RunningMeanAndRms) {
  gRunVariables.tmin = 0;
  // Lies well past the last point, which shows that the mean covers the elapsed span: at T = 3 the
  // integral 12 is divided by 3, not by 10. At the first point no span has elapsed, and AVG gives
  // 0.
  gRunVariables.tmax = 10;
  const std::vector<double> avg = Run("AVG(4)", {0, 1, 2, 3});
  EXPECT_EQ(avg[0], 0);
  EXPECT_DOUBLE_EQ(avg[3], 4);
  const std::vector<double> rms = Run("RMS(3)", {0, 1, 2});
  EXPECT_DOUBLE_EQ(rms[2], 3);
}

TEST_F(HistoryExpressions, EnergyOfAPartIsItsPowerIntegratedOverTime) {
  FakeCircuit circuit;
  SetExpressionCircuit(&circuit);
  gRunVariables.tmin = 0;
  EXPECT_EQ(Run("PD(D1)", {0, 1}), (std::vector<double>{2, 2}));
  // The constant power of 2 over steps of 1 and 2 adds 2 and then 4.
  EXPECT_EQ(Run("ED(D1)", {0, 1, 3}), (std::vector<double>{0, 2, 6}));
  CompiledExpression expression;
  EXPECT_EQ(CompileText("PG(D1)", expression, 0x11, 0x7c840).message, "Illegal expression using PG(D1).");
  // TearDown detaches only the run, so the local circuit must be unregistered here, before it goes
  // out of scope.
  SetExpressionCircuit(nullptr);
}

TEST_F(HistoryExpressions, SdtCompilesAsSum) {
  CompiledExpression sdt, sum;
  ASSERT_EQ(CompileText("SDT(T*2)", sdt, 0x11, 0x7c840).status, 0);
  ASSERT_EQ(CompileText("SUM(T*2,T)", sum, 0x11, 0x7c840).status, 0);
  // Guards the loop, which uses one index for both token lists.
  ASSERT_EQ(sdt.TokenCount(), sum.TokenCount());
  for (int i = 0; i < sdt.TokenCount(); ++i) {
    EXPECT_EQ(sdt.tokens[i].opcode, sum.tokens[i].opcode) << i;
    // Comparing addresses checks that both forms refer to the same storage, not merely to equal
    // numbers.
    EXPECT_EQ(sdt.tokens[i].operand.value.Address(), sum.tokens[i].operand.value.Address()) << i;
  }
}

TEST_F(HistoryExpressions, HiddenCells) {
  const struct {
    const char* text;
    int cells;
  } cases[] = {{"PH(T)", 2}, {"GD(T)", 5}, {"SUM(T,T)", 6}, {"DEL(T)", 2}, {"RMS(T)", 3}, {"DDT(T)", 4}};
  for (const auto& c : cases) {
    CompiledExpression expression;
    // 0x13 joins the 0x11 used for the time functions with the 0x12 used for GD, so one mask
    // serves the whole table.
    ASSERT_EQ(CompileText(c.text, expression, 0x13, 0x7c840).status, 0) << c.text;
    int cells = 0;
    for (const ExpressionToken& token : expression.tokens) cells += token.opcode == opcode::kHistoryCell;
    EXPECT_EQ(cells, c.cells) << c.text;
    EXPECT_TRUE(expression.flags & 0x80000) << c.text;
  }
}

// A single point is evaluated and nothing is committed, so the derivative cannot come from
// differences between points. At T = 3, 2*T gives 6 and the sine gives cos(3).
TEST_F(HistoryExpressions, DerivativeFunction) {
  gRunVariables.time = 3;
  const Evaluated r = EvaluateText("DER(T*T,T)+DER(SIN(T),T)", 0x1, 0x800);
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_DOUBLE_EQ(r.value.re, 6 + std::cos(3.0));
  const Evaluated bad = EvaluateText("DER(T*T,2*T)", 0x1, 0x800);
  EXPECT_EQ(bad.message, "The second derivative parameter must be just one variable, not an expression.");
  const Evaluated none = EvaluateText("DER(ATAN2(T,1),T)", 0x1, 0x800);
  EXPECT_EQ(none.message, "Can't find the derivative of ATAN2.");
}

TEST(SeriesExpressions, AnErrorInsideEndsTheSumAsAnError) {
  // At N = 2 the divisor N-2 is 0, so MOD fails there and N = 3 cannot rescue the sum.
  const Evaluated r = EvaluateText("SERIES(N,1,3,1 MOD (N-2))");
  EXPECT_EQ(r.status, 15060);
  EXPECT_EQ(r.message, "Floating point 'invalid operation'.");
  EXPECT_EQ(r.value.re, 1.0);
  // Only the indexes 9,999,999 and 10,000,000 contribute, each adding 1, although the upper limit
  // is 2E7.
  const Evaluated capped = EvaluateText("SERIES(N,9999999,2E7,1)");
  EXPECT_EQ(capped.value.re, 2);  // the index stops at 10,000,000
}

TEST(ValueOrExpression, CoreFallsBackToTheEngine) {
  // Starts at -1 so that the 0 expected after a success proves the call wrote it. A failure
  // returns the value 0, so error is what tells it from a real zero.
  int error = -1;
  EXPECT_EQ(ParseValueOrExpression("2*3K", error), 6000);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ParseValueOrExpression("2*FOO", error), 0);
  EXPECT_EQ(error, 15060);
  EXPECT_EQ(TakePendingText(), "Unknown identifier 'FOO' in '2*FOO'.");
  double value = 0;
  int flag = 0;
  EXPECT_EQ(ParseValueOrExpressionFlags("TEMP+1", value, flag), 0);
  EXPECT_EQ(value, 28);
  EXPECT_EQ(flag, 1);
}

}  // namespace

namespace {

// Each source contributes the magnitude of the difference of its two complex numbers times its
// last number: 3*2 = 6 and |4i|*1 = 4. The squares 36 and 16 add up to 52 under the root.
class NoiseRun : public FakeRun {
 public:
  int NoiseSourceCount() const override { return 2; }
  NoiseSourceTerm NoiseSource(int index) const override {
    return index == 0 ? NoiseSourceTerm{{3, 0}, {0, 0}, 2} : NoiseSourceTerm{{1, 4}, {1, 0}, 1};
  }
  double NoiseGain() const override { return 10; }
  double InputSourceMagnitude() const override { return 2; }
};

TEST(AcExpressions, OutputAndInputNoise) {
  NoiseRun run;
  run.active = true;
  run.kind = 1;
  SetExpressionRun(&run);
  const Evaluated output = EvaluateText("ONOISE", 0x12, 0x800);
  ASSERT_EQ(output.status, 0) << output.message;
  EXPECT_DOUBLE_EQ(output.value.re, std::sqrt(36.0 + 16.0));
  const Evaluated input = EvaluateText("INOISE", 0x12, 0x800);
  // Input noise is output noise divided by the gain per unit of source: 10 / 2 = 5.
  EXPECT_DOUBLE_EQ(input.value.re, std::sqrt(52.0) / 5);
  SetExpressionRun(nullptr);
}

TEST(AcExpressions, GroupDelayFromThePhaseChange) {
  FakeCircuit circuit;
  FakeRun run;
  run.active = true;
  run.kind = 1;
  SetExpressionCircuit(&circuit);
  SetExpressionRun(&run);
  CompiledExpression expression;
  ASSERT_EQ(CompileText("GD(V(1))", expression, 0x12, 0x7c840).status, 0);
  RunVariables& v = gRunVariables;
  // This test has no fixture, so it clears the shared run variables itself, here and again at the
  // end.
  v = RunVariables{};
  v.frequency = 1000;
  run.acValues[1] = {1, 0};
  CommitHistories(expression, true);
  ComplexValue value;
  ASSERT_EQ(EvaluateExpression(expression, &value), 0);
  CommitHistories(expression, false);
  // The test plays the run loop and must move the old frequency along by hand. The phase falls by
  // 0.1 radian over 1000 Hz, so the delay is 0.1 / (2*pi*1000), about 1.59e-5 s.
  v.previousFrequency = 1000;
  v.frequency = 2000;
  v.acPointIndex = 1;
  run.acValues[1] = {std::cos(-0.1), std::sin(-0.1)};
  ASSERT_EQ(EvaluateExpression(expression, &value), 0);
  EXPECT_NEAR(value.re, 0.1 / (2 * M_PI * 1000), 1e-15);
  SetExpressionCircuit(nullptr);
  SetExpressionRun(nullptr);
  v = RunVariables{};
}

// With the last argument true, whole turns are added until the phase lies near the previous one:
// -90 becomes 270 beside 250, and 0 becomes 720 beside 725. With false it stays at -90. The first
// case allows 1e-6 because its tiny imaginary part shifts the angle by about 6e-8 degrees.
TEST(PhaseDegrees, UnwrapsTowardThePreviousPhase) {
  EXPECT_NEAR(PhaseDegrees({-1, -1e-9}, 170, true).re, 180, 1e-6);
  EXPECT_NEAR(PhaseDegrees({0, -1}, 250, true).re, 270, 1e-12);
  EXPECT_NEAR(PhaseDegrees({0, -1}, 250, false).re, -90, 1e-12);
  EXPECT_NEAR(PhaseDegrees({1, 0}, 725, true).re, 720, 1e-12);
}

}  // namespace
