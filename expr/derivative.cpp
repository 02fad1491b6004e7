/*
 * Differentiates a compiled expression symbolically and gives the result back as expression text.
 * Build replays the postfix tokens on a stack to make a tree, Derive appends the nodes of the
 * derivative to the same node list, and Print turns a node back into text. FindUndifferentiable
 * has to pass an expression before Build sees it, because Build takes every operator it does not
 * recognise to have two operands. PrintDerivative runs these steps in order;
 * DerivativeOfExpression compiles the text it gets, while DerivativeText starts from source text
 * and first settles which variable is meant.
 */
#include "expr/derivative.h"

#include <cctype>
#include <optional>
#include <vector>

#include "core/format_text.h"
#include "core/message_args.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/compiler_internal.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "expr/expression_names.h"
#include "expr/name_lookups.h"
#include "expr/opcodes.h"

namespace {

using namespace opcode;

// A kLeaf is an operand that is neither a plain constant nor readable through an address; its
// derivative is 0 and it prints as its source text.
enum class NodeKind { kConstant, kVariable, kLeaf, kUnary, kBinary };

struct DerivNode {
  NodeKind kind = NodeKind::kConstant;
  int16_t opcode = 0;
  double constant = 0;
  // Identifies the variable by address alone; the value behind it is not read during
  // differentiation.
  const double* variable = nullptr;
  std::string text;      // the source token's text ("" for made nodes)
  bool callForm = false;  // NAME(a,b)
  bool negation = false;  // a negation made by the rules: prints "-" directly
  // Operands are indices into the node list rather than pointers, so they stay valid when the
  // vector reallocates; -1 means no operand.
  int a = -1;
  int b = -1;
};

bool IsHistoryCell(const ExpressionToken& t) { return t.opcode == kHistoryCell; }

// The address a token reads its value from, or null when it has none. A node value needs a current
// circuit and a non-negative index; without them Build keeps the token as a leaf, which counts as
// constant.
const double* TokenAddress(const ExpressionToken& token) {
  if (token.opcode == kRealValue) return token.operand.value.Address();
  if (token.opcode == kAcNodeValue) {
    ExpressionCircuit* circuit = CurrentExpressionCircuit();
    if (circuit == nullptr || token.operand.index < 0) return nullptr;
    return circuit->NodeValue(token.operand.index).Address();
  }
  return nullptr;
}

// Functions and operators with a derivative rule (or a derivative of 0).
bool HasRule(int16_t code) {
  // The range test relies on the opcodes from kSin to kAcsch being numbered without a gap.
  if (code >= kSin && code <= kAcsch) return true;
  switch (code) {
    case kUnaryMinus: case kTilde: case kNot: case kReal: case kImaginary: case kMagnitude: case kPhase:
    case kGroupDelay: case kDb: case kSgn: case kStep: case kImpulse: case kFactorial: case kLn: case kExp:
    case kAbs: case kLog: case kSqrt: case kAdd: case kSubtract: case kMultiply: case kDivide: case kGuardedDivide:
    case kPower2: case kCaret: case kPwr: case kPwrs: case kMod: case kDiv: case kAnd: case kOr: case kXor:
    case kNand: case kNor: case kLess: case kGreater: case kGreaterEqual: case kLessEqual: case kNotEqual:
    case kEqual: case kAmpersand: case kBar: case kMin: case kMax: case kIf: case kLimit: case kBus:
      return true;
    default:
      return false;
  }
}

// Build takes the operand count from this list. A one-operand function that is added to HasRule
// but not here would pop two operands and upset the stack.
bool IsUnaryCode(int16_t code) {
  return code == kUnaryMinus || code == kTilde || code == kNot || (code >= kSin && code <= kAcsch) ||
         code == kReal || code == kImaginary || code == kMagnitude || code == kPhase || code == kGroupDelay ||
         code == kDb || code == kSgn || code == kStep || code == kImpulse || code == kFactorial || code == kLn ||
         code == kExp || code == kAbs || code == kLog || code == kSqrt;
}

// kCaret is not among the powers: it is listed in IsZeroRuleBinary and differentiates to 0,
// whereas a power written "^" arrives as one of these codes.
bool IsPowerCode(int16_t code) { return code == kPower2 || code == kPwr || code == kPwrs; }

// Phase, group delay and the step-like functions are constant between their
// jumps.
bool IsZeroRuleUnary(int16_t code) {
  return code == kPhase || code == kGroupDelay || code == kSgn || code == kTilde || code == kStep ||
         code == kImpulse || code == kFactorial || code == kNot;
}

bool IsZeroRuleBinary(int16_t code) {
  return code == kDiv || code == kAnd || code == kOr || code == kXor || code == kNand || code == kNor ||
         (code >= kLess && code <= kEqual) || code == kAmpersand || code == kBar || code == kCaret;
}

// The node list only grows, and nodes keep their place, so a derivative can point straight at
// subtrees of the source instead of copying them. Several parents may therefore share one node,
// and a node must not be changed once something else refers to it.
class Differentiator {
 public:
  explicit Differentiator(const double* variable) : variable_(variable) {}

