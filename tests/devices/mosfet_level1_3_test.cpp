#include "devices/mosfet_level1_3.h"

#include <bit>
#include <cmath>
#include <cstdint>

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

TEST_F(MosfetTest, ThirtyTwoReservationsPerDeviceOfEachLevel) {
  AddSource(1, 0, 3.0);
  AddSource(2, 0, 5.0);
  AddMosfet(2, 1, 0, 0, Level1());
  MosfetInstance& level8 = AddMosfet(2, 1, 0, 0, Block(model_type::kNmosLevel8, {}));
  level8.Level = 8;
  ASSERT_EQ(PrepareDevices(2), 0);
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 32u + 32u + 8u);
  EXPECT_EQ(ReservationsConsumed(), 72);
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
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_GT(m.Vds, 0);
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

}  // namespace
