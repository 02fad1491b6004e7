// Laplace and Laplace table sources from SPICE text: the gain at the AC
// frequency, the operating point's DC gain and the transient response
// through the inverse FFT, against closed forms.

#include <cmath>
#include <numbers>
#include <string>

#include "deck_run_fixture.h"
#include "expr/run_variables.h"
#include "netlist/behavioural_source_builders.h"

namespace {

using LaplaceSources = DeckRun;

constexpr double kPi = std::numbers::pi;

// The angle is the principal value, between -180 and 180 degrees, so a phase beyond that range
// comes back wrapped.
double Degrees(std::complex<double> z) { return std::arg(z) * 180 / kPi; }

// At 1 kHz S is j*2*pi*1000, so S/6283.185 is very nearly j. The lag 1/(1+j) then has magnitude
// 0.707107 and phase -45 degrees, and G1's inverse gain gives 1+j.
TEST_F(LaplaceSources, FirstOrderLagAtItsCorner) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 0 1k\n"
                  "E1 2 0 LAPLACE {V(1)} = {1/(1+S/6283.185)}\nR2 2 0 1k\n"
                  "G1 0 3 LAPLACE {V(1)} = {1m*(1+S/6283.185)}\nR3 3 0 1k\n",
                  "1k,10k"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(host.points.size(), 2u);
  EXPECT_NEAR(std::abs(AcAt(0, Node("2"))), 0.707107, 1e-6);
  EXPECT_NEAR(Degrees(AcAt(0, Node("2"))), -45.0, 1e-4);
  // The ratio of 10 kHz to the corner, about 10, so the expected gain is 1/(1+10j).
  const double w = 2 * kPi * 1e4 / 6283.185;
  EXPECT_NEAR(std::abs(AcAt(1, Node("2")) - 1.0 / std::complex<double>(1, w)), 0, 1e-9);
  // A current output into 1k: the voltage is the gain times 1k.
  EXPECT_NEAR(std::abs(AcAt(0, Node("3")) - std::complex<double>(1, 1.0)), 0, 1e-6);
}

// With S at 0 the gain is 2, so 1.5 V in gives 3 V out. The input never moves, so the transient
// has to stay at 3 V too; its tolerance is wider because that value comes through the inverse FFT.
TEST_F(LaplaceSources, OperatingPointTakesTheGainAtZeroFrequency) {
  ASSERT_EQ(Run("V1 1 0 DC 1.5\nR1 1 0 1k\n"
                "E1 2 0 LAPLACE {V(1)} = {2/(1+S/1000)}\nR2 2 0 1k\n"
                ".TRAN 10u 1m\n"),
            status::kOk)
      << MessageText();
  ASSERT_GT(host.points.size(), 5u);
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(Node("2"))], 3.0, 1e-9);
  EXPECT_NEAR(Final(Node("2")), 3.0, 1e-3);
}

// The gains at the operating point are evaluated near zero frequency; the
// run's frequency variable (F) is the one it was before.
TEST_F(LaplaceSources, OperatingPointLeavesTheFrequencyVariableAlone) {
  // An arbitrary value that a temporary change of the frequency during the run would not leave
  // behind by chance.
  gRunVariables.frequency = 1234;
  ASSERT_EQ(Run("V1 1 0 DC 1\nR1 1 0 1k\nE1 2 0 LAPLACE {V(1)} = {2/(1+S/1000)}\nR2 2 0 1k\n.TRAN 10u 100u\n"),
            status::kOk)
      << MessageText();
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(Node("2"))], 2.0, 1e-9);
  EXPECT_EQ(gRunVariables.frequency, 1234);
  // The variable is global and outlives the fixture, so later tests would otherwise start with
  // 1234.
  gRunVariables.frequency = 0;
}

// The pulse is 10 s wide and the run 2 ms long, so the lag sees a single step at 0.2 ms. With tau
// near 159 us the output at 0.3 ms is 1-exp(-0.628), about 0.47. The closed form ignores the 1 us
// rise, which shifts the curve by far less than the 0.02 allowed.
TEST_F(LaplaceSources, StepThroughALagFollowsTheExponential) {
  ASSERT_EQ(Run("V1 1 0 PULSE(0 1 0.2m 1u 1u 10 20)\nR1 1 0 1k\n"
                "E1 2 0 LAPLACE {V(1)} = {1/(1+S/6283.185)}\nR2 2 0 1k\n"
                ".TRAN 5u 2m\n"),
            status::kOk)
      << MessageText();
  const double tau = 1 / 6283.185;
  for (double t : {0.3e-3, 0.4e-3, 0.6e-3, 1.0e-3, 1.5e-3, 1.95e-3}) {
    const double expected = 1 - std::exp(-(t - 0.2e-3) / tau);
    EXPECT_NEAR(At(t, Node("2")), expected, 0.02) << "t=" << t;
  }
  // Halfway to the step the output must still be at rest; a response that ran ahead of its input
  // would show here.
  EXPECT_NEAR(At(0.1e-3, Node("2")), 0.0, 0.02);
}

