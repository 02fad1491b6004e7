// DSP curves through whole runs: the operands recorded at the run's points,
// resampled onto the transform's N points, the waveform functions applied
// and the results stored back, with the ordinary curves resampled beside
// them; N from the DSP parameters or from the run's point count.

#include "analysis/dsp_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/dsp_parameters.h"
#include "deck_view_fixture.h"
#include "expr/opcodes.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A 1 V, 1 kHz sine over four periods.
constexpr char kSineDeck[] =
    "V1 1 0 SIN(0 1 1k)\n"
    "R1 1 0 1k\n"
    ".TRAN 1u 4m 0 2u\n";

class DspTransformTest : public DeckViewFixture {
 protected:
  // Rows: V(1) against T, then each expression against F.
  int RunSine(std::vector<std::string> spectra) {
    if (const int st = Build(kSineDeck, "V(1)")) return st;
    return RunAgain(std::move(spectra));
  }
  // The built circuit run again with the rows.
  int RunAgain(std::vector<std::string> spectra) {
    analysis().kinds[0].curveRows.resize(1);
    for (std::string& y : spectra) {
      CurveRow row = TimeRow(std::move(y));
      row.xExpression = "F";
      analysis().kinds[0].curveRows.push_back(row);
    }
    return view.RunAnalysisOfKind(kTransientAnalysis);
  }
  // The first message without its detail rows, which must name the DSP
  // parameters.
  std::string DspMessage() const {
    if (dialog.Messages().empty()) return "(no message)";
    const ComposedMessage& m = dialog.Messages().front();
    bool named = false;
    for (const DetailRow& row : m.rows) named = named || (row.label == "Dialog:" && row.value == "DSP Parameter");
    return named ? m.workText : "(no DSP detail) " + m.text;
  }
  void SetWindow(std::string upper, std::string lower, std::string points) {
    analysis().dsp[0] = {1, std::move(upper), std::move(lower), std::move(points)};
  }
  double Y(int group, int point) { return view.GetDataValue(view.plotGroups.at(std::size_t(group)).Column[1], point); }
  double X(int group, int point) { return view.GetDataValue(view.plotGroups.at(std::size_t(group)).Column[0], point); }
};

TEST_F(DspTransformTest, HarmonicsOfASineOverItsWindow) {
  SetWindow("4m", "0", "1024");
  ASSERT_EQ(RunSine({"HARM(V(1))"}), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 2u);
  const PlotGroup& spectrum = view.plotGroups[1];
  ASSERT_TRUE(IsDspGroup(spectrum));
  EXPECT_EQ(spectrum.LastPoint, 1023);
  EXPECT_EQ(spectrum.RunLastPoint[0], 1023);
  // 250 Hz bins: the sine at bin 4.
  EXPECT_DOUBLE_EQ(X(1, 4), 1000.0);
  EXPECT_NEAR(Y(1, 4), 1.0, 1e-3);
  for (int k : {0, 1, 3, 5, 8, 12, 100})
    EXPECT_LT(std::fabs(Y(1, k)), 2e-3) << "bin " << k;
  EXPECT_NEAR(spectrum.DataMax[1], 1.0, 1e-3);
  EXPECT_DOUBLE_EQ(spectrum.DataMax[0], 1023 * 250.0);

  // The ordinary curve now holds the sine at the transform's input points.
  const PlotGroup& sine = view.plotGroups[0];
  EXPECT_EQ(sine.LastPoint, 1023);
  for (int p = 0; p <= 1023; p += 31) {
    const double t = p * 4e-3 / 1024;
    EXPECT_DOUBLE_EQ(X(0, p), t);
    EXPECT_NEAR(Y(0, p), std::sin(2 * kPi * 1e3 * t), 1e-4) << p;
  }
}

TEST_F(DspTransformTest, FunctionsAroundAndAfterTheTransform) {
  SetWindow("4m", "0", "256");
  ASSERT_EQ(RunSine({"MAG(FFT(V(1)))", "PH(FFT(V(1)))", "DB(HARM(V(1)))", "2*HARM(V(1))+1",
                     "RE(CMUL(FFT(V(1)),CONJ(FFT(V(1)))))"}),
            status::kOk)
      << MessageText();
  ASSERT_EQ(view.plotGroups.size(), 6u);
  EXPECT_NEAR(Y(1, 4), 128.0, 0.2) << "|X4| = N/2 for a 1 V sine";
  EXPECT_NEAR(Y(2, 4), -90.0, 0.2) << "the sine's phase in degrees";
  EXPECT_NEAR(Y(3, 4), 0.0, 0.01) << "DB of 1";
  EXPECT_NEAR(Y(4, 4), 3.0, 2e-3);
  EXPECT_NEAR(Y(4, 5), 1.0, 2e-3);
  EXPECT_NEAR(Y(5, 4), 128.0 * 128.0, 50.0) << "X x conj(X)";

  // PH around a waveform function is its waveform-domain form: no history
  // cells, the phase of each sample.
  const std::vector<ExpressionToken>& tokens = view.plotGroups[2].yExpression.tokens;
  EXPECT_EQ(tokens.back().opcode, opcode::kWaveformPhase);
  for (const ExpressionToken& token : tokens) EXPECT_NE(token.opcode, opcode::kHistoryCell);
}

