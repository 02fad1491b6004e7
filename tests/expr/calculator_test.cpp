// The calculator: texts of values and errors, the window's rules around a
// calculation, the history and the define sources of an expansion.

#include <gtest/gtest.h>

#include <string>

#include "core/message_sinks.h"
#include "expr/calculator.h"
#include "expr/calculator_host.h"
#include "expr/calculator_text.h"
#include "expr/define_table.h"
#include "expr/digital_simulation.h"
#include "expr/expression_bits.h"
#include "expression_fakes.h"

namespace {

// The calculator keeps its last expression, format and history in the global TheCalculator(), and
// the dialog and data sources are globals too. The fixture resets them around each test, so tests
// do not see each other's entries.
class Calculator : public testing::Test {
 protected:
  // The state is reset before Open, because opening fills the fields from the last expression and
  // format.
  void SetUp() override {
    TheCalculator() = CalculatorState();
    previousDialog_ = SetMessageDialog(&dialog_);
    session_.Open(fields_);
  }
  // The fakes are locals of the test bodies and are gone by now, so the globals that point at them
  // are cleared here.
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    SetCalculatorHost(nullptr);
    SetDigitalSimulation(nullptr);
    SetExpressionCircuit(nullptr);
    SetExpressionRun(nullptr);
    TheCalculator() = CalculatorState();
  }
  // Returns a reference to the result field, which the next calculation overwrites; copy the text
  // to keep it.
  const std::string& Compute(const std::string& text) {
    fields_.expression = text;
    session_.Compute(fields_);
    return fields_.result;
  }
  int HistorySize() const { return static_cast<int>(TheCalculator().history.Entries().size()); }

  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
  CalculatorSession session_{nullptr};
  CalculatorFields fields_;
};

TEST_F(Calculator, ValuesInTheDefaultFormat) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"2*PI", "6.2831853071795862E+000"},
      {"3+4*J", "3.0000000000000000E+000+4.0000000000000000E+000*j"},
      {"3-4*J", "3.0000000000000000E+000-4.0000000000000000E+000*j"},
      {"-1.5K", "-1.5000000000000000E+003"},
  };
  // The default format shows 16 digits after the point and a three-digit exponent. A complex value
  // joins both parts with the sign of the imaginary one, and the suffix K multiplies by 1000.
  for (const auto& c : cases) EXPECT_EQ(Compute(c.text), c.shown) << c.text;
  EXPECT_EQ(fields_.format.SpecText(), "16e");
}

TEST_F(Calculator, SuccessGoesIntoTheHistory) {
  Compute("2*PI");
  ASSERT_EQ(HistorySize(), 1);
  EXPECT_EQ(TheCalculator().history.Entries()[0].expression, "2*PI");
  EXPECT_EQ(TheCalculator().expression, "2*PI");
  EXPECT_TRUE(fields_.historyChanged);
  // Busy is true from opening until a calculation succeeds, and true again after one fails. Later
  // tests rely on this, since a change of digits recalculates only when it is false.
  EXPECT_FALSE(session_.Busy());
  EXPECT_TRUE(fields_.focusHistory);
}

TEST_F(Calculator, FailingCalculationShowsItsErrorAndAddsNoEntry) {
  // Takes the expected text from a direct evaluation, so the test does not depend on the wording
  // of the message.
  const std::string expected = [] {
    const Evaluated direct = EvaluateText("1 MOD 0");
    EXPECT_EQ(direct.status, 15060);
    return direct.message;
  }();
  // An empty text would let the comparison below pass without any message being shown.
  ASSERT_FALSE(expected.empty());
  fields_.historyChanged = false;
  EXPECT_EQ(Compute("1 MOD 0"), expected);
  EXPECT_EQ(HistorySize(), 0);
  EXPECT_TRUE(session_.Busy());
  EXPECT_FALSE(fields_.historyChanged);
  EXPECT_EQ(fields_.expression, "1 MOD 0");
}

