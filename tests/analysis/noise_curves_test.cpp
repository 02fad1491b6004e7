// Noise curves of an AC analysis through the analysis view: ONOISE and
// INOISE are curve expressions like any other, evaluated from the noise
// sources at every frequency; they may share a plot only with the frequency.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "deck_view_fixture.h"
#include "devices/circuit_temperatures.h"

namespace {

class NoiseCurves : public DeckViewFixture {
 protected:
  static CurveRow FrequencyRow(std::string y, char plot) {
    CurveRow row = TimeRow(std::move(y));
    row.xExpression = "F";
    row.xRange = "100k,10";
    row.options = 0x80;  // log X
    row.plotGroup = plot;
    return row;
  }
};

std::string DeckText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The diode stage of the device noise references: the view's curves give
// ngspice's output and input noise at every decade.
TEST_F(NoiseCurves, OutputAndInputNoiseOfADiodeStage) {
  const std::string folder = std::string(QUARVEL_TEST_DATA) + "/noise/";
  circuit.deck.SetText("diode noise\n" + DeckText(folder + "diode.cir") + ".AC DEC 1 10 100k\n.NOISE V(2) V1\n");
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  // As the run preparation does: the diode's model at the run temperature.
  ASSERT_EQ(UpdateModelTemperatures(27.0), status::kOk);
  ASSERT_EQ(UpdateInstanceTemperatures(27.0), status::kOk);
  analysis().kinds[1].curveRows = {FrequencyRow("ONOISE", '1'), FrequencyRow("INOISE", '2')};
  ASSERT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 2u);
  std::ifstream ref(folder + "diode.ref");
  std::vector<std::vector<double>> expected;
  for (double f, out, in; ref >> f >> out >> in;) expected.push_back({f, out, in});
  ASSERT_EQ(expected.size(), 5u);
  for (std::size_t curve = 0; curve < 2; ++curve) {
    const PlotGroup& g = view.plotGroups[curve];
    ASSERT_EQ(g.LastPoint, 4) << g.yText;
    for (int p = 0; p <= g.LastPoint; ++p) {
      const std::vector<double>& row = expected[static_cast<std::size_t>(p)];
      EXPECT_NEAR(view.GetDataValue(g.Column[0], p), row[0], 1e-9 * row[0]);
      EXPECT_NEAR(view.GetDataValue(g.Column[1], p), row[curve + 1], 1e-3 * row[curve + 1]) << g.yText << " at " << row[0];
    }
  }
}

TEST_F(NoiseCurves, NoiseWithANodeVoltageIsRefused) {
  circuit.deck.SetText("divider\nV1 1 0 DC 0 AC 1\nR1 1 2 1k\nR2 2 0 1k\n.AC DEC 1 10 100k\n.NOISE V(2) V1\n");
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  analysis().kinds[1].curveRows = {FrequencyRow("ONOISE", '1'), FrequencyRow("V(2)", '2')};
  EXPECT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kAlreadyReported);
  EXPECT_NE(MessageText().find("Can't plot noise with other expressions."), std::string::npos) << MessageText();
}

}  // namespace
