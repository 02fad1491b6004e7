/*
 * Checks the JFET model's currents, matrix stamps, starting voltages and gate charge against
 * closed forms, stored ngspice results and finite differences. Most tests add devices to the
 * global lists, call PrepareDevices with the highest node number and then solve or load, so every
 * device must be in place before the preparation. Results come back through the transistor's
 * record or the global Engine. Tests that loop over circuits call Reset and SetUp for each case,
 * so that no device or solution carries over. The charge test needs no circuit and calls the
 * junction function directly.
 */
#include "devices/jfet.h"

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

using namespace jfet_model;

class JfetTest : public DeviceTest {
 protected:
  // A negative dp or sp means there is no series resistance, and the inner node is then the outer
  // one. A model with RD or RS needs separate inner node numbers, which also count towards the
  // number given to PrepareDevices.
  JfetRecord& AddJfet(int g, int d, int s, double* model, int dp = -1, int sp = -1) {
    auto* j = Devices.JfetList.AddNew<JfetRecord>();
    j->Kind = 25;
    j->Gate = g;
    j->Drain = d;
    j->Source = s;
    j->DrainPrime = dp < 0 ? d : dp;
    j->SourcePrime = sp < 0 ? s : sp;
    j->ModelValues = model;
    return *j;
  }
  double* Reference(double m = 0.5) {
    return Block(model_type::kNjf, {{"VTO", -2.0}, {"BETA", 1e-4}, {"LAMBDA", 0.01}, {"M", m}});
  }
};

// The overdrive is -0.5 + 2 = 1.5 V, below the 5 V at the drain, so the current is 1e-4 x 1.5^2 x
// (1 + 0.01 x 5) = 2.3625e-4 A. The tests that read DrainCurrent set OutputRequest first.
TEST_F(JfetTest, SaturatedDrainCurrent) {
  AddSource(1, 0, -0.5);
  AddSource(2, 0, 5.0);
  JfetRecord& j = AddJfet(1, 2, 0, Reference());
  Devices.JfetList.OutputRequest = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(j.DrainCurrent, 2.36250e-4, 2.36250e-4 * 1e-6);
  EXPECT_EQ(j.OperatingState, kSaturated);
}

TEST_F(JfetTest, DrainCurrentTableAgainstTheClosedForm) {
  struct Case {
    double vgs, vds;
  };
  const Case cases[] = {{-0.5, 0.5}, {-1.0, 0.9}, {0.0, 3.0}, {-0.5, -0.5}, {-2.0, -1.0}, {-2.5, 1.0}};
  for (const Case c : cases) {
    Reset();
    SetUp();
    AddSource(1, 0, c.vgs);
    AddSource(2, 0, c.vds);
    JfetRecord& j = AddJfet(1, 2, 0, Reference());
    Devices.JfetList.OutputRequest = 1;
    ASSERT_EQ(PrepareDevices(2), 0);
    ASSERT_EQ(OperatingPoint(), 0);
    // Shichman-Hodges with the source and drain exchanged for vds < 0.
    const bool reversed = c.vds < 0;
    // For vds < 0 the drain acts as the source, so the gate voltage is taken against it. With vgs
    // = vds = -0.5, vg is 0, vd 0.5 and the overdrive 2 V: linear, 1e-4 x 1.005 x 0.5 x 3.5 =
    // 1.75875e-4 A, then negated.
    const double vg = reversed ? c.vgs - c.vds : c.vgs, vd = std::fabs(c.vds);
    const double vgst = vg + 2.0;
    double id = 0;
    if (vgst > 0)
      id = 1e-4 * (1 + 0.01 * vd) * (vgst > vd ? vd * (2 * vgst - vd) : vgst * vgst);
    if (reversed) id = -id;
    // The gate-drain diode's leakage (IS = 1e-14 and GMIN) is part of the drain current.
    const double leak = Options.GMIN * (c.vgs - c.vds) - 1e-14;
    // In the cut-off case, vgs = -2.5 and vds = 1, id is 0 and the whole current is leakage at
    // -3.5 V from gate to drain, so the fixed 1e-16 A is the entire tolerance.
    EXPECT_NEAR(j.DrainCurrent, id - leak, 1e-9 * std::fabs(id) + 1e-16) << c.vgs << " " << c.vds;
  }
}

