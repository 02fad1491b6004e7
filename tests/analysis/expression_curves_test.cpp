// Curves of expressions through whole runs: complex quantities of an AC run
// and the history functions of a transient run, against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "deck_view_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class ExpressionCurves : public DeckViewFixture {
 protected:
  // Runs the deck's analysis of `kind` with one curve row per Y expression.
  int RunCurves(const std::string& deck, int kind, const std::vector<std::string>& ys) {
    circuit.deck.SetText("expression curves\n" + deck);
    circuit.title = "deck.cir";
    if (const int st = BuildNetlist(circuit, {})) return st;
    std::vector<CurveRow> rows;
    for (const std::string& y : ys) {
      CurveRow row = TimeRow(y);
      row.xExpression = kind == kAcAnalysis ? "F" : kind == kDcAnalysis ? "DCINPUT1" : "T";
      rows.push_back(row);
    }
    AnalysisKindState& state = analysis().kinds[static_cast<std::size_t>(kind)];
    state.curveRows = rows;
    if (kind == kDcAnalysis) state.limits.sweep1Type = kSweepLinear;
    return view.RunAnalysisOfKind(kind);
  }
  double X(int group, int p) { return view.GetDataValue(view.plotGroups.at(group).Column[0], p); }
  double Y(int group, int p) { return view.GetDataValue(view.plotGroups.at(group).Column[1], p); }
  double YRe(int group, int p) { return view.GetDataValue(view.plotGroups.at(group).Column[4], p); }
  double YIm(int group, int p) { return view.GetDataValue(view.plotGroups.at(group).Column[5], p); }
  int LastPoint() const { return view.plotGroups.at(0).LastPoint; }
};

// Three buffered RC sections: H = 1/(1 + j w RC)^3, whose phase passes -180
// degrees on the way to -270.
constexpr char kThreePoleDeck[] =
    "V1 IN 0 DC 0 AC 1\n"
    "R1 IN A 1k\nC1 A 0 1u\nE1 B 0 A 0 1\n"
    "R2 B C 1k\nC2 C 0 1u\nE2 D 0 C 0 1\n"
    "R3 D OUT 1k\nC3 OUT 0 1u\n"
    ".AC DEC 20 1 100k\n";

std::complex<double> ThreePole(double f) {
  const std::complex<double> s(1, 2 * kPi * f * 1e-3);
  return 1.0 / (s * s * s);
}

TEST_F(ExpressionCurves, AcComplexQuantities) {
  ASSERT_EQ(RunCurves(kThreePoleDeck, kAcAnalysis,
                      {"V(OUT)", "RE(V(OUT))", "IM(V(OUT))", "MAG(V(OUT))", "DB(V(OUT))", "PH(V(OUT))",
                       "GD(V(OUT))", "2*V(OUT)+1", "V(OUT)*J", "ABS(V(OUT))-M(V(OUT))"}),
            status::kOk)
      << MessageText();
  ASSERT_EQ(LastPoint(), 100);
  double previousPhase = 0, previousF = 0;
  for (int p = 0; p <= LastPoint(); ++p) {
    const double f = X(0, p);
    const std::complex<double> h = ThreePole(f);
    // The unwrapped phase: -3 atan(w RC), in degrees.
    const double phase = -3 * std::atan(2 * kPi * f * 1e-3) * 180 / kPi;
    // A complex curve is plotted as its magnitude; its parts keep slots of
    // their own.
    EXPECT_NEAR(Y(0, p), std::abs(h), 1e-9) << f;
    EXPECT_NEAR(YRe(0, p), h.real(), 1e-9) << f;
    EXPECT_NEAR(YIm(0, p), h.imag(), 1e-9) << f;
    EXPECT_NEAR(Y(1, p), h.real(), 1e-9) << f;
    EXPECT_NEAR(YIm(1, p), 0, 0) << f;
    EXPECT_NEAR(Y(2, p), h.imag(), 1e-9) << f;
    EXPECT_NEAR(Y(3, p), std::abs(h), 1e-9) << f;
    EXPECT_NEAR(Y(4, p), 20 * std::log10(std::abs(h)), 1e-6) << f;
    EXPECT_NEAR(Y(5, p), phase, 1e-6) << f;
    if (p >= 1) {
      // The group delay of a point is the backward difference of the phase.
      const double gd = -(phase - previousPhase) / 360 / (f - previousF);
      EXPECT_NEAR(Y(6, p), gd, 1e-9 + 1e-6 * std::abs(gd)) << f;
    }
    EXPECT_NEAR(Y(7, p), std::abs(2.0 * h + 1.0), 1e-9) << f;
    EXPECT_NEAR(YRe(7, p), 2 * h.real() + 1, 1e-9) << f;
    EXPECT_NEAR(YIm(7, p), 2 * h.imag(), 1e-9) << f;
    EXPECT_NEAR(Y(8, p), std::abs(h), 1e-9) << f;
    EXPECT_NEAR(YRe(8, p), -h.imag(), 1e-9) << f;
    EXPECT_NEAR(YIm(8, p), h.real(), 1e-9) << f;
    EXPECT_NEAR(Y(9, p), 0, 1e-12) << f;
    previousPhase = phase;
    previousF = f;
  }
}

