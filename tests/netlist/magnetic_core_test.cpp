// A winding on a Jiles-Atherton core driven by a sine current: the loop of
// M against H is point-symmetric once the first magnetisation is past, and
// the Langevin function's series branch near zero.

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "deck_run_fixture.h"
#include "devices/magnetic_cores.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"

namespace {

// Keeps the core's M and H at every accepted point.
class CoreHost : public DeviceSourceHost {
 public:
  int AcceptPoint(int kind, double x) override {
    const DeviceRecord* k = Devices.CouplingList.Records.Head();
    if (k) loop.push_back({x, CoreMagnetisation(*k), CoreField(*k)});
    return DeviceSourceHost::AcceptPoint(kind, x);
  }
  struct Point {
    double t, m, h;
  };
  std::vector<Point> loop;
};

class MagneticCore : public DeckRun {
 protected:
  int RunCore(const std::string& drive) {
    if (const int st = Build(drive + "L1 1 0 100\nR1 1 0 1Meg\nK1 L1 1 KCORE\n"
                                     ".MODEL KCORE CORE(AREA=1 PATH=10 MS=4e5 A=25 C=0.1 K=25 ALPHA=1e-4)\n"
                                     ".TRAN 10u 4m\n"))
      return st;
    coreHost.limits = circuit.document.analysis.kinds[0].limits.texts;
    return RunTransientAnalysis(coreHost);
  }
  // The core's magnetisation at the built circuit's DC operating point.
  static double CoreMagnetisationAtOperatingPoint() {
    OperatingPoint(0);
    return CoreMagnetisation(*Devices.CouplingList.Records.Head());
  }
  // M at time t, linear between the accepted points.
  double MAt(double t) const {
    const auto& p = coreHost.loop;
    for (std::size_t i = 1; i < p.size(); ++i)
      if (p[i].t >= t) return p[i - 1].m + (t - p[i - 1].t) / (p[i].t - p[i - 1].t) * (p[i].m - p[i - 1].m);
    return NAN;
  }
  CoreHost coreHost;
};

TEST_F(MagneticCore, SineDrivenLoopIsPointSymmetric) {
  ASSERT_EQ(RunCore("I1 0 1 SIN(0 0.2 1k)\n"), status::kOk) << MessageText();
  ASSERT_GT(coreHost.loop.size(), 50u);
  double peak = 0;
  for (const auto& p : coreHost.loop) peak = std::max(peak, std::fabs(p.m));
  ASSERT_GT(peak, 1e3);  // the core magnetises
  // Half a period later the state is the negative of the present one.
  for (double t : {2.1e-3, 2.3e-3, 2.45e-3, 2.8e-3, 2.95e-3})
    EXPECT_NEAR(MAt(t + 0.5e-3), -MAt(t), 0.03 * peak) << "t=" << t;
  // Hysteresis: at zero drive current (t = 2 ms and 2.5 ms) the remanence is
  // nonzero and of opposite signs.
  EXPECT_GT(std::fabs(MAt(3e-3)), 0.01 * peak);
  EXPECT_LT(MAt(3e-3) * MAt(3.5e-3), 0);
}

// Demagnetised and without bias, the winding's small-signal inductance is
// N^2 area mu0 s / path with the slope s the reversible part alone:
// C/(1+C) x dMan/dH, dMan/dH = 1/(A/(MS L'(0)) - ALPHA) and L'(0) the series
// branch's 0.333333333. 100 turns on the core of RunCore: about 13 mH.
TEST_F(MagneticCore, UnbiasedWindingHasTheReversibleSlopeInAc) {
  ASSERT_EQ(RunAc("V1 1 0 DC 0 AC 1\nR1 1 2 100\nL1 2 0 100\nK1 L1 1 KCORE\n"
                  ".MODEL KCORE CORE(AREA=1 PATH=10 MS=4e5 A=25 C=0.1 K=25 ALPHA=1e-4)\n",
                  "1k"),
            status::kOk)
      << MessageText();
  const double dManDh = 1 / (25 / (4e5 * 0.333333333) - 1e-4);
  const double slope = 0.1 / 1.1 * dManDh;
  const double inductance = 100.0 * 100.0 * 1e-4 * 1.2566370614359173e-6 * slope / 0.1;
  const std::complex<double> v2 = AcAt(0, Node("2"));
  const std::complex<double> current = (1.0 - v2) / 100.0;
  const std::complex<double> reactance = v2 / current;
  EXPECT_NEAR(reactance.real(), 0, 1e-9);
  EXPECT_NEAR(reactance.imag() / (2 * M_PI * 1e3), inductance, 1e-9 * inductance);
}

// A winding biased by 50 mA: 50 A/m on the core of RunCore, twice its shape
// parameter A, so the operating point magnetises it well.
constexpr const char* kBiasedWinding =
    "R1 1 2 100\nL1 2 0 100\nK1 L1 1 KCORE\n"
    ".MODEL KCORE CORE(AREA=1 PATH=10 MS=4e5 A=25 C=0.1 K=25 ALPHA=1e-4)\n";

// The AC run follows its operating point in the same circuit: every
// frequency sees the magnetisation the operating point left in the core,
// which the matrix set-up of the AC sweep must not wipe.
TEST_F(MagneticCore, BiasedCoreKeepsItsOperatingPointMagnetisationInAc) {
  ASSERT_EQ(Build(std::string("V1 1 0 DC 5 AC 1\n") + kBiasedWinding), status::kOk) << MessageText();
  const double operatingPoint = CoreMagnetisationAtOperatingPoint();
  ASSERT_GT(std::fabs(operatingPoint), 1e4);
  Engine.CurrentAnalysisKind = 1;
  CAcRun run;
  run.texts[kAcRange] = "100,1k,10k";
  coreHost.optionWord = 0x3000;
  ASSERT_EQ(RunAcAnalysis(run, coreHost), status::kOk) << MessageText();
  ASSERT_EQ(coreHost.loop.size(), 3u);
  for (const auto& p : coreHost.loop) EXPECT_NEAR(p.m, operatingPoint, 1e-6 * std::fabs(operatingPoint)) << p.t;
}

// The transient starts from its own operating point: under a steady bias the
// core stays at the operating point's magnetisation at every time point.
TEST_F(MagneticCore, BiasedCoreKeepsItsOperatingPointMagnetisationInTransient) {
  ASSERT_EQ(Build(std::string("V1 1 0 DC 5\n") + kBiasedWinding + ".TRAN 10u 200u\n"), status::kOk)
      << MessageText();
  const double operatingPoint = CoreMagnetisationAtOperatingPoint();
  ASSERT_GT(std::fabs(operatingPoint), 1e4);
  coreHost.limits = circuit.document.analysis.kinds[0].limits.texts;
  ASSERT_EQ(RunTransientAnalysis(coreHost), status::kOk) << MessageText();
  ASSERT_GT(coreHost.loop.size(), 5u);
  for (const auto& p : coreHost.loop) EXPECT_NEAR(p.m, operatingPoint, 1e-6 * std::fabs(operatingPoint)) << p.t;
}

TEST(Langevin, SeriesBranchNearZeroIsAThird) {
  double f = 0, df = 0, dl = 0;
  LangevinTerms(f, df, 25, 1e-3, 4e5, 0, 0.00999, dl);
  EXPECT_DOUBLE_EQ(dl, 0.333333333);
  EXPECT_DOUBLE_EQ(f, -4e5 * 0.00999 * 0.333333333);
  LangevinTerms(f, df, 25, 1e-3, 4e5, 0, 2.0, dl);
  EXPECT_NEAR(f, -4e5 * (1 / std::tanh(2.0) - 0.5), 1e-6);
}

}  // namespace