TEST_F(JfetTest, CommonSourceStageMatchesNgspice) {
  // VDD 10 - RD 10k - drain; gate at -0.5 V with AC 1; VTO=-2 BETA=1e-4
  // LAMBDA=0.01 CGS=2p CGD=1p PB=0.8 M=0.5 RD=100 RS=50.
  AddSource(1, 0, 10.0);
  AddResistor(1, 2, 10e3);
  // The reference is kept because SolveAc below needs to know which source drives the circuit.
  const SpiceSourceRecord& gate = AddSource(3, 0, -0.5);
  AddJfet(3, 2, 0,
          Block(model_type::kNjf, {{"VTO", -2.0}, {"BETA", 1e-4}, {"LAMBDA", 0.01}, {"CGS", 2e-12}, {"CGD", 1e-12},
                                   {"PB", 0.8}, {"M", 0.5}, {"RD", 100.0}, {"RS", 50.0}}),
          4, 5);
  ASSERT_EQ(PrepareDevices(5), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[2], 7.617697, 1e-4);
  struct Case {
    double frequency, re, im;
  };
  for (const Case c : {Case{1e6, -3.08173, 7.732869e-02}, Case{1e7, -2.94387, 7.476130e-01},
                       Case{1e8, 1.424265e-01, 1.728175}}) {
    // The small-signal solve works around the operating point, so that must have been found first.
    ASSERT_EQ(SolveAc(c.frequency, gate), 0);
    const std::complex<double> v = AcVoltage(2);
    // The distance between the complex values catches an error in phase as well as one in
    // magnitude.
    EXPECT_NEAR(std::abs(v - std::complex<double>(c.re, c.im)), 0, 1e-3 * std::hypot(c.re, c.im)) << c.frequency;
  }
}

TEST_F(JfetTest, PChannelMirrorsTheNChannel) {
  AddSource(1, 0, 0.5);
  AddSource(2, 0, -5.0);
  // VTO stays -2 for the P channel. With both source voltages negated, the current must have the
  // same size and the opposite sign.
  double* model = Block(model_type::kPjf, {{"VTO", -2.0}, {"BETA", 1e-4}, {"LAMBDA", 0.01}});
  JfetRecord& j = AddJfet(1, 2, 0, model);
  j.Polarity = kPType;
  Devices.JfetList.OutputRequest = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(j.DrainCurrent, -2.36250e-4, 2.36250e-4 * 1e-6);
}

TEST_F(JfetTest, ReservationsWithAndWithoutSeriesResistances) {
  AddSource(1, 0, -0.5);
  AddSource(2, 0, 5.0);
  AddJfet(1, 2, 0, Reference());
  JfetRecord& r = AddJfet(1, 2, 0, Block(model_type::kNjf, {{"VTO", -2.0}, {"RD", 100.0}, {"RS", 50.0}}), 3, 4);
  Devices.JfetList.OutputRequest = 1;
  ASSERT_EQ(PrepareDevices(4), 0);
  // Without series resistances the transistor reserves 3 x 3 elements, entries on ground included;
  // with separate inner nodes it reserves 15. Each voltage source adds 4.
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 9u + 15u + 4u + 4u);
  ASSERT_EQ(OperatingPoint(), 0);
  // The currents are those of the last load, one solve before the solution.
  EXPECT_NEAR(Engine.Solution[4], r.DrainCurrent * 50.0, 1e-4 * Engine.Solution[4]);
  EXPECT_NEAR(5.0 - Engine.Solution[3], r.DrainCurrent * 100.0, 1e-4 * (5.0 - Engine.Solution[3]));
}

TEST_F(JfetTest, JunctionInitialisationStartsBelowZero) {
  AddSource(1, 0, -0.5);
  AddSource(2, 0, 5.0);
  JfetRecord& on = AddJfet(1, 2, 0, Reference());
  JfetRecord& off = AddJfet(1, 2, 0, Reference());
  off.Off = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  // Set after the preparation and followed by a single load without a solve, so the stored
  // voltages are the model's starting values, not those of the sources: -1 V on both junctions, or
  // 0 V gate to source for a device marked off.
  Engine.InitState = InitJunction;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(on.Stored.vgs, -1.0);
  EXPECT_EQ(on.Stored.vgd, -1.0);
  EXPECT_EQ(off.Stored.vgs, 0.0);
}