  std::optional<int> Build(const CompiledExpression& source);
  int Derive(int node);
  std::string Print(int node) const;

 private:
  // Adding may reallocate the list, so a reference into nodes_ must not be held across any call
  // that makes a node.
  int Add(DerivNode node) {
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size()) - 1;
  }
  int Constant(double value) {
    DerivNode n;
    n.constant = value;
    return Add(std::move(n));
  }
  int Unary(int16_t code, int u) {
    DerivNode n;
    n.kind = NodeKind::kUnary;
    n.opcode = code;
    n.a = u;
    return Add(std::move(n));
  }
  int Binary(int16_t code, int a, int b, bool callForm = false, std::string text = "") {
    DerivNode n;
    n.kind = NodeKind::kBinary;
    n.opcode = code;
    n.a = a;
    n.b = b;
    n.callForm = callForm;
    n.text = std::move(text);
    return Add(std::move(n));
  }
  // Looks only at the node itself and compares exactly: a subtree that merely works out to the
  // value, such as 1-1, does not match.
  bool IsConstant(int n, double v) const {
    return nodes_[n].kind == NodeKind::kConstant && nodes_[n].constant == v;
  }
  bool IsZero(int n) const { return IsConstant(n, 0.0); }
  // The made negation is a one-operand kSubtract, marked so that Print and Precedence can tell it
  // from a source operator. A zero comes back unchanged, so no "-0" is printed.
  int Negate(int n) {
    if (IsZero(n)) return n;
    int r = Unary(kSubtract, n);
    nodes_[r].negation = true;
    return r;
  }
  // Folding returns an existing index where it can: Product(1, b) is b itself, with no new node.
  // This keeps the chain rule from filling the text with "*1" and "+0".
  int Product(int a, int b) {
    if (IsZero(a) || IsZero(b)) return Constant(0);
    if (IsConstant(a, 1)) return b;
    if (IsConstant(b, 1)) return a;
    return Binary(kMultiply, a, b);
  }
  int Sum(int a, int b) {
    if (IsZero(a)) return b;
    if (IsZero(b)) return a;
    return Binary(kAdd, a, b);
  }
  int Difference(int a, int b) {
    if (IsZero(b)) return a;
    if (IsZero(a)) return Negate(b);
    return Binary(kSubtract, a, b);
  }
  // Does not fold, so a zero numerator stays in the tree: 1/x differentiates to 0/x-1/x^2. Such a
  // quotient is not a zero node for IsZero either.
  int Quotient(int a, int b) { return Binary(kDivide, a, b); }
  int Power(int a, int b) { return Binary(kPower2, a, b); }
  int Square(int u) { return Power(u, Constant(2)); }
  int Call(int16_t code, int u) { return Unary(code, u); }
  int Compare(int16_t code, int a, int b) { return Binary(code, a, b); }
  // 1 - u^2, u^2 - 1, u^2 + 1, 1 + u^2
  int OneMinusSquare(int u) { return Binary(kSubtract, Constant(1), Square(u)); }
  int SquareMinusOne(int u) { return Binary(kSubtract, Square(u), Constant(1)); }
  int SquarePlusOne(int u) { return Binary(kAdd, Square(u), Constant(1)); }
  int OnePlusSquare(int u) { return Binary(kAdd, Constant(1), Square(u)); }
  // A root is written as the power 0.5, so it prints as (...)^0.5.
  int Root(int n) { return Power(n, Constant(0.5)); }