TEST_F(Calculator, CompileErrorIsReportedAndLeavesTheResultEmpty) {
  fields_.result = "old";
  // An expression that does not compile reports through the dialog and clears the result, unlike 1
  // MOD 0, which compiles and shows its error in the result field.
  EXPECT_EQ(Compute("1+"), "");
  EXPECT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(HistorySize(), 0);
  EXPECT_TRUE(session_.Busy());
}

TEST_F(Calculator, EmptyExpressionDoesNothing) {
  Compute("2*PI");
  fields_.result = "kept";
  fields_.historyChanged = false;
  // The empty text returns before anything is touched: result, history and last expression all
  // stay.
  EXPECT_EQ(Compute(""), "kept");
  EXPECT_EQ(HistorySize(), 1);
  EXPECT_EQ(TheCalculator().expression, "2*PI");
  EXPECT_FALSE(fields_.historyChanged);
}

TEST_F(Calculator, DigitCountRecalculatesOnlyAfterSuccess) {
  // Opening leaves the calculator busy: setting the digits does not calculate.
  fields_.expression = "2*PI";
  fields_.format.Set("3e");
  session_.DigitsChanged(fields_);
  EXPECT_EQ(fields_.result, "");
  Compute("2*PI");
  EXPECT_EQ(fields_.result, "6.283E+000");
  fields_.format.Set("5e");
  // The calculation above succeeded, so this one repeats it with five digits and also stores the
  // format in the global state.
  session_.DigitsChanged(fields_);
  EXPECT_EQ(fields_.result, "6.28319E+000");
  EXPECT_EQ(TheCalculator().format.SpecText(), "5e");
  Compute("1 MOD 0");
  const std::string failed = fields_.result;
  fields_.format.Set("2e");
  // The failure made the calculator busy again, so the error text stays instead of being
  // recalculated with two digits.
  session_.DigitsChanged(fields_);
  EXPECT_EQ(fields_.result, failed);
}

TEST_F(Calculator, FormatChangeRepeatsTheLastKindOfCalculation) {
  fields_.expression = "X*X";
  fields_.variable = "";
  session_.Differentiate(fields_);
  EXPECT_EQ(fields_.variable, "X");  // the variable the derivative chose
  const std::string derivative = fields_.result;
  EXPECT_FALSE(derivative.empty());
  // Emptied so that the comparison below can only pass if FormatChanged really calculates again.
  fields_.result.clear();
  fields_.format.Set("4");
  session_.FormatChanged(fields_);
  // The repeat must stay a derivative; a plain calculation would put the value of X*X in its
  // place.
  EXPECT_TRUE(session_.DerivativeMode());
  EXPECT_EQ(fields_.result, derivative);
}

TEST_F(Calculator, HistorySelectionShowsTheVariable) {
  fields_.expression = "Y*Y";
  fields_.variable = " Y ";
  session_.Differentiate(fields_);
  Compute("2*PI");
  ASSERT_EQ(HistorySize(), 2);
  // The newest entry comes first: index 0 is 2*PI, which has no variable, and index 1 is Y*Y,
  // whose variable was stored without its blanks.
  fields_.selectedHistory = 1;
  session_.HistorySelected(fields_);
  EXPECT_EQ(fields_.variable, "Y");
  fields_.selectedHistory = 0;
  session_.HistorySelected(fields_);
  EXPECT_EQ(fields_.variable, "");
}

TEST_F(Calculator, OpeningAgainStartsFromTheLastExpression) {
  Compute("2*PI");
  // A second session with blank fields shows that the last expression lives in the global state,
  // not in the session.
  CalculatorSession again(nullptr);
  CalculatorFields fresh;
  again.Open(fresh);
  EXPECT_EQ(fresh.expression, "2*PI");
  EXPECT_EQ(fresh.format.SpecText(), "16e");
  EXPECT_TRUE(fresh.historyChanged);
  EXPECT_TRUE(again.Busy());
}

