/*
 * Runs compiled postfix programs on one fixed operand stack that nested evaluations share. A token
 * may first push a slot and is then offered to the arithmetic, logic, history and function
 * handlers in turn; a binary operator writes its result into the slot below the top and pops.
 * Series and derivative bodies re-enter EvaluateExpression and run above their parent's operands.
 * An error is left pending, stops the token loop and comes back as the status. History functions
 * work in two steps: normal evaluations write pending cells, and CommitHistories runs the program
 * again to accept them.
 */
#include "expr/expression_evaluator.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <climits>
#include <cmath>

#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/random_numbers.h"
#include "core/status_codes.h"
#include "expr/checked_math.h"
#include "expr/complex_bessel.h"
#include "expr/complex_math.h"
#include "expr/digital_tables.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "expr/history_functions.h"
#include "expr/interpolate_linear.h"
#include "expr/math_errors.h"
#include "expr/opcodes.h"
#include "expr/performance_service.h"
#include "expr/real_math.h"
#include "expr/run_variables.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRandomScale = 3.051850947599719e-05;
constexpr double kFourPiOver1000 = 4.0 * 3.141592653589793 / 1000.0;
constexpr double kLog10OfE = 0.43429448190325176;
constexpr int kMaxSeriesCount = 10000000;

// A slot carries a number, the address of a history cell or a circuit part, depending on the token
// that filled it. The digital flag makes the bitwise operators choose between state tables and
// integer arithmetic.
struct StackSlot {
  int digital = 0;
  ComplexValue value;
  ComplexValue* cell = nullptr;
  const ExpressionPart* part = nullptr;
};

// Push advances the pointer before it writes, so the first operand of an outermost run sits in
// slot 1 and a pointer of 0 means an empty stack.
std::array<StackSlot, kOperandStackTop + 1> gStack;
int gStackPointer = 0;
// Depth of the evaluations in progress. BeginEvaluation raises it, and each way out of an
// evaluation has to lower it again, or the next outermost run would be taken for a nested one.
int gNesting = 0;
// One index is enough because SERIES does not nest.
int gSeriesIndex = 0;

bool IsComplex(const ComplexValue& v) { return v.im != 0.0; }

bool IsIntegerInIntRange(double x) {
  // The range test comes first, and a NaN fails it, so the result is then false.
  return x >= static_cast<double>(INT_MIN) && x <= static_cast<double>(INT_MAX) && x == std::trunc(x);
}

// The state index of a digital value; no strength counts as X.
int StateOf(double v) {
  const int word = RoundToNearest(v);
  if ((word & kStrengthMask) == 0) return 4;
  return word & kStateMask;
}

class Evaluator {
 public:
  Evaluator(CompiledExpression& expression, ExpressionRun& run) : e_(expression), run_(run) {}
  void Run();

 private:
  StackSlot& Top() { return gStack[gStackPointer]; }
  StackSlot& Below(int n = 1) { return gStack[gStackPointer - n]; }
  // X is the last operand pushed and Y the one before it: for A-B, Y holds A and X holds B. Both
  // follow the stack pointer, so after a Pop the same call names another slot.
  ComplexValue& X() { return gStack[gStackPointer].value; }
  ComplexValue& Y() { return gStack[gStackPointer - 1].value; }
  void Pop(int n = 1) { gStackPointer -= n; }
  void SetReal(ComplexValue& v, double re) { v = {re, 0.0}; }
  bool Push(const ExpressionToken& token);
  void Perform(ExpressionToken& token);
  bool PerformArithmetic(int16_t code);
  bool PerformLogic(int16_t code);
  bool PerformFunction(ExpressionToken& token);
  bool PerformHistory(const ExpressionToken& token);
  void Power();
  void Del(const ExpressionToken& token);
  void Phase();
  void GroupDelayStep();
  void Sum();
  void RunningMean(bool rms);
  void Table();
  void Bus();
  void Series();
  void Bessel(int16_t code);
  void Noise(bool input);
  void Performance(int16_t code);
  bool Transient() const { return run_.AnalysisActive() && run_.AnalysisKind() == 0; }

  CompiledExpression& e_;
  ExpressionRun& run_;
};

bool Evaluator::Push(const ExpressionToken& token) {
  // The highest usable slot is kOperandStackTop itself. The pending message carries the text,
  // while the pending error makes the evaluation end with a status.
  if (gStackPointer >= kOperandStackTop) {
    SetPendingMessage(kFormulaTooComplex, token.text);
    SetPendingMathError(status::kPendingMessage);
    return false;
  }
  StackSlot& slot = gStack[++gStackPointer];
  // Slots are reused without being cleaned on Pop, so a push has to reset the fields an earlier
  // operand may have left.
  slot.digital = token.digital ? 1 : 0;
  slot.value = {};
  slot.cell = nullptr;
  slot.part = nullptr;
  return true;
}

