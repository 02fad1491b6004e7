// Op-amp model parameters: the default model's macro values, the checks in
// their order, level 1 and 2 stages, and non-positive divisors refused.

#include <cmath>
#include <string>

#include "core/message_args.h"
#include "devices/circuit_temperatures.h"
#include "devices/opamp_parameters.h"
#include "tests/devices/device_fixture.h"

namespace {

// Feeds op-amp model values through the parameter computation at 27 degrees and compares the
// status, the macro values and the detail text with figures worked out by hand. Compute drives the
// computation directly. The later tests go through PrepareOpampDevice, which also fills linked
// stage parts, and through UpdateModelTemperatures, which walks the device list.
class OpampParameterTest : public DeviceTest {
 protected:
  OpampRecord opamp;
  OpampMacroValues out{};
  std::string detail;
  // Clears out and detail first, so nothing from an earlier call can satisfy a later expectation;
  // parameters not given keep the model's defaults.
  int Compute(std::initializer_list<std::pair<std::string_view, double>> given) {
    opamp.ModelValues = Block(model_type::kOpa, given);
    out = {};
    detail.clear();
    return ComputeOpampParameters(opamp, out, 27, detail);
  }
};

TEST_F(OpampParameterTest, DefaultModelAt27Degrees) {
  ASSERT_EQ(Compute({}), 0);
  const double rc = out[15];
  EXPECT_NEAR(rc, 5305.16, 0.01);
  EXPECT_NEAR(out[23], 74.627, 1e-3);  // beta 1 = 7.5 uA / 100.5 nA
  EXPECT_NEAR(out[24], 75.377, 1e-3);  // beta 2 = 7.5 uA / 99.5 nA
  EXPECT_NEAR(out[2], 1.52e-5, 0.001e-5);  // IEE
  // With vt/I1 = 0.0258642 / 7.5 uA = 3448.6, this is (5305.2 - 3448.6) x 150/152 = 1832.2.
  EXPECT_NEAR(out[17], 1832.2, 0.2);  // RE1: (rc - vt/I1) x 150/152
  EXPECT_NEAR(out[19], 200 / out[2], 1e-9);
  EXPECT_NEAR(out[20], 36669, 5);          // RP = 30^2 / (PD - 30 IEE)
  EXPECT_NEAR(out[7], 2.12206e7, 100);     // Gb = rc A / 50
  EXPECT_EQ(out[8], -out[7]);
  EXPECT_NEAR(out[12], 8.660e-12, 0.001e-12);  // C1 = C/2 tan 30
  EXPECT_NEAR(out[10], 1 / (rc * 1e5), 1e-15);  // GCM
  EXPECT_NEAR(out[11], 2 * M_PI * 1e6 * 3e-11, 1e-15);
  EXPECT_LE(std::fabs(out[14]), 1e-18);    // CE cancels to (almost) nothing
  EXPECT_EQ(out[0], 50);
  EXPECT_EQ(out[3], 2);
  EXPECT_EQ(out[4], 2);
  // The offset enters linearly: 1.03866e-16, where exp(0.001/vt) would give 1.03942e-16, outside
  // the tolerance.
  EXPECT_NEAR(out[1], (0.001 / 0.0258642 + 1) * 1e-16, 1e-20);
}

// Where an input breaks two rules, the status shows which check wins: PD = 0 alone gives 15050,
// but with equal output resistances 15018 is reported instead.
TEST_F(OpampParameterTest, ChecksInTheirOrder) {
  const struct {
    const char* name;
    std::initializer_list<std::pair<std::string_view, double>> given;
    int status;
  } cases[] = {
      {"IBIAS at IOFF/2", {{"IBIAS", 5e-10}, {"IOFF", 1e-9}}, 15016},
      {"IBIAS below IOFF/2", {{"IBIAS", 1e-10}, {"IOFF", 1e-9}}, 15016},
      {"NPN with SRP < SRN", {{"SRP", 1e5}}, 15019},
      {"PNP with SRP < SRN", {{"SRP", 1e5}, {"TYPE", 2.0}}, 0},
      {"slow NPN input", {{"SRP", 1e5}, {"SRN", 1e5}}, 15017},
      {"no PD", {{"PD", 0.0}}, 15050},
      {"no PD, equal output resistances", {{"PD", 0.0}, {"ROUTAC", 125.0}}, 15018},
      {"VEE above VNS", {{"VEE", -12.0}}, 15029},
      {"VCC below VPS", {{"VCC", 12.0}}, 15028},
      {"zero GBW", {{"GBW", 0.0}}, 15030},
      {"negative C", {{"C", -1e-12}}, 15030},
      {"zero CMRR", {{"CMRR", 0.0}}, 15030},
  };
  for (const auto& c : cases) EXPECT_EQ(Compute(c.given), c.status) << c.name;
  Compute({{"PD", 0.0}});
  // With PD = 0 the divisor PD - 30 IEE is negative, so RP takes the largest resistance, 1/GMIN.
  EXPECT_EQ(out[20], 1 / Options.GMIN);
  EXPECT_EQ(detail, "0.000456");  // 30 V x IEE
  EXPECT_GT(out[7], 0);           // filled after 15050
  Compute({{"A", -1.0}});
  EXPECT_EQ(detail, "A");
  // Holds for a refused model too, since Compute starts out from zeros.
  for (double v : out) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(OpampParameterTest, LevelsOneAndTwoSetTheirStages) {
  opamp.ModelValues = Block(model_type::kOpa, {});
  ASSERT_EQ(PrepareOpampDevice(opamp, 27, detail), 0);
  EXPECT_DOUBLE_EQ(opamp.StageGain, 200000.0 / 200);

  CapacitorRecord c1, c2;
  ResistorRecord r[3];
  opamp.ModelValues = Block(model_type::kOpa, {{"LEVEL", 2.0}});
  // The op-amp only points at these parts, so they must outlive each PrepareOpampDevice call.
  opamp.PoleCapacitors[0] = &c1;
  opamp.PoleCapacitors[1] = &c2;
  for (int i = 0; i < 3; ++i) opamp.StageResistors[i] = &r[i];
  ASSERT_EQ(PrepareOpampDevice(opamp, 27, detail), 0);
  EXPECT_NEAR(c1.Value, 1 / (2 * M_PI * 5.0 * 200), 1e-12);  // first pole GBW/A = 5 Hz
  EXPECT_GT(c2.Value, 0);
  EXPECT_EQ(r[2].Value, 200);
  // Three equal stages of StageGain x 200, about 58.5 each, multiply to A = 200000.
  EXPECT_NEAR(std::pow(opamp.StageGain * 200, 3), 200000, 1);

  opamp.ModelValues = Block(model_type::kOpa, {{"LEVEL", 2.0}, {"PM", 95.0}});
  EXPECT_EQ(PrepareOpampDevice(opamp, 27, detail), 15015);
}

// The detail text must travel from the computation into message argument 1.
TEST_F(OpampParameterTest, ModelUpdateNamesTheFailingOpamp) {
  auto* o = Devices.OpampList.AddNew<OpampRecord>();
  o->ModelValues = Block(model_type::kOpa, {{"LEVEL", 3.0}, {"PD", 0.0}});
  EXPECT_EQ(UpdateModelTemperatures(27), 15050);
  EXPECT_EQ(PendingMessageArg(1), "0.000456");
}

}  // namespace
