// Compile errors that are reported rather than kept pending, and the
// compilation of analysis limits and goals.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/composed_message.h"
#include "core/message_context.h"
#include "core/parse_value.h"
#include "core/random_numbers.h"
#include "expr/opcodes.h"
#include "expr/run_variables.h"
#include "expression_fakes.h"

namespace {

// Takes the place of the real dialog: it stores the text and answers 1 at once, so no test waits
// for a user.
class RecordingDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    texts.push_back(message.text);
    return 1;
  }
  std::vector<std::string> texts;
};

class ReportedErrors : public testing::Test {
 protected:
  // Keeps the earlier dialog so that TearDown can restore it; otherwise the program would still
  // point at this fixture's dialog after its destruction.
  void SetUp() override { previous_ = SetMessageDialog(&dialog); }
  void TearDown() override { SetMessageDialog(previous_); }
  RecordingDialog dialog;

 private:
  MessageDialog* previous_ = nullptr;
};

TEST_F(ReportedErrors, CompileErrorIsReportedOnce) {
  CompiledExpression expression;
  CompileRequest request;
  // keepMessage is left as Init sets it, so the error goes to the dialog and the status is 15055,
  // not the 15060 that CompileText returns.
  CompileRequest::Init(request, "(5", &expression, 8, 0x800);
  EXPECT_EQ(CompileExpression(request), 15055);
  ASSERT_EQ(dialog.texts.size(), 1u);
  // Searches within the text, so anything the dialog puts around the message does not matter.
  EXPECT_NE(dialog.texts[0].find("Missing ').' in '(5'."), std::string::npos) << dialog.texts[0];
}

// A circuit and an active run are registered, so V(OUT) is refused for being a simulation value
// and not because its node is unknown. TMAX is accepted, while T is refused.
TEST_F(ReportedErrors, DefinedExpressionsRefuseSimulationValues) {
  FakeCircuit circuit;
  FakeRun run;
  run.active = true;
  SetExpressionCircuit(&circuit);
  SetExpressionRun(&run);
  CompiledExpression expression;
  EXPECT_EQ(CompileDefinedExpression(expression, "2*TMAX+1", nullptr), 0);
  EXPECT_TRUE(dialog.texts.empty());
  EXPECT_EQ(CompileDefinedExpression(expression, "V(OUT)/2", nullptr), 15055);
  ASSERT_EQ(dialog.texts.size(), 1u);
  EXPECT_NE(dialog.texts[0].find("Can't use 'V(OUT)' variable in 'V(OUT)/2'."), std::string::npos)
      << dialog.texts[0];
  EXPECT_EQ(CompileDefinedExpression(expression, "T*2", nullptr), 15055);
  SetExpressionCircuit(nullptr);
  SetExpressionRun(nullptr);
}

TEST(MoreFunctions, Values) {
  // DIFA(1,1.5) reports a difference, but a tolerance of 0.6 covers the gap of 0.5 and gives 0.
  // DIFD answers with the digital values 507 and 504 instead of 1 and 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"JN(2,1,20)", jn(2, 1.0)},
      {"DIFA(1,1.5)", 1},
      {"DIFA(1,1.5,0.6)", 0},
      {"'1", 507},
      {"'0", 504},
      {"'1 & '0", 504},
      {"~'1", 504},
      {"'1 | '0", 507},
      {"'1 ^ '1", 504},
      {"DIFD('1,'0)", 507},
      {"DIFD('1,'1)", 504},
  };
  for (const auto& c : cases) {
    const Evaluated r = EvaluateText(c.text, 0x11, 0x7c840);
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.message;
    EXPECT_NEAR(r.value.re, c.value, 1e-12) << c.text;
  }
}

TEST(MoreFunctions, RandomNumbersComeFromTheProgramsGenerator) {
  SeedRandomNumbers(7);
  const int first = RandomNumber();
  // Seeding again with 7 makes RND draw the number that first already holds, so the two can be
  // compared after scaling.
  SeedRandomNumbers(7);
  const Evaluated r = EvaluateText("RND");
  ASSERT_EQ(r.status, 0);
  EXPECT_DOUBLE_EQ(r.value.re, first * 3.051850947599719e-05);
}

TEST(MoreFunctions, EnergyTotalsNeedAnAnalysis) {
  // No run is registered yet, so the compile fails; the same text compiles once an active run is
  // set.
  const Evaluated outside = EvaluateText("EGT", 0x9, 0x800);
  EXPECT_EQ(outside.message, "Function 'EGT' can only be used during an analysis.");
  FakeRun run;
  run.active = true;
  SetExpressionRun(&run);
  CompiledExpression expression;
  ASSERT_EQ(CompileText("EGT", expression, 0x9, 0x800).status, 0);
  // The history tests expect the same flag on expressions with hidden cells.
  EXPECT_TRUE(expression.flags & 0x80000);
  SetExpressionRun(nullptr);
}

TEST(MoreFunctions, PerformanceFunctionsNeedAPlottedCurve) {
  CompiledExpression expression;
  // Fails while compiling, before any evaluation: the first argument must name a plotted waveform,
  // and '1+1' is not one.
  const CompileOutcome r = CompileText("PEAK(1+1,1,2)", expression, 0x20, 0x840);
  EXPECT_EQ(r.status, 15060);
  EXPECT_EQ(r.message, "Can't find waveform '1+1' in 'PEAK(1+1,1,2)'.");
  // PH compiles in the history tests with option 0x7c840, but is refused under 0x800.
  const CompileOutcome plotOnly = CompileText("PH(1)", expression, 0x2, 0x800);
  EXPECT_EQ(plotOnly.message, "Can only use expression 'PH' in analysis limit dialog box.");
}

TEST(MoreFunctions, UnknownOpcodeEndsTheEvaluation) {
  CompiledExpression expression;
  ASSERT_EQ(CompileText("1", expression).status, 0);
  ExpressionToken bogus;
  bogus.opcode = 9999;
  // Appended behind a valid program, so the 1 is already computed when evaluation meets the
  // unknown opcode. The status is 1, not 15060, and the value reached so far is kept.
  expression.tokens.push_back(bogus);
  ComplexValue v;
  EXPECT_EQ(EvaluateExpression(expression, &v), 1);
  EXPECT_EQ(v.re, 1.0);
  EXPECT_EQ(v.im, 0.0);
}

// Text that is a number on its own skips the compiler's limit on constants. Inside an expression
// 1E300 is refused and gives 0, while 1E299 passes, even though the product 2e299 is larger than
// the constant.
TEST(NumberBoundary, ParseNumberAcceptsWhatTheCompilerRefuses) {
  int error = -1;
  EXPECT_EQ(ParseValueOrExpression("1E300", error), 1e300);  // a plain number
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ParseValueOrExpression("2*1E300", error), 0);
  EXPECT_EQ(error, 15060);
  EXPECT_EQ(TakePendingText(), "Illegal constant '1E300' in '2*1E300'.");
  EXPECT_EQ(ParseValueOrExpression("2*1E299", error), 2e299);
  EXPECT_EQ(error, 0);
}

}  // namespace
