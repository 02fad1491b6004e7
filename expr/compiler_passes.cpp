// The passes after parsing: history cells, the operand check, the conversion
// to postfix (with the resolution of "^" and the two-state check), constant
// folding and the waveform store.

#include <cfenv>
#include <cmath>
#include <vector>

#include "core/format_text.h"
#include "core/status_codes.h"
#include "expr/compiler_internal.h"
#include "expr/expression_bits.h"
#include "expr/math_errors.h"
#include "expr/opcodes.h"

namespace cm = compile_message;

namespace {

// Operands pass through this stack too, so they count against the limit; at most 149 entries fit
// at one time.
constexpr size_t kOperatorStackLimit = 150;

// Cells a history function keeps between accepted points.
int HistoryCellCount(int16_t code) {
  // A result of 0 makes InsertHistoryCells treat the function's parentheses as a plain group.
  switch (code) {
    case opcode::kPhase:
    case opcode::kDel:
      return 2;
    case opcode::kGroupDelay:
      return 5;
    case opcode::kSum:
      return 6;
    case opcode::kRms:
    case opcode::kAvg:
      return 3;
    default:
      return 0;
  }
}

// Operator levels 2 to 11 and the power class 13; the unary class 12 lies inside the range but
// takes one operand, so it is left out.
bool IsBinaryClass(int16_t cls) { return cls >= 2 && cls <= 13 && cls != token_class::kUnary; }

bool IsOpen(const IntermediateToken& t) { return t.opcode == opcode::kOpenParen; }
bool IsClose(const IntermediateToken& t) { return t.opcode == opcode::kCloseParen; }
// Class 0 is also the default of a fresh token, so the opcode is tested as well.
bool IsEnd(const IntermediateToken& t) { return t.cls == token_class::kEnd && t.opcode == opcode::kEnd; }

// Drops the precedence class, which has no use after the conversion. push and digital keep their
// defaults here; ConvertToPostfix sets them once the opcodes are final.
ExpressionToken ToExpressionToken(const IntermediateToken& t) {
  ExpressionToken token;
  token.opcode = t.opcode;
  token.operand = t.operand;
  token.extra[0] = t.extra[0];
  token.extra[1] = t.extra[1];
  token.text = t.text;
  token.synthesized = t.synthesized;
  return token;
}

// The waveform-domain form of a function that can stand around a waveform
// function; 0 for the others.
int16_t WaveformForm(int16_t code) {
  switch (code) {
    case opcode::kReal: return opcode::kWaveformReal;
    case opcode::kImaginary: return opcode::kWaveformImaginary;
    case opcode::kMagnitude: return opcode::kWaveformMagnitude;
    case opcode::kPhase: return opcode::kWaveformPhase;
    case opcode::kSum: return opcode::kWaveformSum;
    case opcode::kDel: return opcode::kWaveformDel;
    case opcode::kRms: return opcode::kWaveformRms;
    case opcode::kAvg: return opcode::kWaveformAvg;
    default: return 0;
  }
}

// True when the parenthesised argument list that opens at `open` holds a
// waveform function.
bool ArgumentsHoldWaveformFunction(const std::vector<IntermediateToken>& tokens, std::size_t open) {
  // The parenthesis at `open` raises the depth to 1 first, so the scan stops at its own ")" and
  // functions further right do not count.
  int depth = 0;
  for (std::size_t i = open; i < tokens.size() && !IsEnd(tokens[i]); ++i) {
    if (IsOpen(tokens[i])) ++depth;
    if (IsClose(tokens[i]) && --depth == 0) return false;
    if (tokens[i].cls == token_class::kFunction && opcode::IsWaveformFunction(tokens[i].opcode)) return true;
  }
  return false;
}

// Works from left to right, so an outer function is tested before the functions inside its
// argument are rewritten.
void UseWaveformForms(std::vector<IntermediateToken>& tokens) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    IntermediateToken& token = tokens[i];
    const int16_t form = token.cls == token_class::kFunction ? WaveformForm(token.opcode) : 0;
    if (form != 0 && IsOpen(tokens[i + 1]) && ArgumentsHoldWaveformFunction(tokens, i + 1)) token.opcode = form;
  }
}

}  // namespace