void Evaluator::Run() {
  // Operators have push set to 0 and work on slots already there. The loop ends at the first
  // pending error, so later tokens do not compute with operands that a failed one left behind.
  for (ExpressionToken& token : e_.tokens) {
    if (token.push != 0 && !Push(token)) return;
    Perform(token);
    if (gStackPointer < 0 || PendingMathError() != 0) return;
  }
}

void Evaluator::Perform(ExpressionToken& token) {
  StackSlot& top = Top();
  const TokenOperand& operand = token.operand;
  switch (token.opcode) {
    case opcode::kDigitalLiteral:
      SetReal(top.value, operand.index | kFullStrength);
      return;
    case opcode::kDigitalState:
      // A missing state reads as 0, which has no strength, and StateOf therefore treats it as X.
      SetReal(top.value, operand.state != nullptr ? *operand.state : 0);
      return;
    case opcode::kRealValue:
      SetReal(top.value, operand.value.Read());
      return;
    case opcode::kComplexValue:
      top.value = operand.complex != nullptr ? *operand.complex : ComplexValue{};
      return;
    case opcode::kConstant:
      SetReal(top.value, operand.constant);
      return;
    case opcode::kDeviceRecord:
      top.part = operand.part;
      return;
    case opcode::kHistoryCell:
      // The cell lives inside the token, which is why tokens are passed by non-const reference:
      // history survives between evaluations as part of the compiled expression.
      top.cell = &token.operand.cell;
      return;
    case opcode::kComplexFrequency:
      // The imaginary part is the angular frequency, about 6283.19 at 1000 Hz. The real part is
      // nonzero only during a transient analysis.
      top.value = {Transient() ? gRunVariables.laplaceDamping : 0.0, kTwoPi * gRunVariables.frequency};
      return;
    case opcode::kInputNoise:
    case opcode::kOutputNoise:
      Noise(token.opcode == opcode::kInputNoise);
      return;
    case opcode::kRnd: {
      const std::optional<double> fixed = run_.FixedRandomValue();
      SetReal(top.value, (fixed ? *fixed : RandomNumber()) * kRandomScale);
      return;
    }
    case opcode::kAcNodeValue:
      top.value = operand.index < 0 ? ComplexValue{} : run_.AcNodeValue(operand.index);
      return;
    case opcode::kImaginaryUnit:
      top.value = {0.0, 1.0};
      return;
    case opcode::kCurveValue:
      SetReal(top.value, run_.CurveValue(operand.index, e_.pointIndex));
      return;
    case opcode::kCurveReference:
    case opcode::kNestedExpression:
      // The index travels as a real number; the consuming operator casts it back to find its curve
      // or nested program.
      SetReal(top.value, operand.index);
      return;
    case opcode::kSeriesIndex:
      SetReal(top.value, gSeriesIndex);
      return;
    default:
      break;
  }
  // A handler that returns false must leave the stack untouched, because the next one starts from
  // the same operands.
  if (PerformArithmetic(token.opcode) || PerformLogic(token.opcode) || PerformHistory(token) ||
      PerformFunction(token))
    return;
  SetPendingMathError(math_error::kUnknownOpcode);
}

bool Evaluator::PerformArithmetic(int16_t code) {
  switch (code) {
    case opcode::kAdd:
    case opcode::kSubtract:
    case opcode::kMultiply: {
      ComplexValue& y = Y();
      const ComplexValue x = X();
      if (!IsComplex(x) && !IsComplex(y)) {
        const double r = code == opcode::kAdd ? y.re + x.re : code == opcode::kSubtract ? y.re - x.re : y.re * x.re;
        SetReal(y, r);
      } else if (code == opcode::kAdd) {
        ComplexAddInPlace(y, x);
      } else if (code == opcode::kSubtract) {
        ComplexSubtractInPlace(y, x);
      } else {
        ComplexMultiplyInPlace(y, x);
      }
      Pop();
      return true;
    }
    case opcode::kDivide:
      ComplexDivideInPlace(Y(), X());
      Pop();
      return true;
    case opcode::kGuardedDivide:
      // Here a zero divisor gives 0 instead of reaching the complex division, so 5 over 0 yields
      // 0.
      if (X().re == 0.0 && X().im == 0.0) {
        Y() = {};
      } else {
        ComplexDivideInPlace(Y(), X());
      }
      Pop();
      return true;
    case opcode::kPower2:
      Power();
      return true;
    case opcode::kPwr:
      // The base loses its sign: -2 to the power 3 gives 8, whereas the signed variant below gives
      // -8.
      SetReal(Y(), PowGuarded(std::fabs(Y().re), X().re));
      Pop();
      return true;
    case opcode::kPwrs: {
      const double y = Y().re, x = X().re;
      SetReal(Y(), y > 0 ? CheckedPow(y, x) : -PowGuarded(-y, x));
      Pop();
      return true;
    }
    case opcode::kMod:
      if (X().re == 0.0) {
        SetFloatingPointError(math_error::kInvalidOperation);
        return true;
      }
      SetReal(Y(), CheckedFmod(Y().re, X().re));
      Pop();
      return true;
    case opcode::kDiv: {
      // Truncates toward zero: 7 and -2 give -3.5 and then -3. A zero divisor becomes a very large
      // quotient with the sign of the dividend, such as 3e50 for 3, and 0 over 0 gives 0.
      const double q = X().re == 0.0 ? Y().re * 1e50 : Y().re / X().re;
      SetReal(Y(), q >= 0 ? std::floor(q) : std::ceil(q));
      Pop();
      return true;
    }
    case opcode::kUnaryMinus:
      X().re = -X().re;
      // Negating a zero imaginary part would turn it into -0, so a real value keeps its +0.
      if (IsComplex(X())) X().im = -X().im;
      return true;
    default:
      return false;
  }
}

