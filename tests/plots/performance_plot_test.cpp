// Performance plots of stepped runs of the RC step: one curve per value of
// the run variable that takes all its values, the rise times against
// ngspice's, the placeholder points of a call that names no curve, and the
// numeric output's name and tables; the rise times also as the nodes of a 3D
// surface in performance mode.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "analysis/run_state.h"
#include "core/parse_number.h"
#include "core/random_numbers.h"
#include "plots/performance_plot_view.h"
#include "plots/plot3d_grid.h"
#include "plots/plot3d_view.h"
#include "tests/analysis/text_circuit_fixture.h"

namespace {

constexpr char kRcDeck[] =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 20m\n";
constexpr char kRiseTime[] = "Rise_Time(V(2),1,1,0.1,0.9)";

StepSlot ListSlot(const char* part, const char* values) {
  return StepSlot{kStepComponent | kStepList | kStepEnabled, 0, part, "Value", values, "", ""};
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of ngspice's figures in tests/data/plots (rc_steps_ngspice.sh), one
// row of numbers a line.
std::vector<std::vector<double>> NgspiceRows(const char* name) {
  std::ifstream in(std::string(QUARVEL_TEST_DATA) + "/plots/" + name);
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    auto& row = rows.emplace_back();
    for (double value; fields >> value;) row.push_back(value);
  }
  return rows;
}

// The 10-90 % rise times by C1 (1u, 2u) and R1 (1k, 2k, 3k).
std::array<std::array<double, 3>, 2> NgspiceRiseTimes() {
  std::array<std::array<double, 3>, 2> times{};
  for (const std::vector<double>& row : NgspiceRows("rc_steps_rise_ngspice.txt"))
    if (row.size() == 3) times.at(row[1] > 1.5e-6 ? 1 : 0).at(static_cast<std::size_t>(row[0] / 1e3 - 1)) = row[2];
  return times;
}

class PerformancePlotTest : public TextCircuitAnalysis {
 protected:
  // R1 in slot 0 and C1 (unless null) in slot 1, run with V(2) plotted to
  // the deck's end.
  void RunStepped(const char* r1, const char* c1, const char* deck = kRcDeck, const char* range = "20m,0") {
    Deck(deck);
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
    analysis().kinds[0].curveRows[0].yExpression = "V(2)";
    analysis().kinds[0].curveRows[0].xRange = range;
    analysis().kinds[0].stepSlots[0] = ListSlot("R1", r1);
    if (c1 != nullptr) analysis().kinds[0].stepSlots[1] = ListSlot("C1", c1);
    ASSERT_EQ(mode.Run(), 0) << MessageText();
  }
  // One plot of the call, X along R1 and C1 at the index (kAllValues: all).
  PerformancePlotView& Plot(const char* call, int c1Index) {
    performance = std::make_unique<PerformancePlotView>(view);
    performance->AddPlot();
    PerformancePlot& plot = performance->plots[0];
    plot.row.text = call;
    plot.row.xVariable = kRunVariableStepSlot;
    plot.row.stepIndex[1] = c1Index;
    performance->PrepareData();
    return *performance;
  }
  // The X and Y of each stored point of each curve.
  std::vector<std::vector<std::pair<double, double>>> Curves(int group = 0) {
    PlotGroup& g = performance->plotGroups.at(static_cast<std::size_t>(group));
    std::vector<std::vector<std::pair<double, double>>> curves;
    for (int run = 0; run < performance->RunCount(); ++run) {
      auto& points = curves.emplace_back();
      for (int p = g.FirstPointOfRun(run); p >= 0 && p <= g.LastPointOfRun(run); ++p)
        points.emplace_back(performance->GetDataValue(g.Column[0], p), performance->GetDataValue(g.Column[1], p));
    }
    return curves;
  }

