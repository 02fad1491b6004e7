/*
 * Tests the small helpers around a run: splitting and evaluating number lists, formatting digital
 * values, comparing token programs, and polling the keyboard. The list tests need the expression
 * engine installed first, since their entries are expressions such as (2+3)*2. The prompt and key
 * tests work through global sinks and the global RunKeys state, which they set up themselves and
 * put back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/status_sink.h"
#include "engine/number_lists.h"
#include "engine/run_helpers.h"
#include "engine/run_keys.h"
#include "expr/compiled_expression.h"
#include "expr/expression_bits.h"
#include "expr/expression_engine.h"
#include "expr/opcodes.h"

namespace {

class NumberLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallExpressionEngine(); }
};

TEST_F(NumberLists, SplitAtTheFirstTopLevelComma) {
  std::string text = "f(a,b),c";
  // The comma inside the parentheses is skipped. The argument is cut in place to the part before
  // the split, and the part after it is returned; without a top-level comma the text stays whole
  // and the result is empty.
  EXPECT_EQ(SplitTopLevelComma(text), "c");
  EXPECT_EQ(text, "f(a,b)");
  text = "max(1,2)";
  EXPECT_EQ(SplitTopLevelComma(text), "");
  EXPECT_EQ(text, "max(1,2)");
}

TEST_F(NumberLists, NumberPair) {
  double a = -1, b = -1;
  EXPECT_EQ(ParseNumberPair("1k,(2+3)*2", a, b), 0);
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(ParseNumberPair("5", a, b), 0);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  // The comma lies inside an unclosed parenthesis, so the call fails and 3 must not end up in b.
  EXPECT_NE(ParseNumberPair("(,3", a, b), 0);
  EXPECT_EQ(b, 0);
}

TEST_F(NumberLists, FixedLists) {
  // An empty entry is an error for the required list, while the optional list accepts it and
  // stores 0 in its place.
  EXPECT_EQ(ParseRequiredNumbers("1,,3", 3), 15040);
  EXPECT_EQ(ParseOptionalNumbers("1,,3", 3), 0);
  EXPECT_EQ(NumberListResults.values[0], 1);
  EXPECT_EQ(NumberListResults.values[1], 0);
  EXPECT_EQ(NumberListResults.values[2], 3);
  EXPECT_EQ(ParseRequiredNumbers("1,2", 3), 15040);
  EXPECT_EQ(ParseRequiredNumbers("max(1,2),3m", 2), 0);
  EXPECT_EQ(NumberListResults.values[0], 2);
  EXPECT_EQ(NumberListResults.values[1], 3e-3);
  // Surplus numbers are not an error, but they are not stored either: values[2] reads 0, not 3.
  EXPECT_EQ(ParseRequiredNumbers("1,2,3,4", 2), 0);
  EXPECT_EQ(NumberListResults.values[2], 0);
}

TEST_F(NumberLists, OpenLists) {
  int status = -1;
  EXPECT_EQ(ParseNumberList("1,2u,(1+1)", status), (std::vector<double>{1, 2e-6, 2}));
  EXPECT_EQ(status, 0);
  // One empty entry discards the whole list, including the 1 already read before it.
  EXPECT_TRUE(ParseNumberList("1,,2", status).empty());
  EXPECT_EQ(status, 15040);
}

TEST(RunHelpers, DigitalTexts) {
  CompiledExpression hex;
  hex.flags = expr_flags::kHex;
  // The bit width sets the number of digits: 8 bits give two hex digits, and below 7 bits give
  // three octal digits, so 8 prints as 010.
  EXPECT_EQ(FormatDigitalValue(hex, 10, 8), "0a");
  CompiledExpression binary;
  binary.flags = expr_flags::kBinary;
  EXPECT_EQ(FormatDigitalValue(binary, 5, 4), "0101");
  CompiledExpression decimal;
  decimal.flags = expr_flags::kDecimal;
  EXPECT_EQ(FormatDigitalValue(decimal, 7, 16), "7");
  CompiledExpression octal;
  octal.flags = expr_flags::kOctal;
  EXPECT_EQ(FormatDigitalValue(octal, 8, 7), "010");
  const CompiledExpression plain;
  // Without a base flag a one-bit value prints as a state letter. Bit 0x8 matters: 3 alone is Z,
  // while 3 with that bit set is 1.
  EXPECT_EQ(FormatDigitalValue(plain, 3 | 0x8, 1), "1");
  EXPECT_EQ(FormatDigitalValue(plain, 3, 1), "Z");
  EXPECT_EQ(DigitalStateIndex('x'), 4);
  EXPECT_EQ(DigitalStateIndex('a'), -1);
}

TEST(RunHelpers, TokenPrograms) {
  CompiledExpression a;
  a.tokens.resize(3);
  a.tokens[0].operand.constant = 3.7;
  a.tokens[1].opcode = opcode::kBus;
  a.tokens[2].operand.constant = 9;
  CompiledExpression b = a;
  EXPECT_TRUE(SameTokenProgram(a, b));
  b.tokens[2].extra[1] = 1;
  EXPECT_FALSE(SameTokenProgram(a, b));
  // Now b is a true prefix of a, and a differing length alone makes the programs differ.
  b.tokens.pop_back();
  EXPECT_FALSE(SameTokenProgram(a, b));
  // The 3.7 before the bus token counts and is cut to 3, not rounded to 4; the larger 9 after it
  // is ignored.
  EXPECT_EQ(MaxBusIndexArgument(a), 3);
  // 18406 is an exception to the modulo rule, which would give bit 6 (0x40). 18405 follows it:
  // 18405 % 32 = 5, so the mask is 0x20.
  EXPECT_EQ(PlotOptionBit(18406), 0x10000u);
  EXPECT_EQ(PlotOptionBit(18405), 1u << (18405 % 32));
}

class RecordingStatus : public StatusSink {
 public:
  std::string text;
  void ShowStatusText(std::string_view t) override { text = t; }
};

TEST(RunHelpers, RunningPrompt) {
  RecordingStatus status;
  SetStatusSink(&status);
  ShowRunningPrompt(1);
  EXPECT_EQ(status.text, "Running AC Analysis.");
  SetStatusSink(nullptr);
}

class CountingKeys : public RunKeySource {
 public:
  int reads = 0;
  int key = 0;
  int toggles = 0;
  int ReadPendingKey() override {
    ++reads;
    return key;
  }
  void TogglePlotting(RunFrame&) override { ++toggles; }
};

TEST(RunKeys, EverySixthCallOverAllCallers) {
  CountingKeys keys;
  SetRunKeySource(&keys);
  RunKeys = RunKeyState();
  // Eighteen calls at an interval of 6 read the key three times; the count lives in RunKeys, so it
  // must start fresh.
  for (int i = 0; i < 18; ++i) PollRunKeys(nullptr, 6);
  EXPECT_EQ(keys.reads, 3);
  // 'P' without a frame stays unread; with one it toggles plotting.
  keys.key = 'p';
  RunKeys = RunKeyState();
  EXPECT_EQ(PollRunKeys(nullptr, 1), 'P');
  RunKeys = RunKeyState();
  // CountingKeys ignores the frame it is given, so what matters here is that the pointer is not
  // null. The key is used up by the toggle, hence the result 0.
  EXPECT_EQ(PollRunKeys(reinterpret_cast<RunFrame*>(&keys), 1), 0);
  EXPECT_EQ(keys.toggles, 1);
  // The source is a local object, so the global pointer has to be dropped before the test returns.
  SetRunKeySource(nullptr);
  RunKeys = RunKeyState();
}

}  // namespace
