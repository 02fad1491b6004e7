/*
 * Checks which parts, models, symbols and parameter fields are offered for stepping. The tests
 * either build a circuit from a text deck and query it, or allocate a bare Model and query its
 * parameters directly. The queries form a chain: a name returned by the name query, such as "D
 * DMOD", is the key that the parameter query takes. The StepPurpose argument narrows both queries
 * for an operating point. Names and Fields flatten the candidates to string lists, so a comparison
 * fixes their order as well as their content.
 */
#include "analysis/step_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "deck_view_fixture.h"
#include "circuit/analysis_state.h"
#include "netlist/model.h"
#include "circuit/model_type.h"

namespace {

// The match is exact and case-sensitive, so a caller must spell a key just as the candidate list
// does.
bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class StepCandidatesTest : public DeckViewFixture {};

TEST_F(StepCandidatesTest, ModelsAreOfferedAsTypeAndName) {
  ASSERT_EQ(Build("V1 1 0 DC 1\nR1 1 2 1k\nD1 2 0 DMOD\nQ1 1 2 0 QMOD\n"
                  ".MODEL DMOD D(RS=0)\n.MODEL QMOD NPN(BF=100)\n.TRAN 1u 10u\n"),
            0)
      << MessageText();
  EXPECT_EQ(StepModelNames(circuit), (std::vector<std::string>{"D DMOD", "NPN QMOD"}));
}

TEST_F(StepCandidatesTest, APartLeavesOutItsModelsTemperatureKeys) {
  Model diode;
  AllocModelParams(diode, model_type::kDiode);
  SetModelDefaults(diode, model_type::kDiode, true);
  const std::vector<std::string> ofModel = StepModelParameters(diode, false);
  const std::vector<std::string> ofPart = StepModelParameters(diode, true);
  EXPECT_TRUE(Has(ofModel, "RS"));
  EXPECT_TRUE(Has(ofPart, "RS"));
  for (const char* key : {"T_MEASURED", "T_ABS", "T_REL_GLOBAL", "T_REL_LOCAL"}) {
    EXPECT_TRUE(Has(ofModel, key)) << key;
    EXPECT_FALSE(Has(ofPart, key)) << key;
  }
  // The loop shows that the four keys are dropped; the size difference of four shows that the part
  // loses nothing else in exchange.
  EXPECT_EQ(ofModel.size(), ofPart.size() + 4);
}

TEST_F(StepCandidatesTest, ALineModelOffersTheFieldsOfItsForm) {
  Model line;
  AllocModelParams(line, model_type::kTline);
  SetModelDefaults(line, model_type::kTline, true);
  EXPECT_EQ(StepModelParameters(line, false), (std::vector<std::string>{"R", "L", "G", "C", "LEN"}));
  // A given ZO switches the same model from the fields R, L, G, C, LEN to ZO, TD, F, NL. The write
  // has to follow SetModelDefaults, which would otherwise set the value again. The changed flag in
  // the second call is not the cause: the part T1 further down still gets the R, L, G, C, LEN
  // form.
  line.working[static_cast<std::size_t>(ModelParamIndex(model_type::kTline, "ZO"))].number = 50;
  EXPECT_EQ(StepModelParameters(line, true), (std::vector<std::string>{"ZO", "TD", "F", "NL"}));
}

TEST_F(StepCandidatesTest, ARowIsAddedOnceAndCarriesTheAddedFlags) {
  std::vector<StepCandidate> list;
  EXPECT_EQ(AddStepCandidate(list, "Value", "R1", 0x08), 1);
  // Field and name are compared without regard to case, so this call finds the existing row and
  // the result stays 1; the next new row gives 2.
  EXPECT_EQ(AddStepCandidate(list, "value", "r1", 0x08), 1);
  EXPECT_EQ(AddStepCandidate(list, "RS", "D DMOD", 0x04), 2);
  // The bits 0x11 are added to what the caller passed: 0x08 | 0x11 = 0x19, and 0x04 | 0x11 = 0x15
  // for the second row.
  EXPECT_EQ(list[0].flags, 0x19);
  EXPECT_EQ(list[1].flags, 0x15);
}

// Shared by the name and the parameter tests. The expected part list follows the order of the part
// lines, so moving a line here changes it. TWICE is present to be left out of the symbols, and T1
// has its values on the part instead of in a model.
constexpr char kCandidatesDeck[] =
    ".PARAM RV=1k\n"
    ".FUNC TWICE(X) 2*X\n"
    "V1 1 0 PULSE(0 5 0 1n 1n 1u 2u)\n"
    "I1 0 2 SIN(0 1m 1k)\n"
    "R1 1 2 {RV}\n"
    "C1 2 0 1n\n"
    "M1 2 1 0 0 NMOD W=10u L=2u\n"
    "D1 2 0 DMOD\n"
    "T1 2 0 3 0 Z0=50 TD=10n\n"
    "RL 3 0 50\n"
    ".MODEL NMOD NMOS(VTO=1 KP=20u)\n"
    ".MODEL DMOD D(RS=0)\n"
    ".TRAN 1u 10u\n";

std::vector<std::string> Names(const std::vector<StepNameCandidate>& candidates) {
  std::vector<std::string> names;
  for (const StepNameCandidate& c : candidates) names.push_back(c.name);
  return names;
}

// Also asserts the type of the rows: the flags of each must equal `flags` exactly, with no further
// bits. A mismatch is reported and collecting goes on, while an empty list passes whatever `flags`
// is.
std::vector<std::string> Fields(const std::vector<StepCandidate>& candidates, int flags) {
  std::vector<std::string> names;
  for (const StepCandidate& c : candidates) {
    EXPECT_EQ(c.flags, flags) << c.fieldName;
    names.push_back(c.fieldName);
  }
  return names;
}

TEST_F(StepCandidatesTest, NamesOfEachTypeAndWhatTheOperatingPointLeavesOut) {
  ASSERT_EQ(Build(kCandidatesDeck), 0) << MessageText();
  const std::vector<std::string> parts = Names(StepNameCandidates(circuit, kStepComponent, StepPurpose::kStepping));
  EXPECT_EQ(parts, (std::vector<std::string>{"V1", "I1", "R1", "C1", "M1", "D1", "T1", "RL"}));
  EXPECT_EQ(Names(StepNameCandidates(circuit, kStepComponent, StepPurpose::kOperatingPoint)),
            (std::vector<std::string>{"V1", "I1", "R1", "M1", "D1", "T1", "RL"}))
      << "a capacitor cannot act on an operating point";
  const std::vector<StepNameCandidate> models = StepNameCandidates(circuit, kStepModel, StepPurpose::kStepping);
  // The deck declares NMOD before DMOD, so this order is not that of the .MODEL lines.
  EXPECT_EQ(Names(models), (std::vector<std::string>{"D DMOD", "NMOS NMOD"}));
  EXPECT_EQ(models[0].model->scopedName, "DMOD");
  EXPECT_EQ(Names(StepNameCandidates(circuit, kStepSymbolic, StepPurpose::kStepping)),
            (std::vector<std::string>{"RV"}))
      << "a function is no plain value";
  EXPECT_TRUE(HasSteppableSymbols(circuit));
}

TEST_F(StepCandidatesTest, ACircuitWithoutSymbolsHasNoneToStep) {
  ASSERT_EQ(Build("V1 1 0 DC 1\nR1 1 0 1k\n.TRAN 1u 10u\n"), 0) << MessageText();
  // The yes-or-no query and the list must agree: false goes with an empty list here, true with RV
  // in the test above.
  EXPECT_FALSE(HasSteppableSymbols(circuit));
  EXPECT_TRUE(StepNameCandidates(circuit, kStepSymbolic, StepPurpose::kStepping).empty());
}

TEST_F(StepCandidatesTest, ParametersOfPartsModelsAndSymbols) {
  ASSERT_EQ(Build(kCandidatesDeck), 0) << MessageText();
  // `type` serves twice, as the kind to look up and as the flags that Fields expects on the rows.
  // The full switch is on, so these are the long lists.
  const auto params = [&](int type, std::string_view name, StepPurpose purpose = StepPurpose::kStepping) {
    return Fields(StepParameterCandidates(circuit, type, name, purpose, true, false), type);
  };
  EXPECT_EQ(params(kStepComponent, "R1"), (std::vector<std::string>{"Value"}));
  // The deck gives V1 neither a DC nor an AC value, yet those three fields come first, followed by
  // the fields of its own waveform. I1 likewise offers sin.td and sin.df, which its SIN leaves
  // out.
  EXPECT_EQ(params(kStepComponent, "V1"),
            (std::vector<std::string>{"dc.value", "ac.magval", "ac.phaseval", "pulse.v1", "pulse.v2", "pulse.td",
                                      "pulse.tr", "pulse.tf", "pulse.pw", "pulse.per"}));
  EXPECT_EQ(params(kStepComponent, "I1"),
            (std::vector<std::string>{"dc.value", "ac.magval", "ac.phaseval", "sin.io", "sin.ia", "sin.freq",
                                      "sin.td", "sin.df"}));
  EXPECT_EQ(params(kStepComponent, "V1", StepPurpose::kOperatingPoint), (std::vector<std::string>{"dc.value"}));
  EXPECT_TRUE(params(kStepComponent, "C1", StepPurpose::kOperatingPoint).empty());

  const std::vector<std::string> mosfet = params(kStepComponent, "M1");
  // This has to stop the test, because the iterator range and mosfet[11] below read twelve
  // entries.
  ASSERT_GT(mosfet.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(mosfet.begin(), mosfet.begin() + 11),
            (std::vector<std::string>{"value.m", "value.l", "value.w", "value.ad", "value.as", "value.pd", "value.ps",
                                      "value.nrd", "value.nrs", "value.nrb", "value.nrg"}));
  EXPECT_EQ(mosfet[11], "LEVEL") << "then the model's parameters";
  EXPECT_FALSE(Has(mosfet, "T_MEASURED"));
  EXPECT_EQ(Fields(StepParameterCandidates(circuit, kStepComponent, "M1", StepPurpose::kStepping, false, false), 8),
            std::vector<std::string>{})
      << "without the full switch a part with a model offers its value alone";

  EXPECT_EQ(params(kStepComponent, "T1"),
            (std::vector<std::string>{"value.z0", "value.td", "value.f", "value.nl", "R", "L", "G", "C", "LEN"}))
      << "a line's own values, then those of its model, whose ZO is not given";

  // The .MODEL line sets RS alone, but CJO is offered too, so the list does not depend on which
  // parameters the deck writes. Stepping the model itself also keeps the temperature keys that a
  // part leaves out.
  const std::vector<std::string> diode = params(kStepModel, "D DMOD");
  EXPECT_TRUE(Has(diode, "RS"));
  EXPECT_TRUE(Has(diode, "CJO"));
  EXPECT_TRUE(Has(diode, "T_MEASURED"));
  EXPECT_EQ(Fields(StepParameterCandidates(circuit, kStepModel, "D DMOD", StepPurpose::kStepping, false, false), 4),
            (std::vector<std::string>{"IS", "N", "RS"}))
      << "without the full switch the principal parameters alone";
  const std::vector<std::string> atOperatingPoint = params(kStepModel, "D DMOD", StepPurpose::kOperatingPoint);
  EXPECT_TRUE(Has(atOperatingPoint, "BV"));
  EXPECT_FALSE(Has(atOperatingPoint, "CJO")) << "a capacitance does not act on the operating point";

  // For stepping, a symbol is identified by its name alone and has no field to choose.
  EXPECT_TRUE(StepParameterCandidates(circuit, kStepSymbolic, "RV", StepPurpose::kStepping, true, false).empty());
  EXPECT_EQ(Fields(StepParameterCandidates(circuit, kStepSymbolic, "RV", StepPurpose::kOperatingPoint, true, true),
                   kStepSymbolic),
            (std::vector<std::string>{"Value"}));
}

}  // namespace