// A 1 kHz sine of amplitude 2 about an offset of 0.5.
constexpr char kSineDeck[] =
    "V1 1 0 SIN(0.5 2 1k)\n"
    "R1 1 0 1k\n"
    ".TRAN 1u 2m 0 1u\n";

TEST_F(ExpressionCurves, TransientHistoryFunctions) {
  ASSERT_EQ(RunCurves(kSineDeck, kTransientAnalysis,
                      {"V(1)", "SDT(V(1))", "SUM(V(1),T)", "AVG(V(1))", "RMS(V(1))", "DDT(V(1))", "DEL(V(1))",
                       "DEL(T)"}),
            status::kOk)
      << MessageText();
  const double w = 2 * kPi * 1e3;
  // AVG and RMS are running means over T by the rectangle of each new value:
  // mean(t) = (t0 mean(t0) + (t - t0) v(t)) / t, from the plotted samples.
  double mean = 0, meanSquare = 0;
  for (int p = 1; p <= LastPoint(); ++p) {
    const double t = X(0, p), t0 = X(0, p - 1), v = Y(0, p);
    mean = (t0 * mean + (t - t0) * v) / t;
    meanSquare = (t0 * meanSquare + (t - t0) * v * v) / t;
    EXPECT_NEAR(Y(3, p), mean, 1e-12) << t;
    EXPECT_NEAR(Y(4, p), std::sqrt(meanSquare), 1e-12) << t;
  }
  for (int p = 1; p <= LastPoint(); ++p) {
    const double t = X(0, p);
    const double v = 0.5 + 2 * std::sin(w * t);
    const double integral = 0.5 * t + 2 * (1 - std::cos(w * t)) / w;
    EXPECT_NEAR(Y(0, p), v, 1e-6) << t;
    EXPECT_NEAR(Y(1, p), integral, 1e-8) << t;
    EXPECT_NEAR(Y(2, p), integral, 1e-8) << t;
    const double dt = Y(7, p);
    const double previous = 0.5 + 2 * std::sin(w * (t - dt));
    EXPECT_NEAR(Y(6, p), v - previous, 1e-6) << t;
    if (dt > 0) {
      EXPECT_NEAR(Y(5, p), (v - previous) / dt, 1e-3 * w) << t;
    }
  }
  // Over whole periods: mean 0.5, RMS sqrt(0.25 + 2) (the offset and the sine's 2/sqrt(2)).
  const int last = LastPoint();
  EXPECT_NEAR(X(0, last), 2e-3, 1e-12);
  EXPECT_NEAR(Y(3, last), 0.5, 1e-3);
  EXPECT_NEAR(Y(4, last), std::sqrt(0.25 + 2), 1e-3);
}

