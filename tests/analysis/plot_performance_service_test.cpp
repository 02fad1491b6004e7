// Performance functions in expressions measure the plotted curves of the
// analysis view: an RC step's rise time and level crossing, the functions of
// a pulse and a sine, an AC bandwidth and phase margin, a curve that is not
// plotted, and the run the service is told to read.

#include "analysis/plot_performance_service.h"

#include <cmath>
#include <string>
#include <vector>

#include "deck_view_fixture.h"

namespace {

class PlotPerformanceTest : public DeckViewFixture {
 protected:
  // Builds the deck and runs its AC analysis with one curve row per Y
  // expression against F on a logarithmic axis.
  int RunAc(const std::string& deck, const std::vector<std::string>& ys) {
    circuit.deck.SetText("ac curves\n" + deck);
    if (const int st = BuildNetlist(circuit, {})) return st;
    std::vector<CurveRow> rows;
    for (const std::string& y : ys) {
      CurveRow row = TimeRow(y);
      row.xExpression = "F";
      row.xRange = "100k,1";
      row.options = 0x80;  // log X
      rows.push_back(row);
    }
    analysis().kinds[1].curveRows = rows;
    return view.RunAnalysisOfKind(kAcAnalysis);
  }
};

constexpr double kRc = 1e-3;

TEST_F(PlotPerformanceTest, FunctionsMeasureThePlottedCurveOfTheRun) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  double value = 0;
  // 10 % to 90 % of a first-order step: RC ln 9.
  ASSERT_EQ(Measure("Rise_Time(V(2),1,1,0.1,0.9)", value), 0);
  EXPECT_NEAR(value, kRc * std::log(9.0), 2e-5);
  ASSERT_EQ(Measure("X_Level(V(2),1,1,0.5)", value), 0);
  EXPECT_NEAR(value, kRc * std::log(2.0), 1e-5);
  ASSERT_EQ(Measure("High_Y(V(2),1)", value), 0);
  EXPECT_NEAR(value, 1 - std::exp(-3.0), 1e-3);
  // A condition no point meets gives no value.
  EXPECT_NE(Measure("High_Y(V(2),0)", value), 0);
  // Within an expression, as a criterion would be written.
  ASSERT_EQ(Measure("1000*X_Level(V(2),1,1,0.5)", value), 0);
  EXPECT_NEAR(value, std::log(2.0), 1e-2);
}

// A call's Boolean is evaluated at each point of the run, on the plotted
// curves' stored values (T is the X of the plotted curve): V(2) = 1 -
// exp(-t / RC) on points at most 60 us (a fiftieth of the span) apart.
TEST_F(PlotPerformanceTest, TheBooleanOfACallCountsPointByPoint) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  const double step = 60e-6;
  const struct {
    const char* call;
    double low, high;
  } cases[] = {
      {"High_Y(V(2),T<1m)", 1 - std::exp(-(kRc - step) / kRc) - 1e-3, 1 - std::exp(-1.0)},
      {"Low_X(V(2),V(2)>0.5)", kRc * std::log(2.0), kRc * std::log(2.0) + step},
      {"X_Level(V(2),T>1m,1,0.5)", -1, -1},  // the crossing lies before 1 ms
      {"Low_Y(V(2),T>2m and V(2)>0)", 1 - std::exp(-2.0) - 1e-3, 1 - std::exp(-(2 * kRc + step) / kRc)},
  };
  for (const auto& c : cases) {
    double value = 0;
    const int status = Measure(c.call, value);
    if (c.low < 0) {
      EXPECT_NE(status, 0) << c.call;
      continue;
    }
    ASSERT_EQ(status, 0) << c.call << ": " << MessageText();
    EXPECT_GE(value, c.low) << c.call;
    EXPECT_LE(value, c.high) << c.call;
  }
}

TEST_F(PlotPerformanceTest, ACurveThatIsNotPlottedIsNotFound) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  double value = 0;
  EXPECT_NE(Measure("Peak_Y(V(1),1,1)", value), 0);
  EXPECT_EQ(MessageText().substr(0, MessageText().find('\n')), "Can't find waveform 'V(1)' in 'PEAK_Y(V(1),1,1)'.");
  // An event the curve does not have gives no value.
  EXPECT_NE(Measure("X_Level(V(2),1,1,2)", value), 0);
}

TEST_F(PlotPerformanceTest, TheServiceReadsTheChosenRun) {
  ASSERT_EQ(Run(kRcDeck), 0) << MessageText();
  view.performance.branch = 5;  // a run the view does not have
  double value = 0;
  EXPECT_NE(Measure("High_Y(V(2),1)", value), 0);
  view.performance.branch = 0;
  ASSERT_EQ(Measure("High_Y(V(2),1)", value), 0);
  EXPECT_NEAR(value, 1 - std::exp(-3.0), 1e-3);
}