TEST_F(Calculator, FormulaTextsKeepCompileErrorsAsText) {
  NumberFormat format;
  format.Set("3");
  std::string out;
  // Unlike Compute, this call returns the status and writes the compile error into the output
  // text, so no dialog appears.
  const int status = EvaluateExpressionText(nullptr, format, out, 400, "1+", false);
  EXPECT_EQ(status, 15060);
  EXPECT_FALSE(out.empty());
  EXPECT_TRUE(dialog_.Messages().empty());
  // 1.5K * 2 is 3000, which this format writes with the suffix K.
  EXPECT_EQ(EvaluateExpressionText(nullptr, format, out, 400, "1.5K*2", false), 0);
  EXPECT_EQ(out, "3K");
  // A message text is cut to the size.
  EvaluateExpressionText(nullptr, format, out, 6, "1+", false);
  // The size counts the closing null character too, so 6 leaves room for 5 characters.
  EXPECT_EQ(out.size(), 5u);
}

// ---------------------------------------------------------------------------
// Where the .define names come from.

class FakeHost : public CalculatorHost {
 public:
  // Only the view's table gets a define; the current circuit's table stays empty, which the test
  // of its precedence needs.
  FakeHost() {
    current.Init(nullptr);
    view.Init(nullptr);
    view.AddFormatted("R1VAL", "%s", "1K");
  }
  DefineTable* CurrentCircuitDefines() override { return hasCurrent ? &current : nullptr; }
  // Counts each request, even one that finds no view, so a test can prove that the view was not
  // asked for at all.
  DefineTable* RefreshActiveViewDefines() override {
    ++refreshed;
    return hasView ? &view : nullptr;
  }
  void ReleaseRefreshedView() override { ++released; }
  // Fails before adding anything, or else defines GAIN as 3 and passes on the status of the table.
  int ReadGlobalIncludeFile(DefineTable& table) override {
    ++globalReads;
    if (globalFails) return 15055;
    return table.Add("GAIN", std::nullopt, "3", 0, nullptr, 0, 0, std::nullopt);
  }

  DefineTable current, view;
  bool hasCurrent = false, hasView = false, globalFails = false;
  int refreshed = 0, released = 0, globalReads = 0;
};

TEST_F(Calculator, ActiveCircuitWindowDefinesAreReadAndReleased) {
  FakeHost host;
  host.hasView = true;
  SetCalculatorHost(&host);
  // R1VAL comes from the view as 1K, so the result is 2000. Each refresh is matched by one
  // release, and the global file is not read when a view supplies the defines.
  EXPECT_EQ(Compute("R1VAL*2"), "2.0000000000000000E+003");
  EXPECT_EQ(host.refreshed, 1);
  EXPECT_EQ(host.released, 1);
  EXPECT_EQ(host.globalReads, 0);
  // Released also when the evaluation fails.
  Compute("R1VAL MOD 0");
  EXPECT_EQ(host.released, 2);
}

TEST_F(Calculator, CurrentCircuitWithoutDefinesIsUsedAsItIs) {
  FakeHost host;
  host.hasCurrent = true;
  host.hasView = true;
  SetCalculatorHost(&host);
  // The current circuit wins over the active view although its table is empty, so nothing is
  // refreshed or released.
  EXPECT_EQ(Compute("2+2"), "4.0000000000000000E+000");
  EXPECT_EQ(host.refreshed, 0);
  EXPECT_EQ(host.released, 0);
}

TEST_F(Calculator, GlobalIncludeFileWithoutCircuit) {
  FakeHost host;
  SetCalculatorHost(&host);
  // With neither circuit nor view, the names come from the global file: 3 * 2 = 6.
  EXPECT_EQ(Compute("{GAIN}*2"), "6.0000000000000000E+000");
  EXPECT_EQ(host.globalReads, 1);
  host.globalFails = true;
  fields_.result = "kept";
  std::string out = "kept";
  // The expression 1 needs no define, yet a failed read of the global file ends the calculation
  // with its status and leaves the output untouched.
  EXPECT_EQ(CalculateText(nullptr, out, 400, "1", true, nullptr, 100), 15055);
  EXPECT_EQ(out, "kept");
}

// ---------------------------------------------------------------------------
// Digital values.

