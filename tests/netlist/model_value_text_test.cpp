/*
 * Runs one table of numbers through two formatters, FormatModelValue with up to fifteen digits and
 * FormatParamValueText with up to six, so both are held to the same suffixes, exponent form and
 * "undefined" text. A second group of checks covers parameters that hold a state character or a
 * name, which FormatParamValueText puts in double quotes.
 */
#include "netlist/model_value_text.h"

#include <gtest/gtest.h>

#include <string>

#include "circuit/model_type.h"

namespace {

struct NumberCase {
  double value;
  std::string_view sixDigits;      // FormatParamValueText
  std::string_view fifteenDigits;  // FormatModelValue
};

// A value keeps its shortest form with a scale suffix, so 4700 gives 4.7K. 2e15 switches to an
// exponent with a fixed number of decimals.
constexpr NumberCase kNumberCases[] = {
    {NotGivenValue, "undefined", "undefined"},
    {0, "0", "0"},
    {100, "100", "100"},
    {1e-14, "10F", "10F"},
    {3e-11, "30P", "30P"},
    {0.001, "1M", "1M"},
    {1e6, "1MEG", "1MEG"},
    {4700, "4.7K", "4.7K"},
    {-15, "-15", "-15"},
    {123.4, "123.4", "123.4"},
    {1.23456789012, "1.23457", "1.23456789012"},
    {2e15, "2.000000E+015", "2.000000000000000E+015"},
};

TEST(FormatModelValue, EngineeringTextWithFifteenDecimalsOrUndefined) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(FormatModelValue(c.value), c.fifteenDigits) << c.value;
  }
}

TEST(FormatParamValueText, NumbersInSixDigitsWithoutBlanks) {
  ModelValueArray values(1);
  for (const NumberCase& c : kNumberCases) {
    values[0].number = c.value;
    EXPECT_EQ(FormatParamValueText(values, 0, model_type::kDiode), c.sixDigits) << c.value;
  }
}

TEST(FormatParamValueText, StatesAndTextsInDoubleQuotes) {
  const int output = ModelTypeByName("DOUTPUT");
  ModelValueArray states(ModelTypeRow(output).valueSlotCount);
  // The state is held as a character code in the numeric field, so '1' prints as the character and
  // 0 as an empty pair of quotes.
  states[3].number = '1';  // S0NAME
  EXPECT_EQ(FormatParamValueText(states, 3, output), "\"1\"");
  states[3].number = 0;
  EXPECT_EQ(FormatParamValueText(states, 3, output), "\"\"");

  ModelValueArray io(ModelTypeRow(model_type::kUio).valueSlotCount);
  const int atod = ModelParamIndex(model_type::kUio, "ATOD1");
  io[atod].text = "AtoDDefault";
  EXPECT_EQ(FormatParamValueText(io, atod, model_type::kUio), "\"AtoDDefault\"");
  // A subcircuit name longer than 32 characters is written whole.
  const std::string longName(40, 'X');
  io[atod].text = longName;
  EXPECT_EQ(FormatParamValueText(io, atod, model_type::kUio), "\"" + longName + "\"");
}

}  // namespace
