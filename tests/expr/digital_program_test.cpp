// Digital programs: building steps from compiled expressions, converting
// delays to ticks, and running logic and pin-delay programs.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "digital_test_support.h"
#include "expr/digital_simulation.h"
#include "expr/opcodes.h"

namespace {

// Covers bits 3 to 8, so the state index keeps the low three bits: 3 | kStrong is 507, and 507 & 7
// gives 3 back.
constexpr int kStrong = 0x1f8;  // full strength bits of a state word

// Gives both scale factors values of the test's choosing, so that the ticks show whether a
// conversion asked the installed options object or used the default factors.
class ScaledOptions : public DigitalSimulation {
 public:
  ScaledOptions(double toMin, double toMax) : toMin_(toMin), toMax_(toMax) {}
  double MinimumToTypicalScale() const override { return toMin_; }
  double TypicalToMaximumScale() const override { return toMax_; }

 private:
  double toMin_, toMax_;
};

// The run and the digital options are reached through global setters rather than passed to the
// functions under test, so whatever a test installs has to be taken out again before the next one.
class DigitalPrograms : public testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the global run pointer is cleared while
  // run_ still owns its object.
  void TearDown() override {
    SetExpressionRun(nullptr);
    SetDigitalSimulation(nullptr);
  }
  // The fixture keeps ownership and the setter gets only a raw pointer. A second call destroys the
  // former run first, so the new pointer has to be set at once.
  void UseTick(double seconds) {
    run_ = std::make_unique<TickRun>(seconds);
    SetExpressionRun(run_.get());
  }
  std::unique_ptr<TickRun> run_;
};

// ---------------------------------------------------------------------------
// Building.

TEST_F(DigitalPrograms, LogicStepsFollowTheTokens) {
  // Steps come in postfix order: A and 'X, then the OR that joins them, then C and the XOR. A
  // symbol's operand is its index in the pin list, so C gives 2; the literal 'X carries state
  // index 4.
  const DigitalProgram program = CompileDigitalProgram("(A | 'X) ^ C", digital_context::kLogicExpression);
  const std::vector<std::array<int32_t, 2>> expected = {
      {opcode::kLocalSymbol, 0}, {opcode::kDigitalLiteral, 4}, {opcode::kBar, 0},
      {opcode::kLocalSymbol, 2}, {opcode::kCaret, 0}};
  // Fatal on a mismatch, because the loop below indexes program.steps by the expected length.
  ASSERT_EQ(program.StepCount(), static_cast<int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(program.steps[i].opcode, expected[i][0]) << "step " << i;
    EXPECT_EQ(program.steps[i].operand, expected[i][1]) << "step " << i;
  }
}

TEST_F(DigitalPrograms, PinDelayNumbersKeepTheirSeconds) {
  const DigitalProgram program = CompileDigitalProgram(
      "CASE(TRN_LH & CHANGED(A, 5n), DELAY(1n,-1,3n), DELAY(4n,5n,6n))", digital_context::kPinDelay);
  ASSERT_GE(program.StepCount(), 7);
  // In postfix order TRN_LH and A take steps 0 and 1, which puts the time 5n at 2. CHANGED and &
  // follow, so the first delay constant stands at 5.
  const DigitalProgramStep& time = program.steps[2];
  EXPECT_EQ(time.opcode, kDigitalNumberStep);
  EXPECT_DOUBLE_EQ(time.value, 5e-9);
  // The tick count is not known at build time: the operand stays 0 until ConvertDelayTable fills
  // it from the seconds in value.
  EXPECT_EQ(time.operand, 0);
  EXPECT_EQ(program.steps[5].opcode, opcode::kDelayConstant);
  EXPECT_DOUBLE_EQ(program.steps[5].value, 1e-9);
  // The mark for an entry that was not given must survive the build, since completing the triple
  // later depends on seeing it.
  EXPECT_DOUBLE_EQ(program.steps[6].value, -1);
}

TEST_F(DigitalPrograms, OtherContextsTruncateNumbers) {
  CompiledExpression compiled;
  // Covers both signs and an overflow. Cutting toward zero turns -2.9 into -2, where rounding down
  // would give -3.
  for (double x : {2.9, -2.9, 1e12}) {
    ExpressionToken token;
    token.opcode = opcode::kConstant;
    token.operand.constant = x;
    compiled.tokens.push_back(token);
  }
  DigitalProgram program;
  ASSERT_EQ(BuildDigitalProgram(program, compiled, digital_context::kConstraint), 0);
  EXPECT_EQ(program.steps[0].operand, 2);
  EXPECT_EQ(program.steps[1].operand, -2);
  EXPECT_EQ(program.steps[2].operand, INT32_MAX);  // saturates instead of wrapping
  // Outside the pin-delay context the number lives in the operand alone, and value keeps its zero.
  EXPECT_EQ(program.steps[0].value, 0);
}

