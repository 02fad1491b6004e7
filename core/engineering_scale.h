#pragma once
// The engineering scales F P N U M (unit) K MEG G T: one table of multipliers and
// their suffix texts, used both to write a number with a scale and to read one.

#include <string_view>

struct EngineeringScale {
  double multiplier;
  std::string_view suffix;        // first set: "F" ... "MEG" ... "T"
  std::string_view lowerSuffix;   // second set: small scales in lower case, mega "M"
};

// Index 5 is the unit scale; its suffix is one blank in both sets, so an
// engineering number without a scale ends in a blank.
inline constexpr int kUnitScaleIndex = 5;
inline constexpr int kEngineeringScaleCount = 10;
extern const EngineeringScale kEngineeringScales[kEngineeringScaleCount];

// Flag of EngineeringSuffix and FormatNumber: take the suffix from the second set.
inline constexpr int kSecondSuffixSet = 1;

// The suffix for x and, through `multiplier`, the factor 1 / scale that brings x
// into the scale. Zero, values below 1e-18, values of 1e15 and above and values
// that are not finite are not scaled: multiplier 1 and the blank suffix.
std::string_view EngineeringSuffix(double& multiplier, int flags, double x);

// The multiplier of a scale letter as a number text names it: the letter,
// upper-cased, is compared with the first letters of the first suffix set in
// order, so 'M' is milli and a blank is 1. No match gives 1.
double ScaleOfLetter(char letter);