// The parameter is the grading coefficient M.
class JfetChargeContinuity : public JfetTest, public ::testing::WithParamInterface<double> {};

TEST_P(JfetChargeContinuity, GateChargeMeetsItsContinuation) {
  const double m = GetParam();
  double* model = Block(model_type::kNjf, {{"CGS", 2e-12}, {"PB", 0.9}, {"M", m}, {"FC", 0.5}});
  PrepareJfetModel(model);
  UpdateJfetModelTemperature(model, 27.0);
  // JunctionCharge leaves its charge in Engine.ChargeStates, so one state group has to be
  // allocated even without a circuit.
  Engine.StateGroupCount = 1;
  AllocateEngineVectors(1);
  // Read after the model's preparation and temperature update, and used from here on as a junction
  // voltage.
  const double threshold = model[kFc];
  auto chargeAt = [&](double v, double& cap) {
    JunctionCharge(model, kFc, kK1, 0, v, model[kPb], model[kM], 0, 0, 2e-12, 0, cap, 0);
    return Engine.ChargeStates[0];
  };
  double capBelow = 0, capAbove = 0;
  // One point a hair below the threshold and one exactly on it, so that a jump between the two
  // formulas would show up. The tolerance is 1e-9 of the 2 pF capacitance, and the same number in
  // coulombs for the charge.
  const double qBelow = chargeAt(threshold * (1 - 1e-12), capBelow);
  const double qAbove = chargeAt(threshold, capAbove);
  EXPECT_NEAR(qAbove, qBelow, 2e-21) << "m=" << m;
  EXPECT_NEAR(capAbove, capBelow, 2e-21) << "m=" << m;
}

// 0.999 comes close to M = 1, where the factor 1 / (1 - M) in the junction charge formula
// diverges.
INSTANTIATE_TEST_SUITE_P(Gradings, JfetChargeContinuity, ::testing::Values(0.33, 0.5, 0.999));

// The load stamps the derivatives of the currents it linearises: saturated,
// linear, cut off and reversed, with forward-biased gate junctions, for both
// channel types and with series resistances. Nodes: gate 1, drain 2,
// source 3; with resistances the inner drain and source 4 and 5.
TEST_F(JfetTest, LoadJacobianMatchesCentralDifferences) {
  struct Case {
    const char* name;
    int type;
    std::vector<double> voltages;  // ground, gate, drain, source (inner drain, source)
  };
  const Case cases[] = {
      {"saturated", model_type::kNjf, {0, -0.5, 5.0, 0}},
      {"linear", model_type::kNjf, {0, -0.5, 0.4, 0}},
      {"cut off", model_type::kNjf, {0, -2.5, 3.0, 0}},
      {"reversed", model_type::kNjf, {0, -0.5, 0, 2.0}},
      {"reversed linear", model_type::kNjf, {0, 0.2, 0.3, 0.6}},
      {"forward gate", model_type::kNjf, {0, 0.65, 1.0, 0}},
      {"P channel", model_type::kPjf, {0, 0.5, -5.0, 0}},
      {"series resistances", model_type::kNjf, {0, -0.5, 5.0, 0, 4.99, 0.01}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      SetUp();
      // Six voltages mean that inner nodes 4 and 5 are present. The loads are taken at exactly
      // these voltages, without a solve, so they need not balance the currents.
      const bool resistive = c.voltages.size() > 4;
      double* model = Block(c.type, {{"VTO", c.type == model_type::kNjf ? -2.0 : 2.0}, {"BETA", 1e-4},
                                     {"LAMBDA", 0.01}, {"IS", 1e-14}, {"RD", resistive ? 20.0 : 0.0},
                                     {"RS", resistive ? 10.0 : 0.0}});
      AddJfet(1, 2, 3, model, resistive ? 4 : -1, resistive ? 5 : -1);
      // The list of voltages includes ground, so the highest node number is one less than its
      // size. No sources are added, which leaves the transistor's own stamps in the matrix.
      ASSERT_EQ(PrepareDevices(static_cast<int>(c.voltages.size()) - 1, celsius), 0) << where;
      // Both gate junctions meet on the gate.
      const double allowance = ReverseSecantAllowance(2 * model[kIs], model[kThermalVoltage]);
      ExpectJacobianMatchesDifferences(c.voltages, where, allowance);
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
