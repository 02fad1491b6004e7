// The level-3 op-amp in a drawn circuit: its macro model of sources,
// polynomial sources, diodes and an input pair, solved in an inverting
// amplifier and at the output's limit, with NPN and JFET inputs.

#include "deck_run_fixture.h"
#include "devices/bjt.h"
#include "devices/jfet.h"
#include "drawn_kind_parts.h"
#include "engine/matrix_reservation.h"
#include "engine/newton_solve.h"
#include "engine/opamp_macro.h"

namespace {

class OpampMacro : public DeckRun {
 protected:
  CircuitObject& AddPart(int kind, std::string name, std::vector<std::int32_t> nodes, std::string value = {}) {
    return parts.Add(circuit.document, kind, name, std::move(nodes), value);
  }

  // An inverting amplifier of gain -10 on +-15 V rails: input 1, minus
  // input 2, output 3, VEE 4, VCC 5.
  int BuildAmplifier(const std::string& model, const std::string& input) {
    circuit.text = nullptr;
    circuit.document.textArea = ".MODEL OA OPA (" + model + ")\n";
    AddPart(1, "VIN", {1, 0}, input);
    AddPart(1, "VCC", {5, 0}, "15");
    AddPart(1, "VEE", {4, 0}, "-15");
    AddPart(2, "R1", {1, 2}, "1k");
    AddPart(2, "R2", {2, 3}, "10k");
    CircuitObject& opamp = AddPart(19, "X1", {0, 2, 4, 3, 5});
    SetPartAttribute(&circuit.document, opamp, kAttrModel, "OA");
    AddPart(18, "GND", {0});
    NetlistBuildSettings settings;
    settings.windowType = 1;
    if (const int st = BuildNetlist(circuit, settings)) return st;
    if (const int st = UpdateModelTemperatures(27.0)) return st;
    return UpdateInstanceTemperatures(27.0);
  }

  DrawnKindParts parts;
};

TEST_F(OpampMacro, AnInvertingAmplifierGivesTenTimesItsInput) {
  ASSERT_EQ(BuildAmplifier("LEVEL=3 TYPE=1", "0.5"), 0) << MessageText();
  EXPECT_EQ(Devices.BjtList.Count(), 2);
  EXPECT_EQ(Devices.DiodeList.Count(), 5);
  EXPECT_EQ(Devices.PolySourceList.Count(), 5);
  EXPECT_EQ(Engine.NodeCount, 5 + 15);
  // The input offset VOFF (1 mV) times the noise gain 11 shifts the output.
  EXPECT_NEAR(OperatingPoint(3), -5.0, 0.02);
  EXPECT_NEAR(Engine.Solution[2], 0.0, 2e-3) << "the minus input is a virtual ground";
}

TEST_F(OpampMacro, TheOutputStopsNearItsSwingLimit) {
  ASSERT_EQ(BuildAmplifier("LEVEL=3 TYPE=1 VPS=13 VNS=-13", "-3"), 0) << MessageText();
  const double out = OperatingPoint(3);
  EXPECT_GT(out, 12.0);
  EXPECT_LT(out, 14.5);
}

TEST_F(OpampMacro, JfetInputsMakeNoTransistorsAndLoadTheNegativeRail) {
  ASSERT_EQ(BuildAmplifier("LEVEL=3 TYPE=3", "0.5"), 0) << MessageText();
  EXPECT_EQ(Devices.BjtList.Count(), 0);
  EXPECT_EQ(Devices.JfetList.Count(), 2);
  const OpampRecord& opamp = static_cast<const OpampRecord&>(*Devices.OpampList.Records.Head());
  ASSERT_TRUE(opamp.Macro);
  EXPECT_EQ(opamp.Macro->Rc1->NodePlus, 4) << "the load resistors hang from VEE";
  EXPECT_NEAR(OperatingPoint(3), -5.0, 0.05);
}

// The model update of every run writes the macro values at the circuit's
// temperature into the elements.
TEST_F(OpampMacro, TheModelUpdateRewritesTheElements) {
  ASSERT_EQ(BuildAmplifier("LEVEL=3 TYPE=1", "0.5"), 0) << MessageText();
  const OpampRecord& opamp = static_cast<const OpampRecord&>(*Devices.OpampList.Records.Head());
  OpampMacroElements& m = *opamp.Macro;
  const double tail = m.Iee->DcValue;
  m.Iee->DcValue = 0;
  m.Rc1->Value = 1;
  ASSERT_EQ(UpdateModelTemperatures(27.0), 0);
  EXPECT_DOUBLE_EQ(m.Iee->DcValue, tail);
  EXPECT_NE(m.Rc1->Value, 1);
}

// The op-amps of every level stamp, at every load of a transient run, the
// elements their set-up reserved (debug builds check each stamp's position)
// and consume the reservations exactly; the amplifier's output stays at ten
// times its input.
class OpampLevels : public OpampMacro, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpampLevels, StampTheElementsTheirSetupReserved) {
  ASSERT_EQ(BuildAmplifier(GetParam(), "0.5"), 0) << MessageText();
  std::vector<std::string>& limits = circuit.document.analysis.kinds[0].limits.texts;
  if (limits.size() < 2) limits.resize(2);
  limits[0] = "2u";
  limits[1] = "10n";
  host.limits = limits;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  EXPECT_EQ(ReservationsConsumed(), static_cast<int>(Engine.ActivePair->Reservations.size()));
  EXPECT_NEAR(Final(3), -5.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(OpampMacro, OpampLevels,
                         ::testing::Values("LEVEL=1 A=1E5 ROUTAC=75 ROUTDC=125", "LEVEL=2 A=2E5 GBW=1E6 PM=60",
                                           "LEVEL=3 TYPE=1"));

}  // namespace
