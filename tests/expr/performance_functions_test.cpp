/*
 * Measures curves whose answers are known in closed form and compares them with the performance
 * functions. A PerformanceCursor is bound to one curve, one branch and an optional point
 * condition; a measurement returns a status and leaves its value, cursor points and indices in the
 * cursor's result. Most tests go through EvaluatePerformanceFunction with a kind and three
 * operands, others call the cursor's methods directly to see the points as well. The phase margin
 * tests also install a capturing dialog, because some failures there are reported as messages.
 */
#include "expr/performance_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "tests/expr/sampled_curve.h"

namespace {

// The status a measurement returns when the curve has no such feature; a message is not implied,
// as the ramp and phase margin tests show.
constexpr int kNoValue = status::kAlreadyReported;
constexpr double kPi = std::numbers::pi;

// A 0 -> 1 ramp over 1 us in 100 steps.
SampledCurve Ramp() {
  // Point i lies at i * 10 ns with the value i / 100, so a level reads directly as a fraction of 1
  // us.
  return SampledCurve::Of(0, 1e-6, 100, [](double t) { return t / 1e-6; });
}

// Five periods of a 1 kHz sine, 400 points a period.
SampledCurve Sine() {
  // Samples are 2.5 us apart, so the first peak at 0.25 ms is exactly point 100. Peaks and valleys
  // can therefore be checked to 1e-9, while interpolated crossings need wider tolerances.
  return SampledCurve::Of(0, 5e-3, 2000, [](double t) { return std::sin(2 * kPi * 1000 * t); });
}

// Uses a new cursor per call, so no result carries over. The value is returned even when the
// status is not 0; callers that expect a failure look at the status alone.
double Evaluate(const PerformanceCurve& curve, int kind, std::array<double, 3> args, int* status = nullptr,
                int branch = 0) {
  PerformanceCursor cursor(curve, branch);
  const int s = EvaluatePerformanceFunction(cursor, kind, args);
  if (status != nullptr) *status = s;
  return cursor.result.value;
}

// Counts points from the given X on.
class FromX : public PerformanceCondition {
 public:
  // Keeps a reference to the curve, which must outlive the condition. A nonzero error is returned
  // for every point, whether or not the point passes.
  FromX(const PerformanceCurve& curve, double x, int error = 0) : curve_(curve), x_(x), error_(error) {}
  int Evaluate(int index, bool& holds) override {
    holds = curve_.ColumnValue(0, index) >= x_;
    return error_;
  }