  std::unique_ptr<PerformancePlotView> performance;
};

TEST_F(PerformancePlotTest, OneCurvePerValueOfTheVariableThatTakesAll) {
  RunStepped("1k,2k,3k", "0.5u,1u,1.5u,2u");
  struct Case {
    int c1Index;
    std::size_t curves;
  };
  for (const Case c : {Case{kAllValues, 4}, Case{1, 1}}) {
    Plot(kRiseTime, c.c1Index);
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), c.curves) << c.c1Index;
    for (const auto& curve : curves) {
      ASSERT_EQ(curve.size(), 3u);
      EXPECT_DOUBLE_EQ(curve[0].first, 1000);
      EXPECT_DOUBLE_EQ(curve[2].first, 3000);
    }
    EXPECT_EQ(view.performance.branch, -1);
  }
  // C1 at 1u: RC ln 9 for each resistor.
  const auto fixed = Curves();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(fixed[0][i].second, (i + 1) * 1e3 * 1e-6 * std::log(9.0), 2e-5);
}

// ngspice -b, `meas tran tr TRIG v(2) VAL=0.1 RISE=1 TARG v(2) VAL=0.9 RISE=1`
// in a foreach/alter loop over R1 and C1 (tests/data/plots/rc_steps_ngspice.sh):
// 2.197m, 4.394m, 6.592m; 4.394m, 8.789m, 13.18m.
TEST_F(PerformancePlotTest, RiseTimesAgreeWithNgspice) {
  RunStepped("1k,2k,3k", "1u,2u");
  Plot(kRiseTime, kAllValues);
  const auto ngspice = NgspiceRiseTimes();
  ASSERT_NEAR(ngspice[1][2], 13.18e-3, 1e-5) << "written by rc_steps_ngspice.sh";
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c)
    for (std::size_t r = 0; r < 3; ++r)
      EXPECT_NEAR(curves[c][r].second, ngspice[c][r], 0.01 * ngspice[c][r]) << c << " " << r;
  EXPECT_EQ(performance->PlotTitleText().rfind("Rise_Time(V(2),1,1,0.1,0.9) vs R1", 0), 0u)
      << performance->PlotTitleText();
}

// The same rise times as a 3D surface in performance mode: X along R1, Z
// along C1, one patch between the two capacitors.
TEST_F(PerformancePlotTest, A3dSurfaceOfRiseTimesHasNgspiceFiguresAtItsNodes) {
  RunStepped("1k,2k,3k", "1u,2u");
  Plot3dView surface;
  surface.rowState.Init(view);
  surface.performanceMode = 1;
  surface.rowState.text = kRiseTime;
  surface.rowState.xVariable = kRunVariableStepSlot;
  surface.rowState.secondVariable = kRunVariableStepSlot + 1;
  surface.patchesX = 2;
  surface.patchesZ = 1;
  ASSERT_EQ(PreparePlot3dData(surface, view), 0) << MessageText();
  EXPECT_EQ(surface.gridX, (std::vector<double>{1e3, 2e3, 3e3}));
  EXPECT_EQ(surface.gridZ, (std::vector<double>{1e-6, 2e-6}));
  const auto ngspice = NgspiceRiseTimes();
  ASSERT_EQ(surface.gridY.size(), 2u);
  for (std::size_t z = 0; z < 2; ++z)
    for (std::size_t x = 0; x < 3; ++x)
      EXPECT_NEAR(surface.gridY[z][x], ngspice[z][x], 0.01 * ngspice[z][x]) << z << " " << x;
  EXPECT_EQ(surface.MakeAutoTitle(view), "Rise_Time(V(2),1,1,0.1,0.9) vs R1 vs C1");
  EXPECT_EQ(view.performance.branch, -1) << "the measured run is given back";
}