// With a complex operand only the real part of the exponent counts. For real operands a negative
// base needs an integer exponent: -2 to the 3 is -8, while -8 to the 0.5 yields 0 instead of NaN.
// PerformLogic also comes here for a caret whose operands are not both digital.
void Evaluator::Power() {
  ComplexValue& y = Y();
  const ComplexValue x = X();
  if (IsComplex(x) || IsComplex(y)) {
    ComplexValue base = y;
    ComplexPowReal(y, base, x.re);
  } else if (y.re < 0 && !IsIntegerInIntRange(x.re)) {
    SetReal(y, 0.0);
  } else {
    SetReal(y, PowGuarded(y.re, x.re));
  }
  Pop();
}

bool Evaluator::PerformLogic(int16_t code) {
  switch (code) {
    case opcode::kNot:
      SetReal(X(), X().re == 0.0 ? 1.0 : 0.0);
      return true;
    case opcode::kTilde:
      if (Top().digital) {
        SetReal(X(), DigitalNotTable[StateOf(X().re)] | kFullStrength);
      } else {
        // Analog operands are rounded to an integer before their bits are inverted, so 5 gives -6.
        SetReal(X(), ~RoundToNearest(X().re));
      }
      return true;
    case opcode::kAmpersand:
    case opcode::kBar:
    case opcode::kCaret: {
      // The state tables apply only when both operands are digital. Otherwise the caret means
      // power, and the other two operators round their operands to integers, so 6 and 3 combined
      // with an ampersand give 2.
      if (Top().digital && Below().digital) {
        const DigitalTable& table =
            code == opcode::kAmpersand ? DigitalAndTable : code == opcode::kBar ? DigitalOrTable : DigitalXorTable;
        SetReal(Y(), table[StateOf(Y().re)][StateOf(X().re)] | kFullStrength);
        Below().digital = 1;
        Pop();
        return true;
      }
      if (code == opcode::kCaret) {
        Power();
        return true;
      }
      const int a = RoundToNearest(Y().re), b = RoundToNearest(X().re);
      SetReal(Y(), code == opcode::kAmpersand ? (a & b) : (a | b));
      Below().digital = 0;
      Pop();
      return true;
    }
    default:
      break;
  }
  // This relies on the comparison opcodes being contiguous. A new code placed between kLess and
  // kEqual would be evaluated as equality by the default case below until it gets a case of its
  // own.
  const bool comparison = (code >= opcode::kLess && code <= opcode::kEqual);
  const bool logical = code == opcode::kAnd || code == opcode::kOr || code == opcode::kXor ||
                       code == opcode::kNand || code == opcode::kNor;
  if (!comparison && !logical) return false;
  // One complex operand is enough to compare both by magnitude: 3+4j against 4 compares 5 with 4,
  // and a real -5 then counts as 5. Two real operands keep their signs.
  const bool real = !IsComplex(X()) && !IsComplex(Y());
  const double a = real ? Y().re : ComplexAbs(Y());
  const double b = real ? X().re : ComplexAbs(X());
  bool r = false;
  switch (code) {
    case opcode::kAnd: r = a != 0 && b != 0; break;
    case opcode::kOr: r = a != 0 || b != 0; break;
    case opcode::kXor: r = (a != 0) != (b != 0); break;
    case opcode::kNand: r = !(a != 0 && b != 0); break;
    case opcode::kNor: r = !(a != 0 || b != 0); break;
    case opcode::kLess: r = a < b; break;
    case opcode::kGreater: r = a > b; break;
    case opcode::kGreaterEqual: r = a >= b; break;
    case opcode::kLessEqual: r = a <= b; break;
    case opcode::kNotEqual: r = a != b; break;
    default: r = a == b; break;
  }
  SetReal(Y(), r ? 1.0 : 0.0);
  Below().digital = 0;
  Pop();
  return true;
}

