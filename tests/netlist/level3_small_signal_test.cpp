// The small-signal gain of a level-3 MOSFET stage with velocity saturation is
// the slope of the DC transfer curve. Debian's ngspice gives the curve (a DC
// sweep of a tenth of a millivolt each side of the bias, at tight
// tolerances); its own AC gain of the same stage, from SPICE3's conductances
// that leave out the saturation voltage's change with the bias, is 1.1 % off
// that slope (-2.1885 against -2.2124).

#include <cmath>
#include <string>

#include "deck_run_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

const std::string kStage =
    "VDD 4 0 5\nV1 1 0 DC 1.5 AC 1\nM1 3 1 0 0 N3 W=20U L=2U\nRD 4 3 10k\n"
    ".MODEL N3 NMOS(LEVEL=3 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 TOX=2e-8 THETA=0.1 ETA=0.02 KAPPA=0.2 VMAX=1e5)\n";

TEST_F(DeckRun, Level3VelocitySaturatedGainIsTheSlopeOfTheDcCurve) {
  std::string log;
  const NgspiceRows curve = RunNgspiceDeck(
      kStage + ".OPTIONS RELTOL=1E-9 ABSTOL=1E-18 VNTOL=1E-12\n.DC V1 1.4999 1.5001 0.0001\n", "v(3)", &log);
  if (curve.empty() && log.find("not found") != std::string::npos) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_EQ(curve.size(), 3u) << log;
  const double slope = (curve[2][1] - curve[0][1]) / (curve[2][0] - curve[0][0]);

  ASSERT_EQ(RunAc(kStage, "1000"), status::kOk) << MessageText();
  const std::complex<double> gain = AcAt(0, Node("3"));
  EXPECT_NEAR(gain.real(), slope, 1e-5 * std::fabs(slope));
  EXPECT_NEAR(gain.imag(), 0.0, 1e-9);
}

}  // namespace
