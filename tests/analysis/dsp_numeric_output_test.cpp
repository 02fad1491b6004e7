// The numeric output of a run with a DSP curve: the ordinary curves' table
// at the run's X, then the DSP curves' own table of the transformed points.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis/numeric_output.h"
#include "core/parse_number.h"
#include "text_circuit_fixture.h"

namespace {

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The values of a table row, each with its column's scale letter from the
// header line "(m) (K) ...".
std::vector<double> Values(const std::string& scaleLine, const std::string& row) {
  std::istringstream scales(scaleLine), cells(row);
  std::vector<double> values;
  for (std::string scale, cell; scales >> scale && cells >> cell;)
    values.push_back(ParseNumber(cell + scale.substr(1, scale.size() - 2)));
  return values;
}

class DspNumericOutputTest : public TextCircuitAnalysis {
 protected:
  // A 1 kHz sine in analysis mode with V(1) against T and its harmonics
  // against F, both written to the numeric output, nine rows a table.
  void EnterSineAnalysis() {
    Deck("V1 1 0 SIN(0 1 1k)\nR1 1 0 1k\n.TRAN 1u 4m 0 2u\n");
    mode.RunAnalysis(kTransientAnalysis, false);
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis);
    analysis().window.numOutDelimiter = ' ';
    std::vector<CurveRow>& rows = analysis().kinds[0].curveRows;
    rows.resize(2);
    rows[0].xExpression = "T";
    rows[0].yExpression = "V(1)";
    rows[1] = rows[0];
    rows[1].xExpression = "F";
    rows[1].yExpression = "HARM(V(1))";
    for (CurveRow& row : rows) row.options |= kRowOutput;
    analysis().kinds[0].limits.texts[2] = "9";
    analysis().dsp[0] = {1, "4m", "0", "256"};
  }
};

TEST_F(DspNumericOutputTest, TheDspTableFollowsTheOrdinaryOne) {
  EnterSineAnalysis();
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);

  const std::vector<std::string> lines = FileLines(mode.NumericOutputPath());
  std::size_t ordinary = 0, dsp = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("HARM(V(1))") != std::string::npos) {
      dsp = i;
    } else if (lines[i].find("V(1)") != std::string::npos && ordinary == 0) {
      ordinary = i;
    }
  }
  std::string file;
  for (const std::string& line : lines) file += line + "\n";
  ASSERT_GT(ordinary, 0u) << file;
  ASSERT_EQ(dsp, ordinary + 11) << "the ordinary table's two header lines and nine rows come first\n" << file;
  for (int r = 0; r < 8; ++r) {
    const std::vector<double> v = Values(lines[ordinary + 1], lines[ordinary + 2 + std::size_t(r)]);
    ASSERT_EQ(v.size(), 2u) << file;
    EXPECT_NEAR(v[0], 0.5e-3 * r, 1e-9) << file;
    EXPECT_NEAR(v[1], 0.0, 1e-3) << "the sine's zero crossings\n" << file;
  }
  // Nine rows of the stored spectrum from its first point: 250 Hz apart,
  // the sine at 1 kHz.
  ASSERT_EQ(lines.size(), dsp + 2 + 9);
  for (int k = 0; k < 9; ++k) {
    const std::vector<double> v = Values(lines[dsp + 1], lines[dsp + 2 + std::size_t(k)]);
    ASSERT_EQ(v.size(), 2u) << file;
    EXPECT_NEAR(v[0], 250.0 * k, 1e-6) << file;
    EXPECT_NEAR(v[1], k == 4 ? 1.0 : 0.0, 2e-3) << file;
  }
  mode.ExitAnalysis(false);
}

TEST_F(DspNumericOutputTest, EveryRunWritesItsTablesAfterItsLegend) {
  EnterSineAnalysis();
  analysis().kinds[0].limits.temperatureList = 1;
  analysis().kinds[0].limits.texts[3] = "27,50";
  ASSERT_EQ(mode.Run(), 0) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  const std::vector<std::string> lines = FileLines(mode.NumericOutputPath());
  std::vector<std::string> order;
  for (const std::string& line : lines) {
    if (line.find("Temperature=") != std::string::npos) order.push_back(line.substr(line.find("Temperature=")));
    if (line.find("HARM(V(1))") != std::string::npos) order.push_back("DSP");
    if (line.find(" V(1)") != std::string::npos && line.find("HARM") == std::string::npos) order.push_back("T");
  }
  const std::vector<std::string> expected = {"Temperature=27 ", "T", "DSP", "Temperature=50 ", "T", "DSP"};
  EXPECT_EQ(order, expected);
  mode.ExitAnalysis(false);
}

}  // namespace
