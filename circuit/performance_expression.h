#pragma once
// The performance expression of a performance plot, 3D plot or Monte Carlo
// histogram as a circuit file stores it: the call text ("PMExpression") in
// 7.00 files, the call's parts ("Function", "Expression", "Boolean", "Arg %d")
// before, and the cases of the runs it applies to.

#include <array>
#include <string>
#include <string_view>

#include "circuit/analysis_state.h"
#include "expr/performance_call.h"

class SectionFile;

// The value of a case that takes every case ("All").
inline constexpr int kAllCases = -66;

enum class PerformanceWindowType { kPerformance, kGraph3D, kMonteCarlo };

struct PerformanceExpression {
  std::string text;  // the whole call
  int xData = 0;
  int zData = 0;
  int temperatureCase = 0;
  int monteCarloCase = 0;
  std::array<int, kStepSlotCount> steppingCases{};
};

// The reading state of one section's expression: the parts of an older file's
// call, and whether the text itself was read.
struct PerformanceExpressionReading {
  PerformanceSpec spec;
  bool textRead = false;
};

// "ALL" (any case) gives every case, anything else its number.
int ParseCaseValue(std::string_view value);
// The key when the case is not 0; every case is "All", or 0 before 7.00.
void WriteCaseKey(SectionFile& stream, std::string_view key, int caseValue, int version);

void WritePerformanceExpressionKeys(SectionFile& stream, const PerformanceExpression& expression,
                                    PerformanceWindowType window, int version);
// True when the (upper-cased) key belongs to the expression.
bool ReadPerformanceExpressionKey(std::string_view key, std::string_view value, PerformanceExpression& expression,
                                  PerformanceExpressionReading& reading);
// "Arg 0" to "Arg 2": the call's numeric arguments.
bool ReadPerformanceArgKey(std::string_view key, std::string_view value, PerformanceSpec& spec);
// At the end of a section: unless a 7.00 file gave the text, the text is made
// from the parts.
void FinishPerformanceExpression(PerformanceExpression& expression, const PerformanceExpressionReading& reading,
                                 int version);
