#pragma once
// Comma lists of numbers whose items may be parenthesised expressions
// ("1k,(2+3)*2" holds two items). Each item is read as a number with an
// engineering suffix, else as an expression.

#include <string>
#include <string_view>
#include <vector>

// Cuts the text at its first comma outside parentheses (the comma is dropped)
// and returns the rest; without such a comma the rest is empty and the text
// stays whole.
std::string SplitTopLevelComma(std::string& text);

// a := the first item, b := the rest (0 when there is none or a failed).
int ParseNumberPair(std::string_view text, double& a, double& b);

// The ten slots that ParseNumberListFixed fills (zeroed first).
struct NumberListArgs {
  double values[10] = {};
};
inline NumberListArgs NumberListResults;

// Up to count items (count <= 10) into NumberListResults. An empty item is
// 15040 "%EMissing parameter." when required, else skipped (its slot stays
// 0); fewer than count items is 15040 when required.
int ParseNumberListFixed(std::string_view text, int count, int required);
int ParseRequiredNumbers(std::string_view text, int count);
int ParseOptionalNumbers(std::string_view text, int count);

// Every item, in order; status 0 or the first failure (then no values). An
// empty item is a missing parameter (15040): callers expect every entry to be
// a parsed number.
std::vector<double> ParseNumberList(std::string_view text, int& status);
