#include "devices/bjt.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <complex>

#include "tests/devices/device_fixture.h"
#include "tests/devices/load_jacobian.h"

namespace {

using namespace bjt_model;

class BjtTest : public DeviceTest {
 protected:
  struct Nodes {
    int c, b, e, s = 0;
    int cp = -1, bp = -1, ep = -1;
  };
  BjtRecord& AddBjt(Nodes n, double* model, int modelType = model_type::kNpn) {
    auto* d = Devices.BjtList.AddNew<BjtRecord>();
    d->Kind = 6;
    d->Collector = n.c;
    d->Base = n.b;
    d->Emitter = n.e;
    d->Substrate = n.s;
    d->CollectorPrime = n.cp < 0 ? n.c : n.cp;
    d->BasePrime = n.bp < 0 ? n.b : n.bp;
    d->EmitterPrime = n.ep < 0 ? n.e : n.ep;
    d->ModelValues = model;
    d->ModelType = modelType;
    d->Polarity = modelType == model_type::kNpn ? kNType : kPType;
    return *d;
  }

  // VCC 5 V at node 1, RB 430k to the base (2), RC 2k to the collector (3).
  BjtRecord& CommonEmitterStage() {
    AddSource(1, 0, 5.0);
    AddResistor(1, 2, 430e3);
    AddResistor(1, 3, 2e3);
    return AddBjt({3, 2, 0}, Block(model_type::kNpn, {{"IS", 1e-16}, {"BF", 100.0}, {"VAF", 100.0}}));
  }
};

TEST_F(BjtTest, CommonEmitterOperatingPointMatchesNgspice) {
  CommonEmitterStage();
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[3], 2.990739, 1e-3);
  EXPECT_NEAR(Engine.Solution[2], 0.7737827, 1e-3);
}

TEST_F(BjtTest, CommonEmitterSupplyGainMatchesNgspice) {
  // The collector's response to a unit AC signal on VCC (ngspice: 0.5174130 at 1 kHz).
  CommonEmitterStage();
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  ASSERT_EQ(SolveAc(1000.0, *Devices.SpiceSourceList.As<SpiceSourceRecord>().begin()), 0);
  const std::complex<double> gain = AcVoltage(3) / AcVoltage(1);
  EXPECT_NEAR(std::abs(gain), 0.5174130, 0.5174130 * 1e-3);
  // The currents of the solution obey the node equations at the collector.
  ASSERT_EQ(LoadBjtsAc(kAcCurrents), 0);
  const BjtRecord& q = *Devices.BjtList.As<BjtRecord>().begin();
  const std::complex<double> throughRc = (AcVoltage(1) - AcVoltage(3)) / 2e3;
  EXPECT_NEAR(q.AcCollectorCurrent.re, throughRc.real(), 1e-9 * std::abs(throughRc));
}

TEST_F(BjtTest, ExcessPhaseChangesTheResponseOnlyWithPtf) {
  auto responseAt = [&](double frequency, double ptf) {
    Reset();
    SetUp();
    AddSource(1, 0, 5.0);
    AddResistor(1, 2, 430e3);
    AddResistor(1, 3, 2e3);
    AddBjt({3, 2, 0}, Block(model_type::kNpn, {{"IS", 1e-16}, {"VAF", 100.0}, {"TF", 1e-9}, {"PTF", ptf}}));
    EXPECT_EQ(PrepareDevices(3), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    EXPECT_EQ(SolveAc(frequency, *Devices.SpiceSourceList.As<SpiceSourceRecord>().begin()), 0);
    return AcVoltage(3);
  };
  EXPECT_NEAR(std::abs(responseAt(1e3, 30.0) - responseAt(1e3, 0.0)), 0, 1e-5);
  EXPECT_GT(std::abs(responseAt(1e8, 30.0) - responseAt(1e8, 0.0)), 1e-3);
}

// A DC sweep point has no time base: the excess-phase delay, which works on
// the time step, must leave its currents alone.
TEST_F(BjtTest, ExcessPhaseStaysOutOfDcSweeps) {
  auto collectorAt = [&](double ptf) {
    Reset();
    SetUp();
    CommonEmitterStage().ModelValues = Block(model_type::kNpn, {{"IS", 1e-16}, {"TF", 1e-9}, {"PTF", ptf}});
    EXPECT_EQ(PrepareDevices(3), 0);
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcSweepPoint;
    Engine.InitState = InitJunction;
    Engine.TimeStep = 1e-9;
    EXPECT_EQ(NewtonSolve(nullptr, Options.ITL1, Options.GMIN), 0);
    return Engine.Solution[3];
  };
  EXPECT_EQ(collectorAt(30.0), collectorAt(0.0));
  EXPECT_LT(collectorAt(0.0), 4.0);  // the transistor conducts
}

TEST_F(BjtTest, ReservationsWithAndWithoutSeriesResistances) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 430e3);
  AddResistor(1, 3, 2e3);
  AddBjt({3, 2, 0}, Block(model_type::kNpn, {}));
  AddBjt({3, 2, 0, 0, 4, 2, 5}, Block(model_type::kNpn, {{"RE", 1.0}, {"RC", 10.0}}));
  ASSERT_EQ(PrepareDevices(5), 0);
  // 17 elements per device (the base-base element and the sixteen of the
  // intrinsic device), 3 more for each series resistance present (its fourth
  // element is an intrinsic one); then the two resistors and the source. The
  // load steps over exactly these.
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 17u + 23u + 8u + 4u);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(ReservationsConsumed(), 17 + 23 + 8 + 4);
}

