/*
 * Tests the GaAsFET drain current models, the gate charge and the matrix stamps. The current tests
 * bias one transistor with two ideal sources, solve the operating point and compare the recorded
 * drain current with reference tables or a closed form. Others call the Statz and TriQuint
 * functions directly, count the reserved matrix elements, or compare the stamped derivatives with
 * finite differences. LEVEL selects the equations: 1 is Curtice, 2 is Statz, and the other values
 * tried here run TriQuint.
 */
#include "devices/gaasfet.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/devices/device_fixture.h"
#include "tests/devices/load_jacobian.h"

namespace {

using namespace gaasfet_model;

class GaAsFetTest : public DeviceTest {
 protected:
  GaAsFetRecord& AddGaAsFet(int g, int d, int s, double* model) {
    auto* f = Devices.GaAsFetList.AddNew<GaAsFetRecord>();
    f->Kind = 48;
    // The inner nodes start equal to the outer ones, which fits a model without series
    // resistances. A test that sets RG, RD or RS must assign separate inner nodes before
    // PrepareDevices.
    f->Gate = f->GatePrime = g;
    f->Drain = f->DrainPrime = d;
    f->Source = f->SourcePrime = s;
    f->ModelValues = model;
    return *f;
  }
  // Builds a new circuit for each bias point, so no solution or model block carries over from the
  // point before. A reference obtained earlier from AddGaAsFet must not be used after this call,
  // because the device lists are reset.
  double DrainCurrentAt(double vgs, double vds, std::initializer_list<std::pair<std::string_view, double>> given) {
    Reset();
    SetUp();
    AddSource(1, 0, vgs);
    AddSource(2, 0, vds);
    GaAsFetRecord& f = AddGaAsFet(1, 2, 0, Block(model_type::kGasfet, given));
    Devices.GaAsFetList.OutputRequest = 1;
    EXPECT_EQ(PrepareDevices(2), 0);
    EXPECT_EQ(OperatingPoint(), 0);
    return f.DrainCurrent;
  }
};

// LEVEL 2 here matches ngspice's level 1. At vgs 0 and vds 2 the device is saturated and the
// current is 1e-3 * 1.5 squared / (1 + 0.3 * 1.5) * (1 + 0.05 * 2) = 1.7069e-3 A, the fourth entry
// of the last row.
TEST_F(GaAsFetTest, StatzFamilyMatchesNgspice) {
  // ngspice 'nmf level=1' (Statz) with VTO=-1.5 BETA=1e-3 ALPHA=2 B=0.3 LAMBDA=0.05.
  const double expected[3][8] = {
      {1.568035e-04, 2.198068e-04, 2.336957e-04, 2.391304e-04, 2.445652e-04, 2.500000e-04, 2.554348e-04, 2.608696e-04},
      {5.548433e-04, 7.777778e-04, 8.269231e-04, 8.461538e-04, 8.653846e-04, 8.846154e-04, 9.038462e-04, 9.230769e-04},
      {1.119253e-03, 1.568966e-03, 1.668103e-03, 1.706897e-03, 1.745690e-03, 1.784483e-03, 1.823276e-03, 1.862069e-03},
  };
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < 8; ++k) {
      const double vgs = -1.0 + 0.5 * g, vds = 0.5 * (k + 1);
      const double id = DrainCurrentAt(
          vgs, vds, {{"LEVEL", 2.0}, {"VTO", -1.5}, {"BETA", 1e-3}, {"ALPHA", 2.0}, {"B", 0.3}, {"LAMBDA", 0.05}});
      EXPECT_NEAR(id, expected[g][k], 1e-3 * expected[g][k]) << vgs << " " << vds;
    }
  }
}

