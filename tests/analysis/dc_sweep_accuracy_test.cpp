// DC sweeps of one semiconductor each, as their decks' .DC statements give
// them (the Auto method), against ngspice's solutions: the value at every
// point of the statement's step is the solution at that point, whether the
// sweep takes the deck's coarse step or a fine one. The references come from
// tests/data/dc_sweeps/make_refs.sh.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "text_circuit_fixture.h"

namespace {

std::string DataFile(const std::string& name) { return std::string(QUARVEL_TEST_DATA) + "/dc_sweeps/" + name; }

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using Points = std::vector<std::pair<double, double>>;

Points ReadReference(const std::string& path) {
  Points points;
  std::ifstream in(path);
  for (double x = 0, y = 0; in >> x >> y;) points.emplace_back(x, y);
  return points;
}

// The text after the first occurrence of key up to the end of its line.
std::string RestOfLine(const std::string& text, const std::string& key) {
  const std::size_t start = text.find(key) + key.size();
  return text.substr(start, text.find('\n', start) - start);
}

// The deck with the last number of its .DC line replaced by step.
std::string WithStep(const std::string& deck, const std::string& step) {
  const std::size_t line = deck.find(".DC ");
  const std::size_t last = deck.rfind(' ', deck.find('\n', line));
  return deck.substr(0, last + 1) + step + deck.substr(deck.find('\n', line));
}

class DcSweepAccuracy : public TextCircuitAnalysis {
 protected:
  // Runs the deck's DC sweep with the quantity against the swept value.
  Points Sweep(const std::string& deck, const std::string& quantity) {
    Deck(deck.substr(deck.find('\n') + 1));
    mode.RunAnalysis(kDcAnalysis, false);
    EXPECT_EQ(CurrentAnalysisKind, kDcAnalysis) << MessageText();
    CurveRow& row = analysis().kinds[kDcAnalysis].curveRows[0];
    row.xExpression = "DCINPUT1";
    row.yExpression = quantity;
    EXPECT_EQ(mode.Run(), 0) << MessageText();
    Points points;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int p = 0; p <= g.LastPoint; ++p)
      points.emplace_back(view.GetDataValue(g.Column[0], p), view.GetDataValue(g.Column[1], p));
    mode.ExitAnalysis(true);
    return points;
  }
};

// The value the sweep solved at x; NAN when it solved no point there.
double ValueAt(const Points& points, double x) {
  for (const auto& [px, py] : points)
    if (std::fabs(px - x) <= 1e-9) return py;
  return NAN;
}

TEST_F(DcSweepAccuracy, PointsOfEveryStepAreTheSolutions) {
  const char* const decks[] = {"diode", "bjt", "jfet", "mos1", "mos2", "mos3", "mos8"};
  for (const char* name : decks) {
    SCOPED_TRACE(name);
    const std::string deck = FileText(DataFile(std::string(name) + ".cir"));
    const Points expected = ReadReference(DataFile(std::string(name) + ".ref"));
    ASSERT_GT(expected.size(), 8u);
    const std::string quantity = RestOfLine(deck, ".PRINT DC ");
    const std::string sweep = RestOfLine(deck, ".DC ");
    for (const std::string& step : {sweep.substr(sweep.rfind(' ') + 1), std::string("0.01")}) {
      SCOPED_TRACE("step " + step);
      const Points points = Sweep(WithStep(deck, step), quantity);
      for (const auto& [x, y] : expected)
        EXPECT_NEAR(ValueAt(points, x), y, 1e-4 * std::fabs(y) + 1e-12) << "at " << x;
    }
  }
}

}  // namespace