bool Evaluator::PerformFunction(ExpressionToken& token) {
  const int16_t code = token.opcode;
  // This lookup comes before the switch, so a code it knows never reaches a case below.
  if (ComplexUnaryOperation operation = ComplexFunctionForCode(code)) {
    operation(X());
    return true;
  }
  ComplexValue& x = X();
  switch (code) {
    case opcode::kReal:
      x.im = 0.0;
      return true;
    case opcode::kImaginary:
      x = {x.im, 0.0};
      return true;
    case opcode::kMagnitude:
    case opcode::kAbs:
      SetReal(x, ComplexAbs(x));
      return true;
    case opcode::kLn:
      ComplexLn(x);
      return true;
    case opcode::kExp:
      if (IsComplex(x)) {
        const ComplexValue z = x;
        ComplexExp(x, z);
      } else {
        SetReal(x, std::exp(ClampExponent(x.re)));
      }
      return true;
    case opcode::kLog:
      if (IsComplex(x)) {
        // The argument is in natural-log units, and the factor brings it to the base-10 scale of
        // the real part.
        x = {LogClamped(0, ComplexAbs(x)), ComplexArg(x) * kLog10OfE};
      } else {
        SetReal(x, LogClamped(0, x.re));
      }
      return true;
    case opcode::kDb:
      SetReal(x, 20.0 * LogClamped(0, ComplexAbs(x)));
      return true;
    case opcode::kSqrt:
      if (IsComplex(x)) {
        const ComplexValue z = x;
        ComplexSqrt(x, z);
      } else {
        SetReal(x, std::sqrt(x.re));
      }
      return true;
    case opcode::kSgn:
      x.re = SignOrZero(x.re);
      return true;
    case opcode::kAtan2:
      SetReal(Y(), CheckedAtan2(Y().re, X().re));
      Pop();
      return true;
    case opcode::kMin:
    case opcode::kMax: {
      ComplexValue& y = Y();
      const bool min = code == opcode::kMin;
      // Real and imaginary parts are chosen independently, so the minimum of 1+5j and 2+3j is
      // 1+3j, which is neither operand.
      y = {min ? std::min(y.re, x.re) : std::max(y.re, x.re), min ? std::min(y.im, x.im) : std::max(y.im, x.im)};
      Pop();
      return true;
    }
    case opcode::kIf: {
      // The slots hold condition, a and b, and both branches have already been computed. They are
      // copied before the pops because the result goes into the condition's slot. Only the real
      // part is tested, so a condition of 0+2j selects b.
      const ComplexValue b = X();
      const ComplexValue a = Below().value;
      Pop(2);
      X() = X().re == 0.0 ? b : a;
      Top().digital = 0;
      return true;
    }
    case opcode::kLimit: {
      const ComplexValue b = X();
      const ComplexValue a = Below().value;
      Pop(2);
      // The bounds may come in either order: 7 limited by 5 and -5 gives 5. Sorting them also
      // meets std::clamp's requirement that the lower bound not exceed the upper.
      const ComplexValue lo{std::min(a.re, b.re), std::min(a.im, b.im)};
      const ComplexValue hi{std::max(a.re, b.re), std::max(a.im, b.im)};
      ComplexValue& v = X();
      v = {std::clamp(v.re, lo.re, hi.re), std::clamp(v.im, lo.im, hi.im)};
      return true;
    }
    case opcode::kTable:
      Table();
      return true;
    case opcode::kBus:
      Bus();
      return true;
    case opcode::kDifa: {
      const double tolerance = X().re;
      Pop();
      // The operands are the two values and then the tolerance: 5, 4.8 and 0.1 leave 1, because
      // the magnitudes differ by more than 0.1.
      SetReal(Y(), std::fabs(ComplexAbs(Y()) - ComplexAbs(X())) > tolerance ? 1.0 : 0.0);
      Pop();
      return true;
    }
    case opcode::kDifd: {
      Pop();  // the tolerance filters the curve afterwards
      const int a = RoundToNearest(Y().re), b = RoundToNearest(X().re);
      // The last two clauses mirror each other, so the order of the compared values does not
      // matter.
      const bool same = (a & kStateMask) == (b & kStateMask) ||
                        ((a & kStrengthMask) == 0 && (b & kStateMask) == 5) ||
                        ((b & kStrengthMask) == 0 && (a & kStateMask) == 5);
      SetReal(Y(), same ? 504 : 507);
      Below().digital = 1;
      Pop();
      return true;
    }
    case opcode::kStep:
      // The step is on from the exact moment time reaches its argument, and stays 0 outside a
      // transient analysis.
      SetReal(x, Transient() && gRunVariables.time >= x.re ? 1.0 : 0.0);
      return true;
    case opcode::kImpulse: {
      const double h = x.re;
      const double a = h == 0.0 ? 1e9 : h;
      const double w = 1.0 / a, r = w * 0.0001, t = gRunVariables.time;
      double v = 0.0;
      if (t >= 0 && t <= r) {
        v = h * t / r;
      } else if (t > r && t <= r + w) {
        v = h;
      } else if (t > r + w && t <= 2 * r + w) {
        v = h - (h / r) * (t - r - w);
      }
      SetReal(x, v);
      return true;
    }
    case opcode::kFactorial: {
      // 170 is the largest argument whose factorial fits a double, and larger ones are held there.
      // Negative arguments give 0, while 0 and 1 skip the loop and give 1.
      const int n = std::min(RoundToNearest(x.re), 170);
      double f = n < 0 ? 0.0 : 1.0;
      for (int i = 2; i <= n; ++i) f *= i;
      SetReal(x, f);
      return true;
    }
    case opcode::kBesselJ0:
    case opcode::kBesselJ1:
    case opcode::kBesselY0:
    case opcode::kBesselY1:
    case opcode::kBesselJn:
    case opcode::kBesselYn:
      Bessel(code);
      return true;
    case opcode::kSeries:
      Series();
      return true;
    case opcode::kDer: {
      const int index = static_cast<int>(X().re);
      ComplexValue value;
      // The nested run restores the stack pointer, so X() still names the index slot afterwards. A
      // failure is raised again as this level's pending error, which stops the parent too.
      const int status = EvaluateExpression(e_.nested[index], &value);
      if (status != 0) {
        SetPendingMathError(status);
        return true;
      }
      X() = value;
      return true;
    }
    case opcode::kFluxDensity:
    case opcode::kFieldStrength: {
      // A missing part or core counts as a value of 0, not as an error.
      const MagneticCore* core = Top().part != nullptr ? Top().part->Core() : nullptr;
      const double value = core == nullptr ? 0.0
                           : code == opcode::kFluxDensity ? core->FluxDensity()
                                                          : core->FieldStrength();
      SetReal(x, value * kFourPiOver1000);
      return true;
    }
    default:
      break;
  }
  if (opcode::IsPerformanceFunction(code)) {
    Performance(code);
    return true;
  }
  if (opcode::IsWaveformFunction(code)) {
    // Computed on whole curves after the run; at a point the first argument
    // stands.
    Pop(opcode::WaveformOperandCount(code) - 1);
    return true;
  }
  return false;
}

