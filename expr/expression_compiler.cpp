/*
 * Turns expression text into a compiled token program by normalising a working copy and sending it
 * through a fixed chain of passes that share one CompileState. Nested compilations take successive
 * arrays from a small global stack, so they may nest but must not run in parallel. Defined
 * expressions take a longer path: defines are expanded, signs are folded, the text is compiled,
 * and the finished tokens are searched for values that change during a run.
 */
#include <array>
#include <cctype>
#include <string>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/compiler_internal.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "expr/opcodes.h"
#include "expr/run_variables.h"

namespace {

// Compilation is re-entrant: a SERIES body, a DER argument or a curve
// argument is compiled while its parent is. Each level keeps its own
// intermediate array, reused from compilation to compilation.
constexpr int kCompileLevels = 4;
int gCompileErrorPosition = 0;
std::array<std::vector<IntermediateToken>, kCompileLevels> gCompileStack;
// Levels in use, and so also the index of the next free array.
int gCompileLevel = 0;

bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The working copy: braces become parentheses, leading blanks go, upper case,
// and a single leading "+" becomes a blank.
std::string WorkingCopy(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  std::string copy(text.substr(start));
  for (char& c : copy) {
    if (c == '{') c = '(';
    if (c == '}') c = ')';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!copy.empty() && copy[0] == '+') copy[0] = ' ';
  return copy;
}

// The first nonzero status ends the chain and is returned unchanged, so constants are folded only
// in a program that has passed the operand check and is in postfix order.
int RunPasses(CompileState& state) {
  if (int status = ParseExpression(state); status != 0) return status;
  if (int status = InsertHistoryCells(state); status != 0) return status;
  if (int status = CheckOperandSequence(state); status != 0) return status;
  if (int status = ConvertToPostfix(state); status != 0) return status;
  if (int status = FoldConstants(state); status != 0) return status;
  return PrepareWaveformStore(state);
}

}  // namespace

int CompileErrorPosition() { return gCompileErrorPosition; }
void SetCompileErrorPosition(int position) { gCompileErrorPosition = position; }

// Resets the whole request first, so locals, owner and keepMessage must be set after this call.
void CompileRequest::Init(CompileRequest& request, std::string_view text, CompiledExpression* target,
                          uint32_t analysisMask, uint32_t optionWord) {
  request = CompileRequest{};
  request.text = text;
  request.target = target;
  request.analysisMask = analysisMask;
  request.optionWord = optionWord;
  request.scope = 1;
}

void CompileRequest::SetLocalSymbols(CompileRequest& request, LocalSymbolTable* table) {
  request.locals = table;
}

int CompileExpression(CompileRequest& request) {
  // The old program is released before anything can fail, so a failed compilation does not leave
  // the previous one in the target.
  FreeCompiledExpression(*request.target);
  std::string text = WorkingCopy(request.text);
  // Blanks are skipped again because a lone "+" has become a blank by now; it is reported as a
  // missing expression.
  size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  if (first == text.size()) return ReportCompileError(request, compile_message::kMissingExpression, text);
  // Deeper nesting cannot be written (SERIES does not nest); refuse it.
  if (gCompileLevel == kCompileLevels)
    return ReportCompileError(request, kFormulaTooComplex, text);
  std::vector<IntermediateToken>& scratch = gCompileStack[gCompileLevel++];
  scratch.clear();
  CompileState state{request, scratch, text};
  const int status = RunPasses(state);
  // Reached for a failed status too, so the level count stays balanced; clear keeps the capacity
  // for the next compilation at this level.
  scratch.clear();
  --gCompileLevel;
  return status;
}

// Merges runs of signs, also across blanks: equal signs give plus, unequal ones minus. "A- -+B"
// first becomes "A++B" and then "A+B".
void FoldExpressionSigns(std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  text.erase(0, start);
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsSign(text[i])) continue;
    size_t j = i + 1;
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j >= text.size() || !IsSign(text[j])) continue;
    text[i] = text[i] == text[j] ? '+' : '-';
    text.erase(i + 1, j - i);
    // At index 0 the unsigned decrement wraps and the loop increment brings it back to 0.
    --i;  // the folded sign may meet another one
  }
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  std::string collapsed;
  collapsed.reserve(text.size());
  for (char c : text) {
    if (IsBlank(c) && !collapsed.empty() && IsBlank(collapsed.back())) continue;
    collapsed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  text = std::move(collapsed);
}

bool ReadsSimulationValues(const ExpressionToken& token) {
  if (token.extra[1] == kReadsSimulation || token.opcode == opcode::kAcNodeValue) return true;
  // Run variables are recognised by the address the operand reads from, not by their name in the
  // text.
  const double* value = token.operand.value.Address();
  return token.opcode == opcode::kRealValue &&
         (value == &gRunVariables.time || value == &gRunVariables.frequency || value == &gRunVariables.temperature);
}

int CompileDefinedExpression(CompiledExpression& target, std::string_view text, const void* owner) {
  std::string expanded(text);
  DefineCircuit* circuit = ActiveDefineCircuit();
  DefineTable* defines = circuit != nullptr ? circuit->Defines() : nullptr;
  if (defines != nullptr && defines->Expand(expanded, 1, text, true) != 0) return status::kAlreadyReported;
  // Folding follows expansion so that signs brought together by it are merged too.
  FoldExpressionSigns(expanded);
  ExpressionRun& run = CurrentExpressionRun();
  CompileRequest request;
  CompileRequest::Init(request, expanded, &target, (1u << run.AnalysisKind()) | analysis_bits::kPerformance,
                       context_bits::kAnalogWithLiterals);
  request.owner = owner;
  if (int status = CompileExpression(request); status != 0) return status;
  for (const ExpressionToken& token : target.tokens) {
    if (!ReadsSimulationValues(token)) continue;
    ReportMessage("E", compile_message::kRunVariableInDefined, token.text, std::string(text));
    return status::kAlreadyReported;
  }
  return 0;
}

// Swapping with an empty vector gives the memory back, which clear would not. It must not run
// during a compilation, whose intermediate tokens live in these arrays.
void FreeCompileStack() {
  for (std::vector<IntermediateToken>& level : gCompileStack) std::vector<IntermediateToken>().swap(level);
}
