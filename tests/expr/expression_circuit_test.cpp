// Device functions, node names, model parameters and run variables against
// the fake netlist, in a transient and an AC analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/analysis_curves.h"
#include "expr/opcodes.h"
#include "expr/run_variables.h"
#include "expression_fakes.h"

namespace {

// Puts each test into an active transient analysis, which is kind 0; tests of an AC analysis
// switch the kind to 1 themselves.
class CircuitExpressions : public testing::Test {
 protected:
  void SetUp() override {
    SetExpressionCircuit(&circuit);
    SetExpressionRun(&run);
    run.active = true;
    run.kind = 0;
    // Time and frequency are global, so they are reset before and after each test to keep one
    // test's values out of the next.
    gRunVariables = RunVariables{};
  }
  void TearDown() override {
    SetExpressionCircuit(nullptr);
    SetExpressionRun(nullptr);
    gRunVariables = RunVariables{};
  }
  Evaluated Transient(const char* text) { return EvaluateText(text, 0x1, 0x7c840); }

  FakeCircuit circuit;
  FakeRun run;
};

// The expected values follow from the node voltages: V(1,2) is 1.5 - 0.5 = 1 and VCE(Q1) is 5 -
// 0.5 = 4.5. The current through R1 is 1 V over 1000 ohms, and naming its nodes in reverse order,
// as in I(2,1), turns the sign.
TEST_F(CircuitExpressions, NodeAndPartVoltages) {
  // Nodes: 1 = 1.5, 2 = 0.5, 3 = 2, OUT = 5.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"V(1)", 1.5},          {"V(1,2)", 1.0},        {"V(1,0)", 1.5},       {"V(0,1)", -1.5},
      {"V(R1)", 1.0},         {"VB(Q1)", 1.5},        {"VBE(Q1)", 1.0},      {"VCE(Q1)", 4.5},
      {"VEE(X1)", 2.0},       {"VCC(X1)", 5.0},       {"VPM(X1)", 1.0},      {"VOUT(X1)", 5.0},
      {"VA(T1)", 1.0},        {"VBP(T1)", 2.0},       {"v(out)*2", 10.0},    {"I(R1)", 1.0 / 1000},
      {"I(2,1)", -1.0 / 1000}, {"I(1,2)", 1.0 / 1000}, {"I(D1)", 0.25},       {"I(L1)", 0.125},
      {"IC(Q1)", 0.01},       {"R(R1)", 1000},        {"C(C1)", 1e-6},       {"C(2,3)", 1e-6},
      {"B(L1)", 2.0 * 4 * M_PI / 1000}, {"H(OUT,0)", 3.0 * 4 * M_PI / 1000},
      {"Q1.BF", 100},         {"Q1.RB", 0.25},        {"T+TIME", 0},         {"VCS(Q1)", 5.0},
      {"VCE(Q2)", 4.5},
  };
  for (const auto& c : cases) {
    const Evaluated r = Transient(c.text);
    // Stops at the first text that fails, since its value would mean nothing, and prints the
    // message that tells why.
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.message;
    EXPECT_NEAR(r.value.re, c.value, 1e-12) << c.text;
  }
}

// A compiled expression names the solution's entries, not their addresses:
// once the engine's vector has moved (sized again for a device added after
// the compile) it reads the values where they lie now. The old storage is
// kept alive with the old values, so an address kept from the compile would
// read those.
TEST_F(CircuitExpressions, NodeValuesAreReadWhereTheMovedSolutionLies) {
  CompiledExpression alone, product;
  ASSERT_EQ(CompileText("V(OUT)", alone, 0x1, 0x7c840).status, 0);
  ASSERT_EQ(CompileText("V(1)*V(OUT)", product, 0x1, 0x7c840).status, 0);
  std::vector<double> moved = circuit.values;
  // The copy already has its own storage; growing it by one entry imitates a solution that was
  // sized again.
  moved.resize(moved.size() + 1);
  // Entry 1 is node 1 and entry 4 is OUT. The new values give 2 for V(OUT) alone and 3 * 2 = 6 for
  // the product; the old ones would give 5 and 7.5.
  moved[1] = 3;
  moved[4] = 2;
  // Swapping exchanges the buffers, so the circuit now reads from the new address while moved
  // keeps the old storage alive to the end of the test.
  circuit.values.swap(moved);
  ComplexValue value;
  ASSERT_EQ(EvaluateExpression(alone, &value), 0);
  EXPECT_EQ(value.re, 2);
  ASSERT_EQ(EvaluateExpression(product, &value), 0);
  EXPECT_EQ(value.re, 6);
}