// A history function keeps its state in extra arguments: RMS(x) becomes RMS(x,0.0,0.0,0.0). Its
// cell count waits in pendingCells until the next "(" takes it, and the matching ")" writes the
// cells. Each cell comes with a comma, so one operand and one operator are added together and the
// balance that CheckOperandSequence counts is unchanged.
int InsertHistoryCells(CompileState& state) {
  std::vector<IntermediateToken>& tokens = state.tokens;
  if (state.request.waveformForms && (state.request.target->flags & expr_flags::kWaveform)) UseWaveformForms(tokens);
  std::vector<IntermediateToken> out;
  out.reserve(tokens.size() + 8);
  // Per open parenthesis: the cells to insert before its ")" (0 for a group).
  std::vector<int> open;
  int pendingCells = 0;
  int depth = 0;
  int deepest = 0;
  for (IntermediateToken& token : tokens) {
    if (IsOpen(token)) {
      // Plain groups push 0, so that every ")" pops the entry of its own "(".
      open.push_back(pendingCells);
      // Depth counts nested history functions, not parentheses: SUM(RMS(x)) gives 2, SUM(x)+RMS(x)
      // gives 1.
      if (pendingCells > 0) deepest = std::max(deepest, ++depth);
      pendingCells = 0;
    } else if (IsClose(token) && !open.empty()) {
      const int cells = open.back();
      open.pop_back();
      for (int i = 0; i < cells; ++i) {
        IntermediateToken& comma = out.emplace_back();
        comma.opcode = opcode::kComma;
        comma.cls = token_class::kComma;
        comma.text = ",";
        comma.synthesized = true;
        IntermediateToken& cell = out.emplace_back();
        cell.opcode = opcode::kHistoryCell;
        cell.cls = token_class::kOperand;
        cell.text = "0.0";
        cell.synthesized = true;
      }
      if (cells > 0) --depth;
    } else {
      // Any token between a function and a "(" resets the count. A ")" without a partner also
      // comes here and is copied through, for CheckOperandSequence to reject.
      pendingCells = token.cls == token_class::kFunction ? HistoryCellCount(token.opcode) : 0;
    }
    out.push_back(std::move(token));
  }
  tokens = std::move(out);
  state.request.target->historyDepth = deepest;
  return 0;
}

// Checks the infix order by counting: operands may lead binary operators and commas by at most
// one, and must lead by exactly one at the end. It also rewrites a minus in operand position as
// unary, so it has to run before ConvertToPostfix, which relies on the new class.
int CheckOperandSequence(CompileState& state) {
  std::vector<IntermediateToken>& tokens = state.tokens;
  const CompileRequest& request = state.request;
  int operands = 0;
  int operators = 0;
  int depth = 0;
  const IntermediateToken* previous = nullptr;
  for (IntermediateToken& token : tokens) {
    if (IsEnd(token)) break;
    if (token.cls == token_class::kOperand) {
      ++operands;
    } else if (IsBinaryClass(token.cls) || token.cls == token_class::kComma) {
      if (operators + 1 > operands) {
        // An operator where an operand belongs: only a minus can stand there.
        const bool afterUnaryMinus = previous != nullptr && previous->opcode == opcode::kUnaryMinus;
        // In "a*-b" the minus finds one operator and one operand, so it becomes unary. In "a*--b"
        // the second minus sees the rewritten first one through `previous` and is refused.
        if (token.opcode != opcode::kSubtract || afterUnaryMinus)
          return ReportCompileError(request, cm::kOperandExpected, state.text);
        token.opcode = opcode::kUnaryMinus;
        token.cls = token_class::kUnary;
        token.text = "-";
      } else {
        ++operators;
      }
    } else if (IsOpen(token)) {
      ++depth;
    } else if (IsClose(token)) {
      // The counts alone would accept "(a+)b", with two operands and one operator, so the token
      // before ")" is checked as well.
      if (previous != nullptr && (IsBinaryClass(previous->cls) || previous->cls == token_class::kUnary ||
                                  previous->cls == token_class::kComma))
        return ReportCompileError(request, cm::kOperandExpected, state.text);
      --depth;
    }
    // Tested at each token, because ")a(" would be back at depth 0 by the end.
    if (depth < 0) return ReportCompileError(request, cm::kUnexpectedClose, state.text);
    if (operands > operators + 1) return ReportCompileError(request, cm::kOperatorExpected, state.text);
    previous = &token;
  }
  // operators can never exceed operands here, so equality means that the last operator has no
  // right operand, as in "a+".
  if (operands == 0 || operators == operands) return ReportCompileError(request, cm::kOperandExpected, state.text);
  if (depth != 0) return ReportCompileError(request, cm::kMissingClose, state.text);
  return 0;
}

