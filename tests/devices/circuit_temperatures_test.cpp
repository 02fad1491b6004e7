// The circuit temperature passes: passive temperature factors and linearity,
// the device temperature rules, nominal values kept at TNOM, widened pulse
// edges.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "devices/bjt.h"
#include "devices/circuit_temperatures.h"
#include "devices/inductors.h"
#include "tests/devices/device_fixture.h"

namespace {

constexpr int kCapModel = 12;
constexpr int kIndModel = 13;
constexpr int kResModel = model_type::kResistor;

class CircuitTemperatureTest : public DeviceTest {};

TEST_F(CircuitTemperatureTest, ResistorFactors) {
  ResistorRecord& plain = AddResistor(1, 0, 1e3);
  plain.Tc1 = 0.01;
  plain.Tc1Given = 1;
  ResistorRecord& exponential = AddResistor(1, 0, 1e3);
  exponential.ModelValues = Block(kResModel, {{"TCE", 0.5}});
  ResistorRecord& partWins = AddResistor(1, 0, 1e3);
  // A TC1 given on the part switches off the model's TCE, but the model's TC2 still counts: 1 +
  // 0.002 * 100 + 1e-4 * 100 squared = 2.2. Tc1Given has to be set along with Tc1 to mark the
  // value as the part's own.
  partWins.ModelValues = Block(kResModel, {{"TCE", 0.5}, {"TC2", 1e-4}});
  partWins.Tc1 = 0.002;
  partWins.Tc1Given = 1;
  ResistorRecord& absolute = AddResistor(1, 0, 1e3);
  // T_ABS takes precedence over T_REL_GLOBAL. If the 500 were added as well, the factor would be
  // far from 1 + 0.01 * 50 = 1.5.
  absolute.ModelValues = Block(kResModel, {{"TC1", 0.01}, {"T_ABS", 77.0}, {"T_REL_GLOBAL", 500.0}});
  ResistorRecord& relative = AddResistor(1, 0, 1e3);
  relative.ModelValues = Block(kResModel, {{"TC1", 0.01}, {"T_REL_GLOBAL", -100.0}});
  ASSERT_EQ(UpdateInstanceTemperatures(127), 0);
  EXPECT_DOUBLE_EQ(plain.TemperatureFactor, 2.0);
  EXPECT_DOUBLE_EQ(exponential.TemperatureFactor, std::pow(1.01, 50.0));
  EXPECT_DOUBLE_EQ(partWins.TemperatureFactor, 1 + 0.002 * 100 + 1e-4 * 1e4);
  EXPECT_DOUBLE_EQ(absolute.TemperatureFactor, 1.5);  // T_ABS 77 over TNOM 27
  EXPECT_DOUBLE_EQ(relative.TemperatureFactor, 1.0);  // 127 - 100 = TNOM
  EXPECT_DOUBLE_EQ(CircuitTempKelvin, 400.15);
}

// At 100 degrees over TNOM, TC1 0.001 gives 1 + 0.1 and TC2 1e-4 gives 1 + 1e-4 * 100 squared = 2.
// The same pass settles linearity: VC1 clears the capacitor's IsLinear and IL1 clears the
// inductor's ConstantInductance, while a part with no such coefficient is marked linear.
TEST_F(CircuitTemperatureTest, CapacitorsAndInductorsTakeTheirModel) {
  CapacitorRecord& bare = AddCapacitor(1, 0, 1e-6);
  CapacitorRecord& nonlinear = AddCapacitor(1, 0, 1e-6);
  nonlinear.ModelValues = Block(kCapModel, {{"VC1", 0.1}, {"TC1", 0.001}});
  auto* l = Devices.InductorList.AddNew<InductorRecord>();
  l->ModelValues = Block(kIndModel, {{"IL1", 0.2}, {"TC2", 1e-4}});
  auto* linear = Devices.InductorList.AddNew<InductorRecord>();
  linear->ModelValues = Block(kIndModel, {});
  // Cleared beforehand, so the 1 expected below must have been written by the update and cannot be
  // a leftover default.
  linear->ConstantInductance = 0;
  ASSERT_EQ(UpdateInstanceTemperatures(127), 0);
  EXPECT_EQ(bare.TemperatureFactor, 1.0);
  EXPECT_EQ(bare.IsLinear, 1);
  EXPECT_DOUBLE_EQ(nonlinear.TemperatureFactor, 1.1);
  EXPECT_EQ(nonlinear.IsLinear, 0);
  EXPECT_DOUBLE_EQ(l->TemperatureFactor, 2.0);
  EXPECT_EQ(l->ConstantInductance, 0);
  EXPECT_EQ(linear->ConstantInductance, 1);
}

TEST_F(CircuitTemperatureTest, AtTnomEveryWorkingValueStaysNominal) {
  double* diode = Block(model_type::kDiode, {{"IS", 1e-14}, {"CJO", 1e-12}, {"RS", 10.0}, {"BV", 50.0}});
  double* bjt = Block(model_type::kNpn, {{"IS", 1e-16}, {"CJE", 1e-12}, {"CJC", 1e-12}, {"RB", 100.0}});
  AddDiodeDevice(1, 0, diode);
  auto* q = Devices.BjtList.AddNew<BjtRecord>();
  q->ModelValues = bjt;
  q->ModelType = model_type::kNpn;
  q->Polarity = kNType;
  ResistorRecord& r = AddResistor(1, 0, 1e3);
  // With no temperature difference both forms give exactly 1, the linear one as 1 + 0.01 * 0 and
  // the exponential one as 1.01 to the power 0, so the check at the end can use exact equality.
  r.ModelValues = Block(kResModel, {{"TC1", 0.01}, {"TCE", 2.0}});
  ASSERT_EQ(UpdateModelTemperatures(27), 0);
  const auto size = [](int type) { return static_cast<std::size_t>(ModelTypeRow(type).valueSlotCount); };
  // The copies are taken after the model update and before the instance update, so the comparison
  // covers what the instance update alone changes. Taken earlier, they would also pick up whatever
  // the model preparation rewrites.
  const std::vector<double> diodeBefore(diode, diode + size(model_type::kDiode));
  const std::vector<double> bjtBefore(bjt, bjt + size(model_type::kNpn));
  ASSERT_EQ(UpdateInstanceTemperatures(27), 0);
  // Returns the index of the first slot whose bits differ, or -1 when all agree, so a failure
  // names the slot. Comparing bits is stricter than ==: it tells -0.0 from 0.0 and lets an
  // unchanged NaN pass.
  const auto sameBits = [](const std::vector<double>& before, const double* after) {
    for (std::size_t i = 0; i < before.size(); ++i)
      if (std::bit_cast<std::uint64_t>(before[i]) != std::bit_cast<std::uint64_t>(after[i])) return static_cast<int>(i);
    return -1;
  };
  // The slots the instance update fills from nothing (device temperature,
  // thermal and critical voltages) are derived, not nominal values.
  std::vector<double> diodeAfter(diode, diode + diodeBefore.size());
  std::vector<double> bjtAfter(bjt, bjt + bjtBefore.size());
  for (int slot : {diode_model::kDeviceTemperature, diode_model::kThermalVoltage, diode_model::kCriticalVoltage})
    diodeAfter[slot] = diodeBefore[slot];
  // Masking copies the earlier value over the slot, so a slot listed here can never fail the
  // comparison. Adding one to the list gives up its check.
  for (int slot : {bjt_model::kDeviceTemperature, bjt_model::kThermalVoltage, 65, 66}) bjtAfter[slot] = bjtBefore[slot];
  EXPECT_EQ(sameBits(diodeBefore, diodeAfter.data()), -1);
  EXPECT_EQ(sameBits(bjtBefore, bjtAfter.data()), -1);
  EXPECT_EQ(r.TemperatureFactor, 1.0);
}

TEST_F(CircuitTemperatureTest, ZeroEdgesAreWidenedByAThousandthOfThePeriod) {
  // A thousandth of the 1e-6 period is 1e-9. The rise now ends there, and the flat top ends 1e-9
  // earlier so that the fall gets the same width and still ends at 5e-7.
  PulseSpec spec{0, 5, 0, 0, 5e-7, 5e-7, 1e-6};
  EXPECT_EQ(AdjustPulseEdges(spec), 1);
  EXPECT_DOUBLE_EQ(spec.EndRise, 1e-9);
  EXPECT_DOUBLE_EQ(spec.EndWidth, 5e-7 - 1e-9);
  // Here the top ends at 5e-10, before a 1e-9 rise could finish, so the edges stay as they are and
  // the result is 0. The next spec has period 0, which leaves no width to derive and also returns
  // 0.
  PulseSpec narrow{0, 5, 0, 0, 5e-10, 6e-10, 1e-6};
  EXPECT_EQ(AdjustPulseEdges(narrow), 0);
  EXPECT_EQ(narrow.EndRise, 0);
  PulseSpec single{0, 5, 0, 0, 5e-7, 5e-7, 0};
  EXPECT_EQ(AdjustPulseEdges(single), 0);

  SpiceSourceRecord& s = AddSource(1, 0, 0);
  s.WaveformKind = kWavePulse;
  // The source holds durations where PulseSpec holds end times. With a period of 10e-9 both edges
  // become 1e-11, and PW gives up the two of them, 4e-9 - 2e-11, so the end of the fall does not
  // move.
  const double pulse[7] = {0, 1, 1e-9, 0, 0, 4e-9, 10e-9};
  std::copy(pulse, pulse + 7, s.Parameters);
  ASSERT_EQ(UpdateModelTemperatures(27), 0);
  EXPECT_NEAR(s.Parameters[3], 1e-11, 1e-20);  // TR
  EXPECT_NEAR(s.Parameters[4], 1e-11, 1e-20);  // TF
  EXPECT_NEAR(s.Parameters[5], 4e-9 - 2e-11, 1e-20);  // PW
}

// The model corners of a pulse source are checked after its edges are
// widened: out of order they stop the model update with 11851 (the caller
// reports it); nearly equal corners become equal.
TEST_F(CircuitTemperatureTest, PulseSourceCornersMustStayInOrder) {
  using namespace pulse_model;
  struct Case {
    const char* name;
    std::array<double, 5> corners;  // P1 to P5
    int status;
  };
  // The corners must not decrease from P1 to P5. A negative P2 is left out and P3 is compared with
  // P1 instead: 5e-7 after 2e-7 passes, 5e-7 after 6e-7 stops the update.
  const Case cases[] = {
      {"ordered", {0, 1e-9, 5e-7, 6e-7, 1e-6}, 0},
      {"fall before width", {0, 1e-9, 6e-7, 5e-7, 1e-6}, 11851},
      {"period before fall", {0, 1e-9, 5e-7, 6e-7, 5.5e-7}, 11851},
      {"negative P2 skips it", {2e-7, -1, 5e-7, 6e-7, 1e-6}, 0},
      {"negative P2, P3 before P1", {6e-7, -1, 5e-7, 6e-7, 1e-6}, 11851},
  };
  for (const Case& c : cases) {
    ResetSimulationData();
    // The record keeps a pointer to this local array, so the update has to run within the same
    // iteration.
    double model[7] = {0, 5, c.corners[0], c.corners[1], c.corners[2], c.corners[3], c.corners[4]};
    Devices.PulseSourceList.AddNew<PulseSourceRecord>()->ModelValues = model;
    EXPECT_EQ(UpdateModelTemperatures(27), c.status) << c.name;
  }
  ResetSimulationData();
  const double p3 = 5e-7;
  // The factor 1 - 1e-15 is a few representable steps below 1, so P4 starts out slightly less than
  // P3. That is a rounding difference and not a wrong order, and the update must return 0 and
  // store P3's exact value.
  double nearlyEqual[7] = {0, 5, 0, 1e-9, p3, p3 * (1 - 1e-15), 1e-6};
  Devices.PulseSourceList.AddNew<PulseSourceRecord>()->ModelValues = nearlyEqual;
  ASSERT_EQ(UpdateModelTemperatures(27), 0);
  EXPECT_EQ(nearlyEqual[kP4], p3) << "P4 within 1e-14 of P3 becomes P3";
}

}  // namespace