class FakeDigital : public DigitalSimulation {
 public:
  bool DataExist() const override { return true; }
  // Puts the flag, value and bit count into the text, so the test can see what the calculator
  // passed on.
  std::string FormatDigitalValue(const CompiledExpression& e, int value, int bits) const override {
    return std::string(e.flags & expr_flags::kBinary ? "bin " : "? ") + std::to_string(value) + "/" +
           std::to_string(bits);
  }
  int MaxBusIndexArgument(const CompiledExpression&) const override { return 3; }
};

TEST_F(Calculator, DigitalValuesAreFormattedByTheSimulator) {
  FakeCircuit circuit;
  FakeRun run;
  run.active = true;
  FakeDigital digital;
  SetExpressionCircuit(&circuit);
  SetExpressionRun(&run);
  SetDigitalSimulation(&digital);
  circuit.states = {0, 0x1f8 | 3, 0x1f8 | 0, 0x1f8 | 3};
  // The three states read as 1, 0 and 1, which makes binary 101 = 5 over 3 bits.
  EXPECT_EQ(Compute("BIN(A,B,C)"), "bin 5/3");
}

// ---------------------------------------------------------------------------
// The history list.

TEST(CalculatorHistory, NewestFirstEqualMovesUpOldestDropsOut) {
  CalculatorHistory history;
  // One more than the list holds: E1 drops out, leaving E11 down to E2.
  for (int i = 1; i <= 11; ++i) history.Add("E" + std::to_string(i), "");
  ASSERT_EQ(history.Entries().size(), 10u);
  EXPECT_EQ(history.Entries().front().expression, "E11");
  EXPECT_EQ(history.Entries().back().expression, "E2");
  // Matches E5 without regard to case, so the entry moves to the front with its new spelling and
  // variable, and the list stays at 10.
  history.Add("e5", "X");
  EXPECT_EQ(history.Entries().size(), 10u);
  EXPECT_EQ(history.Entries().front().expression, "e5");
  EXPECT_EQ(history.VariableOf(0), "X");
  // Index 10 is one past the last entry and gives an empty text.
  EXPECT_EQ(history.VariableOf(10), "");
}

TEST(CalculatorHistory, SavedKeysLoadBack) {
  CalculatorHistory history;
  history.Add("V(1)*2", "");
  history.Add("X*X", "X");
  const std::vector<HistoryKey> keys = history.Save();
  // Numbers start at 1 with the newest entry, and a variable's key carries the number of its
  // expression. Max is the capacity of the list, not the two entries held.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Max", "10"},          {"EXPRESSION_1", "X*X"}, {"DERIVATIVE_1", "X"},
      {"EXPRESSION_2", "V(1)*2"}};  // no variable, no key
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i].first);
    EXPECT_EQ(keys[i].value, expected[i].second);
  }
  CalculatorHistory loaded;
  loaded.Load(keys);
  ASSERT_EQ(loaded.Entries().size(), 2u);
  EXPECT_EQ(loaded.Entries()[0].expression, "X*X");
  EXPECT_EQ(loaded.Entries()[0].variable, "X");
  EXPECT_EQ(loaded.Entries()[1].expression, "V(1)*2");
}

TEST(CalculatorHistory, LoadPassesOverWhatItCannotUse) {
  // Key names match in any case, and the numbers set the order, not the place in the list. The
  // maximum of 2 shuts out EXPRESSION_3, while EXPRESSION_X has no number and Other is unknown.
  const std::vector<HistoryKey> keys = {
      {"MAX", "2"},          {"expression_2", "B"}, {"EXPRESSION_1", "A"}, {"EXPRESSION_3", "C"},
      {"EXPRESSION_X", "?"}, {"DERIVATIVE_1", "T"}, {"Other", "1"}};
  CalculatorHistory history;
  history.Add("old", "");
  // Loading replaces the list, so the entry added before is gone.
  history.Load(keys);
  ASSERT_EQ(history.Entries().size(), 2u);
  EXPECT_EQ(history.Entries()[0].expression, "A");
  EXPECT_EQ(history.Entries()[0].variable, "T");
  EXPECT_EQ(history.Entries()[1].expression, "B");
}

}  // namespace