  int DeriveUnary(const DerivNode& node, int u, int du);
  int DeriveBinary(const DerivNode& node, int du, int dv);
  int Rewrite(const DerivNode& node, int16_t code, std::vector<int>& args);
  // True only for two direct reads of the same address; equal subtrees such as x+1 and x+1 do not
  // count.
  bool SameVariable(int a, int b) const {
    return nodes_[a].kind == NodeKind::kVariable && nodes_[b].kind == NodeKind::kVariable &&
           nodes_[a].variable == nodes_[b].variable;
  }
  int Precedence(int n) const;
  std::string PrintOperand(int child, int parent, bool right) const;

  const double* variable_;
  std::vector<DerivNode> nodes_;
};

// Returns the root index, or nothing when an operator finds too few operands or the tokens do not
// leave exactly one value on the stack.
std::optional<int> Differentiator::Build(const CompiledExpression& source) {
  std::vector<int> stack;
  for (const ExpressionToken& token : source.tokens) {
    // History cells are no part of the formula; taken as an operand or an operator they would
    // upset the stack count.
    if (IsHistoryCell(token)) continue;
    DerivNode node;
    node.opcode = token.opcode;
    node.text = token.text;
    if (token.push != 0) {
      const double* address = TokenAddress(token);
      // The address is tested first, so whatever can be read through one is a variable, even if it
      // is not the one being differentiated by.
      if (address != nullptr) {
        node.kind = NodeKind::kVariable;
        node.variable = address;
      } else if (token.opcode == kConstant) {
        node.kind = NodeKind::kConstant;
        node.constant = token.operand.constant;
      } else {
        node.kind = NodeKind::kLeaf;
      }
      stack.push_back(Add(std::move(node)));
      continue;
    }
    if (token.opcode == kBus) {
      // A bus value is opaque: its count and its bits are skipped.
      if (stack.empty()) return std::nullopt;
      // The bit count is the constant on top of the stack with the bits below it. For two bits the
      // stack must hold at least 3 entries; those 3 go and a single leaf takes their place.
      const int count = static_cast<int>(nodes_[stack.back()].constant);
      if (static_cast<int>(stack.size()) < count + 1) return std::nullopt;
      stack.resize(stack.size() - count - 1);
      node.kind = NodeKind::kLeaf;
      stack.push_back(Add(std::move(node)));
      continue;
    }
    int arity = IsUnaryCode(token.opcode) ? 1 : (token.opcode == kIf || token.opcode == kLimit) ? 3 : 2;
    if (static_cast<int>(stack.size()) < arity) return std::nullopt;
    // The operands are copied out before the stack shrinks and keep source order, so args[0] is
    // the leftmost one.
    std::vector<int> args(stack.end() - arity, stack.end());
    stack.resize(stack.size() - arity);
    if (arity == 3) {
      stack.push_back(Rewrite(node, token.opcode, args));
      continue;
    }
    node.kind = arity == 1 ? NodeKind::kUnary : NodeKind::kBinary;
    node.a = args[0];
    node.b = arity == 2 ? args[1] : -1;
    // The same opcode can come from a call or from an infix operator. POW(a,b) keeps its call
    // form, while a power written "^" or "**" stays infix and takes part in the precedence rules.
    node.callForm = arity == 2 && OpcodeHasArgs(token.opcode) && token.text != "^" && token.text != "**";
    stack.push_back(Add(std::move(node)));
  }
  if (stack.size() != 1) return std::nullopt;
  return stack.back();
}

// IF(c, a, b) is (c <> 0)*a + (c == 0)*b, the test IF itself makes; LIMIT(x,
// a, b) clamps between the smaller and the larger bound.
int Differentiator::Rewrite(const DerivNode& /*node*/, int16_t code, std::vector<int>& args) {
  // Comparisons differentiate to 0, so the product rule leaves (c<>0)*a' + (c==0)*b': the slope of
  // whichever branch is taken.
  if (code == kIf) {
    const int zero = Constant(0);
    return Binary(kAdd, Binary(kMultiply, Compare(kNotEqual, args[0], zero), args[1]),
                  Binary(kMultiply, Compare(kEqual, args[0], zero), args[2]));
  }
  const int x = args[0];
  // Ordering the bounds makes LIMIT(x,5,1) and LIMIT(x,1,5) clamp alike. The inside test includes
  // both bounds and the outer tests exclude them, so x=5 selects one term only. With constant
  // bounds the outer terms differentiate to 0 and inside*x' remains.
  const int lo = Binary(kMin, args[1], args[2], true);
  const int hi = Binary(kMax, args[1], args[2], true);
  const int inside = Binary(kAnd, Compare(kGreaterEqual, x, lo), Compare(kLessEqual, x, hi));
  return Binary(kAdd, Binary(kAdd, Binary(kMultiply, inside, x), Binary(kMultiply, Compare(kLess, x, lo), lo)),
                Binary(kMultiply, Compare(kGreater, x, hi), hi));
}

