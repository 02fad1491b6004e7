/*
 * Tests the diode from its model equations up to whole circuits. Most tests build a small netlist
 * with the fixture, call PrepareDevices to prepare the models and size the engine, then run an
 * operating point or a single load pass and read the results from Engine and the diode record.
 * Others call the model preparation and temperature update directly on a parameter block.
 * Preparation must come before the temperature update, and both rewrite the block in place, so a
 * slot read afterwards may no longer hold the card value.
 */
#include "devices/diode.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <complex>

#include "devices/temperature_update.h"
#include "tests/devices/device_fixture.h"
#include "tests/devices/load_jacobian.h"

namespace {

using namespace diode_model;

class DiodeTest : public DeviceTest {
 protected:
  // The root of (vs - v)/r = is (exp(v/vt) - 1) + GMIN v.
  static double ClosedFormDiodeVoltage(double vs, double r, double is) {
    // Newton's method from 0.6 V with a fixed 100 steps and no convergence test. The start is
    // close to a forward-biased silicon junction, so it suits circuits like the 5 V, 1k one below.
    const double vt = ThermalVoltageAt(27.0);
    double v = 0.6;
    for (int i = 0; i < 100; ++i) {
      const double f = (vs - v) / r - is * (std::exp(v / vt) - 1) - Options.GMIN * v;
      const double df = -1 / r - is * std::exp(v / vt) / vt - Options.GMIN;
      v -= f / df;
    }
    return v;
  }
};

TEST_F(DiodeTest, ResistorDiodeOperatingPoint) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1000.0);
  AddDiodeDevice(2, 0, Block(model_type::kDiode, {{"IS", 1e-14}}));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[2], 0.692868, 1e-6);
  EXPECT_NEAR(Engine.Solution[2], ClosedFormDiodeVoltage(5.0, 1000.0, 1e-14), 1e-6);
}

// 5 V AC 1 - 1k - D(IS=1e-14 N=1.2 RS=5 CJO=2p VJ=0.7 M=0.4 TT=1n): ngspice's
// operating point at 27 and 100 degrees and its AC response at the anode.
class DiodeAgainstNgspice : public DiodeTest {
 protected:
  const SpiceSourceRecord& Build() {
    const SpiceSourceRecord& in = AddSource(1, 0, 5.0);
    AddResistor(1, 2, 1e3);
    // RS is not zero, so the junction sits behind an inner anode, node 3. Callers must therefore
    // prepare three nodes, while the reference voltages are those of the outer anode, node 2.
    AddDiodeDevice(2, 0,
                   Block(model_type::kDiode, {{"IS", 1e-14}, {"N", 1.2}, {"RS", 5.0}, {"CJO", 2e-12}, {"VJ", 0.7},
                                              {"M", 0.4}, {"TT", 1e-9}}),
                   3);
    return in;
  }
};

TEST_F(DiodeAgainstNgspice, OperatingPointsAtTwoTemperatures) {
  struct Case {
    double celsius, volts;
  };
  for (const Case c : {Case{27.0, 8.510487e-01}, Case{100.0, 7.632695e-01}}) {
    // The temperature update rewrites the model block, so each temperature starts from an empty
    // circuit and a fresh block.
    Reset();
    SetUp();
    Build();
    ASSERT_EQ(PrepareDevices(3, c.celsius), 0);
    ASSERT_EQ(OperatingPoint(), 0);
    EXPECT_NEAR(Engine.Solution[2], c.volts, 5e-5 * c.volts) << c.celsius;
  }
}

TEST_F(DiodeAgainstNgspice, AcResponse) {
  struct Case {
    double frequency, re, im;
  };
  const SpiceSourceRecord& in = Build();
  ASSERT_EQ(PrepareDevices(3), 0);
  // The small-signal pass in SolveAc linearises the diode around the present solution, so the
  // operating point has to be found first. One operating point then serves all three frequencies.
  ASSERT_EQ(OperatingPoint(), 0);
  for (const Case c : {Case{1e6, 1.232674e-02, -4.72524e-05}, Case{5.05e7, 1.162630e-02, -2.15889e-03},
                       Case{1e8, 1.017773e-02, -3.34396e-03}}) {
    ASSERT_EQ(SolveAc(c.frequency, in), 0);
    const std::complex<double> v = AcVoltage(2);
    // The error is measured as a distance in the complex plane, relative to the size of the
    // reference. Separate limits would be too strict for the imaginary part at 1 MHz, which is
    // some 260 times smaller than the real part.
    EXPECT_NEAR(std::abs(v - std::complex<double>(c.re, c.im)), 0, 1e-3 * std::hypot(c.re, c.im)) << c.frequency;
  }
}

