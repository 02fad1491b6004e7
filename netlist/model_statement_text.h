#pragma once
// The .MODEL text of a model's values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netlist/model_value.h"

// Option bits of FormatModelStatement.
namespace model_text {
inline constexpr int kAllParams = 1;         // write every parameter, not only those off their default
inline constexpr int kContinuationPlus = 2;  // continuation lines begin with "+ "
inline constexpr int kUseSelection = 4;      // write only the parameters the selection mask marks
}  // namespace model_text

// ".MODEL name type (NAME=value ...)" for the first `count` values of a model of
// the type. A parameter is written when it is off its default, always written
// (LEVEL of the LEVEL 4, 5 and 8 rows), has a reference text, or every
// parameter is asked for; a value that is not given is written only through a
// reference text. Reference texts (empty for none) stand for the values as the
// user wrote them. Lines are broken with "\n" before an item that would make
// the line longer than ReportWidth.
std::string FormatModelStatement(int modelType, int options, const ModelValueArray& values, int count,
                                 std::string_view name, const std::vector<std::uint8_t>* selectionMask,
                                 const std::vector<std::string>* referenceTexts);