TEST_F(GaAsFetTest, CurticeAgainstItsClosedForm) {
  for (double vds : {0.1, 0.5, 1.0, 3.0}) {
    for (double vgs : {-1.0, -0.5, 0.0}) {
      const double id = DrainCurrentAt(vgs, vds, {{"LEVEL", 1.0}, {"VTO", -1.5}, {"BETA", 1e-3}, {"ALPHA", 2.0},
                                                   {"LAMBDA", 0.05}});
      const double vgst = vgs + 1.5;
      const double expected = 1e-3 * (1 + 0.05 * vds) * vgst * vgst * std::tanh(2.0 * vds);
      // The reverse-biased gate-drain diode leaks IS and GMIN x vgd.
      const double leak = 1e-14 * (std::exp((vgs - vds) / ThermalVoltageAt(27.0)) - 1) + Options.GMIN * (vgs - vds);
      EXPECT_NEAR(id, expected - leak, 1e-9 * expected) << vgs << " " << vds;
    }
  }
}

TEST_F(GaAsFetTest, SaturationStartsAtThreeOverAlpha) {
  const GaAsFetParams m{-1.5, 2.0, 1e-3, 0.3, 0.05, 0, 0, 2};
  // The second and third arguments are vgs and vgd, so 0 and -1.5 mean vds = 1.5, which is 3 /
  // ALPHA for ALPHA 2. The limit itself counts as saturated, and 1.4999 is still linear.
  EXPECT_EQ(StatzDrainCurrent(m, 0.0, -1.5).state, kSaturated);
  EXPECT_EQ(StatzDrainCurrent(m, 0.0, -1.4999).state, kLinear);
  EXPECT_EQ(TriQuintDrainCurrent(m, 0.0, -1.5).state, kSaturated);
}

TEST_F(GaAsFetTest, OtherLevelsRunTheTriQuintModel) {
  const double triquint = DrainCurrentAt(0.0, 2.0, {{"LEVEL", 3.0}, {"VTO", -1.5}, {"GAMMA", 0.1}, {"DELTA", 0.2}});
  EXPECT_GT(triquint, 0);
  // Exact equality is intended: levels 0 and 4 must take the same path as level 3, so even the
  // last bit agrees.
  for (double level : {0.0, 4.0})
    EXPECT_EQ(DrainCurrentAt(0.0, 2.0, {{"LEVEL", level}, {"VTO", -1.5}, {"GAMMA", 0.1}, {"DELTA", 0.2}}), triquint)
        << level;
}

TEST_F(GaAsFetTest, ReservationsWithAndWithoutSeriesResistances) {
  AddSource(1, 0, 0.0);
  AddSource(2, 0, 2.0);
  AddGaAsFet(1, 2, 0, Block(model_type::kGasfet, {}));
  GaAsFetRecord& r = AddGaAsFet(1, 2, 0, Block(model_type::kGasfet, {{"RG", 5.0}, {"RD", 10.0}, {"RS", 5.0}}));
  // The inner nodes must be set before PrepareDevices, which reserves the matrix elements. With
  // three separate inner nodes the transistor needs 18 elements in place of 9, and the node count
  // rises to 5.
  r.GatePrime = 3;
  r.DrainPrime = 4;
  r.SourcePrime = 5;
  ASSERT_EQ(PrepareDevices(5), 0);
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 9u + 18u + 4u + 4u);
  ASSERT_EQ(OperatingPoint(), 0);
}