TEST_F(CircuitExpressions, DeviceErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"V(R1,2)", "Illegal node name 'R1' in 'V'."},
      {"V(9)", "Illegal node name '9' in 'V'."},
      {"V(NOPE)", "Can't find label 'NOPE' in V(...)"},
      {"R(C1)", "Illegal expression using R(C1)."},
      {"I(1,3)", "Can't find device between nodes 1 and 3."},
      {"I(3,OUT)", "More than one device found between nodes 3 and OUT."},
      {"V((1))", "Expression not allowed in function 'V'."},
      {"CSC(Q1)", "Unknown identifier 'Q1' in 'CSC(Q1)'."},
      {"B(R1)", "Illegal expression using B(R1)."},
      // Q2 has no substrate pin, whichever letter names it.
      {"VCS(Q2)", "Illegal expression using VCS(Q2)."},
      {"VSC(Q2)", "Illegal expression using VSC(Q2)."},
      {"INOISE", "Can't use expression 'INOISE' in Transient analysis."},
  };
  // The texts are compared in full, so the names and node numbers filled into each message are
  // checked along with the status.
  for (const auto& c : cases) {
    const Evaluated r = EvaluateText(c.text, 0x11, 0x7c840);
    EXPECT_EQ(r.status, 15060) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
  }
}

TEST_F(CircuitExpressions, NameNotValidOutsideAnAnalysisIsUnknown) {
  // During a transient analysis the same name is known but refused, with a different message;
  // without an active run it is not recognised at all.
  run.active = false;
  const Evaluated r = EvaluateText("INOISE", 0x11, 0x7c840);
  EXPECT_EQ(r.message, "Unknown identifier 'INOISE' in 'INOISE'.");
}

TEST_F(CircuitExpressions, DigitalNodesAndBuses) {
  // A = '1, B = '0, C = '1.
  const Evaluated bus = EvaluateText("BIN(A,B,C)", 0x1, 0x3c840);
  ASSERT_EQ(bus.status, 0) << bus.message;
  EXPECT_EQ(bus.value.re, 5);
  const Evaluated state = EvaluateText("D(A)", 0x1, 0x3c840);
  ASSERT_EQ(state.status, 0) << state.message;
  // D yields the whole state word, strength included: 0x1f8 | 3 is 507.
  EXPECT_EQ(state.value.re, 507);
  const Evaluated logic = EvaluateText("D(A)&D(B)", 0x1, 0x3c840);
  ASSERT_EQ(logic.status, 0) << logic.message;
  EXPECT_EQ(logic.value.re, 504);  // '1 AND '0 is '0 at full strength
  const Evaluated mix = EvaluateText("BIN(A)+HEX(B)", 0x1, 0x3c840);
  EXPECT_EQ(mix.message, "Can't Mix 'BIN' 'HEX' .");
  const Evaluated analog = EvaluateText("BIN(A)+1", 0x1, 0x3c840);
  EXPECT_EQ(analog.message, "Can't Mix 'BIN' 'Analog' .");
}

TEST_F(CircuitExpressions, AcNodeValuesAndS) {
  run.kind = 1;
  // The node value 3 + 4i has magnitude 5 and a phase of atan2(4, 3), about 53.13 degrees.
  run.acValues[1] = {3, 4};
  gRunVariables.frequency = 1000;
  CompiledExpression expression;
  ASSERT_EQ(CompileText("V(1)", expression, 0x2, 0x7c840).status, 0);
  // The node access compiles into a single token that reads the complex value, with no separate
  // step for the node number.
  ASSERT_EQ(expression.TokenCount(), 1);
  EXPECT_EQ(expression.tokens[0].opcode, opcode::kAcNodeValue);
  const Evaluated m = EvaluateText("MAG(V(1))", 0x2, 0x7c840);
  EXPECT_EQ(m.value.re, 5);
  const Evaluated s = EvaluateText("S", 0x2, 0x7c840);
  EXPECT_EQ(s.value.re, 0);
  // S is purely imaginary, 2 pi times the frequency, and follows gRunVariables.frequency at
  // evaluation.
  EXPECT_DOUBLE_EQ(s.value.im, 6.283185307179586 * 1000);
  const Evaluated phase = EvaluateText("PH(V(1))", 0x12, 0x7c840);
  ASSERT_EQ(phase.status, 0) << phase.message;
  EXPECT_NEAR(phase.value.re, std::atan2(4, 3) * 180 / M_PI, 1e-12);
}

