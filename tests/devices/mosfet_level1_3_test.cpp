#include "devices/mosfet_level1_3.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/devices/load_jacobian.h"
#include "tests/devices/mosfet_fixture.h"

namespace {

using namespace mos_model;

class MosfetTest : public MosfetFixture {
 protected:
  double* Level1(double sign = 1.0) {
    double* model = Block(sign > 0 ? model_type::kNmos : model_type::kPmos,
                          {{"VTO", sign * 1.0}, {"KP", 1e-4}, {"LAMBDA", 0.02}});
    model[kChannelSign] = sign;
    return model;
  }
  // The drain current at the bias from sources on gate (1) and drain (2).
  double DrainCurrentAt(double vgs, double vds, double sign = 1.0) {
    Reset();
    SetUp();
    AddSource(1, 0, vgs);
    AddSource(2, 0, vds);
    MosfetInstance& m = AddMosfet(2, 1, 0, 0, Level1(sign));
    EXPECT_EQ(PrepareDevices(2), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return m.DrainCurrent;
  }
};

TEST_F(MosfetTest, SaturatedLevel1DrainCurrent) {
  EXPECT_NEAR(DrainCurrentAt(3.0, 5.0), 1.1000e-3, 1.1e-3 * 1e-6);
}

TEST_F(MosfetTest, Level1TableAgainstTheClosedForm) {
  struct Case {
    double vgs, vds;
  };
  for (const Case c : {Case{3.0, 1.0}, Case{2.0, 0.5}, Case{1.5, 4.0}, Case{0.5, 2.0}}) {
    const double beta = 1e-4 * 5, vgst = c.vgs - 1.0, vd = c.vds;
    double id = 0;
    if (vgst > 0) id = beta * (1 + 0.02 * vd) * (vgst > vd ? vd * (vgst - vd / 2) : vgst * vgst / 2);
    // The reverse-biased bulk-drain junction's leakage is part of the drain current.
    const double leak = (Options.GMIN + 1e-14 / ThermalVoltageAt(27.0)) * c.vds;
    EXPECT_NEAR(DrainCurrentAt(c.vgs, c.vds) - leak, id, 1e-9 * std::fabs(id) + 1e-15) << c.vgs << " " << c.vds;
  }
}

TEST_F(MosfetTest, PChannelMirrorsTheNChannel) {
  EXPECT_NEAR(DrainCurrentAt(-3.0, -5.0, -1.0), -1.1000e-3, 1.1e-3 * 1e-6);
}

// 32 reservations per device of each level; a level 1 to 3 device whose
// inner nodes are its terminals has 16 distinct elements among them and
// reserves those alone (its load sums the values that share one).
TEST_F(MosfetTest, ThirtyTwoReservationsPerDeviceOfEachLevel) {
  AddSource(1, 0, 3.0);
  AddSource(2, 0, 5.0);
  AddMosfet(2, 1, 0, 0, Level1());
  MosfetInstance& inner = AddMosfet(2, 1, 0, 0, Level1());
  inner.DrainPrime = 3;
  MosfetInstance& level8 = AddMosfet(2, 1, 0, 0, Block(model_type::kNmosLevel8, {}));
  level8.Level = 8;
  ASSERT_EQ(PrepareDevices(3), 0);
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 16u + 32u + 32u + 8u);
  EXPECT_EQ(ReservationsConsumed(), 88);
}

TEST_F(MosfetTest, DrainSourceReversalIsHeldOneIteration) {
  AddSource(1, 0, 3.0);
  AddSource(2, 0, 1.0);
  MosfetInstance& m = AddMosfet(2, 1, 0, 0, Level1());
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  Engine.OperatingPointPass = 0;
  Engine.InitState = InitFloat;
  Engine.Solution[2] = -1.0;
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_GT(m.Vds, 0);
  // The iteration that held the old voltages has not evaluated the device at
  // its iterate, so it cannot end the Newton loop.
  EXPECT_GT(Engine.NonConvergenceCount, 0);
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_LT(m.Vds, 0);
}

TEST_F(MosfetTest, MeyerCapacitancesByRegion) {
  const double oxide = 3e-15, phi = 0.6;
  struct Case {
    double vgs, vgd;
    double cgs, cgd, cgb;
  };
  const Case cases[] = {
      {-1.0, -1.0, 0, 0, oxide / 2},                                     // accumulation
      {0.7, 0.7, 0, 0, 0.3 * oxide / (2 * phi)},                         // depletion
      {0.9, 0.9, -0.1 * oxide / (1.5 * phi) + oxide / 3, 0, 0.1 * oxide / (2 * phi)},
      {3.0, 0.0, oxide / 3, 0, 0},                                       // saturated
      {3.0, 3.0, oxide / 3 * (1 - 4.0 / 16), oxide / 3 * (1 - 4.0 / 16), 0},  // vds = 0
  };
  for (const Case& c : cases) {
    const MeyerValues m = MeyerCapacitances(c.vgs, c.vgd, 1.0, std::max(c.vgs - 1.0, 0.0), phi, oxide);
    EXPECT_NEAR(m.cgs, c.cgs, 1e-24) << c.vgs << " " << c.vgd;
    EXPECT_NEAR(m.cgd, c.cgd, 1e-24) << c.vgs << " " << c.vgd;
    EXPECT_NEAR(m.cgb, c.cgb, 1e-24) << c.vgs << " " << c.vgd;
  }
}

TEST_F(MosfetTest, PerDeviceValuesStayOutOfTheSharedModel) {
  AddSource(1, 0, 3.0);
  AddSource(2, 0, 5.0);
  double* shared = Level1();
  const std::vector<double> before(shared, shared + kSlotCount);
  MosfetInstance& a = AddMosfet(2, 1, 0, 0, shared);
  MosfetInstance& b = AddMosfet(2, 1, 0, 0, shared);
  ASSERT_EQ(PrepareDevices(2, 80.0), 0);
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(std::bit_cast<std::uint64_t>(shared[i]), std::bit_cast<std::uint64_t>(before[i])) << i;
  EXPECT_EQ(a.ModelValues[kKp], b.ModelValues[kKp]);
  EXPECT_LT(a.ModelValues[kKp], 1e-4);
}

// The load stamps the derivatives of the currents it linearises, for each
// level, in both modes and for both channel types, and with series and
// drain-source resistances. Left out: a forward-biased bulk, where level 1
// takes gmbs from the linearised square root as SPICE3 does (ngspice's gmbs
// there is as far from the difference as ours). Nodes: drain 1, gate 2,
// source 3, bulk 4; with resistances the inner drain, source, gate and bulk
// 5 to 8.
TEST_F(MosfetTest, LoadJacobianMatchesCentralDifferences) {
  using Card = std::initializer_list<std::pair<std::string_view, double>>;
  struct Case {
    const char* name;
    Card model;
    double sign;
    std::vector<double> voltages;  // ground, drain, gate, source, bulk (inner nodes)
  };
  const Card level1 = {{"VTO", 1.0}, {"KP", 1e-4}, {"LAMBDA", 0.02}, {"GAMMA", 0.5}, {"PHI", 0.6}, {"IS", 1e-14}};
  const Card level2 = {{"LEVEL", 2.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                       {"LAMBDA", 0.02}, {"TOX", 4e-8}, {"UCRIT", 1e4}, {"UEXP", 0.1}};
  const Card level3 = {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6}, {"TOX", 4e-8},
                       {"NSUB", 1e16}, {"XJ", 0.2e-6}, {"THETA", 0.05}, {"ETA", 0.01}, {"KAPPA", 0.5}};
  const Card level3Velocity = {{"LEVEL", 3.0}, {"VTO", 0.8}, {"KP", 5e-5}, {"GAMMA", 0.5}, {"PHI", 0.6},
                               {"TOX", 4e-8}, {"NSUB", 1e16}, {"XJ", 0.2e-6}, {"THETA", 0.05}, {"ETA", 0.01},
                               {"KAPPA", 0.5}, {"VMAX", 1e5}};
  const Card resistive = {{"VTO", 1.0}, {"KP", 1e-4}, {"LAMBDA", 0.02}, {"GAMMA", 0.5}, {"RD", 20.0},
                          {"RS", 10.0}, {"RG", 50.0}, {"RB", 100.0}, {"RDS", 1e6}};
  const Case cases[] = {
      {"level 1 saturated", level1, 1, {0, 4.0, 3.0, 0.5, 0}},
      {"level 1 linear", level1, 1, {0, 0.6, 3.0, 0.2, -1.0}},
      {"level 1 reversed", level1, 1, {0, 0.2, 3.0, 1.5, 0}},
      {"level 1 PMOS", level1, -1, {0, -4.0, -3.0, -0.5, 0}},
      {"level 1 PMOS reversed", level1, -1, {0, -0.2, -3.0, -1.5, 0}},
      {"level 2 saturated", level2, 1, {0, 4.0, 3.0, 0.5, 0}},
      {"level 2 reversed", level2, 1, {0, 0.2, 3.0, 1.0, -0.5}},
      {"level 3 saturated", level3, 1, {0, 4.0, 3.0, 0.5, 0}},
      {"level 3 reversed", level3, 1, {0, 0.2, 3.0, 1.0, -0.5}},
      {"level 3 PMOS", level3, -1, {0, -0.5, -3.0, -0.1, 0}},
      {"level 3 velocity saturated", level3Velocity, 1, {0, 4.0, 2.0, 0.5, 0}},
      {"level 3 velocity reversed", level3Velocity, 1, {0, 0.2, 3.0, 2.5, -0.5}},
      {"level 3 velocity PMOS reversed", level3Velocity, -1, {0, -0.2, -3.0, -2.5, 0.5}},
      {"series resistances", resistive, 1, {0, 3.0, 2.5, 0.1, -0.5, 2.99, 2.5, 0.11, -0.5}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      SetUp();
      double* model = Block(c.sign > 0 ? model_type::kNmos : model_type::kPmos, c.model);
      model[kChannelSign] = c.sign;
      if (c.sign < 0) model[ModelParamIndex(model_type::kPmos, "VTO")] *= -1;
      MosfetInstance& m = AddMosfet(1, 2, 3, 4, model);
      if (c.voltages.size() > 5) {
        m.DrainPrime = 5;
        m.SourcePrime = 6;
        m.GatePrime = 7;
        m.BulkPrime = 8;
      }
      ASSERT_EQ(PrepareDevices(static_cast<int>(c.voltages.size()) - 1, celsius), 0) << where;
      ExpectJacobianMatchesDifferences(c.voltages, where);
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
