// The time steps that the truncation-error estimate allows, element kind by
// element kind, against Debian's ngspice on the same circuits. Each circuit
// stores its charge (or flux) in one kind of element only, driven by a 1 MHz
// sine written as an expression of time: a SIN source would bound the step
// to a tenth of its period by itself. So the estimate of that element alone
// sets the steps: an element left out of the estimate would run at the
// maximum step, about 50 points, where ngspice takes 130 to 170. Both
// programs run with the same explicit maximum step (a fiftieth of the span,
// our default; ngspice's own default is the print step).

#include <string>

#include "deck_run_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

struct StepCase {
  std::string name, deck;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const std::string kTran = ".TRAN 10n 20u 0 400n\n";

class TruncationSteps : public DeckRun, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TruncationSteps, AcceptedPointsFollowNgspice) {
  const StepCase& c = GetParam();
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(c.deck + kTran, "v(2)", &log);
  if (rows.empty() && log.find("not found") != std::string::npos) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_GT(rows.size(), 120u) << log;
  ASSERT_EQ(Run(c.deck + kTran), status::kOk) << MessageText();
  const double ours = TimeLoop.AcceptedPointCount, theirs = static_cast<double>(rows.size());
  EXPECT_GT(ours, 0.75 * theirs) << "ngspice " << theirs;
  EXPECT_LT(ours, 1.33 * theirs) << "ngspice " << theirs;
}

INSTANTIATE_TEST_SUITE_P(
    ElementKinds, TruncationSteps,
    ::testing::Values(
        StepCase{"capacitor", "B1 1 0 V=SIN(6.283185E6*TIME)\nR1 1 2 1k\nC1 2 0 100p\n"},
        StepCase{"inductor", "B1 1 0 V=SIN(6.283185E6*TIME)\nR1 1 2 100\nL1 2 0 10u\n"},
        StepCase{"diode_junction", "B1 1 0 V=-3+2*SIN(6.283185E6*TIME)\nR1 1 2 10k\nD1 2 0 DJ\n"
                                   ".MODEL DJ D(CJO=10p)\n"},
        StepCase{"bjt", "VCC 3 0 5\nB1 1 0 V=0.8+0.3*SIN(6.283185E6*TIME)\nRB 1 2 10k\nRC 3 4 1k\nQ1 4 2 0 QN\n"
                        ".MODEL QN NPN(BF=100 CJE=2p CJC=1p TF=1n)\n"},
        StepCase{"jfet", "VDD 3 0 5\nB1 1 0 V=-1+SIN(6.283185E6*TIME)\nRG 1 2 10k\nRD 3 4 1k\nJ1 4 2 0 JN\n"
                         ".MODEL JN NJF(VTO=-2 BETA=1m CGS=10p CGD=5p)\n"},
        StepCase{"mos1", "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                         "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=1 VTO=1 KP=50U TOX=20N CGSO=1N CGDO=1N)\n"},
        StepCase{"mos2", "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                         "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=2 VTO=1 KP=50U TOX=20N CGSO=1N CGDO=1N)\n"},
        StepCase{"mos1_overlap_only", "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                                      "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=1 VTO=1 KP=50U CGSO=1N CGDO=1N)\n"},
        StepCase{"mos2_default_tox", "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                                     "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=2 VTO=1 KP=50U CGSO=1N CGDO=1N)\n"},
        StepCase{"mos3", "VDD 3 0 5\nB1 1 0 V=2+SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                         "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=3 VTO=1 KP=50U TOX=20N CGSO=1N CGDO=1N)\n"},
        StepCase{"bsim3", "VDD 3 0 3.3\nB1 1 0 V=1+0.8*SIN(6.283185E6*TIME)\nRG 1 2 100k\nRD 3 4 10k\n"
                          "M1 4 2 0 0 MN W=10u L=1u\n.MODEL MN NMOS(LEVEL=8 VERSION=3.3)\n"}));

}  // namespace
