// The five-state truth tables on every pair of state indices, through a
// compiled LOGICEXP program and through the general evaluator on digital
// node states.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "digital_test_support.h"
#include "expr/digital_tables.h"

namespace {

using Table = std::array<std::array<int, 8>, 8>;

// The tables as the digital devices must combine states 0 "0", 1 "R", 2 "F",
// 3 "1", 4 "X", 5 "Z", 6 "?", 7 (no state); row the left operand.
constexpr Table kAnd = {{{0, 0, 0, 0, 0, 4, 4, 4},
                         {0, 1, 1, 1, 4, 4, 4, 4},
                         {0, 1, 2, 2, 4, 4, 4, 4},
                         {0, 1, 2, 3, 4, 4, 4, 4},
                         {0, 4, 4, 4, 4, 4, 4, 4},
                         {4, 4, 4, 4, 4, 4, 4, 4},
                         {0, 0, 0, 0, 0, 0, 0, 0},
                         {0, 0, 0, 0, 0, 0, 0, 0}}};
// Not symmetric at the unused states: row 6 or 7 gives 0, while column 6 or 7 gives 4. A 1 decides
// against X but not against Z, so OR of 3 and 4 is 3 and OR of 3 and 5 is 4.
constexpr Table kOr = {{{0, 1, 2, 3, 4, 4, 4, 4},
                        {1, 1, 2, 3, 4, 4, 4, 4},
                        {2, 2, 2, 3, 4, 4, 4, 4},
                        {3, 3, 3, 3, 3, 4, 4, 4},
                        {4, 4, 4, 3, 4, 4, 4, 4},
                        {4, 4, 4, 4, 4, 4, 4, 4},
                        {0, 0, 0, 0, 0, 0, 0, 0},
                        {0, 0, 0, 0, 0, 0, 0, 0}}};
// XOR(0, x) is x and XOR(1, x) its complement, edges included.
constexpr Table kXor = {{{0, 1, 2, 3, 4, 4, 4, 4},
                         {1, 4, 1, 2, 4, 4, 4, 4},
                         {2, 1, 4, 1, 4, 4, 4, 4},
                         {3, 2, 1, 0, 4, 4, 4, 4},
                         {4, 4, 4, 4, 4, 4, 4, 4},
                         {4, 4, 4, 4, 4, 4, 4, 4},
                         {0, 0, 0, 0, 0, 0, 0, 0},
                         {0, 0, 0, 0, 0, 0, 0, 0}}};
// Exchanges 0 with 3 and 1 with 2, so a rising state becomes a falling one. States 4, 5 and 6 all
// give X, and 7 gives 0.
constexpr std::array<int, 8> kNot = {3, 2, 1, 0, 4, 4, 4, 0};

// Refers to its table without copying it, so the table has to outlive the entry; the ones used
// here are constants at namespace scope.
struct Operator {
  const char* text;
  const Table& table;
};
// Each text has A on the left and B on the right, which matches row and column of the tables. The
// order matters where a table is not symmetric.
constexpr Operator kOperators[] = {{"A & B", kAnd}, {"A | B", kOr}, {"A ^ B", kXor}};

TEST(DigitalTruthTables, LogicProgramsCombineEveryPair) {
  for (const Operator& op : kOperators) {
    const DigitalProgram program = CompileDigitalProgram(op.text, digital_context::kLogicExpression);
    for (uint8_t left = 0; left < 8; ++left) {
      for (uint8_t right = 0; right < 8; ++right) {
        // The third entry stands for pin C, which none of the texts use. The casts to int in the
        // message keep the indices from being printed as characters.
        const std::array<uint8_t, 3> inputs = {left, right, 0};
        EXPECT_EQ(EvaluateLogicProgram(inputs, program), op.table[left][right])
            << op.text << " with A=" << int(left) << " B=" << int(right);
      }
    }
  }
}

// Runs through a compiled program, so it covers the step for ~ as well as the table behind it.
TEST(DigitalTruthTables, LogicProgramNegatesEveryState) {
  const DigitalProgram program = CompileDigitalProgram("~A", digital_context::kLogicExpression);
  for (uint8_t state = 0; state < 8; ++state) {
    const std::array<uint8_t, 3> inputs = {state, 0, 0};
    EXPECT_EQ(EvaluateLogicProgram(inputs, program), kNot[state]) << "~" << int(state);
  }
}

TEST(DigitalTruthTables, TablesAgreeWithBooleanLogicAndDeMorgan) {
  // On the settled levels 0, 1 and X the tables are three-valued logic.
  constexpr int kLevels[] = {0, 3, 4};
  // The two unused states are left out because the commutative checks would fail there: AND of 0
  // and 6 is 4, of 6 and 0 it is 0. For 0 and 4, NOT of the AND is 3, and so is 3 OR 4.
  for (int a : kLevels) {
    for (int b : kLevels) {
      const int notAnd = DigitalNotTable[DigitalAndTable[a][b]];
      const int orOfNots = DigitalOrTable[DigitalNotTable[a]][DigitalNotTable[b]];
      EXPECT_EQ(notAnd, orOfNots) << a << "," << b;
      EXPECT_EQ(DigitalAndTable[a][b], DigitalAndTable[b][a]);
      EXPECT_EQ(DigitalOrTable[a][b], DigitalOrTable[b][a]);
    }
  }
  EXPECT_EQ(DigitalXorTable[3][3], 0);
  EXPECT_EQ(DigitalXorTable[0][3], 3);
}

class DigitalNodeExpressions : public testing::Test {
 protected:
  // The circuit is a member, so it outlives the global pointer, which TearDown clears before the
  // fixture is destroyed.
  void SetUp() override { SetExpressionCircuit(&circuit); }
  void TearDown() override { SetExpressionCircuit(nullptr); }
  FakeCircuit circuit;
};

TEST_F(DigitalNodeExpressions, EvaluatorCombinesNodeStatesByTheTables) {
  constexpr int kStrong = 0x1f8;
  const Operator operators[] = {{"D(A) & D(B)", kAnd}, {"D(A) | D(B)", kOr}, {"D(A) ^ D(B)", kXor}};
  for (const Operator& op : operators) {
    for (int left = 0; left < 8; ++left) {
      for (int right = 0; right < 8; ++right) {
        // Slots 1 and 2 hold nodes A and B. Full strength is added to every state, so the pairs
        // differ in the index alone.
        circuit.states[1] = static_cast<uint16_t>(left | kStrong);
        circuit.states[2] = static_cast<uint16_t>(right | kStrong);
        const Evaluated r = EvaluateText(op.text, 0x1, 0x3c840);
        ASSERT_EQ(r.status, 0) << op.text << ": " << r.message;
        // The value is a whole state word held as a number; masking with 7 drops the strength, so
        // 507 compares as 3.
        EXPECT_EQ(static_cast<int>(r.value.re) & 7, op.table[left][right])
            << op.text << " with A=" << left << " B=" << right;
      }
    }
  }
}

TEST_F(DigitalNodeExpressions, BinaryBusReadsNodesMostSignificantFirst) {
  // Nodes A, B, C in the states 1, 0, 1.
  circuit.states = {0, 0x1f8 | 3, 0x1f8 | 0, 0x1f8 | 3};
  // The first argument is the highest bit: 1, 0, 1 gives 4 + 0 + 1 = 5.
  Evaluated r = EvaluateText("BIN(A,B,C)", 0x1, 0x3c840);
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.value.re, 5);
  // A rising or falling node counts as 1.
  circuit.states = {0, 0x1f8 | 1, 0x1f8 | 0, 0x1f8 | 2};
  // States 1 and 2 each contribute a set bit, so the sum is 5 once more, although neither node is
  // at the settled level 3.
  r = EvaluateText("BIN(A,B,C)", 0x1, 0x3c840);
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(r.value.re, 5);
}

}  // namespace
