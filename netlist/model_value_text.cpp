/*
 * Turns model values into display text: numbers share one formatter, while states and names are
 * put in quotes.
 */
#include "netlist/model_value_text.h"

#include "core/format_number.h"
#include "core/text_edits.h"
#include "circuit/model_type.h"

namespace {

constexpr char kEngineeringStyle = 0;
constexpr int kSixDigits = -1;
constexpr int kFifteenDecimals = 15;

std::string FormatNumberText(double value, int precision) {
  // An exact comparison works because NotGivenValue is a marker that is stored, not calculated.
  if (value == NotGivenValue) return "undefined";
  std::string text;
  return TrimSpaces(FormatNumber(text, value, precision, kEngineeringStyle, 0));
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace

std::string FormatModelValue(double value) { return FormatNumberText(value, kFifteenDecimals); }

std::string FormatParamValueText(const ModelValueArray& values, int paramIndex, int modelType) {
  const ModelValue& value = values[paramIndex];
  switch (ModelParamRow(modelType, paramIndex).valueKind) {
    case kValueState: {
      // The number slot carries a character code: 65 gives "A" in quotes, 0 gives an empty pair.
      // The view of this local is copied by Quoted before the function returns.
      const char state = static_cast<char>(value.number);
      return Quoted(state == 0 ? std::string_view() : std::string_view(&state, 1));
    }
    case kValueText:
      // The whole name, however long: a cut name would read back as another one.
      return Quoted(value.text);
    default:
      return FormatNumberText(value.number, kSixDigits);
  }
}
