#pragma once
// ModelWarningList: the program-wide list of warnings that building models
// leaves for the run's numeric output, which writes one line per entry.

#include <string>
#include <string_view>
#include <vector>

// Kinds of ModelWarning.
namespace model_warning {
inline constexpr int kUnknownParameter = 1;
inline constexpr int kDuplicatedParameter = 2;
inline constexpr int kNegativeJunctionPotential = 3;  // after the temperature update
inline constexpr int kUnknownOption = 4;              // .OPTIONS
inline constexpr int kBelowMinimum = 5;               // model-limits check
inline constexpr int kAboveMaximum = 6;
}  // namespace model_warning

struct ModelWarning {
  std::string text;  // the parameter or option name
  int statement = -1;
  int kind = 0;
  double value = 0.0;  // the temperature for kind 3, the value for kinds 5 and 6
  int paramIndex = 0;  // kinds 5 and 6
};

using ModelWarningList = std::vector<ModelWarning>;

ModelWarningList& ModelWarnings();

// Appends a warning; returns 0.
int AddModelWarning(int statement, std::string_view name, int kind);
