// The AC system of the families beside the semiconductors: sources with
// their AC magnitude and phase, RC and RL branches, couplings against
// ngspice, linearised polynomial sources and op-amp stages.

#include <cmath>
#include <complex>

#include "devices/ac_loads.h"
#include "devices/ac_stamps.h"
#include "devices/inductors.h"
#include "devices/poly_sources.h"
#include "tests/devices/device_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

// Builds linear and polynomial circuits through the fixture and solves them at one frequency, so
// the results can be compared with closed-form values or an ngspice run.
class AcLoadTest : public DeviceTest {
 protected:
  // After an operating point and the small-signal pass, the AC system at the
  // frequency, solved into AcSolution.
  static int SolveAcAt(double frequency) {
    // The status macros and helpers treat 0 as success; the first nonzero status ends the sequence
    // and reaches the caller's ASSERT_EQ.
    if (const int s = OperatingPoint()) return s;
    // This extra load runs at the solved bias, so the devices hold their small-signal values
    // before the AC stamps read them.
    Engine.InitState = InitSmallSignal;
    if (const int s = LoadAllDevices()) return s;
    Engine.AcFrequency = frequency;
    Engine.AcOmega = 2 * M_PI * frequency;
    MatrixPair& pair = Engine.DynamicPair;
    // The matrix is created anew below, so reservations made for the previous one must go first.
    pair.Reservations.clear();
    if (const int s = CreateMatrix(pair.Matrix, Options.PIVREL, Options.PIVTOL)) return s;
    Engine.ActivePair = &pair;
    // Each unknown takes a real and an imaginary entry, hence the factor 2.
    const std::size_t size = 2 * (static_cast<std::size_t>(Engine.UnknownCount) + 3);
    Engine.RightHandSide.assign(size, 0.0);
    Engine.AcSolution.assign(size, 0.0);
    Engine.AcReservationPass = 1;
    const int status = LoadAllDevicesAc();
    // Cleared before the status is tested, so a failed load does not leave the pass switched on.
    Engine.AcReservationPass = 0;
    if (status) return status;
    return SolveComplexSystem(Engine.AcSolution);
  }
  // The phase is in degrees: 90 turns a magnitude of 1e-3 into 1e-3 j.
  static SpiceSourceRecord& AddAcSource(int plus, double dc, double magnitude, double phase = 0) {
    SpiceSourceRecord& s = AddSource(plus, 0, dc);
    s.AcMagnitude = magnitude;
    s.AcPhase = phase;
    return s;
  }
  static InductorRecord& AddInductor(int plus, int minus, double henries) {
    auto* l = Devices.InductorList.AddNew<InductorRecord>();
    l->NodePlus = plus;
    l->NodeMinus = minus;
    l->NominalValue = l->Value = henries;
    // Read after AddNew, so the count includes this record.
    l->Ordinal = Devices.InductorList.Count();
    return *l;
  }
};

TEST_F(AcLoadTest, RcLowPassAtItsCorner) {
  AddAcSource(1, 0, 1);
  AddResistor(1, 2, 1e3);
  AddCapacitor(2, 0, 1e-6);
  ASSERT_EQ(PrepareDevices(2), 0);
  // RC is 1e3 * 1e-6 = 1e-3 s, so the corner lies near 159.15 Hz, where the gain is 1/sqrt(2) at
  // -45 degrees.
  ASSERT_EQ(SolveAcAt(1 / (2 * M_PI * 1e-3)), 0);
  const std::complex<double> v = AcVoltage(2);
  EXPECT_NEAR(std::abs(v), 0.707107, 1e-6);
  EXPECT_NEAR(std::arg(v) * 180 / M_PI, -45.0, 1e-4);
}

TEST_F(AcLoadTest, SineSourceIsAUnitExcitationAndCurrentSourcesTakeTheirPhase) {
  // The record keeps a pointer to this local array, which therefore has to outlive the solve.
  double model[7] = {1e3, 5, 2, 0, 0, 0, 0};
  auto* v = Devices.SineSourceList.AddNew<SineSourceRecord>();
  v->NodePlus = v->BranchNode = 1;
  v->ModelValues = model;
  AddResistor(1, 2, 3e3);
  AddResistor(2, 0, 1e3);
  auto* i = Devices.SpiceSourceList.AddNew<SpiceSourceRecord>();
  i->Kind = 11;
  i->NodePlus = 0;
  i->NodeMinus = 3;
  i->AcMagnitude = 1e-3;
  i->AcPhase = 90;
  AddResistor(3, 0, 1e3);
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(SolveAcAt(1e4), 0);
  // A unit excitation through the 3k/1k divider gives 1/4, whatever amplitude the model array
  // holds.
  EXPECT_NEAR(std::abs(AcVoltage(2) - 0.25), 0, 1e-12);
  // 1 mA at 90 degrees into 1k gives 1 V along the positive imaginary axis, which also fixes the
  // current's direction into node 3.
  EXPECT_NEAR(std::abs(AcVoltage(3) - std::complex<double>(0, 1)), 0, 1e-12);
}

TEST_F(AcLoadTest, CoupledInductorsMatchNgspice) {
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(
      "V1 1 0 AC 1\nR1 1 2 50\nL1 2 0 1m\nL2 3 0 4m\nK1 L1 L2 0.5\nR2 3 0 100\n.ac lin 1 10k 10k\n", "v(3)", &log);
  ASSERT_EQ(rows.size(), 1u) << log;
  // The columns are frequency, real part and imaginary part; the sizes are asserted before any
  // indexing.
  ASSERT_EQ(rows[0].size(), 3u);
  AddAcSource(1, 0, 1);
  AddResistor(1, 2, 50);
  InductorRecord& a = AddInductor(2, 0, 1e-3);
  InductorRecord& b = AddInductor(3, 0, 4e-3);
  auto* k = Devices.TransformerList.AddNew<InductorCouplingRecord>();
  // The coupling refers to both inductor records by address. With k = 0.5 the mutual inductance is
  // 0.5 * sqrt(1m * 4m) = 1 mH.
  k->First = &a;
  k->Second = &b;
  k->Factor = 0.5;
  AddResistor(3, 0, 100);
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(SolveAcAt(1e4), 0);
  const std::complex<double> v = AcVoltage(3);
  EXPECT_NEAR(v.real(), rows[0][1], 1e-6);
  EXPECT_NEAR(v.imag(), rows[0][2], 1e-6);
}

TEST_F(AcLoadTest, PolySourceIsLinearisedAtTheOperatingPoint) {
  // E = 2 x + 0.5 x^2 at x = 2 V has the small-signal gain 4.
  AddAcSource(1, 2, 1);
  AddResistor(1, 0, 1e3);
  auto* e = Devices.PolySourceList.AddNew<PolySourceRecord>();
  e->Kind = kPolyEVofV;
  e->OutputPlus = 2;
  // Constant term first: at 2 V the output is 0 + 4 + 2 = 6 V and the slope is 2 + 2 * 0.5 * 2 =
  // 4.
  e->Coefficients = {0, 2, 0.5};
  e->Controls.resize(1);
  e->Controls[0].NodePlus = 1;
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(SolveAcAt(1e3), 0);
  EXPECT_NEAR(Engine.Solution[2], 6, 1e-9);
  EXPECT_NEAR(std::abs(AcVoltage(2) - 4.0), 0, 1e-9);
}

}  // namespace