TEST_F(BjtTest, SeriesResistancesDropTheTerminalCurrents) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 430e3);
  AddResistor(1, 3, 2e3);
  BjtRecord& q = AddBjt({3, 2, 0, 0, 4, 2, 5}, Block(model_type::kNpn, {{"RE", 1.0}, {"RC", 10.0}}));
  Devices.BjtList.OutputRequest = 1;
  ASSERT_EQ(PrepareDevices(5), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  const double ic = (5.0 - Engine.Solution[3]) / 2e3;
  EXPECT_NEAR(Engine.Solution[3] - Engine.Solution[4], ic * 10.0, 1e-9);
  EXPECT_NEAR(q.CollectorCurrent, ic, 1e-9);
  EXPECT_NEAR(Engine.Solution[5], -q.EmitterCurrent * 1.0, 1e-9);
}

TEST_F(BjtTest, PnpMirrorsTheNpn) {
  AddSource(1, 0, -5.0);
  AddResistor(1, 2, 430e3);
  AddResistor(1, 3, 2e3);
  AddBjt({3, 2, 0}, Block(model_type::kPnp, {{"IS", 1e-16}, {"BF", 100.0}, {"VAF", 100.0}}), model_type::kPnp);
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[3], -2.990739, 1e-3);
  EXPECT_NEAR(Engine.Solution[2], -0.7737827, 1e-3);
}

TEST_F(BjtTest, LateralPnpPutsTheSubstrateOnTheBase) {
  // A conducting substrate diode: on the collector of a vertical PNP (substrate
  // below the collector), on the base of a lateral one (substrate above the
  // base, no polarity). The terminal currents must agree with the solved
  // circuit in both cases.
  struct Case {
    int type;
    double substrateVolts;
  };
  for (const Case c : {Case{model_type::kPnp, -4.0}, Case{model_type::kLpnp, 0.0}}) {
    Reset();
    SetUp();
    AddSource(1, 0, -5.0);
    AddSource(4, 0, c.substrateVolts);
    AddResistor(1, 2, 430e3);
    AddResistor(1, 3, 2e3);
    BjtRecord& q = AddBjt({3, 2, 0, 4}, Block(c.type, {{"ISS", 1e-20}}), c.type);
    Devices.BjtList.OutputRequest = 1;
    ASSERT_EQ(PrepareDevices(4), 0);
    ASSERT_EQ(OperatingPoint(), 0);
    const std::vector<double>& x = Engine.Solution;
    EXPECT_GT(std::fabs(q.SubstrateCurrent), 1e-9) << c.type;
    EXPECT_NEAR(q.BaseCurrent, (x[1] - x[2]) / 430e3, 1e-12) << c.type;
    EXPECT_NEAR(q.CollectorCurrent, (x[1] - x[3]) / 2e3, 1e-12) << c.type;
    const double substrateShare = c.type == model_type::kLpnp ? q.BaseCurrent : q.CollectorCurrent;
    EXPECT_GT(std::fabs(substrateShare), std::fabs(q.SubstrateCurrent)) << c.type;
  }
}

