#pragma once
// The compiled form of an expression: its tokens in postfix order, which the
// evaluator runs on the operand stack, and the flags that tell its users what
// it reads. A compiled expression holds pointers into the device records and
// program variables, and names the entries of the engine's vectors it reads
// (RealValueRef), so it belongs to the netlist it was compiled against.

#include <cstdint>
#include <string>
#include <vector>

#include "expr/complex_value.h"
#include "expr/real_value_ref.h"

class ExpressionPart;

// What a token carries: a constant, a pointer to the value it reads, an index,
// or (for a history cell) the cell's own storage.
struct TokenOperand {
  double constant = 0;
  RealValueRef value;                      // real value tokens; none reads 0 (ground)
  const ComplexValue* complex = nullptr;   // complex value tokens
  const uint16_t* state = nullptr;         // digital node state tokens
  const ExpressionPart* part = nullptr;    // device record tokens (B, H)
  int index = 0;                           // AC node, local symbol, nested expression, curve
  ComplexValue cell;                       // history cell storage
};

struct ExpressionToken {
  int16_t opcode = 0;
  int16_t push = 0;  // 1 when the token pushes a new operand
  TokenOperand operand;
  uint32_t extra[2] = {0, 0};
  std::string text;  // the piece of source the token stands for
  bool synthesized = false;
  bool digital = false;
};

struct CompiledExpression {
  std::vector<ExpressionToken> tokens;
  // The bodies of SERIES and DER and the curve arguments of performance
  // functions, each compiled on its own.
  std::vector<CompiledExpression> nested;
  int outerFunction = 0;  // row of the last function opened at the top level
  uint32_t flags = 0;     // the exprFlags of every name used
  uint32_t domainSet = 0;
  int historyDepth = 0;
  int pointIndex = 0;     // the data point that performance tokens read
  bool reset = false;     // the next evaluation starts the histories afresh
  bool commit = false;    // the next evaluation accepts the present point

  int TokenCount() const { return static_cast<int>(tokens.size()); }
  bool IsEmpty() const { return tokens.empty(); }
};

// An empty expression, ready to be compiled into.
void InitCompiledExpression(CompiledExpression& expression);

// Frees the nested expressions and the tokens and clears every field; the
// expression can be compiled into again.
void FreeCompiledExpression(CompiledExpression& expression);

// True for the opcodes whose tokens push an operand.
bool IsPushingOpcode(int opcode);
