// Any text compiles to a program or to one message, and any program that
// compiles evaluates without touching memory it does not own.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expression_fakes.h"

namespace {

// Each of the 10000 rounds joins 1 to 12 random pieces and compiles the result. Programs that
// compile are also run, but their value and status are not compared with anything: the check is
// that evaluation returns.
TEST(CompilerRobustness, RandomTextsGiveAProgramOrAMessage) {
  FakeCircuit circuit;
  FakeRun run;
  run.active = true;
  SetExpressionCircuit(&circuit);
  SetExpressionRun(&run);
  const char* pieces[] = {"1",    "2.5",  "1E3", "X",      "T",     "V(",  "I(",   "R1",  "1",   "OUT",
                          ",",    "(",    ")",   "+",      "-",     "*",   "/",    "**",  "^",   "<=",
                          "AND ", "NOT ", "'1",  "SIN(",   "TABLE(", "SERIES(N,1,3,", "N", "DER(", "DEL(",
                          "SUM(", "IF(",  "{",   "}",      " ",     "D(",  "A",    "BIN(", "CASE(", "DELAY(",
                          "~",    "&",    "|",   "STP(",   "PI",    "J",   ".",    "E",   "==",  "JN("};
  // The fixed seed makes a failure repeatable with the same standard library; the output of the
  // distributions may differ between libraries.
  std::mt19937 random(4242);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 12);
  const uint32_t options[] = {0x800, 0x7c840, 0x3c840, 0x80};
  for (int i = 0; i < 10000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
    CompiledExpression expression;
    // The option sets take turns, so each is used for 2500 texts.
    const CompileOutcome compiled = CompileText(text, expression, 0x11, options[i % 4]);
    ASSERT_TRUE(compiled.status == 0 || compiled.status == 15060) << text << " gave " << compiled.status;
    if (compiled.status != 0) {
      EXPECT_FALSE(compiled.message.empty()) << text;
      continue;
    }
    ComplexValue value;
    const int status = EvaluateExpression(expression, &value);
    if (status == 15060) TakePendingText();
  }
  // Both objects are locals, so the pointers set above must be dropped before they go out of
  // scope.
  SetExpressionCircuit(nullptr);
  SetExpressionRun(nullptr);
}

}  // namespace
