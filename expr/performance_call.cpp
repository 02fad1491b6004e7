/*
 * Turns a performance call's parts into expression text and resolves function names to table rows.
 * The argument count and the text both follow the function table, so a formatted call has as many
 * operands as its row declares. One spec lives on between calls as shared state, which callers can
 * change through the returned reference.
 */
#include "expr/performance_call.h"

#include "core/format_text.h"
#include "core/text_search.h"
#include "expr/performance_functions.h"

namespace {

bool IsFunction(int function) { return function >= 0 && function < kPerformanceFunctionCount; }

}  // namespace

void InitPerformanceSpec(PerformanceSpec& spec) { spec = PerformanceSpec{}; }

PerformanceSpec& RememberedPerformanceCall() {
  static PerformanceSpec spec;
  return spec;
}

int PerformanceArgumentCount(int function) {
  if (!IsFunction(function)) return 0;
  int count = 0;
  for (std::string_view label : PerformanceFunctions[static_cast<std::size_t>(function)].argumentLabels) {
    if (!label.empty()) ++count;
  }
  return count;
}

std::string FormatPerformanceCall(const PerformanceSpec& spec) {
  if (!IsFunction(spec.function)) return {};
  const PerformanceFunctionInfo& row = PerformanceFunctions[static_cast<std::size_t>(spec.function)];
  std::string text(row.name);
  text += '(';
  text += spec.curveText.empty() ? "?" : spec.curveText;
  // Phase_Margin, with one operand, ends after the curve; a default spec has function 0 and gives
  // "Rise_Time(?,1,1,1,2)".
  if (row.expressionArgumentCount > 1) {
    text += ',';
    text += spec.boolean.empty() ? "1" : spec.boolean;
    for (int i = 0; i < PerformanceArgumentCount(spec.function); ++i) {
      text += FormatText(",%.8g", spec.arguments[static_cast<std::size_t>(i)]);
    }
  }
  text += ')';
  return text;
}

int FindPerformanceFunctionByName(std::string_view name) {
  struct ShortName {
    std::string_view name;
    int function;
  };
  // None of these equals a full table name, so they need their own match; "peak" gives row 3,
  // Peak_Y.
  static constexpr ShortName kShortNames[] = {{"Peak", kPeakY}, {"Low", kLowY}, {"High", kHighY}, {"Valley", kValleyY}};
  for (const ShortName& entry : kShortNames) {
    if (EqualsNoCase(name, entry.name)) return entry.function;
  }
  for (int i = 0; i < kPerformanceFunctionCount; ++i) {
    if (EqualsNoCase(name, PerformanceFunctions[static_cast<std::size_t>(i)].name)) return i;
  }
  return -1;
}