int Differentiator::Derive(int index) {
  // Copied, not referenced: the recursive calls below add nodes and may move the list. DeriveUnary
  // and DeriveBinary get this copy and can rely on it while they add nodes.
  const DerivNode node = nodes_[index];
  switch (node.kind) {
    case NodeKind::kVariable:
      return Constant(node.variable == variable_ ? 1.0 : 0.0);
    case NodeKind::kConstant:
    case NodeKind::kLeaf:
      return Constant(0);
    case NodeKind::kUnary: {
      const int du = Derive(node.a);
      // An operand with a zero derivative ends the chain rule here, so DeriveUnary can put du in a
      // numerator without making a 0/u term.
      if (IsZero(du)) return Constant(0);
      return DeriveUnary(node, node.a, du);
    }
    case NodeKind::kBinary: {
      if (node.opcode == kDivide || node.opcode == kGuardedDivide) {
        // x/x is settled at once; the quotient rule would give 1/x-x/x^2 instead of a plain 0.
        if (SameVariable(node.a, node.b)) return Constant(0);
      }
      const int du = Derive(node.a);
      const int dv = Derive(node.b);
      return DeriveBinary(node, du, dv);
    }
  }
  return Constant(0);
}

// Applies the chain rule: u is the undifferentiated operand, reused inside the outer derivative,
// and du is its derivative. For the arcsine of 2*x, du is 2 and the result prints as
// 2*(1/(1-(2*x)^2)^0.5).
int Differentiator::DeriveUnary(const DerivNode& node, int u, int du) {
  const int16_t code = node.opcode;
  if (IsZeroRuleUnary(code)) return Constant(0);
  switch (code) {
    case kUnaryMinus:
      return Negate(du);
    case kLn:
      return Quotient(du, u);
    // The factor is 1/ln(10), since a base 10 logarithm is ln(u)/ln(10).
    case kLog:
      return Product(Constant(0.43429448190325176), Quotient(du, u));
    case kExp:
      return Product(Call(kExp, u), du);
    // The parts and the magnitude of a value follow the value's derivative;
    // DB is 20*LOG10 of the magnitude.
    case kReal:
    case kImaginary:
      return Call(code, du);
    case kDb:
      // 20*log10(u) has the slope (20/ln(10))*u'/u, and 20/ln(10) is 8.6858...
      return Product(Constant(8.685889638065037), Quotient(du, u));
    case kMagnitude:
    case kAbs:
      // The difference of the two comparisons is the sign of u: 0-1 = -1 for u = -3, and 1-0 = 1
      // for u = 0 or above.
      return Product(Binary(kSubtract, Compare(kGreaterEqual, u, Constant(0)), Compare(kLess, u, Constant(0))), du);
    case kSqrt:
      return Product(du, Quotient(Constant(0.5), Root(u)));
    case kSin:
      return Product(Call(kCos, u), du);
    case kCos:
      return Negate(Product(Call(kSin, u), du));
    case kTan:
      return Product(Square(Call(kSec, u)), du);
    case kCot:
      return Negate(Product(Square(Call(kCsc, u)), du));
    case kSec:
      return Product(Product(Call(kTan, u), Call(kSec, u)), du);
    case kCsc:
      return Product(Negate(Product(Call(kCot, u), Call(kCsc, u))), du);
    case kAsin:
      return Product(du, Quotient(Constant(1), Root(OneMinusSquare(u))));
    case kAcos:
      return Product(du, Quotient(Constant(-1), Root(OneMinusSquare(u))));
    case kAtan:
      return Product(du, Quotient(Constant(1), OnePlusSquare(u)));
    case kAcot:
      return Product(du, Quotient(Constant(-1), OnePlusSquare(u)));
    case kAsec:
      return Product(du, Quotient(Constant(1), Product(u, Root(SquareMinusOne(u)))));
    case kAcsc:
      return Product(du, Quotient(Constant(-1), Product(u, Root(SquareMinusOne(u)))));
    case kSinh:
      return Product(Call(kCosh, u), du);
    case kCosh:
      return Product(Call(kSinh, u), du);
    case kTanh:
      return Product(Square(Call(kSech, u)), du);
    case kCoth:
      return Product(Constant(-1), Product(du, Square(Call(kCsch, u))));
    case kSech:
      return Product(Constant(-1), Product(Product(du, Call(kSech, u)), Call(kTanh, u)));
    case kCsch:
      return Product(Constant(-1), Product(Product(du, Call(kCsch, u)), Call(kCoth, u)));
    case kAsinh:
      return Product(du, Quotient(Constant(1), Root(SquarePlusOne(u))));
    case kAcosh:
      return Product(du, Quotient(Constant(1), Root(SquareMinusOne(u))));
    case kAtanh:
      return Product(du, Quotient(Constant(1), OneMinusSquare(u)));
    case kAcoth:
      return Product(du, Quotient(Constant(-1), SquareMinusOne(u)));
    case kAsech:
      return Product(du, Quotient(Constant(-1), Product(u, Root(OneMinusSquare(u)))));
    case kAcsch:
      return Product(du, Quotient(Constant(-1), Product(u, Root(OnePlusSquare(u)))));
    default:
      return Constant(0);
  }
}

