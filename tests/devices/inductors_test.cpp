// Inductors: the short of the operating point, a given initial current, the
// RL step, the polynomial inductance, and couplings against their mutual
// inductance and ngspice.

#include <cmath>

#include "devices/inductors.h"
#include "tests/devices/device_fixture.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/devices/transient_steps.h"

namespace {

class InductorTest : public DeviceTest {
 protected:
  // The list owns the record, so the reference must not be used after the device lists are
  // cleared.
  static InductorRecord& AddInductor(int plus, int minus, double henries) {
    auto* l = Devices.InductorList.AddNew<InductorRecord>();
    l->Kind = 3;
    l->NodePlus = plus;
    l->NodeMinus = minus;
    l->NominalValue = l->Value = henries;
    l->Ordinal = Devices.InductorList.Count();
    return *l;
  }
  // The coupling keeps pointers to both inductors, so they must exist before it and stay in place
  // while it is in use.
  static InductorCouplingRecord& AddCoupling(InductorRecord& a, InductorRecord& b, double k) {
    auto* c = Devices.TransformerList.AddNew<InductorCouplingRecord>();
    c->First = &a;
    c->Second = &b;
    c->Factor = k;
    return *c;
  }
  // A 1 ps rise at time 0, a width of 1 s and no period make the pulse a plain step for runs of
  // microseconds. It is still 0 at time 0, so the run starts without current.
  static SpiceSourceRecord& AddStep(int plus, double volts) {
    SpiceSourceRecord& s = AddSource(plus, 0, 0);
    s.WaveformKind = kWavePulse;
    const double pulse[7] = {0, volts, 0, 1e-12, 1e-12, 1, 0};
    std::copy(pulse, pulse + 7, s.Parameters);
    return s;
  }
};

// The inductor's current is an unknown of its own, found at BranchRow in the solution. With node 2
// at 0 V, 1 V across 1k gives 1 mA.
TEST_F(InductorTest, OperatingPointShortsTheInductor) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 2, 1e3);
  InductorRecord& l = AddInductor(2, 0, 1e-3);
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[2], 0, 1e-12);
  EXPECT_NEAR(Engine.Solution[l.BranchRow], 1e-3, 1e-12);
}

TEST_F(InductorTest, GivenInitialCurrentFlowsInTheOperatingPoint) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 2, 1e3);
  InductorRecord& l = AddInductor(2, 0, 1e-3);
  // The given 2 mA replaces the short. It drops 2 V across the 1k resistor, so node 2 must settle
  // at 1 - 2 = -1 V.
  l.IcCurrent = 2e-3;
  l.IcGiven = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[l.BranchRow], 2e-3, 1e-12);
  EXPECT_NEAR(Engine.Solution[2], -1.0, 1e-9);
}

TEST_F(InductorTest, RlStepFollowsTheExponential) {
  // 1 V step through 1 kOhm into 1 mH: i = 1 mA (1 - e^(-t/1us)); with the
  // polynomial flag clear and IL1 = IL2 = 0 the inductor is the same.
  const double model[5] = {1, 0, 0, 0, 0};
  for (int constant : {1, 0}) {
    // Both passes share one fixture, so the first pass's devices must go before the same nodes are
    // used again.
    ClearAllDeviceLists();
    AddStep(1, 1.0);
    AddResistor(1, 2, 1e3);
    InductorRecord& l = AddInductor(2, 0, 1e-3);
    l.ModelValues = model;
    l.ConstantInductance = constant;
    ASSERT_EQ(PrepareDevices(2), 0);
    double worst = 0;
    // 400 steps of 10 ns cover 4 us, four time constants. The worst error may reach 2 uA, 0.2% of
    // the final 1 mA, which leaves room for the integration error.
    RunFixedSteps(1e-8, 400, 2, [&](int n, double t) {
      if (n == 0) return;
      worst = std::max(worst, std::fabs(Engine.Solution[l.BranchRow] - 1e-3 * (1 - std::exp(-t / 1e-6))));
    });
    EXPECT_LT(worst, 1e-3 * 2e-3) << "constant " << constant;
  }
}