// ---------------------------------------------------------------------------
// Delays.

struct TripleCase {
  // The inputs are seconds, with -1 for an entry that is not given; ticks holds the completed
  // triple after division by the tick length.
  double min, typ, max;
  DelayTicks ticks;
};

// The failing line reported is the one in this helper, not the table row, so each message prints
// the input triple to identify its row.
void ExpectTicks(const DelayTicks& got, const DelayTicks& want, const TripleCase& c) {
  EXPECT_EQ(got.min, want.min) << c.min << "," << c.typ << "," << c.max;
  EXPECT_EQ(got.typ, want.typ) << c.min << "," << c.typ << "," << c.max;
  EXPECT_EQ(got.max, want.max) << c.min << "," << c.typ << "," << c.max;
}

TEST_F(DigitalPrograms, DelayTriplesCompleteWithTheScaleOptions) {
  // One second is 4 ticks, and no options object is installed, so the default factors apply. With
  // typ 1 the min of 0.4 s is 1.6 ticks and becomes 1, and the max of 1.6 s is 6.4 ticks and
  // becomes 6.
  UseTick(0.25);  // DIGMNTYSCALE 0.4, DIGTYMXSCALE 1.6
  const TripleCase cases[] = {
      {-1, 1, -1, {1, 4, 6}},        // min 0.4 s and max 1.6 s truncated to whole ticks
      {-1, -1, 1.6, {1, 4, 6}},      // typ 1.6 / 1.6, min 0.4
      {0.5, -1, -1, {2, 5, 8}},      // typ 0.5 / 0.4 = 1.25, max 2.0
      {0.5, -1, 1.5, {2, 4, 6}},     // typ the mean
      {0.25, 0.5, 0.75, {1, 2, 3}},  // all given
      {-1, -1, -1, {0, 0, 0}},       // nothing given: all clamped at 0
  };
  for (const TripleCase& c : cases) ExpectTicks(ConvertDelayTriple(c.min, c.typ, c.max), c.ticks, c);
}

TEST_F(DigitalPrograms, DelayTriplesReadTheOptionsInForce) {
  UseTick(0.25);
  ScaledOptions options(0.5, 2.0);
  SetDigitalSimulation(&options);
  // The installed factors give min 0.5 s and max 2 s, thus 2 and 8 ticks. The default factors
  // would give 1 and 6 for the same triple.
  const TripleCase c{-1, 1, -1, {2, 4, 8}};
  ExpectTicks(ConvertDelayTriple(c.min, c.typ, c.max), c.ticks, c);
}

TEST_F(DigitalPrograms, PlainTriplesUseNoScale) {
  UseTick(0.25);
  // A missing min is not derived here: it stays negative and is clamped to 0. With only min 0.5
  // given, max takes 0.5 and the mean of the two is 0.5 again, so all three are 2 ticks.
  const TripleCase cases[] = {
      {-1, 1, -1, {0, 4, 4}},     // max becomes typ
      {0.5, -1, -1, {2, 2, 2}},   // max becomes min, typ the mean
      {0.5, -1, 1.5, {2, 4, 6}},  // typ the mean
      {-1, 0, -1, {0, 0, 0}},
  };
  for (const TripleCase& c : cases) ExpectTicks(ConvertDelayTriplePlain(c.min, c.typ, c.max), c.ticks, c);
}

TEST_F(DigitalPrograms, DelaysBeyondTheTimeBaseSaturate) {
  // One second is 1e15 ticks at this length, far beyond what a 32-bit count can hold.
  UseTick(1e-15);
  const TripleCase c{1, 2, 3, {INT32_MAX, INT32_MAX, INT32_MAX}};
  ExpectTicks(ConvertDelayTriple(c.min, c.typ, c.max), c.ticks, c);
}