TEST_F(DiodeTest, SeriesResistanceAddsTheAnodeElements) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1000.0);
  AddDiodeDevice(2, 0, Block(model_type::kDiode, {}));
  DiodeRecord& withRs = AddDiodeDevice(2, 0, Block(model_type::kDiode, {{"RS", 10.0}}), 3);
  ASSERT_EQ(PrepareDevices(3), 0);
  // 4 for the plain diode, 8 for the one with RS, then the resistor and source.
  EXPECT_EQ(Engine.ActivePair->Reservations.size(), 4u + 8u + 4u + 4u);
  ASSERT_EQ(OperatingPoint(), 0);
  // At DC the current through RS is the junction current, so the drop from outer to inner anode is
  // Id times 10 ohms.
  EXPECT_NEAR(Engine.Solution[2] - Engine.Solution[3], withRs.Id * 10.0, 1e-9);
  EXPECT_LT(Engine.Solution[3], Engine.Solution[2]);
}

TEST_F(DiodeTest, DeepReverseBiasHasNoCubicTail) {
  AddSource(1, 0, -20.0);
  AddResistor(1, 2, 1.0);
  DiodeRecord& d = AddDiodeDevice(2, 0, Block(model_type::kDiode, {{"IS", 1e-12}}));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  // Near -20 V the exponential vanishes, which leaves -IS and the GMIN term. A cubic correction of
  // the usual size, (3 vt / (e v)) cubed, would be about 3e-9 of IS, which this tolerance of a few
  // units in the last place can still detect when the GMIN term is of similar size to IS.
  EXPECT_DOUBLE_EQ(d.Id, Options.GMIN * d.Vd - 1e-12);
}

TEST_F(DiodeTest, OffDiodeStartsAtZero) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1000.0);
  DiodeRecord& d = AddDiodeDevice(2, 0, Block(model_type::kDiode, {}));
  d.Off = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  // A single load pass is run in place of OperatingPoint, which would go through the start modes
  // itself and hide what each one does.
  Engine.InitState = InitJunction;
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(d.Vd, 0.0);
  // Fixed-off mode holds it at zero and never counts it as unconverged.
  Engine.InitState = InitFix;
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(d.Vd, 0.0);
  EXPECT_EQ(Engine.NonConvergenceCount, 0);
}

TEST_F(DiodeTest, ConvergedDiodeIsBypassed) {
  AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1000.0);
  DiodeRecord& d = AddDiodeDevice(2, 0, Block(model_type::kDiode, {}));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  const double stored = d.Vd;
  Engine.InitState = InitFloat;
  Engine.BypassAllowed = 1;
  // Moves the node by far less than the convergence tolerance. A diode evaluated again would store
  // the new voltage, so an unchanged d.Vd shows that the load reused the earlier values.
  Engine.Solution[2] = stored + 1e-9;
  Engine.NonConvergenceCount = 0;
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(d.Vd, stored);
  EXPECT_EQ(Engine.NonConvergenceCount, 0);
}