// E1's table is in decibels and degrees, which apply without keywords. It falls 8 dB and 18
// degrees a decade from 10 Hz to 1 MHz. For E2 and E3, 100 Hz is the logarithmic middle of 10 and
// 1000 Hz, so each result there is the mean of two entries.
TEST_F(LaplaceSources, TableInterpolatesInLogFrequencyAndUnwrapsThePhase) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 0 1k\n"
                  "E1 2 0 FREQ {V(1)} = (10,0,0) (1MEG,-40,-90)\nR2 2 0 1k\n"
                  "E2 3 0 FREQ {V(1)} = MAG DEG (10,1,170) (1000,1,-170)\nR3 3 0 1k\n"
                  "E3 4 0 FREQ {V(1)} = R_I (10,1,2) (1000,3,4)\nR4 4 0 1k\n",
                  "1,100,1k"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(host.points.size(), 3u);
  const auto db = [](std::complex<double> z) { return 20 * std::log10(std::abs(z)); };
  EXPECT_NEAR(db(AcAt(2, Node("2"))), -16.0, 1e-6);   // two of five decades
  EXPECT_NEAR(Degrees(AcAt(2, Node("2"))), -36.0, 1e-6);
  EXPECT_NEAR(db(AcAt(0, Node("2"))), 8.0, 1e-6);     // below the table: the first segment goes on
  EXPECT_NEAR(Degrees(AcAt(0, Node("2"))), 18.0, 1e-6);
  // From 170 to -170 degrees the short way is 20 degrees, so -170 counts as 190 and the middle is
  // 180, a gain of -1. A plain mean of the two phases would be 0 and give +1.
  EXPECT_NEAR(std::abs(AcAt(1, Node("3")) - (-1.0)), 0, 1e-9);  // through 180, not through 0
  EXPECT_NEAR(std::abs(AcAt(1, Node("4")) - std::complex<double>(2, 3)), 0, 1e-9);
}

// One faulty source line and the beginning of the message it has to cause.
struct LaplaceFault {
  const char* line;
  const char* message;
};

class LaplaceFaults : public DeckRun, public ::testing::WithParamInterface<LaplaceFault> {};

// The faulty line goes between a valid source and a load on node 2, so it is the one thing wrong
// in the deck. The message is compared by its beginning, which leaves room for further text after
// it.
TEST_P(LaplaceFaults, AreReportedForThePart) {
  EXPECT_EQ(Build(std::string("V1 1 0 DC 1\nR1 1 0 1k\n") + GetParam().line + "\nR2 2 0 1k\n"),
            status::kAlreadyReported);
  EXPECT_TRUE(MessageText().starts_with(GetParam().message)) << MessageText();
}

INSTANTIATE_TEST_SUITE_P(
    LaplaceSources, LaplaceFaults,
    ::testing::Values(
        LaplaceFault{"E1 2 0 LAPLACE {V(1)} = {2}", "Laplace sources require the variable S."},
        LaplaceFault{"E1 2 0 LAPLACE {V(1)} = {S*V(1)}", "Can't mix S with other variables in a Laplace source."},
        LaplaceFault{"E1 2 0 FREQ {V(1)} = R_I DEG (10,1,2) (100,1,2)", "Can't mix R_I with other keywords."},
        LaplaceFault{"E1 2 0 FREQ {V(1)} = DB MAG (10,1,2) (100,1,2)",
                     "Only one of the magnitude keywords MAG, DB, or R_I may be used in a Laplace Table source."}));

// A Z inside a longer name such as ZETA stays. The replacement and the frequency each get their
// own parentheses, so 1/Z still divides by the whole exponential and an expression may stand for
// the frequency.
TEST(ZLaplace, EveryLoneZBecomesTheDelayExponential) {
  EXPECT_EQ(ReplaceZWithExponential("1/Z", "10k"), "1/(EXP(S/(10k)))");
  EXPECT_EQ(ReplaceZWithExponential("Z*ZETA+(Z)", "F"), "(EXP(S/(F)))*ZETA+((EXP(S/(F))))");
}

}  // namespace
