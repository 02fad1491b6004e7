#pragma once
// One end of a range value: a number, or the words "MAX" or "MIN" that stand
// for the top or bottom of a scale (the vertices of plot polygons are kept
// this way).

#include <string>
#include <string_view>

enum RangeValueKind : int {
  kRangeNumber = 0,
  kRangeMax = 1,
  kRangeMin = 2,
};

struct RangeValue {
  double number = 0;
  int kind = kRangeNumber;

  bool operator==(const RangeValue&) const = default;
};

// "MAX" and "MIN" in any case; anything else is read as a number (with scale
// suffixes; a text that is no number reads 0).
RangeValue ParseRangeValue(std::string_view text);
// "MAX", "MIN", or the number in "%G" form with 10 digits.
std::string FormatRangeValue(const RangeValue& value);
