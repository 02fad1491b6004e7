/*
 * Stores performance expressions as section keys and reads them back, in two forms. For
 * kVersion700 the whole call text goes under one key; otherwise it is split into function, curve,
 * Boolean and arguments. Reading takes one key at a time and collects the split form in the
 * reading's spec, so FinishPerformanceExpression has to run after the last key to build the text.
 * Key names are compared in upper case, so callers must pass them that way.
 */
#include "circuit/performance_expression.h"

#include <vector>

#include "circuit/circuit_document.h"
#include "core/format_text.h"
#include "core/section_file.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "expr/performance_functions.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A call text as its name and its comma-separated operands; an operand is one
// value or expression, commas inside parentheses and braces belonging to it.
struct SplitCall {
  // The name and operands are views into the text that was split, which must outlive them.
  std::string_view name;
  std::vector<std::string_view> operands;
};

// "F(V(1,2),1,{a,b})" gives the name F and the operands "V(1,2)", "1" and "{a,b}". A text without
// parenthesis is all name and has no operands, while "F()" has one empty operand.
SplitCall SplitCallText(std::string_view text) {
  SplitCall call;
  text = Trimmed(text);
  const std::size_t open = text.find('(');
  call.name = Trimmed(text.substr(0, open));
  if (open == std::string_view::npos) return call;
  int depth = 0;
  std::size_t start = open + 1;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == '}') && depth > 0) {
      // Only a bracket opened inside an operand is closed here; a ')' at depth 0 falls through to
      // the next branch and ends the call.
      --depth;
    } else if ((c == ',' || c == ')') && depth == 0) {
      call.operands.push_back(Trimmed(text.substr(start, i - start)));
      start = i + 1;
      if (c == ')') break;
    }
  }
  return call;
}

// The older form: the function's name, the curve, the Boolean and one "Arg %d"
// for each argument the function's row names.
void WriteCallParts(SectionFile& stream, std::string_view text) {
  const SplitCall call = SplitCallText(text);
  const int function = FindPerformanceFunctionByName(call.name);
  if (function >= 0) stream.WriteKeyText("Function", PerformanceFunctions[static_cast<std::size_t>(function)].name);
  // Operands missing from the call read as empty, so a short call still gets its Arg keys, with
  // empty texts.
  const auto operand = [&call](std::size_t i) { return i < call.operands.size() ? call.operands[i] : std::string_view(); };
  if (!operand(0).empty()) stream.WriteKeyText("Expression", operand(0));
  if (!operand(1).empty()) stream.WriteKeyText("Boolean", operand(1));
  for (int i = 0; i < PerformanceArgumentCount(function); ++i) {
    // The first two operands are the curve and the Boolean, so "Arg 0" is the third one.
    stream.WriteKeyText(FormatText("Arg %d", i), operand(static_cast<std::size_t>(i) + 2));
  }
}

}  // namespace

int ParseCaseValue(std::string_view value) { return EqualsNoCase(Trimmed(value), "ALL") ? kAllCases : TextToInt(value); }

// Since case 0 returns without writing a key, a 0 written for a version other than kVersion700 can
// only stand for all cases.
void WriteCaseKey(SectionFile& stream, std::string_view key, int caseValue, int version) {
  if (caseValue == 0) return;
  if (caseValue == kAllCases) {
    if (version == kVersion700) {
      stream.WriteKeyText(key, "All");
    } else {
      stream.WriteKeyInt(key, 0);
    }
    return;
  }
  stream.WriteKeyInt(key, caseValue);
}

void WritePerformanceExpressionKeys(SectionFile& stream, const PerformanceExpression& expression,
                                    PerformanceWindowType window, int version) {
  if (version == kVersion700) {
    stream.WriteKeyText("PMExpression", expression.text);
  } else {
    WriteCallParts(stream, expression.text);
  }
  // A Monte Carlo window stores neither the X and Z data nor the stepping cases, only the
  // temperature and Monte Carlo cases.
  const bool histogram = window == PerformanceWindowType::kMonteCarlo;
  if (!histogram) {
    stream.WriteKeyInt("XData", expression.xData);
    stream.WriteKeyInt("ZData", expression.zData);
  }
  WriteCaseKey(stream, "TempCase", expression.temperatureCase, version);
  WriteCaseKey(stream, "MCCase", expression.monteCarloCase, version);
  if (histogram) return;
  // The other versions get ten stepping keys at most; cases in later slots are not written.
  const int slots = version == kVersion700 ? kStepSlotCount : 10;
  for (int i = 0; i < slots; ++i) {
    WriteCaseKey(stream, FormatText("SteppingCase %d", i), expression.steppingCases[static_cast<std::size_t>(i)], version);
  }
}

bool ReadPerformanceArgKey(std::string_view key, std::string_view value, PerformanceSpec& spec) {
  for (int i = 0; i < 3; ++i) {
    if (key == FormatText("ARG %d", i)) {
      spec.arguments[static_cast<std::size_t>(i)] = TextToDouble(value);
      return true;
    }
  }
  return false;
}

// Returns true when the key was consumed and false for a foreign key, which changes nothing.
// PMEXPRESSION goes straight into the expression, while the keys of the split form wait in the
// spec.
bool ReadPerformanceExpressionKey(std::string_view key, std::string_view value, PerformanceExpression& expression,
                                  PerformanceExpressionReading& reading) {
  PerformanceSpec& spec = reading.spec;
  if (ReadPerformanceArgKey(key, value, spec)) return true;
  if (key == "PMEXPRESSION") {
    expression.text = value;
    reading.textRead = true;
  } else if (key == "FUNCTION") {
    spec.function = FindPerformanceFunctionByName(Trimmed(value));
  } else if (key == "EXPRESSION") {
    spec.curveText = value;
  } else if (key == "BOOLEAN") {
    spec.boolean = value;
  } else if (key == "XDATA") {
    expression.xData = TextToInt(value);
  } else if (key == "ZDATA") {
    expression.zData = TextToInt(value);
  } else if (key == "TEMPCASE") {
    expression.temperatureCase = ParseCaseValue(value);
  } else if (key == "MCCASE") {
    expression.monteCarloCase = ParseCaseValue(value);
  } else {
    for (int i = 0; i < kStepSlotCount; ++i) {
      if (key != FormatText("STEPPINGCASE %d", i)) continue;
      expression.steppingCases[static_cast<std::size_t>(i)] = ParseCaseValue(value);
      return true;
    }
    return false;
  }
  return true;
}

// The text that was read is kept only for kVersion700. In other cases, including a kVersion700
// section without PMEXPRESSION, it is rebuilt from the collected spec and replaces whatever the
// expression held.
void FinishPerformanceExpression(PerformanceExpression& expression, const PerformanceExpressionReading& reading,
                                 int version) {
  if (version == kVersion700 && reading.textRead) return;
  expression.text = FormatPerformanceCall(reading.spec);
}