 private:
  const PerformanceCurve& curve_;
  double x_;
  int error_;
};

TEST(PerformanceTable, RowsAndOperandCounts) {
  // The table is indexed by kind below, so a wrong size stops the test first. The codes 520 to 541
  // also span 22 values, and the codes just outside them have no operands.
  ASSERT_EQ(PerformanceFunctions.size(), 22u);
  EXPECT_EQ(PerformanceFunctions[kRiseTime].name, "Rise_Time");
  EXPECT_EQ(PerformanceFunctions[kPhaseMargin].name, "Phase_Margin");
  EXPECT_EQ(PerformanceFunctions[kSlope].helpIds[0], 20575);
  EXPECT_EQ(PerformanceFunctions[kWidth].argumentLabels[1], "Level");
  EXPECT_EQ(PerformanceFunctions[kXDelta].defaults, (std::array<int, 3>{1, 1, 2}));
  EXPECT_EQ(PerformanceFunctionOperandCount(520), 5);
  EXPECT_EQ(PerformanceFunctionOperandCount(530), 2);
  EXPECT_EQ(PerformanceFunctionOperandCount(541), 1);
  EXPECT_EQ(PerformanceFunctionOperandCount(519), 0);
  EXPECT_EQ(PerformanceFunctionOperandCount(542), 0);
}

TEST(PerformanceInterpolation, LinearAndLogarithmicAxes) {
  // The level comes second, then the two X and the two Y values. Level 0.5 is halfway up: 10 + 0.5
  // * 990 = 505 on a linear axis, but 10 * 100^0.5 = 100 on a logarithmic one.
  EXPECT_DOUBLE_EQ(InterpolateCrossing(0, 0.5, 10, 1000, 0, 1), 505);
  EXPECT_NEAR(InterpolateCrossing(kLogX, 0.5, 10, 1000, 0, 1), 100, 1e-9);
  EXPECT_NEAR(InterpolateCrossing(kLogY, 10, 0, 1, 1, 100), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(InterpolateCrossing(0, 3, 2, 4, 1, 1), 2);  // flat segment
  // The swapped form gives the Y at an X level, exchanging the axis flags.
  EXPECT_NEAR(InterpolateCrossingSwapped(kLogX, 100, 10, 1000, 0, 1), 0.5, 1e-12);
}

// The first operand is the occurrence to find, counted from 1; the other two are levels or X
// positions, depending on the kind, and stay 0 where the case needs none.
struct Case {
  const char* name;
  int kind;
  std::array<double, 3> args;
  double expected;
  double tolerance;
};

TEST(PerformanceFunctionsOnASine, TableOfCases) {
  const SampledCurve sine = Sine();
  // Expected times are fractions of the 1 ms period. The sine reaches 0.5 at 30 degrees, a twelfth
  // of a period, so going from -0.5 to 0.5 takes a sixth. Its steepest slope is 2 * pi * 1000,
  // about 6283.
  const Case cases[] = {
      {"period", kPeriod, {1, 0, 0}, 1e-3, 1e-8},
      {"second period", kPeriod, {2, 0, 0}, 1e-3, 1e-8},
      {"frequency", kFrequency, {1, 0, 0}, 1000, 0.01},
      {"first peak's X", kPeakX, {1, 0, 0}, 0.25e-3, 1e-9},
      {"third peak's Y", kPeakY, {3, 0, 0}, 1, 1e-9},
      {"second valley's X", kValleyX, {2, 0, 0}, 1.75e-3, 1e-9},
      {"valley's Y", kValleyY, {1, 0, 0}, -1, 1e-9},
      {"peak to valley", kPeakValley, {1, 0, 0}, 2, 1e-9},
      {"width at 0", kWidth, {1, 0, 0}, 0.5e-3, 1e-8},
      {"high's Y", kHighY, {1, 0, 0}, 1, 1e-9},
      {"low's X", kLowX, {1, 0, 0}, 0.75e-3, 1e-9},
      {"X at 0.5 rising", kXLevel, {1, 0.5, 0}, 1e-3 / 12, 1e-7},
      {"Y at 0.125 ms", kYLevel, {1, 0.125e-3, 0}, std::sqrt(0.5), 1e-4},
      {"slope at 0", kSlope, {1, 1e-9, 0}, 2 * kPi * 1000, 2},
      {"rise from -0.5 to 0.5", kRiseTime, {1, -0.5, 0.5}, 1e-3 / 6, 1e-7},
      {"fall from 0.5 to -0.5", kFallTime, {1, -0.5, 0.5}, 1e-3 / 6, 1e-7},
      {"Y delta over a quarter period", kYDelta, {1, 0, 0.25e-3}, 1, 1e-9},
  };
  for (const Case& c : cases) {
    int status = -1;
    // The status starts at -1 for each case, so a status that was never written cannot pass for
    // success.
    const double value = Evaluate(sine, c.kind, c.args, &status);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_NEAR(value, c.expected, c.tolerance) << c.name;
  }
}

TEST(PerformanceFunctionsOnASine, PeriodCursorsSitOnConsecutiveRisingCrossingsOfTheMean) {
  const SampledCurve sine = Sine();
  PerformanceCursor cursor(sine);
  ASSERT_EQ(cursor.Period(1), 0);
  // The mean of five whole periods (2001 points) is about 0: the first rising
  // crossing after t = 0 is at 1 ms.
  EXPECT_NEAR(cursor.result.x1, 1e-3, 1e-7);
  EXPECT_NEAR(cursor.result.x2, 2e-3, 1e-7);
  EXPECT_LT(cursor.result.firstIndex, cursor.result.secondIndex);
}

TEST(PerformanceFunctionsOnARamp, RiseTimeAndRanges) {
  const SampledCurve ramp = Ramp();
  int status = -1;
  EXPECT_NEAR(Evaluate(ramp, kRiseTime, {1, 0.1, 0.9}, &status), 0.8e-6, 1e-15);
  EXPECT_EQ(status, 0);

  PerformanceCursor cursor(ramp);
  // X_Range takes two Y levels and gives the X distance between them: levels 0.2 and 0.8 lie at
  // 0.2 us and 0.8 us, hence 0.6 us. The same cursor serves the calls that follow, and each
  // success replaces the result.
  ASSERT_EQ(cursor.XRange(1, 0.2, 0.8), 0);
  EXPECT_NEAR(cursor.result.value, 0.6e-6, 1e-15);
  EXPECT_NEAR(cursor.result.x1, 0.2e-6, 1e-15);
  EXPECT_NEAR(cursor.result.y1, 0.2, 1e-12);
  EXPECT_NEAR(cursor.result.x2, 0.8e-6, 1e-15);
  EXPECT_NEAR(cursor.result.y2, 0.8, 1e-12);

  // The operands are X positions here, and the value is the Y span between them: 0.6 - 0.2 = 0.4.
  ASSERT_EQ(cursor.YRange(1, 0.2e-6, 0.6e-6), 0);
  EXPECT_NEAR(cursor.result.value, 0.4, 1e-9);
  // Y_Range keeps its cursor points with the coordinates exchanged.
  EXPECT_NEAR(cursor.result.x1, 0.2, 1e-9);
  EXPECT_NEAR(cursor.result.y1, 0.2e-6, 1e-15);
  EXPECT_NEAR(cursor.result.x2, 0.6, 1e-9);

  // The ramp only rises, and only once, so neither a fall nor a second rise can be found.
  EXPECT_EQ(cursor.FallTime(1, 0.1, 0.9), kNoValue);
  EXPECT_EQ(cursor.RiseTime(2, 0.1, 0.9), kNoValue);
}

TEST(PerformanceFunctionsOnARamp, XRangeWithoutTheHighLevelRunsToTheMaximum) {
  const SampledCurve ramp = Ramp();
  PerformanceCursor cursor(ramp);
  // Level 2 lies above the whole curve, but only a missing high level is tolerated: the low level
  // 0.5 is crossed once, so asking for occurrence 2 below still fails.
  ASSERT_EQ(cursor.XRange(1, 0.5, 2), 0);
  EXPECT_NEAR(cursor.result.x1, 0.5e-6, 1e-15);
  // The span ends at the maximum, the last point; each segment of the span
  // contributes its start, so the last one counted is the point before it.
  EXPECT_EQ(cursor.result.secondIndex, 99);
  EXPECT_NEAR(cursor.result.x2, 0.99e-6, 1e-15);
  // The value follows the cursors, 0.99 us - 0.5 us, and not the 0.5 us up to the true maximum.
  EXPECT_NEAR(cursor.result.value, 0.49e-6, 1e-15);
  EXPECT_EQ(cursor.XRange(2, 0.5, 2), kNoValue);
}

TEST(PerformanceFunctionsOnARamp, RiseTimeOfAnRcStepMatchesTheAnalyticValue) {
  // R = 1k, C = 1 uF: 10 % to 90 % of 1 - exp(-t/RC) takes RC ln 9 = 2.197 RC.
  const double rc = 1e3 * 1e-6;
  // Ten time constants bring the step to about 0.99995, well past the 0.9 level. The 10000 steps
  // of 1 us keep the interpolation error far below the 0.5 % allowed.
  const SampledCurve step = SampledCurve::Of(0, 10 * rc, 10000, [&](double t) { return 1 - std::exp(-t / rc); });
  const double measured = Evaluate(step, kRiseTime, {1, 0.1, 0.9});
  EXPECT_NEAR(measured / (rc * std::log(9.0)), 1, 0.005);
  EXPECT_NEAR(measured / (2.197 * rc), 1, 0.005);
}

TEST(PerformancePeaks, MonotonicCurveHasOnlyItsMaximum) {
  const SampledCurve ramp = Ramp();
  int status = -1;
  EXPECT_DOUBLE_EQ(Evaluate(ramp, kPeakY, {1, 0, 0}, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(Evaluate(ramp, kPeakX, {1, 0, 0}), 1e-6);
  Evaluate(ramp, kPeakY, {2, 0, 0}, &status);
  EXPECT_EQ(status, kNoValue);
  EXPECT_DOUBLE_EQ(Evaluate(ramp, kValleyY, {1, 0, 0}, &status), 0);
  Evaluate(ramp, kValleyX, {2, 0, 0}, &status);
  EXPECT_EQ(status, kNoValue);
  Evaluate(ramp, kPeakValley, {1, 0, 0}, &status);
  EXPECT_EQ(status, kNoValue);
}

TEST(PerformancePeaks, NeighbourhoodMustStayInsideTheBranch) {
  // The peak's two left neighbours must both lie after the branch's first point.
  const SampledCurve fourth({0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 9, 2, 1, 0, 0});
  PerformanceCursor found(fourth);
  ASSERT_EQ(found.Peak(1, true), 0);
  EXPECT_DOUBLE_EQ(found.result.value, 3);
  EXPECT_EQ(found.Peak(2, true), kNoValue);

  // A peak at the third point is not seen; the maximum stands in for it.
  const SampledCurve third({0, 1, 2, 3, 4, 5, 6}, {0, 1, 9, 2, 1, 0, 0});
  PerformanceCursor missed(third);
  // Scan searches for the event alone and finds none, whereas Peak falls back to the maximum. This
  // pair of checks shows that the 2 below comes from the fallback.
  EXPECT_EQ(missed.Scan(1, 2, ScanEvent::kPeak, 0), kNoValue);
  ASSERT_EQ(missed.Peak(1, true), 0);
  EXPECT_DOUBLE_EQ(missed.result.value, 2);
}

TEST(PerformanceLevels, LogarithmicXAxisInterpolatesInDecades) {
  // Both axes use the same two points; only the linearX flag changes the crossing, from 100 to
  // 505.
  SampledCurve curve({10, 1000}, {0, 1});
  curve.linearX = false;
  EXPECT_NEAR(Evaluate(curve, kXLevel, {1, 0.5, 0}), 100, 1e-9);
  curve.linearX = true;
  EXPECT_NEAR(Evaluate(curve, kXLevel, {1, 0.5, 0}), 505, 1e-9);
}

TEST(PerformanceDeltas, XDeltaIsSignedAndYDeltaIsNot) {
  const SampledCurve falling = SampledCurve::Of(0, 1, 10, [](double t) { return 1 - t; });
  // On 1 - t the level 0.2 lies at X = 0.8 and the level 0.8 at X = 0.2. The delta is second minus
  // first, 0.2 - 0.8 = -0.6, while Y_Delta gives the magnitude, so swapping its operands changes
  // nothing.
  EXPECT_NEAR(Evaluate(falling, kXDelta, {1, 0.2, 0.8}), -0.6, 1e-12);
  EXPECT_NEAR(Evaluate(falling, kYDelta, {1, 0.2, 0.8}), 0.6, 1e-12);
  const SampledCurve rising = SampledCurve::Of(0, 1, 10, [](double t) { return t; });
  EXPECT_NEAR(Evaluate(rising, kXDelta, {1, 0.2, 0.8}), 0.6, 1e-12);
  EXPECT_NEAR(Evaluate(rising, kYDelta, {1, 0.8, 0.2}), 0.6, 1e-12);
}

TEST(PerformanceExtremes, ConditionSelectsPoints) {
  const SampledCurve sine = Sine();
  // From 1.1 ms on, the highest point is the peak at 1.25 ms.
  FromX late(sine, 1.1e-3);
  PerformanceCursor cursor(sine, 0, &late);
  ASSERT_EQ(cursor.High(1, 0), 0);
  EXPECT_NEAR(cursor.result.value, 1.25e-3, 1e-9);
  // An extreme is a single point, so both cursors sit on it.
  EXPECT_EQ(cursor.result.firstIndex, cursor.result.secondIndex);
}

TEST(PerformanceExtremes, NoPointPassingTheConditionIsNoValue) {
  const SampledCurve sine = Sine();
  // The threshold is 1 s and the curve ends at 5 ms, so the condition rejects every point.
  FromX never(sine, 1);
  for (const int kind : {kHighX, kHighY, kLowX, kLowY, kPeriod}) {
    PerformanceCursor cursor(sine, 0, &never);
    EXPECT_EQ(EvaluatePerformanceFunction(cursor, kind, {1, 0, 0}), kNoValue) << kind;
  }
}

TEST(PerformanceExtremes, ConditionErrorEndsTheSearch) {
  const SampledCurve sine = Sine();
  // The threshold 0 lets every point pass, so only the error code can end the search. It must come
  // back unchanged and not be turned into the no-value status.
  FromX failing(sine, 0, status::kPendingMessage);
  for (const int kind : {kHighY, kRiseTime, kPeakX, kXRange}) {
    PerformanceCursor cursor(sine, 0, &failing);
    EXPECT_EQ(EvaluatePerformanceFunction(cursor, kind, {1, 0, 0.5}), status::kPendingMessage) << kind;
  }
}

TEST(PerformanceSlope, EndsAndFlatSteps) {
  const SampledCurve line({0, 1, 2, 3}, {0, 2, 4, 6});
  EXPECT_NEAR(Evaluate(line, kSlope, {1, 1.5, 0}), 2, 1e-12);
  int status = -1;
  // The crossing at the branch's last point has no point after it.
  Evaluate(line, kSlope, {1, 2.5, 0}, &status);
  EXPECT_EQ(status, kNoValue);
  // The crossing ends at point 1, and its neighbours, points 0 and 2, share X = 0. A slope across
  // them would have no X distance to divide by.
  const SampledCurve repeated({0, 1, 0, 1}, {0, 1, 2, 3});
  Evaluate(repeated, kSlope, {1, 0.5, 0}, &status);
  EXPECT_EQ(status, kNoValue);
}

TEST(PerformanceBranches, EachRunIsMeasuredOnItsOwn) {
  SampledCurve runs;
  // The runs are stored one after the other, as points 0 to 2000 and 2001 to 4001. Their different
  // frequencies and amplitudes make it visible if a measurement strays into the other branch.
  runs.AddSamples(0, 5e-3, 2000, [](double t) { return std::sin(2 * kPi * 1000 * t); });
  runs.AddSamples(0, 5e-3, 2000, [](double t) { return 3 * std::sin(2 * kPi * 2000 * t); });
  int status = -1;
  EXPECT_NEAR(Evaluate(runs, kPeriod, {1, 0, 0}, &status, 1), 0.5e-3, 1e-8);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(Evaluate(runs, kHighY, {1, 0, 0}, nullptr, 1), 3, 1e-9);
  EXPECT_NEAR(Evaluate(runs, kHighY, {1, 0, 0}, nullptr, 0), 1, 1e-9);
}

TEST(PerformanceDigital, StatesGiveTheirPoints) {
  const std::vector<double> t{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The states sit at X = 0 to 9. A rise runs from 'R' at 1 to '1' at 2 and a fall from 'F' at 4
  // to '0' at 5, so no levels are needed and the operands stay 0.
  const SampledCurve pulse = SampledCurve::Digital(t, "0R11F00R11");
  int status = -1;
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kRiseTime, {1, 0, 0}, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kFallTime, {1, 0, 0}), 1);
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kWidth, {1, 2, 0}), 3);   // '1' at 2 to '0' at 5
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kPeriod, {1, 0, 0}), 6);  // '1' at 2, '0' at 5, '1' at 8
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kXLevel, {2, 3, 0}), 3);  // the second point in state '1'
  // X = 3.5 lies between '1' (state index 3) and 'F' (state index 2). The answer equals the index
  // of the earlier state and is not interpolated to 2.5.
  EXPECT_DOUBLE_EQ(Evaluate(pulse, kYLevel, {1, 3.5, 0}), 3);
  // The point value of a state is 0 for '0', 50 for 'R' and 100 for '1', not the index 0, 1 or 3
  // held in the Y column.
  EXPECT_DOUBLE_EQ(PerformancePointValue(pulse, 1, 2), 100);
  EXPECT_DOUBLE_EQ(PerformancePointValue(pulse, 1, 1), 50);
  EXPECT_DOUBLE_EQ(PerformancePointValue(pulse, 1, 0), 0);
  // Y differences are not defined for states, so both Y functions give no value although the X
  // positions exist.
  Evaluate(pulse, kYDelta, {1, 0, 5}, &status);
  EXPECT_EQ(status, kNoValue);
  Evaluate(pulse, kYRange, {1, 0, 5}, &status);
  EXPECT_EQ(status, kNoValue);
}