// DT is the step that reached each point, and GMIN the run's option.
TEST_F(ExpressionCurves, TimeStepAndMinimumConductance) {
  ASSERT_EQ(RunCurves("V1 1 0 SIN(0 1 1k)\nR1 1 2 1k\nC1 2 0 1u\n.OPTIONS GMIN=1E-9\n.TRAN 10u 2m\n",
                      kTransientAnalysis, {"DT", "DEL(T)", "GMIN"}),
            status::kOk)
      << MessageText();
  ASSERT_GT(LastPoint(), 20);
  for (int p = 1; p <= LastPoint(); ++p) {
    EXPECT_GT(Y(0, p), 0) << X(0, p);
    EXPECT_NEAR(Y(0, p), Y(1, p), 1e-9 * Y(1, p)) << X(0, p);
    EXPECT_EQ(Y(2, p), 1e-9) << X(0, p);
  }
}

// The power totals of a source charging a capacitor through a resistor: the
// source's power is what the resistor dissipates plus what the capacitor
// stores, and the DC sweep's totals follow V^2/R.
TEST_F(ExpressionCurves, PowerTotals) {
  ASSERT_EQ(RunCurves("V1 1 0 DC 2\nR1 1 2 1k\nC1 2 0 1u IC=0\n.TRAN 10u 2m UIC\n", kTransientAnalysis,
                      {"PGT", "PDT", "PST", "(V(1)-V(2))^2/1k", "V(2)*1u*DDT(V(2))"}),
            status::kOk)
      << MessageText();
  ASSERT_GT(LastPoint(), 20);
  for (int p = 2; p <= LastPoint(); ++p) {
    EXPECT_NEAR(Y(1, p), Y(3, p), 1e-6 * Y(3, 1)) << X(0, p);
    EXPECT_NEAR(Y(0, p), Y(1, p) + Y(2, p), 1e-6 * Y(0, 1)) << X(0, p);
    EXPECT_NEAR(Y(2, p), Y(4, p), 0.05 * std::fabs(Y(4, p)) + 1e-9) << X(0, p);
  }
  ASSERT_EQ(RunCurves("V1 1 0 DC 0\nR1 1 0 1k\n.DC V1 0 5 1\n", kDcAnalysis, {"PGT", "PDT"}), status::kOk)
      << MessageText();
  for (int p = 0; p <= LastPoint(); ++p) {
    EXPECT_NEAR(Y(0, p), p * p / 1e3, 1e-12) << p;
    EXPECT_NEAR(Y(1, p), p * p / 1e3, 1e-12) << p;
  }
}

// A DC sweep of V1 from 0 to 5 V by 0.5 V: the derivative and integral over
// the sweep variable of its quadratic and linear curves are exact.
TEST_F(ExpressionCurves, DcSweepHistoryFunctions) {
  ASSERT_EQ(RunCurves("V1 1 0 DC 0\nR1 1 0 1k\n.DC V1 0 5 0.5\n", kDcAnalysis,
                      {"V(1)", "DD(V(1)*V(1))", "SD(V(1))", "SUM(V(1),DCINPUT1,1)", "AVG(V(1))", "DEL(V(1))"}),
            status::kOk)
      << MessageText();
  ASSERT_EQ(LastPoint(), 10);
  double mean = 0;
  for (int p = 1; p <= LastPoint(); ++p) {
    const double v = 0.5 * p;
    EXPECT_DOUBLE_EQ(X(0, p), v);
    EXPECT_NEAR(Y(1, p), 2 * v - 0.5, 1e-12) << v;
    EXPECT_NEAR(Y(2, p), v * v / 2, 1e-12) << v;
    EXPECT_NEAR(Y(3, p), v > 1 ? (v * v - 1) / 2 : 0.0, 1e-12) << v;
    mean = ((v - 0.5) * mean + 0.5 * v) / v;
    EXPECT_NEAR(Y(4, p), mean, 1e-12) << v;
    EXPECT_NEAR(Y(5, p), 0.5, 1e-12) << v;
  }
}

}  // namespace
