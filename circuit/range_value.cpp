/*
 * Converts one end of a range between text and value; MAX and MIN carry the number 0, so two of
 * the same kind compare equal.
 */
#include "circuit/range_value.h"

#include "core/format_text.h"
#include "core/parse_number.h"
#include "core/text_search.h"

RangeValue ParseRangeValue(std::string_view text) {
  if (EqualsNoCase(text, "MAX")) return {0, kRangeMax};
  if (EqualsNoCase(text, "MIN")) return {0, kRangeMin};
  return {ParseNumber(text), kRangeNumber};
}

std::string FormatRangeValue(const RangeValue& value) {
  switch (value.kind) {
    case kRangeMax: return "MAX";
    case kRangeMin: return "MIN";
    default: return FormatText("%.10G", value.number);
  }
}