TEST(PerformanceDigital, WidthWithoutALaterZeroIsNoValue) {
  const std::vector<double> t{0, 1, 2, 3, 4};
  int status = -1;
  // The first curve stops in 'F' before any '0', the second never leaves '1', and the third never
  // gets from 'R' to '1'. Each temporary curve lives until its Evaluate call has finished, which
  // is as long as the cursor needs it.
  Evaluate(SampledCurve::Digital(t, "0R11F"), kWidth, {1, 2, 0}, &status);
  EXPECT_EQ(status, kNoValue);
  Evaluate(SampledCurve::Digital(t, "0R111"), kWidth, {1, 2, 0}, &status);
  EXPECT_EQ(status, kNoValue);
  Evaluate(SampledCurve::Digital(t, "0RRRR"), kRiseTime, {1, 0, 0}, &status);
  EXPECT_EQ(status, kNoValue);
}

// H(s) = 1 / (s (s + 1)) over w = 0.01 .. 100 on a logarithmic axis.
class PhaseMarginTest : public ::testing::Test {
 protected:
  // Builds the gain and the phase of the loop on the same 401 points, 100 to a decade, and links
  // the two curves as each other's companion.
  void SetUp() override {
    std::vector<double> w, db, ph;
    for (int i = 0; i <= 400; ++i) {
      const double x = std::pow(10.0, -2 + 4.0 * i / 400);
      w.push_back(x);
      db.push_back(-20 * std::log10(x * std::sqrt(x * x + 1)));
      ph.push_back(-90 - std::atan(x) * 180 / kPi);
    }
    // These assignments replace whole curves, public fields included, so the axis flag, texts and
    // companion pointers have to be set after them.
    decibel_ = SampledCurve(w, db);
    phase_ = SampledCurve(w, ph);
    for (SampledCurve* c : {&decibel_, &phase_}) {
      c->linearX = false;
      c->phaseArgument = "(V(2))";
    }
    decibel_.phaseForm = PhaseCurveForm::kDecibel;
    decibel_.companionText = "PH(V(2))";
    decibel_.companion = &phase_;
    phase_.phaseForm = PhaseCurveForm::kPhase;
    phase_.companionText = "DB(V(2))";
    phase_.companion = &decibel_;
    previous_ = SetMessageDialog(&dialog_);
  }
  // Puts the former dialog back before dialog_ is destroyed, so no pointer to it stays installed.
  void TearDown() override { SetMessageDialog(previous_); }