// The RC step with R1 stepped 1k, 2k, 3k to 5 ms as a 3D surface of 20 x 2
// patches: each row is ngspice's v(2) of its resistor at the 21 times
// (tests/data/plots/rc_steps_ngspice.sh), and 1 - e^(-t/RC).
TEST_F(PerformancePlotTest, A3dSurfaceOfTheStepHasNgspiceRowsAtItsResistors) {
  constexpr char kStepDeck[] =
      "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
      "R1 1 2 1k\n"
      "C1 2 0 1u\n"
      ".TRAN 10u 5m 0 10u\n";
  RunStepped("1k,2k,3k", nullptr, kStepDeck, "5m,0");
  Plot3dView surface;
  surface.rowState.Init(view);
  surface.curveName = "V(2)";
  surface.rowState.secondVariable = kRunVariableStepSlot;
  surface.patchesX = 20;
  surface.patchesZ = 2;
  ASSERT_EQ(PreparePlot3dData(surface, view), 0) << MessageText();
  EXPECT_EQ(surface.gridZ, (std::vector<double>{1e3, 2e3, 3e3}));
  ASSERT_EQ(surface.gridX.size(), 21u);
  const std::vector<std::vector<double>> ngspice = NgspiceRows("rc_stepped_3d_ngspice.txt");
  ASSERT_EQ(ngspice.size(), 63u) << "written by rc_steps_ngspice.sh";
  for (const std::vector<double>& point : ngspice) {
    const auto row = static_cast<std::size_t>(point[0] / 1e3 - 1);
    const auto column = static_cast<std::size_t>(std::lround(point[1] / 0.25e-3));
    ASSERT_NEAR(surface.gridX[column], point[1], 1e-12);
    const double y = surface.gridY[row][column];
    EXPECT_NEAR(y, point[2], 1e-3) << point[0] << " ohms at " << point[1];
    EXPECT_NEAR(y, 1 - std::exp(-point[1] / (point[0] * 1e-6)), 1e-3) << point[0] << " ohms at " << point[1];
  }
  EXPECT_EQ(surface.MakeAutoTitle(view), "V(2) vs T vs R1");
}

TEST_F(PerformancePlotTest, ACallOnNoCurveReportsOnceAndShowsThePlaceholders) {
  RunStepped("1k,2k,3k", "1u,2u");
  Plot("Peak_Y(V(9),1,1)", 1);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Messages()[0].text, "Illegal plot expression found in 'Peak_Y(V(9),1,1)'.\n");
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0].size(), 2u);
  EXPECT_EQ(curves[0][0], std::make_pair(1e-05, 0.0));
  EXPECT_NE(performance->plots[0].status, 0);
  // Hidden, it is not evaluated and reports nothing.
  performance->plots[0].record.enable = 0;
  performance->PrepareData();
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

TEST_F(PerformancePlotTest, NumericOutputWritesATablePerValueOfTheOtherVariable) {
  RunStepped("1k,2k,3k", "1u,2u");
  PerformancePlotView& p = Plot(kRiseTime, kAllValues);
  p.autoTitle = 0;
  p.plotTitle = "a/../../x:y";
  const std::string path = p.NumericOutputPath();
  EXPECT_EQ(std::filesystem::path(path).filename().string(), "deck.cir a_.._.._x_y.TNO");
  ASSERT_EQ(p.WriteNumericOutput(path), 0) << MessageText();
  const std::string text = FileText(path);
  std::filesystem::remove(path);
  EXPECT_EQ(text.find("Bad"), std::string::npos);
  EXPECT_NE(text.find("C1 = 1e-06\n"), std::string::npos) << text;
  EXPECT_NE(text.find("C1 = 2e-06\n"), std::string::npos) << text;
  // Every row reads back as the curve's point within 0.1 %.
  const auto curves = Curves();
  std::istringstream lines(text);
  std::string line;
  std::vector<double> ys;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string x, y;
    if (!(cells >> x >> y)) continue;
    const double vx = ParseNumber(x);
    const bool xRead = NumberParseError == 0;
    const double vy = ParseNumber(y);
    if (xRead && NumberParseError == 0 && vx >= 1000) ys.push_back(vy);
  }
  ASSERT_EQ(ys.size(), 6u) << text;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(ys[i], curves[i / 3][i % 3].second, 1e-3 * ys[i]) << text;
}

// 3k and 4u rise in 26 ms, after the run's 20 ms: no point there, and
// "Bad" in its table.
TEST_F(PerformancePlotTest, ARunWithoutTheRiseLeavesAGapAndABadRow) {
  RunStepped("1k,2k,3k", "1u,4u");
  PerformancePlotView& p = Plot(kRiseTime, kAllValues);
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].size(), 3u);
  EXPECT_EQ(curves[1].size(), 2u);
  const std::string path = p.NumericOutputPath();
  ASSERT_EQ(p.WriteNumericOutput(path), 0);
  const std::string text = FileText(path);
  std::filesystem::remove(path);
  EXPECT_EQ(text.find("Bad\n"), text.rfind("Bad\n")) << text;
  EXPECT_NE(text.find("Bad\n"), std::string::npos) << text;
}

}  // namespace