// "^" is the digital XOR between digital values and the power otherwise.
void ResolveCaretOperators(CompileState& state) {
  constexpr uint32_t kDigitalOnlyContexts = 0xa8;
  if ((state.request.target->flags & expr_flags::kDigital) || (state.request.optionWord & kDigitalOnlyContexts))
    return;
  // One mark per open parenthesis, with a bottom entry for the top level: 0 for nothing seen yet,
  // 1 when the latest deciding token was digital, 2 otherwise. Constants decide nothing and leave
  // the mark alone.
  std::vector<int> marks{0};
  for (IntermediateToken& token : state.tokens) {
    if (IsEnd(token)) break;
    // The push_back below can move the storage, so this reference must not be used after it.
    int& mark = marks.back();
    if (IsOpen(token)) {
      marks.push_back(0);
    } else if (IsClose(token)) {
      const int inner = marks.back();
      if (marks.size() > 1) marks.pop_back();
      // A group passes its mark outward only when nothing stood before it on the outer level. A
      // name such as SUM has already set 2 there, so SUM(...)^2 is a power whatever the argument
      // holds.
      if (marks.back() == 0) marks.back() = inner;
    } else if (token.opcode == opcode::kDigitalLiteral || token.opcode == opcode::kDigitalState ||
               token.opcode == opcode::kLocalSymbol || token.opcode == opcode::kTwoStateLocalSymbol ||
               token.cls == 8 || token.cls == 9) {
      // Pin names of a digital device are digital operands too.
      mark = 1;
    } else if (token.opcode == opcode::kConstant) {
    } else if (token.opcode == opcode::kCaret && token.cls == 6) {
      if (mark == 1) {
        mark = 2;
      } else {
        token.opcode = opcode::kPower2;
        // The class must change along with the opcode: 13 binds tighter than unary minus, so -a^2
        // means -(a^2), whereas class 6 would give (-a)^2.
        token.cls = token_class::kPowerOperator;
      }
    } else {
      mark = 2;
    }
  }
}

namespace {

// Runs on postfix tokens, where both operands come before their comparison. Once a two-state
// operand is seen, just a second one, "~" and the closing equal or not-equal may follow; the
// comparison resets the count for the next pair.
int CheckTwoState(CompileState& state) {
  int counted = 0;
  for (ExpressionToken& token : state.request.target->tokens) {
    if (token.opcode == opcode::kTwoStateLiteral || token.opcode == opcode::kTwoStateLocalSymbol) {
      if (token.opcode == opcode::kTwoStateLiteral) token.opcode = opcode::kDigitalLiteral;
      if (++counted > 2) return ReportCompileError(state.request, cm::kInvalidTwoState);
      continue;
    }
    if (counted == 0) continue;
    if (token.opcode == opcode::kNotEqual || token.opcode == opcode::kEqual) {
      if (counted != 2) return ReportCompileError(state.request, cm::kInvalidTwoState);
      counted = 0;
    } else if (token.opcode == opcode::kTilde) {
      // Reached only while a pair is open; a "~" elsewhere keeps its opcode.
      token.opcode = opcode::kTwoStateNot;
    } else {
      return ReportCompileError(state.request, cm::kInvalidTwoState);
    }
  }
  return 0;
}

}  // namespace

