// A MOSFET whose terminals are all held still must draw no current through
// its gate in a transient run, wherever its bulk, source and drain sit: its
// charges do not move, so neither may the currents their integration gives.
// Every level, N and P, with the bulk away from ground (every PMOS of a CMOS
// gate has it at the supply) and the drain fed through a resistor, so that a
// spurious drain current shows as a moving drain too.

#include <cmath>
#include <ostream>
#include <string>

#include "deck_run_fixture.h"
#include "engine/device_lists.h"

namespace {

struct StaticBias {
  double gate, drain, source, bulk;  // the drain's supply, behind 10k
};

struct StaticCase {
  const char* name;
  const char* model;  // the .MODEL line of MN or MP
  bool pChannel;
  StaticBias bias;
};

void PrintTo(const StaticCase& c, std::ostream* os) {
  *os << c.name << " G=" << c.bias.gate << " D=" << c.bias.drain << " S=" << c.bias.source
      << " B=" << c.bias.bulk;
}

// Cards with gate overlaps and junction capacitances on every charge the
// level keeps.
constexpr const char* kLevel1N =
    ".MODEL MN NMOS(LEVEL=1 VTO=0.7 KP=1E-4 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2E-8 CGSO=3E-10 CGDO=3E-10 "
    "CGBO=1E-10 CJ=2E-4 CJSW=1E-9 PB=0.8)";
constexpr const char* kLevel1P =
    ".MODEL MP PMOS(LEVEL=1 VTO=-0.7 KP=4E-5 GAMMA=0.5 PHI=0.7 LAMBDA=0.02 TOX=2E-8 CGSO=3E-10 CGDO=3E-10 "
    "CGBO=1E-10 CJ=2E-4 CJSW=1E-9 PB=0.8)";
constexpr const char* kLevel2N =
    ".MODEL MN NMOS(LEVEL=2 VTO=0.7 TOX=2E-8 NSUB=1E16 UO=600 UCRIT=1E4 UEXP=0.1 CGSO=3E-10 CGDO=3E-10 "
    "CGBO=1E-10 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel2P =
    ".MODEL MP PMOS(LEVEL=2 VTO=-0.7 TOX=2E-8 NSUB=1E16 UO=250 CGSO=3E-10 CGDO=3E-10 CGBO=1E-10 CJ=2E-4 "
    "CJSW=1E-9)";
constexpr const char* kLevel3N =
    ".MODEL MN NMOS(LEVEL=3 VTO=0.7 TOX=2E-8 NSUB=1E16 UO=600 THETA=0.1 ETA=0.05 KAPPA=0.2 "
    "CGSO=3E-10 CGDO=3E-10 CGBO=1E-10 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel3P =
    ".MODEL MP PMOS(LEVEL=3 VTO=-0.7 TOX=2E-8 NSUB=1E16 UO=250 THETA=0.1 ETA=0.05 KAPPA=0.2 CGSO=3E-10 "
    "CGDO=3E-10 CGBO=1E-10 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel4N =
    ".MODEL MN NMOS(LEVEL=4 VFB=-0.8 PHI=0.75 K1=0.9 K2=0.05 ETA=0.01 MUZ=600 U0=0.05 U1=0.02 X2MZ=5 "
    "X2E=-0.001 X3E=0.0005 X2U0=-0.01 X2U1=-0.005 MUS=650 X2MS=2 X3MS=5 X3U1=0.002 TOX=0.02 VDD=5 N0=1.2 "
    "NB=0.1 ND=0.02 XPART=1 CGSO=3E-10 CGDO=3E-10 CGBO=1E-10 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel4P =
    ".MODEL MP PMOS(LEVEL=4 VFB=-0.3 PHI=0.75 K1=0.6 K2=0.05 ETA=0.01 MUZ=250 U0=0.05 U1=0.02 MUS=270 "
    "TOX=0.02 VDD=5 N0=1.2 XPART=0 CGSO=3E-10 CGDO=3E-10 CGBO=1E-10 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel5N = ".MODEL MN NMOS(LEVEL=5 DL=0 DW=0 XPART=0 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel5P = ".MODEL MP PMOS(LEVEL=5 DL=0 DW=0 XPART=1 CJ=2E-4 CJSW=1E-9)";
constexpr const char* kLevel8N = ".MODEL MN NMOS(LEVEL=8 VERSION=3.3)";
constexpr const char* kLevel8P = ".MODEL MP PMOS(LEVEL=8 VERSION=3.3)";
constexpr const char* kLevel8Nqs = ".MODEL MN NMOS(LEVEL=8 VERSION=3.3 NQSMOD=1 CAPMOD=2)";

// N: on with drain and source together (the CMOS output at its rail),
// saturated above a negative body bias, and reversed. P: the same mirrored
// under a 3.3 V supply, the bulk at the supply.
constexpr StaticBias kNBiases[] = {{5.3, 3.3, 3.3, 3.3}, {4.0, 3.0, 1.0, 0.5}, {2.5, 1.0, 2.0, 1.0}};
constexpr StaticBias kPBiases[] = {{0.0, 3.3, 3.3, 3.3}, {0.5, 1.0, 3.0, 3.3}, {0.8, 3.0, 2.0, 3.3}};

std::vector<StaticCase> Cases() {
  const struct {
    const char* name;
    const char* n;
    const char* p;
  } levels[] = {{"level 1", kLevel1N, kLevel1P}, {"level 2", kLevel2N, kLevel2P}, {"level 3", kLevel3N, kLevel3P},
                {"level 4", kLevel4N, kLevel4P}, {"level 5", kLevel5N, kLevel5P}, {"level 8", kLevel8N, kLevel8P},
                {"level 8 NQS", kLevel8Nqs, nullptr}};
  std::vector<StaticCase> cases;
  for (const auto& level : levels) {
    for (const StaticBias& b : kNBiases) cases.push_back({level.name, level.n, false, b});
    if (level.p)
      for (const StaticBias& b : kPBiases) cases.push_back({level.name, level.p, true, b});
  }
  return cases;
}

class StaticMosfet : public DeckRun, public ::testing::WithParamInterface<StaticCase> {
 protected:
  int BranchRowOf(const char* source) {
    const auto* record = static_cast<const DeviceRecord*>(Part(source)->deviceRecord);
    return record->BranchRow;
  }
};

TEST_P(StaticMosfet, DrawsNoGateCurrentOverAHundredSteps) {
  const StaticCase& c = GetParam();
  const StaticBias& b = c.bias;
  const std::string deck = "VG G 0 " + std::to_string(b.gate) + "\nVD DD 0 " + std::to_string(b.drain) + "\nVS S 0 " +
                           std::to_string(b.source) + "\nVB B 0 " + std::to_string(b.bulk) +
                           "\nRD DD D 10k\nM1 D G S B " + (c.pChannel ? "MP" : "MN") +
                           " W=3u L=0.35u AD=3p AS=3p PD=8u PS=8u\n" + c.model + "\n.TRAN 0.1n 10n 0 0.1n\n";
  ASSERT_EQ(Run(deck), status::kOk) << MessageText();
  ASSERT_GE(host.points.size(), 101u);
  const auto gate = static_cast<std::size_t>(BranchRowOf("VG"));
  const auto drain = static_cast<std::size_t>(Node("D"));
  const double drainAtRest = host.points.front().solution[drain];
  for (const auto& point : host.points) {
    EXPECT_LT(std::fabs(point.solution[gate]), 1e-12) << "t=" << point.x;
    EXPECT_NEAR(point.solution[drain], drainAtRest, 1e-7) << "t=" << point.x;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StaticMosfet, ::testing::ValuesIn(Cases()));

}  // namespace