TEST_F(DigitalPrograms, DelayTableConvertsTriplesAndTimes) {
  UseTick(1e-9);
  DigitalProgram program = CompileDigitalProgram(
      "CASE(TRN_LH & CHANGED(A, 5n), DELAY(1n,-1,3n), DELAY(4n,5n,6n))", digital_context::kPinDelay);
  // Converts in place, writing ticks into the operands of the steps. The omitted typ of the first
  // triple becomes the mean of 1n and 3n, hence the 2 in the expected list.
  ConvertDelayTable(program);
  std::vector<int32_t> delays;
  for (const DigitalProgramStep& step : program.steps) {
    if (step.opcode == opcode::kDelayConstant) delays.push_back(step.operand);
  }
  EXPECT_EQ(delays, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // The time argument of CHANGED is converted as well, not only the entries of the DELAY triples.
  EXPECT_EQ(program.steps[2].operand, 5);
}

// ---------------------------------------------------------------------------
// Logic programs.

TEST_F(DigitalPrograms, LogicEdgeCases) {
  // The evaluator takes one state index per pin in the order A, B, C; a program that uses fewer
  // pins ignores the remaining entries.
  const DigitalProgram negation = CompileDigitalProgram("~A", digital_context::kLogicExpression);
  EXPECT_EQ(EvaluateLogicProgram(std::array<uint8_t, 3>{5, 0, 0}, negation), 4);  // ~Z is X
  const DigitalProgram both = CompileDigitalProgram("A & B", digital_context::kLogicExpression);
  EXPECT_EQ(EvaluateLogicProgram(std::array<uint8_t, 3>{4, 0, 0}, both), 0);  // X & 0 is 0
  const DigitalProgram literal = CompileDigitalProgram("A | '1", digital_context::kLogicExpression);
  // A 1 on either side decides an OR even against X, so the result is 3 and not 4.
  EXPECT_EQ(EvaluateLogicProgram(std::array<uint8_t, 3>{4, 0, 0}, literal), 3);
}

TEST_F(DigitalPrograms, LogicSkipsUnknownStepsAndSurvivesBrokenPrograms) {
  DigitalProgram program;
  // Steps written by hand are opcode, operand, value. The add is no logic operator, so it is
  // passed over and the 3 pushed before it remains the result.
  program.steps = {{opcode::kDigitalLiteral, 3, 0}, {opcode::kAdd, 0, 0}};
  EXPECT_EQ(EvaluateLogicProgram({}, program), 3);
  // An operator without its operands, and more pushes than the stack holds.
  program.steps = {{opcode::kAmpersand, 0, 0}};
  // State 4 is X, the answer for a program that cannot be evaluated.
  EXPECT_EQ(EvaluateLogicProgram({}, program), 4);
  // Each step pushes a 0, so a result of X shows that the overflow spoils the whole program
  // instead of leaving the last value that fitted.
  program.steps.assign(2000, {opcode::kDigitalLiteral, 0, 0});
  EXPECT_EQ(EvaluateLogicProgram({}, program), 4);
  // A symbol the device has no input for reads X.
  program.steps = {{opcode::kLocalSymbol, 7, 0}};
  EXPECT_EQ(EvaluateLogicProgram(std::array<uint8_t, 3>{0, 0, 0}, program), 4);
}

// ---------------------------------------------------------------------------
// Pin-delay programs.

class PinDelay : public DigitalPrograms {
 protected:
  // With a tick of 1 ns the delays in the texts read directly as ticks: 4n becomes 4.
  void SetUp() override { UseTick(1e-9); }
  // Conversion has to follow each compile, because the evaluator delivers the operands and these
  // are 0 until then. It needs the tick that SetUp installs.
  void Load(const std::string& text) {
    program_ = CompileDigitalProgram(text, digital_context::kPinDelay);
    ConvertDelayTable(program_);
  }
  // Built anew for each run, so it reflects inputs_, changes_ and program_ as the test has set
  // them by then.
  DigitalDeviceView View(int kind = 0) {
    DigitalDeviceView view;
    view.digitalKind = kind;
    view.program = &program_;
    view.inputStates = inputs_;
    view.changes = changes_;
    return view;
  }
  // The delay chosen for an output change, {-1,-1,-1} when none.
  DelayTicks Run(int newState, int oldState, int kind = 0) {
    DelayTicks delay{-1, -1, -1};
    // A function that returns a value cannot use the fatal ASSERT macros, so a failure is recorded
    // here and the -1 entries go back to the caller.
    EXPECT_EQ(EvaluatePinDelayProgram(View(kind), newState, oldState, &delay, nullptr), 0);
    return delay;
  }

  DigitalProgram program_;
  std::array<uint8_t, 3> inputs_{};
  std::array<DigitalPinChanges, 3> changes_{};
};

TEST_F(PinDelay, CaseDeliversFirstMatchingTripleElseTheDefault) {
  // C is pin index 2, so inputs_[2] alone selects the triple; the output change stays the same in
  // both runs.
  Load("CASE(C, DELAY(1n,2n,3n), DELAY(4n,5n,6n))");
  inputs_[2] = 3;
  DelayTicks d = Run(3 | kStrong, 0 | kStrong);
  EXPECT_EQ(d.min, 1);
  EXPECT_EQ(d.typ, 2);
  EXPECT_EQ(d.max, 3);
  inputs_[2] = 0;
  d = Run(3 | kStrong, 0 | kStrong);
  EXPECT_EQ(d.min, 4);
  EXPECT_EQ(d.typ, 5);
  EXPECT_EQ(d.max, 6);
}

TEST_F(PinDelay, TransitionTests) {
  struct Case {
    int from, to;  // state words
    const char* matching;  // the TRN_xx names that hold, in table order
  };
  const char* names[] = {"TRN_LH", "TRN_LZ", "TRN_L$", "TRN_HL", "TRN_HZ", "TRN_H$",
                         "TRN_ZL", "TRN_ZH", "TRN_Z$", "TRN_$L", "TRN_$H", "TRN_$Z"};
  // Only the low three bits tell the states apart. A change from 0 to 1 satisfies three names at
  // once, the exact pair and the two with $ on one side.
  const Case cases[] = {
      {0 | kStrong, 3 | kStrong, "TRN_LH TRN_L$ TRN_$H"},
      {0 | kStrong, 5 | kStrong, "TRN_LZ TRN_L$ TRN_$Z"},
      {3 | kStrong, 0 | kStrong, "TRN_HL TRN_H$ TRN_$L"},
      {3 | kStrong, 5 | kStrong, "TRN_HZ TRN_H$ TRN_$Z"},
      {5 | kStrong, 0 | kStrong, "TRN_ZL TRN_Z$ TRN_$L"},
      {5 | kStrong, 3 | kStrong, "TRN_ZH TRN_Z$ TRN_$H"},
      {4 | kStrong, 0 | kStrong, "TRN_HL TRN_H$ TRN_$L"},  // from X to 0 swings from high
      {0 | kStrong, 4 | kStrong, "TRN_LH TRN_L$ TRN_$H"},  // from 0 to X swings to high
      {4 | kStrong, 3 | kStrong, "TRN_LH TRN_L$ TRN_$H"},
      {3 | kStrong, 4 | kStrong, "TRN_HL TRN_H$ TRN_$L"},
      {2 | kStrong, 1 | kStrong, "TRN_LH TRN_L$ TRN_$H"},  // falling settles low, rising high
      {4 | kStrong, 4 | kStrong, ""},                      // between X states: none
  };
  // Tries each name against each case, so a name must also fail where it is not listed and fall
  // through to the default of 2 ticks.
  for (const char* name : names) {
    Load(std::string("CASE(") + name + ", DELAY(1n,1n,1n), DELAY(2n,2n,2n))");
    for (const Case& c : cases) {
      // A substring search is exact here: the names all have six characters and are separated by
      // blanks, and the empty list matches none.
      const bool expected = std::string(c.matching).find(name) != std::string::npos;
      EXPECT_EQ(Run(c.to, c.from).min, expected ? 1 : 2) << name << " from " << c.from << " to " << c.to;
    }
  }
}

TEST_F(PinDelay, TristateKindTakesWordsWithoutStrengthAsZ) {
  Load("CASE(TRN_ZH, DELAY(1n,1n,1n), DELAY(2n,2n,2n))");
  // The old word 0 has no strength bits, so kind 7 reads it as Z and the change to 3 satisfies
  // TRN_ZH.
  EXPECT_EQ(Run(3 | kStrong, 0, 7).min, 1);
  EXPECT_EQ(Run(3 | kStrong, 0, 0).min, 2);  // other kinds read the bare index 0 as low
}

TEST_F(PinDelay, ChangedTestsThePinsChangeRecord) {
  struct Case {
    const char* test;
    DigitalPinChanges change;
    bool holds;
  };
  // The second entry is the record at tick 100, and kNone there means no change at that tick. A
  // window of 5n is 5 ticks: a change at 96 lies 4 back and counts, one at 80 lies 20 back and
  // does not.
  const DigitalPinChanges now{{90, 0, 1}, {100, 3, change_kind::kToHigh}};
  const DigitalPinChanges notNow{{96, 3, change_kind::kToHigh}, {100, 3, change_kind::kNone}};
  const DigitalPinChanges longAgo{{80, 3, change_kind::kToHigh}, {100, 3, change_kind::kNone}};
  const Case cases[] = {
      {"CHANGED(A,0)", now, true},          {"CHANGED(A,0)", notNow, false},
      {"CHANGED_LH(A,0)", now, true},       {"CHANGED_HL(A,0)", now, false},
      {"CHANGED(A,5n)", notNow, true},      {"CHANGED(A,5n)", longAgo, false},
      {"CHANGED_LH(A,5n)", notNow, true},   {"CHANGED_HL(A,5n)", notNow, false},
  };
  for (const Case& c : cases) {
    Load(std::string("CASE(") + c.test + ", DELAY(1n,1n,1n), DELAY(2n,2n,2n))");
    changes_[0] = c.change;
    EXPECT_EQ(Run(3 | kStrong, 0 | kStrong).min, c.holds ? 1 : 2) << c.test;
  }
}

TEST_F(PinDelay, ComparisonsOfPinStates) {
  // The first condition that holds wins. With inputs 3, 3, 0 both A==B and A!=C are true, and 1
  // tick shows that the later match is not used.
  Load("CASE(A==B, DELAY(1n,1n,1n), A!=C, DELAY(2n,2n,2n), DELAY(3n,3n,3n))");
  inputs_ = {3, 3, 0};
  EXPECT_EQ(Run(3 | kStrong, 0 | kStrong).min, 1);
  inputs_ = {3, 0, 0};
  EXPECT_EQ(Run(3 | kStrong, 0 | kStrong).min, 2);
  inputs_ = {0, 3, 0};
  EXPECT_EQ(Run(3 | kStrong, 0 | kStrong).min, 3);
}

TEST_F(PinDelay, EmptyProgramIsTrue) {
  // Values other than zero show that a program without a DELAY leaves the caller's triple alone.
  DelayTicks delay{7, 8, 9};
  uint8_t value = 0;
  ASSERT_EQ(EvaluatePinDelayProgram(View(), 3, 0, &delay, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(delay.min, 7);
  EXPECT_EQ(delay.max, 9);
}

TEST_F(PinDelay, UnknownOrMalformedStepsFailAndLeaveTheDelay) {
  // The first program has the same steps that the logic evaluator accepts by skipping the add; a
  // pin-delay program treats an unknown opcode as an error.
  const std::vector<std::vector<DigitalProgramStep>> programs = {
      {{opcode::kDigitalLiteral, 3, 0}, {opcode::kAdd, 0, 0}},
      {{opcode::kDelayConstant, 1, 0}, {opcode::kCaseDefault, 0, 0}},        // DEFAULT with one entry
      {{opcode::kDigitalLiteral, 1, 0}, {opcode::kDigitalLiteral, 1, 0}, {opcode::kChanged, 0, 0}},  // no pin
  };
  for (const auto& steps : programs) {
    program_.steps = steps;
    DelayTicks delay{7, 8, 9};
    uint8_t value = 42;
    // Both outputs keep their preset values when the evaluation fails, so a caller must test the
    // status before using them.
    EXPECT_EQ(EvaluatePinDelayProgram(View(), 3, 0, &delay, &value), 15055);
    EXPECT_EQ(delay.min, 7);
    EXPECT_EQ(value, 42);
  }
}

TEST_F(PinDelay, TimingValueIsTheConditionsLowByte) {
  // A WHEN condition: A == B, read with both output states X.
  program_.steps = {{opcode::kTwoStateLocalSymbol, 0, 0}, {opcode::kTwoStateLocalSymbol, 1, 0},
                    {opcode::kEqual, 0, 0}};
  uint8_t value = 9;
  inputs_ = {3, 3, 0};
  ASSERT_EQ(ReadDigitalTimingValue(View(), value), 0);
  EXPECT_EQ(value, 1);
  inputs_ = {3, 0, 0};
  ASSERT_EQ(ReadDigitalTimingValue(View(), value), 0);
  EXPECT_EQ(value, 0);
  // The literal is 0x1fd, whose low three bits are 5; the strength bits must not reach the table
  // lookup.
  program_.steps = {{opcode::kDigitalLiteral, kStrong | 5, 0}, {opcode::kTwoStateNot, 0, 0}};
  ASSERT_EQ(ReadDigitalTimingValue(View(), value), 0);
  EXPECT_EQ(value, 4);  // the two-state NOT reads the state index bits: ~Z is X
}

}  // namespace