// A +-1 V square wave of 1 kHz over four periods: HARM gives the odd
// harmonics 4/(pi m) and nothing at the even ones, and THD up to a bin is
// the root sum of the harmonics above the fundamental in percent of it.
TEST_F(DspTransformTest, HarmonicsAndDistortionOfASquareWave) {
  SetWindow("4m", "0", "1024");
  ASSERT_EQ(Build("V1 1 0 PULSE(-1 1 0 1n 1n 0.5m 1m)\nR1 1 0 1k\n.TRAN 1u 4m 0 2u\n", "V(1)"), status::kOk)
      << MessageText();
  ASSERT_EQ(RunAgain({"HARM(V(1))", "THD(HARM(V(1)),1k)"}), status::kOk) << MessageText();
  // 250 Hz bins: harmonic m at bin 4m.
  for (int m = 1; m <= 7; ++m) {
    const double expected = m % 2 == 1 ? 4 / (kPi * m) : 0.0;
    EXPECT_NEAR(Y(1, 4 * m), expected, 2e-3) << "harmonic " << m;
    EXPECT_DOUBLE_EQ(X(1, 4 * m), 1000.0 * m);
  }
  EXPECT_NEAR(Y(1, 0), 0.0, 5e-3) << "no mean";
  EXPECT_EQ(Y(2, 4), 0.0) << "up to the fundamental";
  EXPECT_NEAR(Y(2, 12), 100.0 / 3, 0.2);
  EXPECT_NEAR(Y(2, 20), 100 * std::sqrt(1.0 / 9 + 1.0 / 25), 0.2);
}

TEST_F(DspTransformTest, WithoutParametersThePointCountFollowsTheRun) {
  ASSERT_EQ(Build(kSineDeck, "V(1)"), status::kOk) << MessageText();
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  const int runPoints = view.plotGroups.at(0).LastPoint + 1;
  ASSERT_GT(runPoints, 100);

  ASSERT_EQ(RunAgain({"HARM(V(1))"}), status::kOk) << MessageText();
  const int n = DspPointCountForRun(runPoints - 1);
  EXPECT_EQ(view.plotGroups.at(1).LastPoint + 1, n);
  EXPECT_EQ(view.plotGroups.at(0).LastPoint + 1, n) << "the ordinary curve too";
  // Off: the window is the whole run, 0 to TMAX.
  EXPECT_DOUBLE_EQ(X(1, 1), 1.0 / 4e-3);
  EXPECT_NEAR(Y(1, 4), 1.0, 2e-3);
}

TEST_F(DspTransformTest, PointCountRule) {
  struct Case {
    int steps;
    int n;
  } cases[] = {{999, 1024}, {699, 512}, {39, 64}, {3, 64}, {768, 512}, {1600, 2048}, {1000000, 262144}};
  for (const Case& c : cases) EXPECT_EQ(DspPointCountForRun(c.steps), c.n) << c.steps;
  for (double n : {64.0, 128.0, 4096.0, 262144.0}) EXPECT_TRUE(IsAllowedDspPointCount(n)) << n;
  for (double n : {0.0, 32.0, 1000.0, 1024.5, 524288.0}) EXPECT_FALSE(IsAllowedDspPointCount(n)) << n;
}

TEST_F(DspTransformTest, APointCountOutsideTheSetOpensTheParameters) {
  SetWindow("4m", "0", "1000");
  EXPECT_EQ(RunSine({"HARM(V(1))"}), status::kAlreadyReported);
  EXPECT_EQ(DspMessage(),
            "The number of data points must be a power of 2 chosen from the set "
            "{64,128,256,512,1024,2048,4096,8192...262144}.");
  int posted = 0;
  for (const auto& call : analysisWindows.calls) posted += call.what == "command" && call.a == kDspParametersCommand;
  EXPECT_EQ(posted, 1);
}

TEST_F(DspTransformTest, AZeroWindowIsRefused) {
  SetWindow("2m", "2m", "256");
  EXPECT_NE(RunSine({"HARM(V(1))"}), status::kOk);
  EXPECT_EQ(DspMessage(), "The frequency range must not be zero.");
}