  SampledCurve decibel_, phase_;
  CapturingMessageDialog dialog_;
  MessageDialog* previous_ = nullptr;
};

TEST_F(PhaseMarginTest, LaggingLoopHasItsMarginAboveMinus180) {
  // Gain crossover at w^2 = (sqrt(5) - 1) / 2; phase -90 - atan(w) = -128.17.
  const double crossover = std::sqrt((std::sqrt(5.0) - 1) / 2);
  // The margin is 180 plus the phase at the crossover: 180 - 128.17 = 51.83 degrees.
  const double expected = 90 - std::atan(crossover) * 180 / kPi;
  // The measurement may start from either curve and must find the other through its companion
  // text.
  for (const SampledCurve* curve : {&decibel_, &phase_}) {
    PerformanceCursor cursor(*curve);
    ASSERT_EQ(EvaluatePerformanceFunction(cursor, kPhaseMargin, {1, 0, 0}), 0);
    EXPECT_NEAR(cursor.result.value, expected, 0.05);
    EXPECT_NEAR(cursor.result.value, 51.8, 0.05);
    EXPECT_NEAR(cursor.result.x1, crossover, 1e-3);
    EXPECT_DOUBLE_EQ(cursor.result.y1, cursor.result.value);
  }
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(PhaseMarginTest, MissingCompanionAndWrongFormAreReported) {
  decibel_.companion = nullptr;
  PerformanceCursor cursor(decibel_);
  EXPECT_EQ(cursor.PhaseMargin(), kNoValue);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().text, "The phase_margin function also requires 'PH(V(2))' to be plotted.\n");

  // The cursor reads the curve at call time, so this change takes effect without a new cursor. The
  // companion is still null, yet the form message appears: the form is checked first.
  decibel_.phaseForm = PhaseCurveForm::kNeither;
  EXPECT_EQ(cursor.PhaseMargin(), kNoValue);
  ASSERT_EQ(dialog_.Messages().size(), 2u);
  EXPECT_EQ(dialog_.Last().text, "The Phase_margin function requires PH(expr) or DB(expr) to be plotted.\n");
}

TEST_F(PhaseMarginTest, LoopThatNeverReachesZeroDecibelsHasNoValue) {
  // The gain starts at -3 dB and falls. Form, text and companion are all valid, so the missing
  // crossover is the only cause, and it gives no value without a message.
  SampledCurve low({1, 10}, {-3, -20});
  low.phaseForm = PhaseCurveForm::kDecibel;
  low.phaseArgument = "(V(2))";
  low.companionText = "PH(V(2))";
  low.companion = &phase_;
  PerformanceCursor cursor(low);
  EXPECT_EQ(cursor.PhaseMargin(), kNoValue);
  EXPECT_TRUE(dialog_.Messages().empty());
}

}  // namespace