// da and db are the derivatives of the operands a and b. Either may be a zero node, and Sum,
// Product and Difference then drop its term.
int Differentiator::DeriveBinary(const DerivNode& node, int da, int db) {
  const int a = node.a, b = node.b;
  switch (node.opcode) {
    case kAdd:
      return Sum(da, db);
    case kSubtract:
      return Difference(da, db);
    case kMultiply:
      return Sum(Product(da, b), Product(a, db));
    case kDivide:
    case kGuardedDivide:
      return Difference(Quotient(da, b), Quotient(Product(a, db), Square(b)));
    case kPower2:
    case kPwr:
    case kPwrs: {
      // Powers keep the operator the source wrote ("^", "**", POW, PWR, PWRS).
      auto samePower = [&](int base, int exponent) {
        return Binary(node.opcode, base, exponent, node.callForm, node.text);
      };
      int first = Constant(0);
      if (!IsZero(da)) {
        // A constant exponent is lowered now, so x^3 gives 3*x^2 and not 3*x^(3-1). Any other
        // exponent keeps the subtraction as a node.
        const int reduced = nodes_[b].kind == NodeKind::kConstant ? Constant(nodes_[b].constant - 1)
                                                                   : Binary(kSubtract, b, Constant(1));
        first = Product(Product(da, b), samePower(a, reduced));
      }
      int second = Constant(0);
      // The logarithm term comes in only when the exponent has a derivative of its own. x^3
      // therefore never takes the logarithm of x, while 2^x gives 2^x times the natural logarithm
      // of 2.
      if (!IsZero(db)) second = Product(Product(samePower(a, b), Call(kLn, a)), db);
      return Sum(first, second);
    }
    case kMod:
      // With a fixed divisor the remainder runs parallel to a between its jumps, so the remainder
      // of 3*x by 2 has slope 3.
      return da;
    case kMin:
      // Each comparison switches on the slope of the operand that is the smaller one. For MIN(x,5)
      // this folds to the bare comparison x<5, which is 1 below 5 and 0 above.
      return Sum(Product(Compare(kLess, a, b), da), Product(Compare(kLess, b, a), db));
    case kMax:
      return Sum(Product(Compare(kGreater, a, b), da), Product(Compare(kGreater, b, a), db));
    default:
      if (IsZeroRuleBinary(node.opcode)) return Constant(0);
      return Constant(0);
  }
}

