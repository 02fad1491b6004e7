// The name table's order is part of the language (the first row with an
// opcode names it; the first-letter index scans from a row), so it is frozen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "expr/expression_bits.h"
#include "expr/expression_names.h"
#include "expr/name_lookups.h"

namespace {

// The frozen number in OrderIsFrozen depends on the start value, the multiplier and the order of
// xor and multiply, so none of them can change alone. The product wraps modulo 2^64, and unsigned
// char keeps bytes above 127 from being sign-extended.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

TEST(ExpressionNames, TableShape) {
  int filled = 0;
  for (const ExpressionName& row : ExpressionNames) filled += row.name != nullptr;
  EXPECT_EQ(filled, 295);  // 285 rows and the 10 engine rows, filled at start-up
  EXPECT_STREQ(ExpressionNames[0].name, "V");
  EXPECT_STREQ(ExpressionNames[284].name, "E");
  EXPECT_STREQ(ExpressionNames[285].name, "J");
  EXPECT_STREQ(ExpressionNames[292].name, "PI");
  int operators = 0;
  for (const ExpressionName& row : ExpressionNames) {
    // Operators are recognised by an exact match of argFlags, not by their position, so the loop
    // at the end can check the position separately.
    if (row.argFlags == context_bits::kOperatorKind) {
      ++operators;
      EXPECT_EQ(row.analyses, 0x4fu) << row.name;
    }
  }
  EXPECT_EQ(operators, 25);
  // The operators lie beyond row 255.
  for (int i = 0; i < 256; ++i) EXPECT_NE(ExpressionNames[i].argFlags, context_bits::kOperatorKind) << i;
}

TEST(ExpressionNames, OrderIsFrozen) {
  // Each row adds its name, opcode, argument range and analyses. The separators keep neighbouring
  // numbers apart, so 1 and 23 cannot read like 12 and 3. argFlags is not included, so a change
  // there does not alter the hash.
  std::string joined;
  for (const ExpressionName& row : ExpressionNames) {
    joined += row.name;
    joined += ':' + std::to_string(row.opcode) + ':' + std::to_string(row.minArgs) + '-' +
              std::to_string(row.maxArgs) + ':' + std::to_string(row.analyses) + ',';
  }
  EXPECT_EQ(Fnv1a(joined), 4402049601872381251u) << "the table changed; its order and rows are part of the language";
}

TEST(ExpressionNames, FirstRowOfAnOpcodeNamesIt) {
  EXPECT_EQ(OpcodeName(68), "POW");
  EXPECT_EQ(OpcodeName(110), "-");
  EXPECT_EQ(OpcodeName(75), "LOG");
  EXPECT_EQ(OpcodeName(588), "ATN");
  EXPECT_EQ(OpcodeName(95), "!=");
  // An opcode without a row gives an empty optional rather than an empty name.
  EXPECT_FALSE(OpcodeName(9999).has_value());
  EXPECT_EQ(OpcodeMaxArgs(162), 1001);
  EXPECT_TRUE(IsOperatorOpcode(102));
  EXPECT_FALSE(IsOperatorOpcode(580));
  EXPECT_TRUE(OpcodeHasArgs(580));
}

// The lookups differ in case handling: IsFunctionName accepts "curvex", while FindPredefinedName
// refuses "time" and IsFunctionNameExact refuses "sin". Callers cannot swap one for another.
TEST(ExpressionNames, Lookups) {
  EXPECT_TRUE(IsFunctionName("IMPORT"));
  EXPECT_TRUE(IsFunctionName("curvex"));
  EXPECT_FALSE(IsFunctionName("T"));
  EXPECT_FALSE(FindPredefinedName("time", false));
  EXPECT_TRUE(FindPredefinedName("TIME", false));
  // The second argument decides whether a function name such as SIN counts as predefined; TIME and
  // PI are found without it.
  EXPECT_FALSE(FindPredefinedName("SIN", false));
  EXPECT_TRUE(FindPredefinedName("SIN", true));
  EXPECT_TRUE(FindPredefinedName("PI", false));
  EXPECT_EQ(NameMinArgs("table"), 3);
  // An unknown name gives 0 and no error, so 0 does not prove that the name exists.
  EXPECT_EQ(NameMinArgs("nothing"), 0);
  EXPECT_EQ(FindFunctionEntry("ATAN2"), 2);
  EXPECT_TRUE(IsNameTableVariable("v"));
  EXPECT_TRUE(IsNameTableVariable("BIN"));
  EXPECT_FALSE(IsNameTableVariable("VBE"));
  EXPECT_TRUE(IsDeviceFunctionName("vbe"));
  EXPECT_FALSE(IsDeviceFunctionName("SIN"));
  EXPECT_EQ(FunctionDeviceMask("I"), 0x5d0fu);
  EXPECT_TRUE(IsFunctionNameExact("SIN"));
  EXPECT_FALSE(IsFunctionNameExact("sin"));
  EXPECT_FALSE(IsFunctionNameExact("1SIN"));
}

TEST(ExpressionNames, PartVariableNames) {
  std::vector<std::string> names;
  EXPECT_EQ(ListPartVariableNames("R1", device_bits::kResistor | device_bits::kTwoTerminal, 'V', &names, "", false), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"V(R1)"}));
  // Without this, front() below could still be the entry from R1.
  names.clear();
  const int count = ListPartVariableNames("Q1", device_bits::kBipolar, 'V', &names, "DB", true);
  // Four pins give 4 single names and 4*3 = 12 ordered pairs, 16 in all.
  EXPECT_EQ(count, 16);  // VB, VBC ... VSE, VBS, VSB, VS
  EXPECT_EQ(names.front(), "DB(VB(Q1))");
  // A null list asks for the count alone.
  EXPECT_EQ(ListPartVariableNames("Q1", device_bits::kBipolar, 'I', nullptr, "", false), 4);  // IB IC IE IS
}

TEST(ExpressionNames, FirstLetterIndexNeverHidesARow) {
  for (int i = 0; i < kExpressionNameSlots; ++i) {
    const char* name = ExpressionNames[i].name;
    // A scan for a name starts at the row the index gives, so a start beyond row i would miss it.
    // Starting too early only costs time.
    EXPECT_LE(FirstRowForLetter(static_cast<unsigned char>(name[0])), i) << name;
  }
}

}  // namespace
