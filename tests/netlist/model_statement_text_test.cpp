/*
 * Pins the text of the .MODEL statement that FormatModelStatement builds from a model type and an
 * array of parameter values. A test typically starts from the type's defaults, changes a few slots
 * by parameter name and compares the complete string, so spacing and order count. Options, a
 * selection mask and reference texts change which parameters appear. ReportWidth is global state
 * that decides where lines break, so the fixture resets it after each test.
 */
#include "netlist/model_statement_text.h"

#include <gtest/gtest.h>

#include "core/report_width.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_value_text.h"
#include "circuit/model_type.h"

namespace {

// The array is sized by valueSlotCount, which can exceed the parameter count: a diode has 31
// parameters but 38 slots.
ModelValueArray Defaults(int type) {
  ModelValueArray values(ModelTypeRow(type).valueSlotCount);
  SetModelDefaults(values, type, true);
  return values;
}

// The type must know the name: ModelParamIndex returns -1 for an unknown one, which would index
// outside the array.
void Set(ModelValueArray& values, int type, std::string_view param, double value) {
  values[ModelParamIndex(type, param)].number = value;
}

std::string Format(int type, const ModelValueArray& values, std::string_view name, int options = 0,
                   const std::vector<std::uint8_t>* mask = nullptr,
                   const std::vector<std::string>* references = nullptr) {
  return FormatModelStatement(type, options, values, ModelTypeRow(type).paramCount, name, mask, references);
}

class FormatModelStatementTest : public ::testing::Test {
 protected:
  // One test narrows the width to 30; without the reset, tests that run after it would see
  // unexpected line breaks.
  void TearDown() override { ReportWidth = 80; }
};

TEST_F(FormatModelStatementTest, DefaultsGiveAnEmptyList) {
  EXPECT_EQ(Format(model_type::kDiode, Defaults(model_type::kDiode), "DX"), ".MODEL DX D ( )");
  EXPECT_EQ(Format(model_type::kUbgt, {}, "B1"), ".MODEL B1 UBGT ( )");
}

TEST_F(FormatModelStatementTest, WritesValuesOffTheirDefaults) {
  const int d = model_type::kDiode;
  auto values = Defaults(d);
  Set(values, d, "IS", 1e-15);
  Set(values, d, "BV", 100);
  EXPECT_EQ(Format(d, values, "DX"), ".MODEL DX D (IS=1F BV=100)");
}

TEST_F(FormatModelStatementTest, AllParametersLeaveNotGivenOnesOut) {
  const std::string text = Format(model_type::kDiode, Defaults(model_type::kDiode), "DX", model_text::kAllParams);
  // rfind with position 0 can match only at the start, so this is a prefix test. LEVEL=1 and
  // IS=10F (1e-14) are defaults and appear only because of kAllParams.
  EXPECT_EQ(text.rfind(".MODEL DX D (LEVEL=1 IS=10F N=1 ISR=0 NR=2 ", 0), 0u) << text;
  EXPECT_EQ(text.find("T_MEASURED"), std::string::npos) << text;
  EXPECT_EQ(text.find("undefined"), std::string::npos) << text;
}

// Types 36 and 3 both print as NMOS, so LEVEL is written even at its default; otherwise the text
// could not tell them apart. For type 3 LEVEL defaults to not given and stays out.
TEST_F(FormatModelStatementTest, LevelOfTheLevelRowsIsAlwaysWritten) {
  EXPECT_EQ(Format(36, Defaults(36), "M8"), ".MODEL M8 NMOS (LEVEL=8)");
  EXPECT_EQ(Format(33, Defaults(33), "M4"), ".MODEL M4 PMOS (LEVEL=4)");
  EXPECT_EQ(Format(3, Defaults(3), "M1"), ".MODEL M1 NMOS ( )");
}

TEST_F(FormatModelStatementTest, BreaksLinesBeforeTheWidth) {
  ReportWidth = 30;
  const int q = model_type::kNpn;
  auto values = Defaults(q);
  Set(values, q, "IS", 1e-15);
  Set(values, q, "BF", 200);
  Set(values, q, "NF", 2);
  // The first line has 27 characters. A blank and NF=2 would make 32, over the limit of 30, so the
  // break takes the place of that blank.
  EXPECT_EQ(Format(q, values, "Q1"), ".MODEL Q1 NPN (IS=1F BF=200\nNF=2)");
  EXPECT_EQ(Format(q, values, "Q1", model_text::kContinuationPlus), ".MODEL Q1 NPN (IS=1F BF=200\n+ NF=2)");
}

TEST_F(FormatModelStatementTest, LongListsKeepEveryLineWithinTheWidth) {
  const int q = model_type::kNpn;
  const std::string text = Format(q, Defaults(q), "Q2N2222", model_text::kAllParams | model_text::kContinuationPlus);
  std::size_t start = 0;
  int lines = 0;
  // On the last line find returns npos, min turns it into the text size, and start becomes size +
  // 1, which ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    if (lines > 0) {
      EXPECT_EQ(text.compare(start, 2, "+ "), 0);
    }
    ++lines;
    start = end + 1;
  }
  EXPECT_GT(lines, 2);
}

