// Texts of digital devices: pin names as local symbols, two-state and
// five-state contexts, the resolution of "^", and pin-delay rules.

#include <gtest/gtest.h>

#include <vector>

#include "expr/opcodes.h"
#include "expression_fakes.h"

namespace {

std::vector<int> Opcodes(const CompiledExpression& expression) {
  std::vector<int> codes;
  for (const ExpressionToken& token : expression.tokens) codes.push_back(token.opcode);
  return codes;
}

LocalSymbolTable Pins() {
  LocalSymbolTable pins;
  pins.names = {"IN1", "IN2"};
  pins.masks = {1, 1};
  return pins;
}

TEST(DigitalExpressions, CaretIsXorBetweenDigitalValuesAndPowerOtherwise) {
  FakeCircuit circuit;
  SetExpressionCircuit(&circuit);
  CompiledExpression expression;
  ASSERT_EQ(CompileText("D(A)^D(B)", expression, 0x1, 0x3c840).status, 0);
  EXPECT_EQ(Opcodes(expression), (std::vector<int>{3, 3, opcode::kCaret}));
  ASSERT_EQ(CompileText("(V(1)>1)^(V(2)>1)", expression, 0x1, 0x3c840).status, 0);
  EXPECT_EQ(expression.tokens.back().opcode, opcode::kCaret);
  ASSERT_EQ(CompileText("V(1)^2", expression, 0x1, 0x3c840).status, 0);
  EXPECT_EQ(expression.tokens.back().opcode, opcode::kPower2);
  SetExpressionCircuit(nullptr);
}

TEST(DigitalExpressions, PinNamesAreLocalSymbols) {
  LocalSymbolTable pins = Pins();
  CompiledExpression expression;
  const CompileOutcome logic = CompileText("IN1 & ~IN2", expression, 0x7, 0x41, &pins);
  ASSERT_EQ(logic.status, 0) << logic.message;
  EXPECT_EQ(Opcodes(expression), (std::vector<int>{132, 132, opcode::kTilde, opcode::kAmpersand}));
  EXPECT_EQ(expression.tokens[1].operand.index, 1);
  ASSERT_EQ(CompileText("IN1 == '1", expression, 0x7, 0x61, &pins).status, 0);
  EXPECT_EQ(Opcodes(expression), (std::vector<int>{133, opcode::kDigitalLiteral, opcode::kEqual}));
  const CompileOutcome invalid = CompileText("IN1 & IN2", expression, 0x7, 0x61, &pins);
  EXPECT_EQ(invalid.message, "Missing or invalid expression.");
  const CompileOutcome unknown = CompileText("IN3", expression, 0x7, 0x41, &pins);
  EXPECT_EQ(unknown.message, "Unknown identifier 'IN3' in 'IN3'.");
}

TEST(DigitalExpressions, PinDelayRule) {
  LocalSymbolTable pins = Pins();
  CompiledExpression expression;
  const CompileOutcome r = CompileText(
      "CASE(TRN_LH & CHANGED(IN1, 2N), DELAY(1N,2N,3N), DELAY(4N,-1,6N))", expression, 0x7, 0x80, &pins);
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(Opcodes(expression),
            (std::vector<int>{274, 132, 7, opcode::kChanged, opcode::kAmpersand, 8, 8, 8, opcode::kDelay,
                              opcode::kIfThen, 8, 8, 8, opcode::kDelay, opcode::kCaseDefault}));
  EXPECT_DOUBLE_EQ(expression.tokens[2].operand.constant, 2e-9);
  EXPECT_DOUBLE_EQ(expression.tokens[11].operand.constant, -1);
  const CompileOutcome nested = CompileText("CASE(TRN_LH, CASE(TRN_HL, DELAY(1,2,3), DELAY(1,2,3)), DELAY(1,2,3))",
                                            expression, 0x7, 0x80, &pins);
  EXPECT_EQ(nested.message, "Can't nest case.");
}

}  // namespace
