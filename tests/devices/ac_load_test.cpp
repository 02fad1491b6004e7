// Small-signal loads against the hand-derived small-signal circuits built
// from the operating-point values the large-signal loads left.

#include <cmath>
#include <complex>

#include "tests/devices/device_fixture.h"

namespace {

class AcLoads : public DeviceTest {
 protected:
  // VDD (node 1) 10 V through 10k to the drain (2); the gate (3) at vg from
  // its own source, which carries the AC excitation.
  const SpiceSourceRecord& CommonSource(double vg) {
    AddSource(1, 0, 10.0);
    AddResistor(1, 2, 10e3);
    return AddSource(3, 0, vg);
  }
  // The drain's gain against the gate at the device's stored gm and gds.
  static std::complex<double> ExpectedGain(double gm, double gds) { return -gm / (1 / 10e3 + gds); }
};

TEST_F(AcLoads, JfetCommonSourceGain) {
  const SpiceSourceRecord& gate = CommonSource(-0.5);
  auto* j = Devices.JfetList.AddNew<JfetRecord>();
  j->Gate = 3;
  j->Drain = j->DrainPrime = 2;
  j->ModelValues = Block(model_type::kNjf, {{"VTO", -2.0}, {"BETA", 1e-4}, {"LAMBDA", 0.01}, {"CGS", 1e-12}});
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  ASSERT_EQ(SolveAc(100.0, gate), 0);
  const std::complex<double> gain = AcVoltage(2) / AcVoltage(3);
  EXPECT_NEAR(std::abs(gain - ExpectedGain(j->Stored.gm, j->Stored.gds)), 0, 1e-6 * std::abs(gain));
  ASSERT_EQ(LoadJfetsAc(kAcCurrents), 0);
  const std::complex<double> throughRd = (AcVoltage(1) - AcVoltage(2)) / 10e3;
  EXPECT_NEAR(j->AcDrainCurrent.re, throughRd.real(), 1e-9 * std::abs(throughRd));
}

TEST_F(AcLoads, GaAsFetCommonSourceGainWithGateResistance) {
  const SpiceSourceRecord& gate = CommonSource(-0.5);
  auto* f = Devices.GaAsFetList.AddNew<GaAsFetRecord>();
  f->Gate = 3;
  f->GatePrime = 4;
  f->Drain = f->DrainPrime = 2;
  f->Area = 2;
  f->ModelValues = Block(model_type::kGasfet, {{"LEVEL", 2.0}, {"VTO", -1.5}, {"RG", 50.0}, {"CGS", 1e-12}});
  ASSERT_EQ(PrepareDevices(4), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  ASSERT_EQ(SolveAc(100.0, gate), 0);
  const std::complex<double> gain = AcVoltage(2) / AcVoltage(3);
  EXPECT_NEAR(std::abs(gain - ExpectedGain(f->Stored.gm, f->Stored.gds)), 0, 1e-5 * std::abs(gain));
}

TEST_F(AcLoads, MosfetCommonSourceGainAndGateCurrent) {
  const SpiceSourceRecord& gate = CommonSource(2.0);
  auto* m = Devices.MosfetList.AddNew<MosfetInstance>();
  m->Gate = m->GatePrime = 3;
  m->Drain = m->DrainPrime = 2;
  m->NominalW = 10e-6;
  m->NominalL = 2e-6;
  m->NominalWGiven = m->NominalLGiven = 1;
  double* model = Block(model_type::kNmos, {{"VTO", 1.0}, {"KP", 1e-4}, {"LAMBDA", 0.02}, {"TOX", 1e-7}});
  model[mos_model::kChannelSign] = 1;
  m->SharedModelValues = model;
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  const double frequency = 1e6;
  ASSERT_EQ(SolveAc(frequency, gate), 0);
  const std::complex<double> gain = AcVoltage(2) / AcVoltage(3);
  // The gate-drain Meyer capacitance feeds forward a little at 1 MHz.
  EXPECT_NEAR(std::abs(gain - ExpectedGain(m->Gm, m->Gds)), 0, 1e-3 * std::abs(gain));
  ASSERT_EQ(LoadMosfetsAc(kAcCurrents), 0);
  const double oxide = 3.45314379969e-11 / 1e-7 * 10e-6 * 2e-6;
  // In saturation the gate sees 2/3 of the oxide towards the source.
  // The drain side adds nothing in saturation; the bulk side is off too.
  EXPECT_NEAR(m->AcGateCurrent.im, 2 * M_PI * frequency * (2.0 / 3.0) * oxide * std::real(AcVoltage(3)),
              1e-6 * std::fabs(m->AcGateCurrent.im));
}

TEST_F(AcLoads, MosfetStageMatchesNgspice) {
  // VDD 10 - RD 10k - drain; gate 2 V with AC 1; level 1 VTO=1 KP=1e-4
  // LAMBDA=0.02 TOX=1e-7 CGSO=CGDO=1e-10, W/L = 10u/2u.
  const SpiceSourceRecord& gate = CommonSource(2.0);
  auto* m = Devices.MosfetList.AddNew<MosfetInstance>();
  m->Gate = m->GatePrime = 3;
  m->Drain = m->DrainPrime = 2;
  m->NominalW = 10e-6;
  m->NominalL = 2e-6;
  m->NominalWGiven = m->NominalLGiven = 1;
  double* model = Block(model_type::kNmos, {{"VTO", 1.0}, {"KP", 1e-4}, {"LAMBDA", 0.02}, {"TOX", 1e-7},
                                            {"CGSO", 1e-10}, {"CGDO", 1e-10}});
  model[mos_model::kChannelSign] = 1;
  m->SharedModelValues = model;
  ASSERT_EQ(PrepareDevices(3), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[2], 7.142857, 1e-5);
  struct Case {
    double frequency, re, im;
  };
  for (const Case c : {Case{1e6, -5.44218, 3.854990e-04}, Case{1e8, -5.44195, 3.854852e-02},
                       Case{1e9, -5.41919, 3.841235e-01}}) {
    ASSERT_EQ(SolveAc(c.frequency, gate), 0);
    const std::complex<double> v = AcVoltage(2);
    EXPECT_NEAR(v.real(), c.re, 1e-3 * std::fabs(c.re)) << c.frequency;
    EXPECT_NEAR(v.imag(), c.im, 1e-3 * std::fabs(c.im)) << c.frequency;
  }
}

TEST_F(AcLoads, DiodeJunctionCapacitanceFormsALowPass) {
  const SpiceSourceRecord& in = AddSource(1, 0, 5.0);
  AddResistor(1, 2, 1e3);
  DiodeRecord& d = AddDiodeDevice(2, 0, Block(model_type::kDiode, {{"CJO", 1e-9}}));
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  const double frequency = 1e6;
  ASSERT_EQ(SolveAc(frequency, in), 0);
  const std::complex<double> expected = 1.0 / (1.0 + 1e3 * std::complex<double>(d.Gd, 2 * M_PI * frequency * d.Capacitance));
  EXPECT_NEAR(std::abs(AcVoltage(2) / AcVoltage(1) - expected), 0, 1e-9);
  EXPECT_GT(d.Capacitance, 1e-9);
}

}  // namespace
