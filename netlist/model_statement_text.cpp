/*
 * Writes a model's values back as .MODEL text. FormatModelStatement walks the parameter table of
 * the type, asks ItemValue for the text of each selected parameter and breaks lines by
 * ReportWidth. ItemValue weighs the options, the parameter's write flags, its default and the
 * user's own text, and returns nothing for a parameter to be left out.
 */
#include "netlist/model_statement_text.h"

#include <optional>

#include "core/report_width.h"
#include "core/text_search.h"
#include "circuit/model_type.h"
#include "netlist/model_value_text.h"

namespace {

// Numbers are compared exactly, without tolerance, so the smallest difference from the default
// counts as off it.
bool IsOffDefault(const ModelParam& param, const ModelValue& value) {
  if (param.valueKind == kValueText) return value.text != param.defaultText;
  return value.number != param.defaultValue;
}

// The list may be absent or shorter than the parameter table; both read as "no reference text".
std::string_view ReferenceText(const std::vector<std::string>* referenceTexts, int index) {
  if (referenceTexts == nullptr || index >= static_cast<int>(referenceTexts->size())) return {};
  return (*referenceTexts)[index];
}

// The value text an item carries, or nothing when the parameter is not written.
std::optional<std::string> ItemValue(const ModelParam& param, const ModelValueArray& values, int index,
                                     int modelType, int options, std::string_view reference) {
  const ModelValue& value = values[index];
  const bool wanted = (options & model_text::kAllParams) || (param.writeFlags & param_write::kAlways) ||
                      IsOffDefault(param, value) || !reference.empty();
  if (!wanted) return std::nullopt;
  const bool notGiven = param.valueKind == kValueNumber && value.number == NotGivenValue;
  if (reference.empty()) {
    // This holds even under kAllParams: that option passes the test above, but a number not given,
    // or a parameter without kWhenGiven, is still left out.
    if (notGiven || !(param.writeFlags & param_write::kWhenGiven)) return std::nullopt;
    return FormatParamValueText(values, index, modelType);
  }
  // Comes before the checks below, so an always-written parameter keeps its reference text even if
  // that is "undefined" or equals the number.
  if (param.writeFlags & param_write::kAlways) return std::string(reference);
  if (EqualsNoCase(reference, "undefined")) return std::nullopt;
  // A text that says no more than the number leaves the parameter to the
  // number's own rule: written when off its default (dropping it would give
  // the model its default value back), left out otherwise.
  if (EqualsNoCase(reference, FormatParamValueText(values, index, modelType)))
    return ItemValue(param, values, index, modelType, options, {});
  return std::string(reference);
}

void RemoveTrailingBlank(std::string& text) {
  if (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

std::string FormatModelStatement(int modelType, int options, const ModelValueArray& values, int count,
                                 std::string_view name, const std::vector<std::uint8_t>* selectionMask,
                                 const std::vector<std::string>* referenceTexts) {
  const auto params = ModelParams(modelType);
  std::string text = ".MODEL ";
  text += name;
  text += ' ';
  text += ModelTypeRow(modelType).name;
  text += " (";
  const bool plus = options & model_text::kContinuationPlus;
  std::size_t lineLength = text.size();
  for (int i = 0; i < count && i < static_cast<int>(params.size()); ++i) {
    // A null mask selects everything, while an index past the end of the mask counts as not
    // selected.
    if ((options & model_text::kUseSelection) && selectionMask != nullptr &&
        (i >= static_cast<int>(selectionMask->size()) || (*selectionMask)[i] == 0)) {
      continue;
    }
    const auto value = ItemValue(params[i], values, i, modelType, options, ReferenceText(referenceTexts, i));
    if (!value) continue;
    const std::string item = std::string(params[i].name) + "=" + *value + " ";
    lineLength += item.size();
    // The count includes the item's trailing blank: at a width of 80, items ending in column 80
    // count as 81 and cause a break. An item longer than the width still goes out whole on a line
    // of its own.
    if (lineLength > static_cast<std::size_t>(ReportWidth)) {
      RemoveTrailingBlank(text);
      text += plus ? "\n+ " : "\n";
      // The new line starts with this item, plus 2 for the "+ " in front of it.
      lineLength = item.size() + (plus ? 2 : 0);
    }
    text += item;
  }
  RemoveTrailingBlank(text);
  // With no item written the text still ends in "(", and the blank makes the empty list read "(
  // )".
  if (text.back() == '(') text += ' ';
  text += ')';
  return text;
}