void Evaluator::Table() {
  // The top slot holds n, the number of operands below it: x0 and then the point pairs. For x0
  // with points (0,0) and (1,10), n is 5 and there are 2 pairs; x0 of 0.25 gives 2.5.
  const int n = static_cast<int>(X().re);
  Pop();
  const int base = gStackPointer - n + 1;  // slot of x0
  const double x0 = gStack[base].value.re;
  const int pairs = (n - 1) / 2;
  auto px = [&](int i) { return gStack[base + 2 * i - 1].value.re; };
  auto py = [&](int i) { return gStack[base + 2 * i].value.re; };
  double result = py(1);
  // A single point makes the table a constant.
  bool found = pairs == 1;
  for (int i = 2; i <= pairs && !found; ++i) {
    const double a = px(i - 1), b = px(i);
    // Testing both directions lets a table have descending x values; where segments overlap, the
    // first match wins.
    if ((x0 >= a && x0 <= b) || (x0 >= b && x0 <= a)) {
      result = InterpolateLinear(py(i - 1), py(i), x0, a, b);
      found = true;
    }
  }
  if (!found) {
    // Consecutive segments cover everything between the smallest and largest x, so this point
    // means x0 lies outside them. The y of the nearer extreme is held: with the points (0,0) and
    // (1,10), x0 of 3 gives 10.
    int low = 1, high = 1;
    for (int i = 2; i <= pairs; ++i) {
      if (px(i) < px(low)) low = i;
      if (px(i) > px(high)) high = i;
    }
    result = x0 < px(low) ? py(low) : py(high);
  }
  gStackPointer = base;
  // The result takes over the slot of x0, and the reset drops its old digital flag and pointers.
  gStack[base] = StackSlot{};
  SetReal(gStack[base].value, result);
}

void Evaluator::Bus() {
  const int n = static_cast<int>(X().re);
  Pop();
  const int base = gStackPointer - n + 1;
  double value = 0;
  for (int i = 0; i < n; ++i) {
    const int state = RoundToNearest(gStack[base + i].value.re) & kStateMask;
    // The first operand is the most significant bit, so states 1, 0, 1 give 5. A nonzero state
    // counts as 1, X included. Summing in a double avoids integer overflow on wide buses.
    value = value * 2 + (state != 0 ? 1 : 0);
  }
  gStackPointer = base;
  gStack[base] = StackSlot{};
  SetReal(gStack[base].value, value);
}

void Evaluator::Series() {
  const int index = static_cast<int>(X().re);
  // The cap holds the upper index, not the number of terms: from 9999999 to 20000000 adds two
  // terms. It also keeps the loop counter from overflowing.
  const int to = std::min(RoundToNearest(Y().re), kMaxSeriesCount);
  const int from = RoundToNearest(Below(2).value.re);
  // Leaves the slot of the lower index on top, where the sum will go; the body runs above it. If
  // the lower index exceeds the upper, no term is evaluated and the sum is 0.
  Pop(2);
  double sum = 0;
  CompiledExpression& body = e_.nested[index];
  for (int i = from; i <= to; ++i) {
    // The body reads this through its series-index token, so it must be set before each
    // evaluation.
    gSeriesIndex = i;
    ComplexValue term;
    const int status = EvaluateExpression(body, &term);
    if (status != 0) {
      // An error inside ends the sum as an error, not as a partial sum.
      SetPendingMathError(status);
      return;
    }
    sum += term.re;
  }
  SetReal(X(), sum);
  Top().digital = 0;
}

