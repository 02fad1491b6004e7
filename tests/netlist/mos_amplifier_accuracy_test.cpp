// A MOS amplifier (level 1 with its overlap, Meyer and junction capacitances)
// follows the waveform converged in time as closely as ngspice's run of the
// same deck at its default tolerances does, each measured at the points the
// program computed. Both runs take the print step as their largest step:
// that is ngspice's default, while ours is a fiftieth of the span (and a
// tenth of a sine source's period), with which a 10 kHz sine over 500 us
// takes 58 points instead of ngspice's 508.

#include <algorithm>
#include <cmath>
#include <string>

#include "deck_run_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

struct AmplifierInput {
  std::string name, source;
};

void PrintTo(const AmplifierInput& c, std::ostream* os) { *os << c.name; }

const std::string kAmplifier =
    "VDD 4 0 DC 10\n"
    "C1 1 2 1U\n"
    "RB1 4 2 600K\n"
    "RB2 2 0 200K\n"
    "RD 4 3 10K\n"
    "RS 5 0 2K\n"
    "CS 5 0 10U\n"
    "M1 3 2 5 5 MN W=20U L=2U AD=40P AS=40P PD=24U PS=24U\n"
    "CL 3 0 10P\n"
    ".MODEL MN NMOS(LEVEL=1 VTO=1 KP=50U LAMBDA=0.02 TOX=50N CGSO=0.3N CGDO=0.3N CJ=0.3M MJ=0.5 CJSW=0.5N)\n";

class MosAmplifier : public DeckRun, public ::testing::WithParamInterface<AmplifierInput> {};

TEST_P(MosAmplifier, FollowsTheConvergedWaveformAsNgspiceDoes) {
  const std::string deck = kAmplifier + GetParam().source;
  std::string log;
  const NgspiceRows converged = RunNgspiceDeck(deck + ".OPTIONS RELTOL=1E-6\n.TRAN 1U 500U 0 0.05U\n", "v(3)", &log);
  if (converged.empty() && log.find("not found") != std::string::npos) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_GT(converged.size(), 9000u) << log;
  const NgspiceRows theirs = RunNgspiceDeck(deck + ".TRAN 1U 500U\n", "v(3)", &log);
  ASSERT_GT(theirs.size(), 400u) << log;
  double theirError = 0;
  for (const auto& row : theirs) theirError = std::max(theirError, std::fabs(row[1] - NgspiceAt(converged, row[0])));

  ASSERT_EQ(Run(deck + ".TRAN 1U 500U 0 1U\n"), status::kOk) << MessageText();
  const auto out = static_cast<std::size_t>(Node("3"));
  double ourError = 0;
  for (const auto& point : host.points)
    ourError = std::max(ourError, std::fabs(point.solution[out] - NgspiceAt(converged, point.x)));
  EXPECT_LE(ourError, 1.1 * theirError) << "ngspice's default run is " << theirError << " off, ours " << ourError;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MosAmplifier,
    ::testing::Values(AmplifierInput{"sine", "VIN 1 0 DC 0 SIN(0 0.05 10K)\n"},
                      AmplifierInput{"pulse", "VIN 1 0 DC 0 PULSE(0 0.1 20U 0.2U 0.2U 100U 250U)\n"},
                      AmplifierInput{"fast_sine", "VIN 1 0 DC 0 SIN(0 0.05 200K)\n"}));

}  // namespace

namespace {

struct SwitchModel {
  std::string name, model;
};

void PrintTo(const SwitchModel& c, std::ostream* os) { *os << c.name; }

// A stage switched through its gate resistor, its drain swinging over the
// whole supply, at the maximum step of the truncation tests (about seven
// points a period). Both runs are measured at their own points; ours may be
// up to twice as far off, as a swing of edges a step early or late weighs
// more than the steps' count. A MOSFET that held its voltages for an
// iteration across a drain-source reversal once let that iteration end the
// point, on the linearisation at the old voltages: the drain went to -3 V.
class SwitchedStage : public DeckRun, public ::testing::WithParamInterface<SwitchModel> {};

TEST_P(SwitchedStage, FollowsTheConvergedWaveformAsNgspiceDoes) {
  const std::string deck = "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                           "M1 4 2 0 0 MN W=10u L=1u\n" + GetParam().model;
  std::string log;
  const NgspiceRows converged = RunNgspiceDeck(deck + ".TRAN 1n 20u 0 2n\n", "v(4)", &log);
  if (converged.empty() && log.find("not found") != std::string::npos) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_GT(converged.size(), 9000u) << log;
  const NgspiceRows theirs = RunNgspiceDeck(deck + ".TRAN 10n 20u 0 400n\n", "v(4)", &log);
  ASSERT_GT(theirs.size(), 100u) << log;
  double theirError = 0;
  for (const auto& row : theirs) theirError = std::max(theirError, std::fabs(row[1] - NgspiceAt(converged, row[0])));

  ASSERT_EQ(Run(deck + ".TRAN 10n 20u 0 400n\n"), status::kOk) << MessageText();
  const auto out = static_cast<std::size_t>(Node("4"));
  double ourError = 0;
  for (const auto& point : host.points)
    if (point.x <= converged.back()[0])
      ourError = std::max(ourError, std::fabs(point.solution[out] - NgspiceAt(converged, point.x)));
  EXPECT_LE(ourError, 2 * theirError) << "ngspice's run is " << theirError << " off, ours " << ourError;
}

INSTANTIATE_TEST_SUITE_P(
    Models, SwitchedStage,
    ::testing::Values(SwitchModel{"overlap_only", ".MODEL MN NMOS(LEVEL=1 VTO=1 KP=50U CGSO=1N CGDO=1N)\n"},
                      SwitchModel{"meyer", ".MODEL MN NMOS(LEVEL=1 VTO=1 KP=50U TOX=20N CGSO=1N CGDO=1N)\n"}));

}  // namespace