// Printing precedence: the operators' own binding levels, so that the printed
// text parses back into the same tree.
int Differentiator::Precedence(int n) const {
  const DerivNode& node = nodes_[n];
  if (node.kind == NodeKind::kBinary && !node.callForm) {
    if (node.opcode == kDivide || node.opcode == kGuardedDivide || node.opcode == kMultiply) return 11;
    if (node.opcode == kAdd || node.opcode == kSubtract) return 10;
    if (IsPowerCode(node.opcode)) return 13;
    // Other infix operators take their level from the name table. Only rows without arguments
    // count, since a function row may share the opcode.
    for (const ExpressionName& row : ExpressionNames) {
      if (row.name != nullptr && row.opcode == node.opcode && row.maxArgs == 0) return row.precedence;
    }
    return 11;
  }
  if (node.kind == NodeKind::kUnary && (node.negation || node.opcode == kUnaryMinus || node.opcode == kNot ||
                                        node.opcode == kTilde))
    return 12;
  // Constants, variables, leaves and calls are complete in themselves; 20 is above every operator
  // level set here, so PrintOperand adds no parentheses to them.
  return 20;
}

std::string Differentiator::PrintOperand(int child, int parent, bool right) const {
  const int c = Precedence(child), p = Precedence(parent);
  // Equal levels need parentheses on the right only: a-(b-c) keeps them, while (a-b)-c prints as
  // a-b-c and is grouped the same way when read from the left.
  const bool parens = right ? c <= p : c < p;
  const std::string text = Print(child);
  return parens && c < 20 ? "(" + text + ")" : text;
}

std::string OperatorName(const DerivNode& node) {
  // The source spelling of a power goes first, so one written "**" or PWR stays that way; powers
  // made by the rules have no text and print as "^".
  if (IsPowerCode(node.opcode) && !node.text.empty()) return node.text;
  if (node.opcode == kPower2) return "^";
  if (node.opcode == kGuardedDivide) return "/";
  return std::string(OpcodeName(node.opcode).value_or("?"));
}

std::string Differentiator::Print(int n) const {
  const DerivNode& node = nodes_[n];
  switch (node.kind) {
    case NodeKind::kConstant:
      if (node.opcode == kNestedExpression) return "(" + node.text + ")";
      return FormatText("%.16g", node.constant);
    case NodeKind::kVariable:
      if (!node.text.empty()) return node.text;
      return std::string(VariableNameOf(node.variable).value_or("BadVar"));
    case NodeKind::kLeaf:
      return node.text;
    case NodeKind::kUnary: {
      if (node.negation) {
        // Level 12 is the negation's own. A sum or product is wrapped, as in -(a*b), but a power
        // binds tighter and prints as -x^2.
        const bool parens = Precedence(node.a) <= 12;
        return parens ? "-(" + Print(node.a) + ")" : "-" + Print(node.a);
      }
      if (node.opcode == kUnaryMinus) return "-(" + Print(node.a) + ")";
      const std::string name = OperatorName(node);
      if (node.opcode == kNot) return name + " (" + Print(node.a) + ")";
      return name + "(" + Print(node.a) + ")";
    }
    case NodeKind::kBinary: {
      const std::string name = OperatorName(node);
      if (node.callForm) return name + "(" + Print(node.a) + "," + Print(node.b) + ")";
      // An operator spelled with letters would run into its operands without spaces. The cast is
      // needed because isalpha is undefined for negative char values.
      const bool word = std::isalpha(static_cast<unsigned char>(name[0]));
      const std::string op = word ? " " + name + " " : name;
      return PrintOperand(node.a, n, false) + op + PrintOperand(node.b, n, true);
    }
  }
  return "";
}

// One bit for the kind of analysis that is running, or the outside-run bit when there is no run
// data.
uint32_t CompileMaskForRun() {
  ExpressionRun& run = CurrentExpressionRun();
  return run.RunDataExist() ? (1u << run.AnalysisKind()) : analysis_bits::kOutsideRun;
}

}  // namespace

std::string FindUndifferentiable(const CompiledExpression& compiled) {
  for (const ExpressionToken& token : compiled.tokens) {
    if (token.push != 0) continue;
    // An empty result means that every function has a rule, so a token without text falls back to
    // its opcode name or "?" to still count as a failure.
    if (!HasRule(token.opcode)) return token.text.empty() ? std::string(OpcodeName(token.opcode).value_or("?")) : token.text;
  }
  return {};
}