void Evaluator::Bessel(int16_t code) {
  int order = code == opcode::kBesselJ1 || code == opcode::kBesselY1 ? 1 : 0;
  int terms = 10;
  bool library = !IsComplex(X());
  if (code == opcode::kBesselJn || code == opcode::kBesselYn) {
    // The operands are order, argument and term count. For a real argument a count of exactly -10
    // selects the library functions; other counts use the complex routines with their absolute
    // value. The argument moves into the order's slot, which then receives the result.
    terms = RoundToNearest(X().re);
    Pop();
    const ComplexValue z = X();
    Pop();
    order = RoundToNearest(X().re);
    X() = z;
    library = !IsComplex(z) && terms == -10;
  }
  const bool firstKind = code == opcode::kBesselJ0 || code == opcode::kBesselJ1 || code == opcode::kBesselJn;
  ComplexValue& x = X();
  if (!library) {
    x = firstKind ? ComplexBesselJ(order, x, std::abs(terms)) : ComplexBesselY(order, x, std::abs(terms));
    return;
  }
  const double v = x.re;
  double r;
  if (order < 1) {
    r = firstKind ? CheckedJ0(v) : CheckedY0(v);
  } else if (order == 1) {
    r = firstKind ? CheckedJ1(v) : CheckedY1(v);
  } else {
    r = firstKind ? CheckedJn(order, v) : CheckedYn(order, v);
  }
  SetReal(x, r);
}

void Evaluator::Noise(bool input) {
  const int count = run_.NoiseSourceCount();
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const NoiseSourceTerm term = run_.NoiseSource(i);
    ComplexValue d = term.adjoint1;
    ComplexSubtractInPlace(d, term.adjoint2);
    ComplexScale(d, term.density);
    sum += d.re * d.re + d.im * d.im;
  }
  // The floor keeps the root above zero even without noise sources: the result is then 1e-25.
  if (sum <= 0) sum = 1e-50;
  double value = std::sqrt(sum);
  if (input) {
    double magnitude = run_.InputSourceMagnitude();
    if (magnitude == 0) magnitude = 1;
    // Input noise is output noise divided by the gain from the source: an output of 2e-6, a noise
    // gain of 10 and a magnitude of 2 give a gain of 5 and 4e-7. The replacements for zero keep
    // both divisions defined.
    double gain = run_.NoiseGain() / magnitude;
    if (gain == 0) gain = 1e-30;
    value /= gain;
  }
  SetReal(Top().value, value);
}

void Evaluator::Performance(int16_t code) {
  PerformanceService* service = CurrentPerformanceService();
  const int count = service == nullptr ? 0 : service->OperandCount(code);
  if (service == nullptr || count <= 0) {
    SetPendingMathError(math_error::kUnknownOpcode);
    return;
  }
  // The operand count includes the curve index in the base slot, so the numeric arguments start
  // one slot above it.
  const int base = gStackPointer - count + 1;
  std::array<double, 8> args{};
  for (int i = 1; i < count && i <= static_cast<int>(args.size()); ++i) args[i - 1] = gStack[base + i].value.re;
  double value = 0;
  const int status = service->Evaluate(code, static_cast<int>(gStack[base].value.re),
                                       std::span<const double>(args.data(), count - 1), e_, value);
  gStackPointer = base;
  gStack[base] = StackSlot{};
  SetReal(gStack[base].value, value);
  if (status != 0) SetPendingMathError(status);
}

// ---------------------------------------------------------------------------
// History functions: a normal evaluation computes from the remembered state;
// a commit evaluation accepts the present point (or, with reset, starts
// afresh from it).

bool Evaluator::PerformHistory(const ExpressionToken& token) {
  switch (token.opcode) {
    case opcode::kDel:
      Del(token);
      return true;
    case opcode::kPhase:
      Phase();
      return true;
    case opcode::kGroupDelay:
      GroupDelayStep();
      return true;
    case opcode::kSum:
      Sum();
      return true;
    case opcode::kRms:
    case opcode::kAvg:
      RunningMean(token.opcode == opcode::kRms);
      return true;
    default:
      return false;
  }
}

// Pending holds the value of the latest normal evaluation, committed that of the last accepted
// point. With 3 committed, trial values 5 and 5.5 give 2 and 2.5, and a commit then accepts 5.5.
// Repeated evaluations of one point therefore do not disturb the reference.
void Evaluator::Del(const ExpressionToken& token) {
  ComplexValue& pending = *Below().cell;
  ComplexValue& committed = *Top().cell;
  Pop(2);
  // With two arguments the difference is of the second; the first is dropped.
  if (token.extra[0] == 2) {
    Below().value = X();
    Pop();
  }
  ComplexValue& y = X();
  if (e_.commit) {
    committed = e_.reset ? y : pending;
    return;
  }
  // Must come before the subtraction, which overwrites y with the difference.
  pending = y;
  ComplexSubtractInPlace(y, committed);
  Top().digital = 0;
}

