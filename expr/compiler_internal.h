#pragma once
// Shared by the parser and the passes after it: the intermediate (infix)
// tokens and the error report of a compilation.

#include <cstdint>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "core/message_codes.h"
#include "expr/compile_request.h"

// Precedence classes of intermediate tokens besides the operator levels.
namespace token_class {
constexpr int16_t kComma = -1;
constexpr int16_t kParenthesis = -2;
constexpr int16_t kEnd = 0;
constexpr int16_t kUnary = 12;
constexpr int16_t kPowerOperator = 13;
constexpr int16_t kFunction = 14;
constexpr int16_t kOperand = 15;
}  // namespace token_class

// Second extra word of a value token that reads the run's solution or a
// device record (a node voltage, a device quantity).
constexpr uint32_t kReadsSimulation = 1;

struct IntermediateToken {
  int16_t opcode = 0;
  int16_t cls = 0;
  TokenOperand operand;
  uint32_t extra[2] = {0, 0};
  std::string text;
  bool synthesized = false;
};

struct CompileState {
  CompileRequest& request;
  std::vector<IntermediateToken>& tokens;
  std::string text;  // the upper-cased working copy, for messages
};

// Formats and reports the message (or keeps it pending); returns the status.
int ReportCompileErrorArgs(const CompileRequest& request, int number, std::span<const FormatArg> args);
template <class... Args>
int ReportCompileError(const CompileRequest& request, int number, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return ReportCompileErrorArgs(request, number, list);
}

void SetCompileErrorPosition(int position);

int ParseExpression(CompileState& state);
int InsertHistoryCells(CompileState& state);
int CheckOperandSequence(CompileState& state);
int ConvertToPostfix(CompileState& state);
int FoldConstants(CompileState& state);
int PrepareWaveformStore(CompileState& state);

// Message numbers of the compiler.
namespace compile_message {
constexpr int kUnknownIdentifier = 10402;
constexpr int kOperandExpected = 10403;
constexpr int kUnexpectedClose = 10405;
constexpr int kMissingClose = 10406;
constexpr int kOperatorExpected = 10407;
constexpr int kIllegalNodeName = 10408;
constexpr int kMissingExpression = 10410;
constexpr int kPartNotFound = 10412;
constexpr int kNoDeviceBetween = 10413;
constexpr int kSeveralDevicesBetween = 10414;
constexpr int kIllegalPartUse = 10416;
constexpr int kExpectingParenthesis = 10417;
constexpr int kExpressionNotAllowed = 10418;
constexpr int kNotEnoughParameters = 10419;
constexpr int kTooManyParameters = 10420;
constexpr int kNameNotAllowedInArgument = 10422;
constexpr int kNestedCase = 10423;
constexpr int kInvalidTwoState = 10424;
constexpr int kPlotOnlyName = 10425;
constexpr int kNotInAc = 10426;
constexpr int kNotInDc = 10427;
constexpr int kNotInTransient = 10428;
constexpr int kCannotMix = 10429;
constexpr int kTableMissingY = 10430;
constexpr int kNestingTooDeep = 10431;
constexpr int kNotInContext = 10432;
constexpr int kIllegalSeriesIndex = 10433;
constexpr int kNestedSeries = 10434;
constexpr int kWaveformNotFound = 10435;
constexpr int kNameNotAllowed = 10436;
constexpr int kDerivativeVariable = 10437;
constexpr int kPhaseMarginForm = 10438;
constexpr int kOnlyDuringAnalysis = 807;
constexpr int kRunVariableInDefined = 13781;
}  // namespace compile_message