// Constants count as operands too: x*2 has two and gives null. A lone constant counts as 1 but has
// no address, so callers must test variable and not just the count.
int CountVariableTokens(const CompiledExpression& compiled, const double*& variable) {
  int count = 0;
  for (const ExpressionToken& token : compiled.tokens) {
    if (token.push == 0 || IsHistoryCell(token)) continue;
    ++count;
    variable = TokenAddress(token);
  }
  if (count != 1) variable = nullptr;
  return count;
}

std::string PrintDerivative(const CompiledExpression& source, const double* variable, std::string& failedToken) {
  failedToken = FindUndifferentiable(source);
  if (!failedToken.empty()) return {};
  Differentiator differentiator(variable);
  const std::optional<int> root = differentiator.Build(source);
  if (!root) {
    // The tokens did not form one complete tree. No single function is to blame, but the name must
    // not be empty, because callers take an empty one for success.
    failedToken = "?";
    return {};
  }
  return differentiator.Print(differentiator.Derive(*root));
}

int DerivativeOfExpression(const CompiledExpression& source, CompiledExpression& destination,
                           const double* variable, bool keepMessage) {
  // The destination is freed before the source is read, so the two must not be the same object. It
  // is also freed when no derivative is found.
  FreeCompiledExpression(destination);
  std::string failed;
  const std::string text = PrintDerivative(source, variable, failed);
  CompileRequest request;
  CompileRequest::Init(request, text, &destination, CompileMaskForRun(), context_bits::kAnalogText);
  request.keepMessage = keepMessage;
  if (!failed.empty()) return ReportCompileError(request, kNoDerivativeMessage, failed);
  return CompileExpression(request);
}

int DerivativeText(std::string_view expression, std::string& variableName, std::string& result) {
  constexpr int kRecordedLimit = 20;
  LocalSymbolTable locals;
  // The three lists run in parallel, one entry per local symbol, and so get the same length.
  locals.names.assign(kRecordedLimit, "");
  locals.masks.assign(kRecordedLimit, 0);
  locals.values.assign(kRecordedLimit, 0.0);
  std::vector<RecordedVariable> recorded;
  CompiledExpression compiled;
  CompileRequest request;
  CompileRequest::Init(request, expression, &compiled, CompileMaskForRun(), context_bits::kAnalogText);
  request.keepMessage = true;
  CompileRequest::SetLocalSymbols(request, &locals);
  request.recordedVariables = &recorded;
  if (int status = CompileExpression(request); status != 0) return status;
  const std::string undifferentiable = FindUndifferentiable(compiled);
  if (!undifferentiable.empty()) {
    result = FormatText("Can't find the derivative of %s.", undifferentiable);
    return 0;
  }
  const double* variable = nullptr;
  // The first recorded variable is the default, and its name goes back to the caller through the
  // reference.
  if (variableName.empty() && !recorded.empty()) variableName = recorded.front().name;
  for (const RecordedVariable& v : recorded) {
    // Names match without regard to case. The loop does not stop at a match, so the last of
    // several equal names wins.
    if (v.name.size() != variableName.size()) continue;
    bool same = true;
    for (size_t i = 0; i < v.name.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(v.name[i])) ==
             std::toupper(static_cast<unsigned char>(variableName[i]));
    if (same) variable = v.address;
  }
  // The name is not among the recorded variables, so it is compiled as an expression of its own.
  // It is accepted when that yields a single operand with an address.
  if (variable == nullptr && !variableName.empty()) {
    std::string upper(variableName);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CompiledExpression alone;
    CompileRequest single;
    CompileRequest::Init(single, upper, &alone, CompileMaskForRun(), context_bits::kAnalogText);
    single.keepMessage = true;
    CompileRequest::SetLocalSymbols(single, &locals);
    if (CompileExpression(single) == 0) CountVariableTokens(alone, variable);
    // keepMessage leaves a compile error pending; it is taken away here because the text below
    // already tells the caller what went wrong.
    TakePendingMessage();
  }
  if (variable == nullptr) {
    result = variableName.empty() ? std::string("Can't find a valid differentition variable.")
                                  : FormatText("'%s' is not a valid differentition variable.", variableName);
    return 0;
  }
  std::string failed;
  result = PrintDerivative(compiled, variable, failed);
  // A tree that cannot be built gets past the earlier check and shows up only here, with "?" as
  // the name.
  if (!failed.empty()) result = FormatText("Can't find the derivative of %s.", failed);
  return 0;
}