void Evaluator::Phase() {
  ComplexValue& pending = *Below().cell;
  ComplexValue& committed = *Top().cell;
  Pop(2);
  ComplexValue& y = X();
  if (e_.commit) {
    // A reset starts from the phase of the present value alone; otherwise the phase already
    // computed by the last normal evaluation is accepted.
    committed = e_.reset ? PhaseDegrees(y, 0.0, false) : pending;
    return;
  }
  y = PhaseDegrees(y, committed.re, gRunVariables.acPointIndex != 0);
  pending = y;
}

void Evaluator::GroupDelayStep() {
  ComplexValue* cells[5];
  // Cells were pushed in index order, so they come off from the last to the first.
  for (int i = 4; i >= 0; --i) {
    cells[i] = Top().cell;
    Pop();
  }
  ComplexValue& pendingPhase = *cells[0];
  ComplexValue& committedPhase = *cells[1];
  ComplexValue& pendingDelay = *cells[2];
  ComplexValue& delay1 = *cells[3];
  ComplexValue& delay2 = *cells[4];
  ComplexValue& y = X();
  if (e_.commit) {
    if (e_.reset) {
      committedPhase = PhaseDegrees(y, 0.0, false);
      delay1 = delay2 = {1.0, 0.0};
    } else {
      committedPhase = pendingPhase;
      // The older delay is moved first; the other order would put the new delay into both cells.
      delay2 = delay1;
      delay1 = pendingDelay;
    }
    return;
  }
  double phase = 0;
  const double g = GroupDelay(y, committedPhase.re, delay1.re, delay2.re, &phase);
  pendingPhase = {phase, 0.0};
  pendingDelay = {g, 0.0};
  SetReal(y, g);
}

void Evaluator::Sum() {
  ComplexValue* cells[6];
  for (int i = 5; i >= 0; --i) {
    cells[i] = Top().cell;
    Pop();
  }
  ComplexValue &pendingX = *cells[0], &committedX = *cells[1], &pendingY = *cells[2], &committedY = *cells[3],
               &pendingSum = *cells[4], &committedSum = *cells[5];
  const double x0 = X().re;
  const double x = Y().re;
  const double y = Below(2).value.re;
  Pop(2);
  // The comparison is strict, so the integral is still 0 at x0 itself.
  const bool passed = x > x0;
  if (e_.commit) {
    if (e_.reset || !passed) {
      // Up to x0 each commit restarts the integral at the present point, so accumulation begins at
      // the last point committed before x0 was passed. Pending cells are set as well, so they
      // agree with the committed ones.
      pendingX = committedX = {x, 0.0};
      pendingY = committedY = {y, 0.0};
      pendingSum = committedSum = {};
    } else {
      committedY = pendingY;
      committedX = pendingX;
      committedSum = pendingSum;
    }
    return;
  }
  double value = 0;
  if (passed) {
    // Trapezoid rule from the last committed point: from x 1, y 2 and sum 0 to x 3, y 4 the value
    // is (2+4)*2/2 = 6.
    value = (committedY.re + y) * (x - committedX.re) / 2 + committedSum.re;
    pendingY = {y, 0.0};
    pendingSum = {value, 0.0};
    pendingX = {x, 0.0};
  }
  SetReal(X(), value);
  Top().digital = 0;
}

void Evaluator::RunningMean(bool rms) {
  ComplexValue& committed = *Top().cell;
  ComplexValue& pending = *Below().cell;
  ComplexValue& previous = *Below(2).cell;
  Pop(3);
  const double x0 = X().re;
  Pop();
  const RunVariables& v = gRunVariables;
  // The swept variable is time unless the analysis kind is 1, frequency, or 2, the dc input.
  double present = v.time, start = v.tmin, end = v.tmax;
  if (run_.AnalysisKind() == 1) {
    present = v.frequency, start = v.fmin, end = v.fmax;
  } else if (run_.AnalysisKind() == 2) {
    present = v.dcInput1, start = v.dcStart, end = v.dcEnd;
  }
  // A sweep may run downward, in which case passing x0 means falling below it.
  const bool passed = start < end ? present > x0 : present < x0;
  const double y = X().re;
  if (e_.commit) {
    // The previous point is recorded even before x0 is passed, while the mean itself stays 0 until
    // then.
    previous = {present, 0.0};
    committed = (!e_.reset && passed) ? pending : ComplexValue{};
    return;
  }
  double value = 0;
  if (passed) {
    // The distances from x0 to the present and previous points are a and b, so a-b is the latest
    // step and weights y. With b 3, a mean of 2, a 4 and y 6, the average is (3*2+1*6)/4 = 3. RMS
    // weights the squares instead: the root of (36+3*4)/4, about 3.46. Having passed x0 guarantees
    // that a is not zero.
    const double a = present - x0, b = previous.re - x0;
    value = rms ? std::sqrt((y * y * (a - b) + b * committed.re * committed.re) / a)
                : (b * committed.re + (a - b) * y) / a;
  }
  pending = {value, 0.0};
  SetReal(X(), value);
  Top().digital = 0;
}