TEST_F(BjtTest, HighInjectionExponentUsesItsExactDerivative) {
  // With NK other than 0.5 the linearisation must still be the derivative of
  // the current: a converged Newton solution and a small step agree.
  AddSource(1, 0, 0.8);
  AddSource(3, 0, 2.0);
  BjtRecord& q = AddBjt({3, 1, 0}, Block(model_type::kNpn, {{"IKF", 1e-3}, {"NK", 0.7}}));
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  auto collectorAt = [&](double vbe) {
    Engine.InitState = InitFloat;
    Engine.BypassAllowed = 0;
    Engine.Solution[1] = vbe;
    q.Vbe = vbe;  // no limiting
    EXPECT_EQ(LoadAllDevices(), 0);
    return q.Cc;
  };
  const double h = 1e-6;
  const double slope = (collectorAt(0.8 + h) - collectorAt(0.8 - h)) / (2 * h);
  collectorAt(0.8);
  EXPECT_NEAR(q.Gm + q.Go, slope, 1e-4 * std::fabs(slope));
}

TEST_F(BjtTest, LaterDevicesRunOnlyTheCollectorTestAfterAFailure) {
  CommonEmitterStage();
  BjtRecord& second = AddBjt({3, 2, 0}, Block(model_type::kNpn, {{"IS", 1e-16}}));
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  // Only the base current of the second device is off: with a failure already
  // counted it is not tested.
  Engine.InitState = InitFloat;
  Engine.BypassAllowed = 0;
  second.Cb *= 1.5;
  Engine.NonConvergenceCount = 1;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(Engine.NonConvergenceCount, 1);
  second.Cb *= 1.5;
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(Engine.NonConvergenceCount, 1);
}

// The load stamps the derivatives of the currents it linearises: forward
// and reverse active, saturated and cut off, with high injection (NK too),
// leakage and Early terms, the substrate diode, series resistances, and for
// PNP and lateral PNP models. Left out, as in SPICE3: a junction reversed
// beyond 5 VT N, whose conductance is the secant current / voltage (it is off
// from the derivative by IS / |v|, which only shows in a device that is off),
// and a base resistance modulated by RBM or IRB, whose conductance is
// stamped as a fixed one. Nodes: collector 1, base 2, emitter 3,
// substrate 4; with resistances the inner collector, base and emitter 5 to 7.
TEST_F(BjtTest, LoadJacobianMatchesCentralDifferences) {
  using Card = std::initializer_list<std::pair<std::string_view, double>>;
  const Card full = {{"IS", 1e-16}, {"BF", 100.0}, {"BR", 2.0},  {"VAF", 50.0}, {"VAR", 10.0}, {"IKF", 1e-3},
                     {"IKR", 1e-4}, {"ISE", 1e-14}, {"NE", 1.5}, {"ISC", 1e-13}, {"NC", 2.0}, {"ISS", 1e-15}};
  struct Case {
    const char* name;
    Card model;
    int type;
    std::vector<double> voltages;  // ground, collector, base, emitter, substrate (inner nodes)
  };
  const int npn = model_type::kNpn, pnp = model_type::kPnp, lpnp = model_type::kLpnp;
  const Case cases[] = {
      {"forward active", full, npn, {0, 3.0, 0.75, 0, -1.0}},
      {"high injection", full, npn, {0, 3.0, 0.85, 0, -1.0}},
      {"knee exponent", {{"IS", 1e-16}, {"IKF", 1e-3}, {"NK", 0.7}, {"VAF", 50.0}}, npn, {0, 3.0, 0.85, 0, 0}},
      {"saturated", full, npn, {0, 0.1, 0.78, 0, -1.0}},
      {"reverse active", full, npn, {0, 0, 0.7, 2.0, -1.0}},
      {"cut off", full, npn, {0, 0.05, -0.05, 0, -1.0}},
      {"substrate forward", full, npn, {0, 0.2, 0.7, 0, 0.75}},
      {"series resistances", {{"IS", 1e-16}, {"VAF", 50.0}, {"RB", 100.0}, {"RC", 10.0}, {"RE", 2.0}}, npn,
       {0, 3.0, 0.8, 0, 0, 2.99, 0.78, 0.005}},
      {"PNP", full, pnp, {0, -3.0, -0.75, 0, 1.0}},
      {"lateral PNP", full, lpnp, {0, -3.0, -0.75, 0, 1.0}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      SetUp();
      Nodes nodes{1, 2, 3, 4};
      if (c.voltages.size() > 5) nodes = {1, 2, 3, 4, 5, 6, 7};
      double* model = Block(c.type, c.model);
      const BjtRecord& q = AddBjt(nodes, model, c.type);
      ASSERT_EQ(PrepareDevices(static_cast<int>(c.voltages.size()) - 1, celsius), 0) << where;
      const BjtScaledValues& s = q.Scaled;
      const double junctions = s.Is + s.Ise + s.Isc + s.Iss;
      ExpectJacobianMatchesDifferences(c.voltages, where, ReverseSecantAllowance(junctions, model[kThermalVoltage]));
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
