#include "analysis/step_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "deck_view_fixture.h"
#include "netlist/model.h"
#include "netlist/model_type.h"

namespace {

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
  EXPECT_EQ(ofModel.size(), ofPart.size() + 4);
}

TEST_F(StepCandidatesTest, ALineModelOffersTheFieldsOfItsForm) {
  Model line;
  AllocModelParams(line, model_type::kTline);
  SetModelDefaults(line, model_type::kTline, true);
  EXPECT_EQ(StepModelParameters(line, false), (std::vector<std::string>{"R", "L", "G", "C", "LEN"}));
  line.working[static_cast<std::size_t>(ModelParamIndex(model_type::kTline, "ZO"))].number = 50;
  EXPECT_EQ(StepModelParameters(line, true), (std::vector<std::string>{"ZO", "TD", "F", "NL"}));
}

TEST_F(StepCandidatesTest, ARowIsAddedOnceAndCarriesTheAddedFlags) {
  std::vector<StepCandidate> list;
  EXPECT_EQ(AddStepCandidate(list, "Value", "R1", 0x08), 1);
  EXPECT_EQ(AddStepCandidate(list, "value", "r1", 0x08), 1);
  EXPECT_EQ(AddStepCandidate(list, "RS", "D DMOD", 0x04), 2);
  EXPECT_EQ(list[0].flags, 0x19);
  EXPECT_EQ(list[1].flags, 0x15);
}

}  // namespace