void BeginEvaluation() {
  ++gNesting;
  // Only the outermost evaluation clears the maths error completely; a nested one resets just the
  // pending part.
  if (gNesting == 1) {
    ClearMathError();
  } else {
    ResetPendingMathError();
  }
}

// Runs the program above the operands of the evaluations it is nested in
// (from slot 0 at the outermost one); `take` reads what it left in the slots
// above `base` before they are dropped. The status of the run.
template <class Take>
int RunOnStack(CompiledExpression& expression, Take take) {
  // The pointer is restored after a failed run as well, so a parent finds its operands where it
  // left them.
  const int savedPointer = gStackPointer;
  if (gNesting == 1) gStackPointer = 0;
  const int base = gStackPointer;
  Evaluator evaluator(expression, CurrentExpressionRun());
  evaluator.Run();
  take(base);
  gStackPointer = savedPointer;
  --gNesting;
  return TakeEvaluationMathError();
}

}  // namespace

int EvaluateExpression(CompiledExpression& expression, ComplexValue* result, WaveformStore* /*store*/) {
  BeginEvaluation();
  const std::vector<ExpressionToken>& tokens = expression.tokens;
  // A lone variable or digital state is read directly without using the stack, but still has to
  // undo the nesting count. A null result takes the full path.
  if (tokens.size() == 1 && result != nullptr &&
      (tokens[0].opcode == opcode::kRealValue || tokens[0].opcode == opcode::kDigitalState)) {
    const TokenOperand& operand = tokens[0].operand;
    if (tokens[0].opcode == opcode::kRealValue) {
      *result = {operand.value.Read(), 0.0};
    } else {
      *result = {operand.state != nullptr ? static_cast<double>(*operand.state) : 0.0, 0.0};
    }
    --gNesting;
    return 0;
  }
  const int status = RunOnStack(expression, [result](int) {
    if (result == nullptr) return;
    // An error or an empty stack yields 1, so callers must check the status before using the
    // value.
    if (PendingMathError() != 0 || gStackPointer <= 0) {
      *result = {1.0, 0.0};
    } else {
      *result = gStack[gStackPointer].value;
    }
  });
  // Repeated here because the final status can also report an error that was not pending when the
  // value was taken.
  if (status != 0 && result != nullptr) *result = {1.0, 0.0};
  return status;
}

int EvaluateExpressionStack(CompiledExpression& expression, std::vector<ComplexValue>& slots) {
  slots.clear();
  BeginEvaluation();
  const int status = RunOnStack(expression, [&slots](int base) {
    if (PendingMathError() != 0) return;
    // Values are returned from the bottom of this run upwards, without the parent's operands below
    // base; an error leaves the list empty.
    for (int i = base + 1; i <= gStackPointer; ++i) slots.push_back(gStack[i].value);
  });
  if (status != 0) slots.clear();
  return status;
}

void CommitHistories(CompiledExpression& expression, bool reset) {
  if (!(expression.flags & expr_flags::kHistory)) return;
  // A commit without reset accepts pending cells, so a normal evaluation of the point must come
  // first. Both flags are cleared afterwards, or the next normal evaluation would commit again.
  expression.commit = true;
  expression.reset = reset;
  EvaluateExpression(expression, nullptr);
  expression.commit = false;
  expression.reset = false;
}

int ScheduleBreakpointsOf(const CompiledExpression& expression) {
  if (!(expression.flags & (expr_flags::kStep | expr_flags::kImpulse))) return 0;
  ExpressionRun& run = CurrentExpressionRun();
  const double origin = run.TimeOrigin();
  const double tick = run.TickLength();
  // Converts a time to the nearest whole tick: with origin 0 and a tick of 1e-6, 0.001 becomes
  // event 1000.
  auto schedule = [&](double time) { return run.ScheduleEvent(std::llround((time - origin) / tick)); };
  // Holds the argument only while the token just before was a plain number or variable. A computed
  // argument ends in an operator token, which resets it, so no event is scheduled for that
  // function.
  std::optional<double> last;
  for (const ExpressionToken& token : expression.tokens) {
    if (token.opcode == opcode::kStep && last) {
      if (int status = schedule(*last); status != 0) return status;
    } else if (token.opcode == opcode::kImpulse && last) {
      const double w = 1.0 / (*last == 0.0 ? 1e9 : *last);
      const double r = w * 0.0001;
      // These are the corners of the pulse after its start at 0: for a height of 1000 they are
      // 1e-7, 0.0010001 and 0.0010002.
      for (double time : {r, r + w, 2 * r + w}) {
        if (int status = schedule(time); status != 0) return status;
      }
    }
    last.reset();
    if (token.opcode == opcode::kConstant) last = token.operand.constant;
    // A variable is read now, so the event reflects its value at scheduling time.
    if (token.opcode == opcode::kRealValue) last = token.operand.value.Read();
  }
  return 0;
}