// A trapezoid pulse (0 to 1, delay 0.1 ms, rise 0.2 ms, top 0.5 ms, fall
// 0.1 ms, period 1.5 ms) and a 1 kHz sine of amplitude 1: the breakpoints put
// points on the pulse's corners, so crossings of its ramps are exact.
constexpr char kPulseAndSineDeck[] =
    "V1 1 0 PULSE(0 1 0.1m 0.2m 0.1m 0.5m 1.5m)\n"
    "R1 1 0 1k\n"
    "V2 2 0 SIN(0 1 1k)\n"
    "R2 2 0 1k\n"
    ".TRAN 1u 3m 0 1u\n";

TEST_F(PlotPerformanceTest, FunctionsOfAPulseAndASine) {
  ASSERT_EQ(Build(kPulseAndSineDeck, "V(1)"), 0) << MessageText();
  analysis().kinds[0].curveRows.push_back(TimeRow("V(2)"));
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), 0) << MessageText();
  const struct {
    const char* text;
    double value;
    double tolerance;
  } cases[] = {
      {"Rise_Time(V(1),1,1,0.1,0.9)", 0.16e-3, 1e-12},
      {"Rise_Time(V(1),1,2,0.1,0.9)", 0.16e-3, 1e-12},
      {"Fall_Time(V(1),1,1,0.1,0.9)", 0.08e-3, 1e-12},
      {"Width(V(1),1,1,0.5)", 0.65e-3, 1e-12},
      {"Period(V(1),1,1)", 1.5e-3, 1e-12},
      {"Frequency(V(1),1,1)", 1 / 1.5e-3, 1e-6},
      {"High_Y(V(1),1)", 1, 0},
      {"Low_Y(V(1),1)", 0, 0},
      {"X_Level(V(1),1,2,0.5)", 0.85e-3, 1e-12},
      {"X_Level(V(1),1,3,0.5)", 1.5e-3 + 0.2e-3, 1e-12},
      {"Y_Level(V(1),1,1,0.15m)", 0.25, 1e-9},
      {"X_Delta(V(1),1,1,0.2,0.8)", 0.12e-3, 1e-12},
      {"Y_Delta(V(1),1,1,0.1m,0.2m)", 0.5, 1e-7},
      {"Slope(V(1),1,1,0.2m)", 1 / 0.2e-3, 1e-6},
      {"Peak_Y(V(2),1,1)", 1, 1e-5},
      {"Peak_X(V(2),1,1)", 0.25e-3, 2e-6},
      {"Peak_X(V(2),1,2)", 1.25e-3, 2e-6},
      {"Valley_Y(V(2),1,1)", -1, 1e-5},
      {"Valley_X(V(2),1,1)", 0.75e-3, 2e-6},
      {"Peak_Valley(V(2),1,1)", 2, 2e-5},
      {"Period(V(2),1,1)", 1e-3, 1e-8},
      {"Frequency(V(2),1,1)", 1e3, 1e-2},
  };
  for (const auto& c : cases) {
    double value = 0;
    ASSERT_EQ(Measure(c.text, value), 0) << c.text;
    EXPECT_NEAR(value, c.value, c.tolerance) << c.text;
  }
}

// An RC low-pass in AC: the -3 dB crossing of its decibel curve is the corner
// frequency, found on the logarithmic frequency axis.
TEST_F(PlotPerformanceTest, BandwidthOfAnAcCurve) {
  ASSERT_EQ(RunAc("V1 IN 0 DC 0 AC 1\nR1 IN OUT 1k\nC1 OUT 0 1u\n.AC DEC 100 1 100k\n", {"DB(V(OUT))"}), status::kOk)
      << MessageText();
  double value = 0;
  ASSERT_EQ(Measure("X_Level(DB(V(OUT)),1,1,-3.0103)", value, kAcAnalysis), 0) << MessageText();
  const double fc = 1 / (2 * M_PI * 1e-3);
  EXPECT_NEAR(value, fc, 1e-3 * fc);
}

// A loop gain of 10 / (1 + s RC)^3: at its 0 dB frequency the unwrapped
// phase lies past -180 degrees, so the margin is negative.
TEST_F(PlotPerformanceTest, PhaseMarginOfAThreePoleLoop) {
  ASSERT_EQ(RunAc("V1 IN 0 DC 0 AC 1\n"
                  "R1 IN A 1k\nC1 A 0 1u\nE1 B 0 A 0 10\n"
                  "R2 B C 1k\nC2 C 0 1u\nE2 D 0 C 0 1\n"
                  "R3 D OUT 1k\nC3 OUT 0 1u\n"
                  ".AC DEC 200 1 100k\n",
                  {"DB(V(OUT))", "PH(V(OUT))"}),
            status::kOk)
      << MessageText();
  double value = 0;
  ASSERT_EQ(Measure("Phase_Margin(DB(V(OUT)))", value, kAcAnalysis), 0) << MessageText();
  const double crossover = std::sqrt(std::pow(10.0, 2.0 / 3) - 1);  // w RC at 0 dB
  EXPECT_NEAR(value, 180 - 3 * std::atan(crossover) * 180 / M_PI, 0.05);
}

}  // namespace