TEST_F(InductorTest, CouplingStampsTheMutualInductance) {
  // 1 mH and 4 mH with k = 0.5: M = 1 mH, stamped as -M x Ag0 both ways.
  InductorRecord& a = AddInductor(1, 0, 1e-3);
  InductorRecord& b = AddInductor(2, 0, 4e-3);
  AddCoupling(a, b, 0.5);
  AddResistor(1, 0, 1);
  AddResistor(2, 0, 1);
  ASSERT_EQ(PrepareDevices(2), 0);
  // Sets the transient state by hand, so that one load stamps the matrix without a time step. M is
  // 0.5 x sqrt(1 mH x 4 mH) = 1 mH, and times Ag0 = 1e3 that is 1.
  Engine.LoadMode = LoadTransient;
  Engine.InitState = InitFloat;
  Engine.Ag0 = 1e3;
  ASSERT_EQ(LoadAllDevices(), 0);
  const std::vector<double> values = ReservedValues();
  // Resistors (8), the two inductors (10), then the coupling's two elements.
  ASSERT_EQ(values.size(), 20u);
  EXPECT_NEAR(values[18], -1.0, 1e-12);
  EXPECT_NEAR(values[19], -1.0, 1e-12);
}

TEST_F(InductorTest, CoupledPairMatchesNgspice) {
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(
      "V1 1 0 PULSE(0 1 0 1n 1n 1 0)\nR1 1 2 50\nL1 2 0 1m\nL2 3 0 4m\nK1 L1 L2 0.5\nR2 3 0 100\n"
      ".options reltol=1e-6 method=trap\n.tran 2n 40u 0 2n\n",
      "v(3)", &log);
  ASSERT_GT(rows.size(), 100u) << log;
  AddSource(1, 0, 0);
  SpiceSourceRecord& v = static_cast<SpiceSourceRecord&>(*Devices.SpiceSourceList.Records.Head());
  v.WaveformKind = kWavePulse;
  const double pulse[7] = {0, 1, 0, 1e-9, 1e-9, 1, 0};
  std::copy(pulse, pulse + 7, v.Parameters);
  AddResistor(1, 2, 50);
  InductorRecord& a = AddInductor(2, 0, 1e-3);
  InductorRecord& b = AddInductor(3, 0, 4e-3);
  AddCoupling(a, b, 0.5);
  AddResistor(3, 0, 100);
  ASSERT_EQ(PrepareDevices(3), 0);
  std::vector<double> ours;
  // 20000 steps of 2 ns span the deck's 40 us. Each call appends one value, starting with step 0,
  // so the index in ours is the step number.
  RunFixedSteps(2e-9, 20000, 2, [&](int, double) { ours.push_back(Engine.Solution[3]); });
  // Ours interpolated linearly at ngspice's points.
  int compared = 0;
  double peak = 0;
  for (const std::vector<double>& row : rows) peak = std::max(peak, std::fabs(row[1]));
  for (const std::vector<double>& row : rows) {
    // A row at 25 ns gives 12.5 steps, so the value is taken halfway between ours[12] and
    // ours[13].
    const double steps = row[0] / 2e-9;
    const std::size_t n = static_cast<std::size_t>(steps);
    // Leaves out the first 20 ns, where the 1 ns edge is shorter than our step, and any row
    // without a stored point on both sides.
    if (n < 10 || n + 1 >= ours.size()) continue;
    const double mine = ours[n] + (ours[n + 1] - ours[n]) * (steps - n);
    // The tolerance is a share of the peak because the voltage decays towards zero, where a share
    // of the value itself would be too strict.
    EXPECT_NEAR(mine, row[1], 0.002 * peak) << "t=" << row[0];
    ++compared;
  }
  // Shows that the skips above left enough rows to compare.
  EXPECT_GT(compared, 100);
}

}  // namespace