// Operator-precedence conversion in which operands and functions also wait on the stack. Their
// classes 15 and 14 are the highest, so the next operator pushes them out first: a+b*c, with "*"
// in a higher class than "+", comes out as a b c * +. The result is appended, so the target's
// token list must be empty on entry.
int ConvertToPostfix(CompileState& state) {
  // Must come first, since it can change the class of "^", which decides the order below.
  ResolveCaretOperators(state);
  std::vector<IntermediateToken>& tokens = state.tokens;
  CompiledExpression& target = *state.request.target;
  std::vector<size_t> stack;
  stack.reserve(kOperatorStackLimit);
  auto output = [&](size_t index) {
    // A comma's class of -1 makes it flush everything back to the enclosing "(", which completes
    // the argument before it; the comma itself is not output.
    if (tokens[index].cls != token_class::kComma) target.tokens.push_back(ToExpressionToken(tokens[index]));
  };
  for (size_t i = 0; i < tokens.size() && !IsEnd(tokens[i]); ++i) {
    const IntermediateToken& token = tokens[i];
    if (IsClose(token)) {
      while (!stack.empty() && !IsOpen(tokens[stack.back()])) {
        output(stack.back());
        stack.pop_back();
      }
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    // An opening parenthesis pops nothing: the operators and functions below it still wait for the
    // group's value.
    if (!IsOpen(token)) {
      const bool unary = token.cls == token_class::kUnary;
      while (!stack.empty()) {
        const IntermediateToken& top = tokens[stack.back()];
        if (IsOpen(top)) break;
        // In 2^-3 the minus has the lower class and would push out "^" before its exponent.
        // Stopping here gives 2 3 - ^.
        if (top.cls == token_class::kPowerOperator && token.opcode == opcode::kUnaryMinus) break;
        // Equal classes pop, so operators group from the left: 2^3^2 is (2^3)^2 = 64. Stacked
        // unary operators stay, because the inner one has to be output first.
        const bool pops = top.cls > token.cls || (top.cls == token.cls && !(unary && top.cls == token_class::kUnary));
        if (!pops) break;
        output(stack.back());
        stack.pop_back();
      }
    }
    if (stack.size() + 1 >= kOperatorStackLimit) return ReportCompileError(state.request, cm::kNestingTooDeep);
    stack.push_back(i);
  }
  while (!stack.empty()) {
    if (!IsOpen(tokens[stack.back()])) output(stack.back());
    stack.pop_back();
  }
  if (int status = CheckTwoState(state); status != 0) return status;
  // Set after CheckTwoState, which can turn a two-state literal into the digital literal tested
  // here.
  for (ExpressionToken& token : target.tokens) {
    token.push = IsPushingOpcode(token.opcode) ? 1 : 0;
    token.digital = token.opcode == opcode::kDigitalLiteral || token.opcode == opcode::kDigitalState;
  }
  return 0;
}

namespace {

bool IsFoldableOperator(int16_t code) {
  return code == opcode::kMultiply || code == opcode::kDivide || code == opcode::kAdd || code == opcode::kSubtract;
}

double FoldOperation(int16_t code, double a, double b) {
  switch (code) {
    case opcode::kMultiply:
      return a * b;
    case opcode::kDivide:
      return a / b;
    case opcode::kAdd:
      return a + b;
    default:
      // Subtraction; FoldOne admits no opcode beyond the four of IsFoldableOperator.
      return a - b;
  }
}

// Folds one constant sub-expression; false when there is none left.
bool FoldOne(std::vector<ExpressionToken>& tokens) {
  // Looks for neighbours in postfix order: 2 3 4 * + folds to 2 12 +, and on the next call to 14.
  // 2+3+x becomes 5+x, but x+2+3 stays, as its constants are never adjacent. Writing the bound as
  // i + 1 also keeps an empty list from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    ExpressionToken& a = tokens[i];
    if (a.opcode != opcode::kConstant) continue;
    const ExpressionToken& b = tokens[i + 1];
    if (b.opcode == opcode::kSqrt) {
      a.text = FormatText("%s(%s)", b.text, a.text);
      a.operand.constant = std::sqrt(a.operand.constant);
      // `b` refers to the erased element, so its text has to be used before this point.
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return true;
    }
    if (i + 2 >= tokens.size() || b.opcode != opcode::kConstant || !IsFoldableOperator(tokens[i + 2].opcode))
      continue;
    const ExpressionToken& op = tokens[i + 2];
    a.operand.constant = FoldOperation(op.opcode, a.operand.constant, b.operand.constant);
    a.text = FormatText("(%s%s%s)", a.text, op.text, b.text);
    a.synthesized = false;
    // Removes the second constant and the operator; `a` lies in front of them and remains valid as
    // the result.
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 tokens.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    return true;
  }
  return false;
}

}  // namespace

int FoldConstants(CompileState& state) {
  std::vector<ExpressionToken>& tokens = state.request.target->tokens;
  // Exceptions left over from earlier arithmetic must not be charged to this expression.
  std::feclearexcept(FE_ALL_EXCEPT);
  // Each successful fold removes one or two tokens, so the loop ends.
  while (FoldOne(tokens)) {
  }
  // A division by the constant 0 or the root of a negative constant: the
  // message stays pending whatever the request asked for.
  return TakeEvaluationMathError();
}

// Keeps the waveform flag only if a waveform function is among the target's own tokens; nested
// expressions are not searched. InsertHistoryCells reads the same flag, so this pass has to come
// after it.
int PrepareWaveformStore(CompileState& state) {
  CompiledExpression& target = *state.request.target;
  if (!(target.flags & expr_flags::kWaveform)) return 0;
  for (const ExpressionToken& token : target.tokens) {
    if (opcode::IsWaveformFunction(token.opcode)) return 0;
  }
  target.flags &= ~expr_flags::kWaveform;
  return 0;
}