TEST_F(CircuitExpressions, StepAndImpulse) {
  CompiledExpression step;
  ASSERT_EQ(CompileText("STP(5)", step, 0x1, 0x800).status, 0);
  ComplexValue v;
  // The step is compiled once and reads the time at each evaluation. The edge itself belongs to
  // the upper side: 4.999 gives 0 and 5 gives 1.
  gRunVariables.time = 4.999;
  EvaluateExpression(step, &v);
  EXPECT_EQ(v.re, 0);
  gRunVariables.time = 5;
  EvaluateExpression(step, &v);
  EXPECT_EQ(v.re, 1);
  run.kind = 1;
  EvaluateExpression(step, &v);
  EXPECT_EQ(v.re, 0);  // not a transient analysis
  run.kind = 0;
  CompiledExpression impulse;
  ASSERT_EQ(CompileText("IMPULSE(1000)", impulse, 0x1, 0x800).status, 0);
  // The pulse has height 1000, a flat part of w = 1/1000 s and edges of r = w/10000. It rises from
  // 0 to r, holds until r + w and falls to 0 at w + 2r, so the middle of either edge reads 500.
  const double w = 1e-3, r = 1e-7;
  const struct {
    double t, value;
  } points[] = {{-1e-9, 0}, {r / 2, 500}, {r, 1000}, {w / 2, 1000}, {r + w + r / 2, 500}, {2 * w, 0}};
  for (const auto& p : points) {
    gRunVariables.time = p.t;
    EvaluateExpression(impulse, &v);
    EXPECT_NEAR(v.re, p.value, 1e-6) << p.t;
  }
}

// Keeps the scheduled ticks in the order of the calls and reports success for each. With a tick of
// 1 ns, times in the tests convert to whole numbers.
class RecordingRun : public FakeRun {
 public:
  int ScheduleEvent(long long tick) override {
    ticks.push_back(tick);
    return 0;
  }
  double TickLength() const override { return 1e-9; }
  std::vector<long long> ticks;
};

TEST_F(CircuitExpressions, BreakpointsOfStepAndImpulse) {
  RecordingRun recording;
  recording.active = true;
  SetExpressionRun(&recording);
  CompiledExpression expression;
  ASSERT_EQ(CompileText("STP(2U)+IMPULSE(1000)+STP(V(1))", expression, 0x1, 0x800).status, 0);
  ASSERT_EQ(ScheduleBreakpointsOf(expression), 0);
  // STP(V(1)) reads a node value: the node's present value (1.5 s) is taken.
  const std::vector<long long> expected{2000, 100, 1000100, 1000200, 1500000000};
  // STP(2U) gives 2000 ticks. The impulse gives its corners after time 0: 100, then 1000100 where
  // the flat part ends, and 1000200 where the fall ends.
  EXPECT_EQ(recording.ticks, expected);
}

// Hands out references to its own expressions, so a history committed through the view is there
// when the test evaluates the same expression afterwards.
class TwoCurves : public AnalysisCurves {
 public:
  int GroupCount() const override { return 2; }
  CompiledExpression& XExpression(int group) override { return x[group]; }
  CompiledExpression& YExpression(int group) override { return y[group]; }
  CompiledExpression x[2], y[2];
};

TEST_F(CircuitExpressions, CurvesOfAnAnalysisView) {
  RecordingRun recording;
  recording.active = true;
  SetExpressionRun(&recording);
  TwoCurves view;
  const char* texts[] = {"T", "DEL(T)", "T", "STP(3N)"};
  // Runs parallel to texts: the first group gets T and DEL(T), the second T and STP(3N).
  CompiledExpression* targets[] = {&view.x[0], &view.y[0], &view.x[1], &view.y[1]};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(CompileText(texts[i], *targets[i], 0x11, 0x7c840).status, 0) << texts[i];
  CompiledExpression source;
  ASSERT_EQ(CompileText("STP(1N)", source, 0x1, 0x800).status, 0);
  const CompiledExpression* devices[] = {&source};
  ASSERT_EQ(ScheduleExpressionBreakpoints(view, devices), 0);
  // The curves are scheduled before the devices and the ticks are not sorted, so 3 from STP(3N)
  // comes ahead of 1 from STP(1N).
  EXPECT_EQ(recording.ticks, (std::vector<long long>{3, 1}));
  gRunVariables.time = 2;
  // Stores T = 2 as the previous value of DEL(T). Evaluated at time 5, the difference is 5 - 2 =
  // 3.
  CommitCurveHistories(view, true);
  gRunVariables.time = 5;
  ComplexValue v;
  EvaluateExpression(view.y[0], &v);
  EXPECT_EQ(v.re, 3);
  // In an AC analysis there is no time axis to break, so the same call succeeds and schedules
  // nothing. The list is emptied first to make that visible.
  recording.kind = 1;
  recording.ticks.clear();
  ASSERT_EQ(ScheduleExpressionBreakpoints(view, devices), 0);
  EXPECT_TRUE(recording.ticks.empty());
}

}  // namespace
