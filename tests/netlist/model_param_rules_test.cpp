/*
 * Checks the rules a single model parameter value must keep, and the defaults a new model starts
 * with. CheckModelParameter only returns a code: 0 for a kept rule, otherwise the number of the
 * broken one. ValidateModelParameter turns that code into a message for the user when it has an
 * owner. A global flag, set while the attribute dialog edits a part, loosens the LEVEL rule of the
 * MOSFET types, so the tests that set it must reset it.
 */
#include "netlist/model_param_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"

#include "circuit/model_type.h"

namespace {

// A state name such as 'U' travels as its character code in the numeric value, and NotGivenValue
// stands for a parameter the statement leaves out.
struct RuleCase {
  std::string_view label;
  int type;
  std::string_view param;
  double value;
  int expected;
};

constexpr RuleCase kRuleCases[] = {
    {"diode LEVEL 3", 1, "LEVEL", 3, 14080},
    {"diode LEVEL 1.5", 1, "LEVEL", 1.5, 14080},
    {"diode LEVEL 2", 1, "LEVEL", 2, 0},
    {"diode LEVEL not given", 1, "LEVEL", NotGivenValue, 0},
    {"MOS LEVEL 2.5", 3, "LEVEL", 2.5, 0},
    {"MOS LEVEL 4 in the LEVEL 1-3 row", 3, "LEVEL", 4, 14076},
    {"PMOS LEVEL 0, no level of the program", 16, "LEVEL", 0, 14081},
    {"NMOS LEVEL 49, no level of the program", 3, "LEVEL", 49, 14081},
    {"LEVEL 4 row with 5", 32, "LEVEL", 5, 14077},
    {"LEVEL 5 row with 4", 35, "LEVEL", 4, 14078},
    {"LEVEL 8 row with 49", 36, "LEVEL", 49, 14079},
    {"LEVEL 8 row with 8", 37, "LEVEL", 8, 0},
    {"OPA LEVEL 0 breaks its L class", 0, "LEVEL", 0, 14074},
    {"OPA LEVEL 4 breaks its L class", 0, "LEVEL", 4, 14074},
    {"OPA LEVEL 3", 0, "LEVEL", 3, 0},
    {"IS 0 must be positive", 1, "IS", 0, 14070},
    {"IS not given passes", 1, "IS", NotGivenValue, 0},
    {"IS NaN is no positive value", 1, "IS", std::nan(""), 14070},
    {"BV 0 is allowed", 1, "BV", 0, 0},
    {"BV -1", 1, "BV", -1, 14071},
    {"XCJC 1", 2, "XCJC", 1, 0},
    {"XCJC 1.5", 2, "XCJC", 1.5, 14072},
    {"XCJC -0.1", 2, "XCJC", -0.1, 14072},
    {"unchecked ISR -5", 1, "ISR", -5, 0},
    {"state U", 18, "S0NAME", 'U', 14075},
    {"state Z", 18, "S0NAME", 'Z', 0},
    {"state none", 18, "SXNAME", 0, 0},
    {"state lower-case x", 19, "S3NAME", 'x', 14075},
    {"text parameter", 31, "ATOD1", -1, 0},
};

// The index is looked up by name first, so a misspelt parameter in the table stops the test
// instead of checking some other rule.
TEST(CheckModelParameter, AppliesLevelRulesThenCheckClass) {
  for (const RuleCase& c : kRuleCases) {
    const int index = ModelParamIndex(c.type, c.param);
    ASSERT_GE(index, 0) << c.label;
    EXPECT_EQ(CheckModelParameter(c.type, index, ModelValue{c.value, {}}), c.expected) << c.label;
  }
}

class AttributeDialogOpen : public ::testing::Test {
 protected:
  void SetUp() override { SetAttributeDialogEditsPart(true); }
  // The flag is global; left set, it would change the LEVEL results of tests that run later.
  void TearDown() override { SetAttributeDialogEditsPart(false); }
};

// With the dialog open, a MOSFET type accepts the level of another MOSFET type: LEVEL 8 in type 3
// gives 14079-style refusals no more but 0. Levels the program does not have, 6 and 49, still give
// 14081, and the diode rule is unaffected.
TEST_F(AttributeDialogOpen, MosfetRowsAcceptEveryMosfetLevel) {
  const RuleCase cases[] = {
      {"LEVEL 8 in the LEVEL 1-3 row", 3, "LEVEL", 8, 0},
      {"LEVEL 8.7 counts as 8", 3, "LEVEL", 8.7, 0},
      {"LEVEL 2 in the LEVEL 8 row", 36, "LEVEL", 2, 0},
      {"LEVEL 6", 16, "LEVEL", 6, 14081},
      {"LEVEL 49", 32, "LEVEL", 49, 14081},
      {"LEVEL not given", 34, "LEVEL", NotGivenValue, 0},
      {"the diode keeps its rule", 1, "LEVEL", 3, 14080},
  };
  for (const RuleCase& c : cases) {
    // LEVEL is passed as index 0 directly, so the param field of these cases is not read.
    EXPECT_EQ(CheckModelParameter(c.type, 0, ModelValue{c.value, {}}), c.expected) << c.label;
  }
}

class ValidateModelParameterTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageDialog(&dialog); }
  void TearDown() override { SetMessageDialog(nullptr); }

  int Validate(const CDraw* owner, int type, std::string_view param, double value) {
    return ValidateModelParameter(owner, 1, ModelParamIndex(type, param), type, ModelValue{value, {}}, "DX");
  }
  // The captured text can run over several lines; without a line break the whole text is returned.
  std::string FirstLine() const {
    const std::string& text = dialog.Last().text;
    return text.substr(0, text.find('\n'));
  }

  CapturingMessageDialog dialog;
  // The view only has to be a non-null owner. The pointer leads to a plain int, so nothing reached
  // from these tests may read a CDraw through it.
  int viewObject = 0;
  const CDraw* view = reinterpret_cast<const CDraw*>(&viewObject);
};

