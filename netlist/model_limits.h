#pragma once
// Model parameter limits: a plausible range per numeric parameter of every
// analog model type, beside the fixed validity rules. The shipped limits are
// "default.san" in the program folder, the user's own "user.san" in the root
// folder, which overrides them parameter by parameter. A model read for a
// circuit is compared with them and each violation is recorded as a model
// warning (kinds 5 and 6).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/model_type.h"
#include "netlist/model_value.h"

struct Model;

struct ModelLimit {
  bool minimumNone = true;
  bool maximumNone = true;
  double minimum = 0.0;  // 0 when none
  double maximum = 0.0;
};

// One array per model type, one entry per parameter; empty for the types that
// are not analog.
using ModelLimitTables = std::array<std::vector<ModelLimit>, kModelTypeCount>;
ModelLimitTables& ModelLimits();

inline constexpr std::string_view kDefaultLimitsFile = "default.san";
inline constexpr std::string_view kUserLimitsFile = "user.san";

// Sizes the arrays and loads the defaults (LoadDefaultModelLimits). Start-up
// then reads the user's file with ReadModelLimitsFile(true). Returns 0.
int AllocModelLimits();
// Every limit none, then "default.san" of the program folder.
void LoadDefaultModelLimits();
// "user.san" of the root folder (user) or "default.san" of the program folder
// into the arrays, entry by entry; a missing or unreadable file changes nothing.
void ReadModelLimitsFile(bool user);
void ReadModelLimitsFrom(std::string_view path);
// Writes every array to "user.san" in the root folder (replacing the file);
// 0 or the stream's error.
int WriteUserModelLimits();
int WriteModelLimitsTo(std::string_view path);
void FreeModelLimits();

// FormatModelValue of the minimum or the maximum, whether or not it is none.
std::string GetModelLimitText(int modelType, int paramIndex, bool maximum);

// Calls found(paramIndex, kind, value) for every violation of the given
// numbers of an analog model's values, in parameter order: kind
// model_warning::kBelowMinimum when the minimum is greater than the value,
// model_warning::kAboveMaximum when the value is greater than the maximum (a
// value equal to a limit keeps it; both kinds for crossed limits). Values
// that are not given are never compared.
void ForEachLimitViolation(int modelType, const ModelValueArray& values,
                           const std::function<void(int, int, double)>& found);

// Compares every given number of an analog model with its limits and records
// each violation in the model warnings (the statement, the parameter index,
// the kind and the value).
void CheckModelAgainstLimits(const Model& model);

// "\tParameter %s=%s is to %s(%s=%s) in model %s.\n"
std::string LimitViolationLine(int modelType, int paramIndex, double value, int kind, std::string_view modelName);