TEST_F(GaAsFetTest, StatzChargeIsTheIntegralOfItsCapacitances) {
  const double vbi = 1.0, cgs = 1e-12, cgd = 2e-13;
  const double h = 1e-6;
  for (double vgs : {-1.0, -0.3, 0.2}) {
    const double vgd = vgs - 2.0;
    const StatzCharge c = StatzGateCharge(vgs, vgd, vbi, 0.5, -1.5, cgs, cgd, 0.2, 0.5);
    // Moves one voltage while holding the other, so each central difference isolates one partial
    // derivative of the shared gate charge. A capacitance that did not match its derivative would
    // make the transient current disagree with the charge it integrates.
    const double byGs = (StatzGateCharge(vgs + h, vgd, vbi, 0.5, -1.5, cgs, cgd, 0.2, 0.5).charge -
                         StatzGateCharge(vgs - h, vgd, vbi, 0.5, -1.5, cgs, cgd, 0.2, 0.5).charge) / (2 * h);
    const double byGd = (StatzGateCharge(vgs, vgd + h, vbi, 0.5, -1.5, cgs, cgd, 0.2, 0.5).charge -
                         StatzGateCharge(vgs, vgd - h, vbi, 0.5, -1.5, cgs, cgd, 0.2, 0.5).charge) / (2 * h);
    EXPECT_NEAR(c.capgs, byGs, 1e-6 * cgs) << vgs;
    EXPECT_NEAR(c.capgd, byGd, 1e-6 * cgs) << vgs;
  }
}

// The load stamps the derivatives of the currents it linearises, for the
// Curtice, Statz and TriQuint models: saturated, linear, reversed and with a
// forward-biased gate. Nodes: gate 1, drain 2, source 3.
TEST_F(GaAsFetTest, LoadJacobianMatchesCentralDifferences) {
  using Card = std::initializer_list<std::pair<std::string_view, double>>;
  struct Case {
    const char* name;
    Card model;
    std::vector<double> voltages;  // ground, gate, drain, source
  };
  // The cards are named variables because a Card only refers to its pairs. They must outlive the
  // cases that copy them.
  const Card curtice = {{"LEVEL", 1.0}, {"VTO", -1.5}, {"BETA", 1e-3}, {"ALPHA", 2.0}, {"LAMBDA", 0.05}};
  const Card statz = {{"LEVEL", 2.0}, {"VTO", -1.5}, {"BETA", 1e-3}, {"ALPHA", 2.0}, {"B", 0.3}, {"LAMBDA", 0.05}};
  const Card triquint = {{"LEVEL", 3.0}, {"VTO", -1.5}, {"BETA", 1e-3}, {"ALPHA", 2.0}, {"LAMBDA", 0.05},
                         {"GAMMA", 0.05}, {"DELTA", 0.2}, {"Q", 2.2}};
  // ALPHA is 2, so 3.0 V from drain to source is saturated and 0.4 V is linear. The reversed cases
  // raise the source above the drain, which makes vds negative. The source is node 3 and not
  // ground, so derivatives with respect to its voltage are checked too.
  const Case cases[] = {
      {"Curtice saturated", curtice, {0, -0.5, 3.0, 0}},
      {"Curtice linear", curtice, {0, -0.5, 0.4, 0}},
      {"Curtice reversed", curtice, {0, -0.5, 0, 2.0}},
      {"Statz saturated", statz, {0, -0.5, 3.0, 0}},
      {"Statz linear", statz, {0, -0.5, 0.4, 0}},
      {"Statz reversed", statz, {0, -0.5, 0, 0.6}},
      {"Statz forward gate", statz, {0, 0.6, 1.0, 0}},
      {"TriQuint saturated", triquint, {0, -0.5, 3.0, 0}},
      {"TriQuint linear", triquint, {0, -0.5, 0.4, 0}},
      {"TriQuint reversed", triquint, {0, -0.5, 0, 0.6}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      // Each of the 20 combinations starts from an empty circuit, because the temperature update
      // changes the model block and a second transistor would add to the same matrix elements.
      Reset();
      SetUp();
      double* model = Block(model_type::kGasfet, c.model);
      AddGaAsFet(1, 2, 3, model);
      ASSERT_EQ(PrepareDevices(3, celsius), 0) << where;
      // Both gate junctions meet on the gate.
      const double allowance = ReverseSecantAllowance(2 * model[kIs], model[kThermalVoltage]);
      ExpectJacobianMatchesDifferences(c.voltages, where, allowance);
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