TEST_F(FormatModelStatementTest, ReferenceTextsStandForTheirValues) {
  const int d = model_type::kDiode;
  auto values = Defaults(d);
  Set(values, d, "IS", 1e-15);
  std::vector<std::string> references(ModelTypeRow(d).paramCount);
  references[ModelParamIndex(d, "IS")] = "1f";         // the formatted value, off the default: written
  const int bv = ModelParamIndex(d, "BV");
  references[bv] = FormatParamValueText(values, bv, d);  // the formatted default: left out
  references[ModelParamIndex(d, "N")] = "{NVAL}";      // written as given
  references[ModelParamIndex(d, "RS")] = "UNDEFINED";  // left out
  references[ModelParamIndex(d, "T_ABS")] = "50";      // a not-given value with a text
  EXPECT_EQ(Format(d, values, "DX", 0, nullptr, &references), ".MODEL DX D (IS=1F N={NVAL} T_ABS=50)");

  auto level8 = Defaults(36);
  // One text per parameter of type 36. LEVEL is written although its text equals the default,
  // unlike BV above.
  std::vector<std::string> levelText(426);
  levelText[0] = "8";
  EXPECT_EQ(Format(36, level8, "M8", 0, nullptr, &levelText), ".MODEL M8 NMOS (LEVEL=8)");
}

TEST_F(FormatModelStatementTest, SelectionMaskLimitsTheParameters) {
  const int d = model_type::kDiode;
  auto values = Defaults(d);
  Set(values, d, "IS", 1e-15);
  Set(values, d, "BV", 100);
  std::vector<std::uint8_t> mask(ModelTypeRow(d).paramCount, 0);
  mask[ModelParamIndex(d, "BV")] = 1;
  EXPECT_EQ(Format(d, values, "DX", model_text::kUseSelection, &mask), ".MODEL DX D (BV=100)");
  // Without kUseSelection the mask has no effect, so IS appears again.
  EXPECT_EQ(Format(d, values, "DX", 0, &mask), ".MODEL DX D (IS=1F BV=100)");
}

TEST_F(FormatModelStatementTest, StatesAndTextsInQuotes) {
  const int output = ModelTypeByName("DOUTPUT");
  auto states = Defaults(output);
  // A state is held as a character code in the number member and written as a quoted character.
  Set(states, output, "S0NAME", 'X');
  EXPECT_EQ(Format(output, states, "DO"), ".MODEL DO DOUTPUT (S0NAME=\"X\")");

  const int io = model_type::kUio;
  auto texts = Defaults(io);
  texts[ModelParamIndex(io, "ATOD1")].text = "MYATOD";
  EXPECT_EQ(Format(io, texts, "IO"), ".MODEL IO UIO (ATOD1=\"MYATOD\")");
}

}  // namespace