TEST_F(DiodeTest, Level2HighInjectionFollowsTheSquareRoot) {
  // Far above the knee the current grows as sqrt(IKF x ideal current): one
  // decade of ideal current is half a decade of current.
  AddSource(1, 0, 0.0);
  DiodeRecord& d = AddDiodeDevice(1, 0, Block(model_type::kDiode, {{"LEVEL", 2.0}, {"IKF", 1e-3}}));
  ASSERT_EQ(PrepareDevices(1), 0);
  // Sets everything a load pass depends on at each call, so the two calls in a ratio may run in
  // either order. Bypass is off because it could return the current of the previous voltage.
  auto currentAt = [&](double v) {
    Engine.InitState = InitFloat;
    Engine.BypassAllowed = 0;
    Engine.Solution[1] = d.Vd = v;  // no limiting: the stored voltage is the new one
    EXPECT_EQ(LoadAllDevices(), 0);
    return d.Id;
  };
  const double vt = ThermalVoltageAt(27.0);
  // At 0.9 V the ideal current is about 13 A, some 13000 times IKF, so the square-root law holds
  // well within the 1e-3 tolerance.
  const double v1 = 0.9;
  EXPECT_NEAR(currentAt(v1 + vt * std::log(10.0)) / currentAt(v1), std::sqrt(10.0), 1e-3);
  // LEVEL 1 ignores IKF.
  d.ModelValues[kLevel] = 1;
  EXPECT_NEAR(currentAt(v1 + vt * std::log(10.0)) / currentAt(v1), 10.0, 1e-6);
}

class DiodeChargeContinuity : public DiodeTest, public ::testing::WithParamInterface<double> {};

// The charge and capacitance formulas change at the threshold. Both sides must meet there, because
// a jump in charge would appear as a current spike in a transient analysis.
TEST_P(DiodeChargeContinuity, ChargeAndCapacitanceAtTheThreshold) {
  const double m = GetParam();
  double* model = Block(model_type::kDiode, {{"CJO", 1e-12}, {"VJ", 0.8}, {"M", m}, {"FC", 0.5}});
  PrepareDiodeModel(model);
  UpdateDiodeModelTemperature(model, 27.0);
  Engine.StateGroupCount = 1;
  AllocateEngineVectors(1);
  // After preparation this slot holds a voltage, FC times VJ = 0.5 * 0.8 = 0.4, and no longer the
  // FC coefficient.
  const double threshold = model[kFc];
  ASSERT_DOUBLE_EQ(threshold, 0.4);
  auto chargeAt = [&](double v, double& cap) {
    JunctionCharge(model, kFc, kK1, 0, v, model[kVj], model[kM], 0, 0, 1e-12, 0, cap, 0);
    return Engine.ChargeStates[0];
  };
  double capBelow = 0, capAbove = 0;
  // The two points are 4e-13 V apart, which changes the charge by less than 1e-24 C. The tolerance
  // of 1e-21 therefore allows for the spacing and still catches a real step.
  const double qBelow = chargeAt(threshold * (1 - 1e-12), capBelow);
  const double qAbove = chargeAt(threshold, capAbove);
  EXPECT_NEAR(qAbove, qBelow, 1e-12 * 1e-9) << "m=" << m;
  EXPECT_NEAR(capAbove, capBelow, 1e-12 * 1e-9) << "m=" << m;
}

// The usual depletion charge divides by 1 - M, so 0.999 magnifies rounding about a thousandfold,
// while 0.5 is the square-root grading.
INSTANTIATE_TEST_SUITE_P(Gradings, DiodeChargeContinuity, ::testing::Values(0.33, 0.5, 0.999));

TEST_F(DiodeTest, NominalTemperatureLeavesTheModel) {
  double* model = Block(model_type::kDiode, {{"CJO", 1e-12}, {"RS", 5.0}});
  PrepareDiodeModel(model);
  // Copied after preparation, which may already have changed slots, so the comparison is about the
  // temperature update alone.
  const std::vector<double> before(model, model + kSlotCount);
  UpdateDiodeModelTemperature(model, 27.0);
  EXPECT_EQ(model[kIs], before[kIs]);
  EXPECT_EQ(model[kVj], before[kVj]);
  EXPECT_DOUBLE_EQ(model[kCjo], before[kCjo]);
  EXPECT_EQ(model[kRs], 5.0);
  EXPECT_DOUBLE_EQ(model[kThermalVoltage], ThermalVoltageAt(27.0));
  EXPECT_DOUBLE_EQ(model[kCriticalVoltage], CriticalVoltage(ThermalVoltageAt(27.0), 1e-14));
}

