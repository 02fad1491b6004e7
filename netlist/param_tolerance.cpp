/*
 * Splits a tolerance word into its pieces and stores a tolerance value in a parameter's record.
 * ParseToleranceSpec sees the word alone and keeps the index as text; ParseParamValue converts
 * that text and checks its range. Neither reports a message: callers get an empty optional, the
 * extraText flag or a code.
 */
#include "netlist/param_tolerance.h"

#include <cmath>

#include "core/char_classes.h"
#include "core/parse_value.h"
#include "core/text_search.h"

namespace {

constexpr std::size_t kMaxIndexDigits = 10;

struct DistributionName {
  std::string_view name;
  std::uint8_t code;
};

constexpr DistributionName kDistributionNames[] = {
    {"GAUSS", kDistributionGauss},
    {"UNIFORM", kDistributionUniform},
    {"WCASE", kDistributionWcase},
};

std::optional<std::uint8_t> DistributionByName(std::string_view word) {
  for (const DistributionName& row : kDistributionNames) {
    if (EqualsNoCase(word, row.name)) return row.code;
  }
  return std::nullopt;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<ToleranceWord> ParseToleranceSpec(std::string_view word) {
  if (word.size() < 3) return std::nullopt;
  const std::string_view keyword = word.substr(0, 3);
  const bool isLot = EqualsNoCase(keyword, "LOT");
  if (!isLot && !EqualsNoCase(keyword, "DEV")) return std::nullopt;
  ToleranceWord result;
  result.isLot = isLot;
  std::string_view rest = word.substr(3);
  // "LOT/2/UNIFORM" leaves "/2/UNIFORM" here, then index "2", then the name. "DEV/GAUSS" has no
  // digits and goes straight to the name. An eleventh digit stays in rest and ends up as
  // extraText.
  if (!rest.empty() && rest.front() == '/') {
    rest.remove_prefix(1);
    while (!rest.empty() && result.indexText.size() < kMaxIndexDigits && HasCharClass(rest.front(), CC_DIGIT)) {
      result.indexText += rest.front();
      rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (const auto distribution = DistributionByName(rest)) {
      result.distribution = *distribution;
      rest = {};
    }
  }
  result.extraText = !rest.empty();
  return result;
}

int ParseParamValue(ParamValueSpec& spec, double paramValue, std::string_view valueText, bool isLot,
                    std::string_view indexText, std::uint8_t distribution) {
  std::string_view text = TrimTrailingBlanks(valueText);
  double value = 0.0;
  if (!text.empty() && text.back() == '%') {
    text.remove_suffix(1);
    value = ParseValue(text) * 0.01 * paramValue;
  } else {
    value = ParseValue(text);
  }
  if (isLot) {
    spec.lot = value;
  } else {
    // DEV loses its sign, so a stored value cannot be mistaken for the -1.0 that means not set;
    // LOT keeps its sign. "-5%" of 100 gives 5 as DEV and -5 as LOT.
    spec.dev = std::fabs(value);
  }
  if (!indexText.empty()) {
    const double index = ParseValue(indexText);
    // The value is already stored at this point; a refused index leaves the old index and
    // distribution.
    if (index < 0 || index >= 10) return kToleranceIndexRange;
    (isLot ? spec.lotIndex : spec.devIndex) = static_cast<std::uint8_t>(index);
  }
  (isLot ? spec.lotDistribution : spec.devDistribution) = distribution;
  return 0;
}