// The message names the parameter and its value, with a state shown as its letter: S2NAME=U. LEVEL
// messages give the permitted levels instead. Five refusals must leave exactly five messages.
TEST_F(ValidateModelParameterTest, ReportsTheBrokenRuleWithNameAndValue) {
  EXPECT_EQ(Validate(view, model_type::kDiode, "IS", 0), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "IS=0 Value must be greater than zero.");
  EXPECT_EQ(dialog.Last().code, 14070);
  EXPECT_EQ(Validate(view, model_type::kNpn, "XCJC", 1.5), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "XCJC=1.5 Value must be >=0 and <=1.");
  EXPECT_EQ(Validate(view, ModelTypeByName("DOUTPUT"), "S2NAME", 'U'), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "S2NAME=U Value must be \"0\",\"1\",\"R\",\"F\",\"X\",\"Z\",\"\".");
  EXPECT_EQ(Validate(view, model_type::kDiode, "LEVEL", 3), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "LEVEL must be 1 or 2.");
  EXPECT_EQ(Validate(view, model_type::kNmosLevel8, "LEVEL", 49), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "LEVEL must be 8.");
  EXPECT_EQ(dialog.Messages().size(), 5u);
}

TEST_F(ValidateModelParameterTest, KeptRulesAndSilentChecks) {
  EXPECT_EQ(Validate(view, model_type::kDiode, "BV", 0), 0);
  EXPECT_EQ(Validate(view, model_type::kDiode, "IS", NotGivenValue), 0);
  // Without an owner the broken rule is still returned as a status, but no message appears.
  EXPECT_EQ(Validate(nullptr, model_type::kDiode, "IS", -1), status::kAlreadyReported);
  EXPECT_TRUE(dialog.Messages().empty());
}

// A value array has more slots than the type has parameters; the extra ones are for derived values
// and must not be filled here.
TEST(SetModelDefaults, FillsDefaultsTextsAndUnsetTimings) {
  ModelValueArray diode(ModelTypeRow(model_type::kDiode).valueSlotCount);
  SetModelDefaults(diode, model_type::kDiode, false);
  EXPECT_EQ(diode[1].number, 1e-14);  // IS
  EXPECT_EQ(diode[27].number, NotGivenValue);  // T_MEASURED
  EXPECT_EQ(diode[30].number, NotGivenValue);  // T_REL_LOCAL
  EXPECT_EQ(diode[31].number, 0.0);  // derived slot untouched

  ModelValueArray io(ModelTypeRow(model_type::kUio).valueSlotCount);
  SetModelDefaults(io, model_type::kUio, false);
  EXPECT_EQ(io[2].number, 50.0);  // DRVH
  EXPECT_EQ(io[ModelParamIndex(model_type::kUio, "DTOA2")].text, "DtoADefault");
  EXPECT_EQ(io[ModelParamIndex(model_type::kUio, "DIGPOWER")].text, "DIGIFPWR");

  const int ugate = ModelTypeByName("UGATE");
  ModelValueArray gate(ModelTypeRow(ugate).valueSlotCount);
  SetModelDefaults(gate, ugate, false);
  // Timings that are not set start as -1; passing true as the last argument makes them 0 instead.
  EXPECT_EQ(gate[0].number, -1.0);
  SetModelDefaults(gate, ugate, true);
  EXPECT_EQ(gate[0].number, 0.0);

  const int output = ModelTypeByName("DOUTPUT");
  ModelValueArray out(ModelTypeRow(output).valueSlotCount);
  SetModelDefaults(out, output, false);
  // States are kept as character codes in the number, so the default is the character '0' and not
  // the value 0.
  EXPECT_EQ(out[3].number, '0');  // S0NAME
  EXPECT_EQ(out[6].number, '1');  // S1NAME
}

}  // namespace