TEST_F(DspTransformTest, FewerPointsThanTheTransformNeverReadOverwrittenSamples) {
  // 4096 points from a run of a few hundred: every upsampled point is read
  // from the samples the run stored, not from points written before it.
  SetWindow("4m", "0", "4096");
  ASSERT_EQ(RunSine({"HARM(V(1))"}), status::kOk) << MessageText();
  ASSERT_EQ(view.plotGroups.at(0).LastPoint, 4095);
  for (int p = 0; p <= 4095; p += 97) {
    const double t = p * 4e-3 / 4096;
    EXPECT_NEAR(Y(0, p), std::sin(2 * kPi * 1e3 * t), 1e-4) << p;
  }
  EXPECT_NEAR(Y(1, 4), 1.0, 1e-3);
}

}  // namespace

namespace {

// The inverse transform of an AC response: the frequency samples from 0 up
// to the window's upper limit, the outputs 1 / F apart in time.
TEST_F(DspTransformTest, TheInverseTransformOfAnAcResponse) {
  circuit.deck.SetText(
      "low-pass\n"
      "V1 IN 0 DC 0 AC 1\n"
      "R1 IN OUT 1k\n"
      "C1 OUT 0 1u\n"
      ".AC LIN 2001 1 10k\n");
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  CurveRow row = TimeRow("IFT(V(OUT))");
  row.xRange = "10m,0";
  analysis().kinds[1].curveRows = {row};
  analysis().dsp[1] = {1, "10k", "", "64"};
  ASSERT_EQ(view.RunAnalysisOfKind(kAcAnalysis), status::kOk) << MessageText();
  const PlotGroup& g = view.plotGroups.at(0);
  ASSERT_EQ(g.LastPoint, 63);

  const int n = 64;
  const double df = 10e3 / n, fc = 1 / (2 * kPi * 1e3 * 1e-6);
  for (int k = 0; k < n; k += 5) {
    std::complex<double> sum;
    for (int i = 0; i < n; ++i) {
      const std::complex<double> h = 1.0 / std::complex<double>(1.0, i * df / fc);
      sum += h * std::polar(1.0, 2 * kPi * i * k / n);
    }
    EXPECT_DOUBLE_EQ(X(0, k), k * 1e-4) << "outputs 1 / F apart";
    EXPECT_NEAR(Y(0, k), std::abs(sum) / n, 2e-3) << k;
  }
}

TEST_F(DspTransformTest, EachRunOfASequenceIsTransformedInItsOwnPoints) {
  SetWindow("4m", "0", "128");
  analysis().kinds[0].limits.temperatureList = 1;
  ASSERT_EQ(Build(kSineDeck, "V(1)"), status::kOk) << MessageText();
  analysis().kinds[0].limits.texts[3] = "27,50";
  ASSERT_EQ(RunAgain({"HARM(V(1))"}), status::kOk) << MessageText();
  ASSERT_EQ(view.RunCount(), 2);
  const PlotGroup& spectrum = view.plotGroups.at(1);
  EXPECT_EQ(spectrum.RunFirstPoint[1], 128);
  EXPECT_EQ(spectrum.RunLastPoint[1], 255);
  EXPECT_EQ(view.plotGroups.at(0).RunLastPoint[1], 255);
  for (int run = 0; run < 2; ++run) {
    EXPECT_NEAR(Y(1, 128 * run + 4), 1.0, 2e-3) << "run " << run;
    EXPECT_DOUBLE_EQ(X(1, 128 * run + 4), 1000.0) << "run " << run;
  }
}

TEST(DspParametersDialog, OpensWithTheRunsWindowAndKeepsWhatIsTyped) {
  const DspSettings empty;
  const DspSettings transient = DspDialogTexts(empty, kTransientAnalysis, "4m, 1m");
  EXPECT_EQ(transient.max, "4m");
  EXPECT_EQ(transient.min, "1m");
  EXPECT_EQ(transient.points, "1024");
  const DspSettings ac = DspDialogTexts(empty, kAcAnalysis, "1Meg,1k");
  EXPECT_EQ(ac.max, "1Meg");
  EXPECT_EQ(ac.min, "") << "AC transforms start at 0 Hz";
  const DspSettings typed = DspDialogTexts(DspSettings{1, "2m", "", "512"}, kTransientAnalysis, "4m");
  EXPECT_EQ(typed.max, "2m");
  EXPECT_EQ(typed.min, "");
  EXPECT_EQ(typed.points, "512");

  DspSettings stored;
  ApplyDspDialog(stored, DspSettings{1, " 3 m ", "0", "20481234567890123456789"});
  EXPECT_EQ(stored.status, 1);
  EXPECT_EQ(stored.max, "3m");
  EXPECT_EQ(stored.min, "0");
  EXPECT_EQ(stored.points, "2048123456789012345") << "the field holds 19 characters";
}

}  // namespace