TEST_F(DiodeTest, SaturationCurrentAtTemperature) {
  double* model = Block(model_type::kDiode, {});
  PrepareDiodeModel(model);
  UpdateDiodeModelTemperature(model, 100.0);
  const double ratio = (100.0 + 273.15) / (27.0 + 273.15);
  const double vt = ThermalVoltageAt(100.0);
  // The saturation current scales with the cube of the temperature ratio and a band-gap
  // exponential with 1.11 eV. From 27 to 100 degrees the ratio is 1.243 and the current grows
  // about 8500 times, to 8.5e-11 A.
  const double expected = 1e-14 * std::pow(ratio, 3.0) * std::exp((ratio - 1) * 1.11 / vt);
  EXPECT_NEAR(model[kIs] / expected, 1.0, 1e-12);
}

TEST_F(DiodeTest, BreakdownKneeIsFitted) {
  double* model = Block(model_type::kDiode, {{"BV", 10.0}, {"IBV", 1e-3}});
  PrepareDiodeModel(model);
  const double vt = ThermalVoltageAt(27.0);
  // The fitted knee gives IBV at BV: IS exp((BV - x)/vt) + GMIN x = IBV.
  const double x = model[kBv];
  EXPECT_NEAR(1e-14 * std::exp((10.0 - x) / vt) + Options.GMIN * x, 1e-3, Options.RELTOL * 1e-3 + Options.ABSTOL);
  // A knee that cannot be reached keeps BV.
  double* small = Block(model_type::kDiode, {{"BV", 10.0}, {"IBV", 1e-14}, {"IS", 1e-12}});
  PrepareDiodeModel(small);
  EXPECT_EQ(small[kBv], 10.0);
}

// The load stamps the derivative of the current it linearises, in forward
// and reverse bias and in breakdown, for both levels, with the series and
// leakage resistances. Nodes: anode 1, cathode 2, inner anode 3.
TEST_F(DiodeTest, LoadJacobianMatchesCentralDifferences) {
  using Card = std::initializer_list<std::pair<std::string_view, double>>;
  // A Card refers to the pairs and does not own them, so copying it into a Case copies no pairs.
  // This list has to stay a named variable that outlives the cases.
  const Card level2 = {{"LEVEL", 2.0}, {"ISR", 1e-12}, {"NR", 2.0}, {"IKF", 1e-3}, {"BV", 6.0}, {"IBV", 1e-4},
                       {"NBV", 1.5}, {"IBVL", 1e-8}, {"NBVL", 3.0}};
  struct Case {
    const char* name;
    Card model;
    std::vector<double> voltages;  // ground, anode, cathode (inner anode)
  };
  const Case cases[] = {
      {"forward", {{"N", 1.2}}, {0, 0.7, 0.05}},
      {"reverse", {}, {0, -2.0, 0.5}},
      {"breakdown", {{"BV", 5.0}, {"IBV", 1e-5}}, {0, -5.3, 0}},
      {"leakage", {{"RL", 1e6}}, {0, -3.0, 0}},
      {"series resistance", {{"RS", 5.0}}, {0, 0.8, 0, 0.74}},
      {"level 2 forward", level2, {0, 0.55, 0}},
      {"level 2 high injection", level2, {0, 0.85, 0}},
      {"level 2 reverse", level2, {0, -3.0, 0}},
      {"level 2 breakdown", level2, {0, -6.1, 0}},
  };
  for (const double celsius : {27.0, 100.0}) {
    for (const Case& c : cases) {
      const std::string where = std::string(c.name) + " at " + std::to_string(celsius) + " C";
      Reset();
      SetUp();
      double* model = Block(model_type::kDiode, c.model);
      // A fourth voltage means the case has an inner anode at node 3. The node count is the number
      // of voltages minus one, since entry 0 is ground.
      AddDiodeDevice(1, 2, model, c.voltages.size() > 3 ? 3 : -1);
      ASSERT_EQ(PrepareDevices(static_cast<int>(c.voltages.size()) - 1, celsius), 0) << where;
      // The allowance reads IS and the thermal voltage from the block after PrepareDevices, so it
      // follows the temperature of the case.
      ExpectJacobianMatchesDifferences(c.voltages, where, ReverseSecantAllowance(model[kIs], model[kThermalVoltage]));
      ExpectAcConductancesMatchTheLoad(c.voltages, where, [] { return StampAcSystem(); });
    }
  }
}

}  // namespace
