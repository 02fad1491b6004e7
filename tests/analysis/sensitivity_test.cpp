// Sensitivity of text circuits through quiet analyses: the divider against
// its analytic values and ngspice's .sens, the row texts, and the result
// file of multiple mode.

#include "analysis/sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/format_text.h"
#include "netlist/circuit_text_area.h"
#include "netlist/model.h"
#include "circuit/model_type.h"
#include "netlist/part_name_check.h"
#include "tests/devices/ngspice_oracle.h"
#include "text_circuit_fixture.h"

namespace {

// V(2) = 10 R2 / (R1 + R2) = 5 V. Its slope over R1 is -10 x 1k / (2k)^2 = -2.5e-3 V per ohm, and
// normalised that is -2.5e-3 x 1000 / 5 = -0.5. For R2 the signs are reversed.
constexpr char kDivider[] = "V1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n";
// A row's flags join its kind with the bits common to sensitivity rows. Lookups in the tests below
// compare the whole value, so a row of the same name but another kind does not match.
constexpr int kComponentRow = kStepComponent | kSensitivityRowFlags;
constexpr int kModelRow = kStepModel | kSensitivityRowFlags;

// Runs computations on text decks and keeps what a computation leaves behind. The outputs are set
// before Compute, because they live in the analysis settings and outlast the loading of the deck.
class SensitivityTest : public TextCircuitAnalysis {
 protected:
  SensitivitySettings& sens() { return analysis().sensitivity; }
  // One computation over the rows; the table of single mode.
  int Compute(const std::string& deck, std::vector<SensitivityEntry> rows, int multiple = 0) {
    Deck(deck);
    // The rows go in after the deck is loaded and before Open, which drops those that name nothing
    // in the present circuit.
    sens().entries = std::move(rows);
    sens().multiple = multiple;
    SensitivityComputation computation(circuit, mode, view);
    // The -1 stands apart from the codes 0 and 4 the tests expect, so a failed opening can't pass
    // for a result. The table then keeps its earlier contents.
    if (!computation.Open()) return -1;
    computation.closeOpenDocument = closeOpenDocument;
    const int code = computation.ComputeSensitivity();
    // The computation ends with this function, so its results are copied out for the test to read.
    table = computation.table;
    resultPath = computation.resultPath;
    return code;
  }
  // Leading blanks are skipped, so a padded column of the result file can be passed as it is. A
  // text without a number, such as "error", gives 0, which is why such texts are compared as
  // strings.
  static double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
  // A file that can't be opened gives an empty text, so the checks on its contents then fail.
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Indexed by output and not by row: a further row in single mode has no place of its own here.
  std::array<SensitivityTexts, kTransferOutputCount> table;
  std::string resultPath;
  // Asked before a result file is written over. It stays empty unless a test sets it.
  std::function<bool(std::string_view)> closeOpenDocument;
};

TEST_F(SensitivityTest, DividerAgainstItsAnalyticValueAndNgspice) {
  // The four outputs cover a normal one, an empty one, a node held by the source, and one that is
  // 0 at the nominal point, where the normalised value divides by 0.
  sens().outputs = {"V(2)", "", "V(1)", "V(2)*0"};
  ASSERT_EQ(Compute(kDivider, {{"R1", "Value", kComponentRow}}), 0) << MessageText();
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  const double s = Number(table[0].sensitivity);
  // The tolerance leaves room for a one-sided difference quotient. With R1 raised by 0.1 % to
  // 1001, V(2) is 10000 / 2001 = 4.99750, which gives -2.49875e-3, 0.05 % off the slope.
  EXPECT_NEAR(s, -2.5e-3, 2.5e-3 * 1e-3) << table[0].sensitivity;
  EXPECT_NEAR(Number(table[0].normalised), -0.5, 0.5 * 1e-3) << table[0].normalised;
  EXPECT_EQ(table[1].sensitivity, "") << "an empty output gives two empty texts";
  EXPECT_EQ(table[2].sensitivity, "0") << "an output that does not change";
  EXPECT_EQ(table[3].normalised, "inf") << "an output whose nominal value is 0";
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis) << "the dialog's netlist-only analysis ended with it";

  const NgspiceRows ngspice = RunNgspiceDeck(std::string(kDivider) + ".sens V(2)\n", "r1");
  // The analytic checks have already run by now, so a machine without ngspice still tests them.
  if (ngspice.empty()) GTEST_SKIP() << "ngspice is not installed";
  const double reference = ngspice.front().back();
  EXPECT_NEAR(s, reference, std::fabs(reference) * 1e-3) << "within 0.1 % of ngspice's .sens";
}

// A diode between two resistors: the output's sensitivity to each resistor,
// at the diode's operating point, against ngspice's .sens.
TEST_F(SensitivityTest, ResistorsAroundADiodeAgreeWithNgspice) {
  const std::string deck = "V1 1 0 5\nR1 1 2 1k\nD1 2 3 DM\nR2 3 0 2k\n.MODEL DM D(IS=1e-14 N=1.5)\n";
  const NgspiceRows ngspice = RunNgspiceDeck(deck + ".sens V(2)\n" + NgspiceMatchingOptions(), "r1 r2");
  if (ngspice.empty()) GTEST_SKIP() << "ngspice is not installed";
  // The requested values follow a leading column, so r1 is in column 1 and r2 in column 2.
  ASSERT_EQ(ngspice.front().size(), 3u);
  sens().outputs = {"V(2)"};
  for (const auto& [resistor, column] : {std::pair{"R1", 1}, {"R2", 2}}) {
    SCOPED_TRACE(resistor);
    // Each resistor needs a computation of its own, since the table has one place for an output
    // whatever the row.
    ASSERT_EQ(Compute(deck, {{resistor, "Value", kComponentRow}}), 0) << MessageText();
    const double reference = ngspice.front()[static_cast<std::size_t>(column)];
    EXPECT_NEAR(Number(table[0].sensitivity), reference, std::fabs(reference) * 1e-3) << table[0].sensitivity;
  }
}

TEST_F(SensitivityTest, ModelParametersAreRaisedAndPutBack) {
  sens().outputs = {"V(2)"};
  const std::string deck =
      "V1 1 0 5\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D(IS=1e-14 N=1.5)\n";
  // A model row is named by the model's type and its name, "D DMOD", where a part's row has the
  // part name alone.
  ASSERT_EQ(Compute(deck, {{"D DMOD", "N", kModelRow}}), 0) << MessageText();
  // V(2) of the diode grows with N: about n Vt ln(I/IS) per unit of N.
  EXPECT_GT(Number(table[0].sensitivity), 0.3) << table[0].sensitivity;
  // At about 4 mA, ln(4e-3 / 1e-14) is 26.7, and times 0.0259 V that is about 0.69 V per unit of
  // N. The bounds leave room on both sides for the current falling as the voltage grows.
  EXPECT_LT(Number(table[0].sensitivity), 0.9) << table[0].sensitivity;
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();

  // The raise is a proportion of the value, so a parameter at 0 would not move and there is no
  // change to divide by.
  ASSERT_EQ(Compute(deck, {{"D1", "CJO", kComponentRow}}), 0) << MessageText();
  EXPECT_EQ(table[0].sensitivity, "N/A") << "a parameter at 0";
  EXPECT_EQ(table[0].normalised, "N/A");
}

TEST_F(SensitivityTest, MissingRowsAndOutputsAreReported) {
  sens().outputs = {"V(2)"};
  // Both refusals return 0, the same code as a successful computation in single mode, so only the
  // dialog tells them apart. Its messages add up over the calls: one here, two after the next.
  EXPECT_EQ(Compute(kDivider, {}), 0);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text, "Need to select an input variable.\n");
  sens().outputs = {};
  EXPECT_EQ(Compute(kDivider, {{"R1", "Value", kComponentRow}}), 0);
  ASSERT_EQ(dialog.Messages().size(), 2u);
  EXPECT_EQ(dialog.Last().text, "Need to enter an output expression.\n");
}

TEST_F(SensitivityTest, AFailedOutputShowsErrorAndStopsAfterItsRow) {
  sens().outputs = {"V(NOWHERE)"};
  // The second row is there to show the stop: computing R2 as well would run into the same bad
  // output again.
  ASSERT_EQ(Compute(kDivider, {{"R1", "Value", kComponentRow}, {"R2", "Value", kComponentRow}}), 0);
  EXPECT_EQ(table[0].sensitivity, "error");
  EXPECT_EQ(table[0].normalised, "error");
  EXPECT_EQ(dialog.Messages().size(), 1u) << "the compile error once";
}

TEST_F(SensitivityTest, RowsThatNoLongerResolveAreDroppedOnOpening) {
  Deck(kDivider);
  sens().entries = {{"R1", "Value", kComponentRow}, {"R7", "Value", kComponentRow}, {"R2", "Value", kComponentRow}};
  // Opened directly and not through Compute, because the rows are looked at before anything is
  // computed.
  SensitivityComputation computation(circuit, mode, view);
  ASSERT_TRUE(computation.Open());
  ASSERT_EQ(sens().entries.size(), 2u);
  EXPECT_EQ(sens().entries[1].name, "R2");
  EXPECT_TRUE(dialog.Messages().empty()) << "dropped without a report";
}

// The extension gives way to .sen. A circuit that already has that extension, in either letter
// case, gets .OUT, since its result would otherwise replace the circuit itself.
TEST_F(SensitivityTest, ResultFileNames) {
  EXPECT_EQ(SensitivityResultPath("/data/amp.cir"), "/data/amp.sen");
  EXPECT_EQ(SensitivityResultPath("/data/x.sen"), "/data/x.OUT");
  EXPECT_EQ(SensitivityResultPath("/data/x.SEN"), "/data/x.OUT");
}

TEST_F(SensitivityTest, MultipleModeWritesTheResultFileBesideTheCircuit) {
  sens().outputs = {"V(2)", "", "V(1)"};
  // V1 is given so that it can drop out: a source has no value record, so two rows remain and the
  // file ends after R2.
  const std::vector<SensitivityEntry> rows = {
      {"R1", "Value", kComponentRow}, {"R2", "Value", kComponentRow}, {"V1", "Value", kComponentRow}};
  ASSERT_EQ(Compute(kDivider + std::string("C1 2 0 0\n"), rows, 1), 4) << "the dialog opens again";
  EXPECT_EQ(resultPath, folder.Path() + "/deck.sen");
  EXPECT_EQ(Calls("file"), 1) << "the result is shown";
  const std::string text = FileText(resultPath);
  std::istringstream lines(text);
  std::string first, second, r1, r2, rest;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, r1);
  std::getline(lines, r2);
  std::getline(lines, rest);
  // W = "R1.Value" = 8.
  EXPECT_EQ(first, std::string(26, ' ') + std::string(16, ' ') + "V(2)" + std::string(16, ' ') +
                       std::string(16, ' ') + "V(1)" + std::string(16, ' '));
  // The name column is W + 1 = 9 wide, followed by the value and two columns for each output that
  // has a text. The empty second output takes no room.
  EXPECT_EQ(second, FormatText("%-9s%17s %17s %17s %17s %17s", "Name", "Value", "Sensitivity", "Sensitivity (%/%)",
                               "Sensitivity", "Sensitivity (%/%)"));
  // 8 + 1 + 17 + 4 x 18 = 98 characters: name, blank, value, then four columns of 17, each with a
  // blank before it. So the columns after the value begin at 27, 45, 63 and 81.
  ASSERT_EQ(r1.size(), 8u + 1 + 17 + 4 * 18) << r1;
  EXPECT_EQ(r1.substr(0, 26), "R1.Value" + std::string(14, ' ') + "1000");
  EXPECT_NEAR(Number(r1.substr(27, 17)), -2.5e-3, 2.5e-6);
  EXPECT_NEAR(Number(r1.substr(45, 17)), -0.5, 5e-4);
  // V(1) is held by the source, so both of its columns are 0, each right-aligned in 17 characters.
  EXPECT_EQ(r1.substr(63), std::string(16, ' ') + "0 " + std::string(16, ' ') + "0");
  EXPECT_NEAR(Number(r2.substr(27, 17)), 2.5e-3, 2.5e-6);
  EXPECT_EQ(rest, "") << "V1 has no Value row of its own, and no line follows";
  EXPECT_EQ(text.find("C1"), std::string::npos);
}

// The program's context names the running row in the message log.
class RowNamingContext : public MessageContext {
 public:
  // Hands the message log the row being computed, and nothing when none runs. This is what puts
  // the row's name in front of its messages.
  std::optional<SensitivityCase> CurrentSensitivityCase() const override { return RunningSensitivityCase(); }
};

TEST_F(SensitivityTest, MessagesOfARowGoIntoTheResultFileUnderItsName) {
  RowNamingContext context;
  MessageContext* previous = SetMessageContext(&context);
  sens().outputs = {"V(3)"};
  // XCJC is at most 1: its raise is refused.
  const std::string deck = "V1 1 0 10\nV2 2 0 2\nQ1 1 2 3 QMOD\nR1 3 0 1k\n.MODEL QMOD NPN(XCJC=1)\n";
  // The first row succeeds, the second raises XCJC by 0.1 % to 1.001 and is refused, and the third
  // is there to show that nothing follows a refused row.
  ASSERT_EQ(Compute(deck, {{"R1", "Value", kComponentRow}, {"NPN QMOD", "XCJC", kModelRow},
                           {"NPN QMOD", "BF", kModelRow}}, 1), 4);
  SetMessageContext(previous);
  const std::string text = FileText(resultPath);
  const std::size_t message = text.find("NPN QMOD.XCJC: QV7 Error, XCJC=1.001");
  ASSERT_NE(message, std::string::npos) << text;
  EXPECT_LT(text.find("R1.Value "), message) << "the rows and messages in the order they came";
  // The trailing blank finds the table line: in the message the name is followed by a colon.
  const std::size_t row = text.find("NPN QMOD.XCJC ");
  ASSERT_NE(row, std::string::npos) << text;
  EXPECT_NE(text.find("error", row), std::string::npos) << "a refused raise shows error";
  EXPECT_EQ(text.find("NPN QMOD.BF"), std::string::npos) << "and the computation stops after its row";
  EXPECT_EQ(RunningSensitivityCase(), std::nullopt) << "no row runs after the computation";
}

TEST_F(SensitivityTest, AKeptResultDocumentIsNotOverwritten) {
  std::ofstream(folder.Path() + "/deck.sen") << "edited\n";
  std::string asked;
  // Returning false stands for a document the user keeps open. The computation must ask before it
  // writes, and then ends with 0, leaving the file as it was and showing nothing.
  closeOpenDocument = [&asked](std::string_view path) {
    asked = path;
    return false;
  };
  sens().outputs = {"V(2)"};
  EXPECT_EQ(Compute(kDivider, {{"R1", "Value", kComponentRow}}, 1), 0);
  EXPECT_EQ(asked, folder.Path() + "/deck.sen");
  EXPECT_EQ(FileText(folder.Path() + "/deck.sen"), "edited\n");
  EXPECT_EQ(Calls("file"), 0);
}

}  // namespace

namespace {

TEST_F(SensitivityTest, ASymbolIsRaisedThroughTheNetlistBuild) {
  sens().outputs = {"V(2)"};
  // The divider again, with R1 given through RV, so raising the symbol must give the same -2.5e-3
  // and -0.5 as raising R1.
  const std::string deck = ".PARAM RV=1k\nV1 1 0 10\nR1 1 2 {RV}\nR2 2 0 1k\n";
  ASSERT_EQ(Compute(deck, {{"RV", "Value", kStepSymbolic | kSensitivityRowFlags}}), 0) << MessageText();
  EXPECT_NEAR(Number(table[0].sensitivity), -2.5e-3, 2.5e-6) << table[0].sensitivity;
  EXPECT_NEAR(Number(table[0].normalised), -0.5, 5e-4) << table[0].normalised;
}

TEST_F(SensitivityTest, ABipolarRecipocalParameterIsRaisedFromItsGivenValue) {
  // An emitter follower: V(3) falls as RE grows.
  const std::string deck =
      "V1 1 0 10\nV2 2 0 2\nQ1 1 2 3 QMOD\nR1 3 0 1k\n.MODEL QMOD NPN(BF=100 RE=2 VAF=50)\n";
  sens().outputs = {"V(3)"};
  ASSERT_EQ(Compute(deck, {{"NPN QMOD", "RE", kModelRow}}), 0) << MessageText();
  const double ours = Number(table[0].sensitivity);
  const Model* model = nullptr;
  // The deck has a single NPN model, so the last one in the list is the one that was raised.
  for (const Model& m : circuit.modelLists[model_type::kNpn]) model = &m;
  ASSERT_NE(model, nullptr);
  // Compared exactly: putting the parameter back must restore the given number itself, not one
  // that has been through a raise and a rounding.
  EXPECT_EQ(model->working[static_cast<std::size_t>(ModelParamIndex(model_type::kNpn, "RE"))].number, 2.0)
      << "the model has its given RE after the row";

  const NgspiceRows low = RunNgspiceDeck(deck + ".op\n", "v(3)");
  std::string raised = deck;
  // 2.002 is RE raised by 0.1 %, so the reference is a difference quotient over the same kind of
  // small step.
  raised.replace(raised.find("RE=2"), 4, "RE=2.002");
  const NgspiceRows high = RunNgspiceDeck(raised + ".op\n", "v(3)");
  if (low.empty() || high.empty()) GTEST_SKIP() << "ngspice is not installed";
  const double reference = (high.front().back() - low.front().back()) / 0.002;
  EXPECT_LT(reference, 0);
  // The two operating points differ by a few microvolts on about a volt, and the subtraction
  // cancels most of the digits. Hence 1 % here where the .sens comparisons use 0.1 %.
  EXPECT_NEAR(ours, reference, std::fabs(reference) * 0.01) << "against ngspice's operating points at RE 2 and 2.002";
}

TEST_F(SensitivityTest, AllAndDefaultRows) {
  Deck(".PARAM RV=1k\nV1 1 0 10\nR1 1 2 {RV}\nD1 2 0 DMOD\nC1 2 0 1n\n.MODEL DMOD D(IS=1e-14)\n");
  SensitivityComputation computation(circuit, mode, view);
  ASSERT_TRUE(computation.Open()) << MessageText();
  // Compares the flags too, because IS can appear both as a parameter of the part D1 and as one of
  // the model D DMOD.
  auto has = [this](std::string_view name, std::string_view param, int type) {
    for (const SensitivityEntry& e : sens().entries)
      if (e.name == name && e.param == param && e.flags == (type | kSensitivityRowFlags)) return true;
    return false;
  };
  // False builds the short default list and true the full one. The full list also offers a model's
  // parameters through the parts that use it, so D1 gains an IS row.
  computation.BuildAllSensitivityEntries(false);
  EXPECT_TRUE(has("R1", "Value", kStepComponent));
  EXPECT_FALSE(has("D1", "IS", kStepComponent));
  EXPECT_TRUE(has("D DMOD", "IS", kStepModel)) << "the principal parameters of the models";
  EXPECT_FALSE(has("D DMOD", "CJO", kStepModel));
  EXPECT_FALSE(has("C1", "Value", kStepComponent)) << "a capacitor does not act on the operating point";
  computation.BuildAllSensitivityEntries(true);
  EXPECT_TRUE(has("R1", "Value", kStepComponent));
  EXPECT_TRUE(has("D1", "IS", kStepComponent));
  EXPECT_TRUE(has("D DMOD", "RS", kStepModel));
  EXPECT_FALSE(has("D DMOD", "CJO", kStepModel)) << "nor does a junction capacitance";
  EXPECT_FALSE(has("D1", "TT", kStepComponent));
  EXPECT_FALSE(has("C1", "Value", kStepComponent));
  EXPECT_TRUE(has("RV", "Value", kStepSymbolic));
  EXPECT_FALSE(has("V1", "Value", kStepComponent)) << "a source has no value record of a part";
  const auto count = sens().entries.size();
  // Building the same list a second time must leave the count unchanged, which would grow if the
  // new rows were appended to the old.
  computation.BuildAllSensitivityEntries(true);
  EXPECT_EQ(sens().entries.size(), count) << "rows are made afresh, each once";
}

// The transistor's own L and W are fields of the part and not of its model, so they are offered
// under names such as "value.l" beside the model's parameters.
TEST_F(SensitivityTest, AllRowsOfferTheInstanceFieldsOfAModelledPart) {
  Deck("V1 1 0 5\nM1 1 1 0 0 NM L=2u W=10u\n.MODEL NM NMOS(VTO=1)\n");
  SensitivityComputation computation(circuit, mode, view);
  ASSERT_TRUE(computation.Open()) << MessageText();
  auto has = [this](std::string_view param) {
    for (const SensitivityEntry& e : sens().entries)
      if (e.name == "M1" && e.param == param && e.flags == kComponentRow) return true;
    return false;
  };
  computation.BuildAllSensitivityEntries(true);
  EXPECT_TRUE(has("value.l"));
  EXPECT_TRUE(has("VTO")) << "and the parameters of its model";
  // The default list is built after the full one on purpose: the absence of "value.l" also shows
  // that the earlier rows were replaced.
  computation.BuildAllSensitivityEntries(false);
  EXPECT_FALSE(has("value.l")) << "the default rows leave them out";
}

TEST_F(SensitivityTest, ClosingOnATextCircuitWritesItsSensStatement) {
  Deck(kDivider);
  StringTextArea text(std::string("deck\n") + kDivider + ".END\n", true);
  // Close writes through this pointer, so it is set before the computation is made, and the area
  // must outlive the call.
  mode.textArea = &text;
  sens().outputs = {"V(2)"};
  {
    SensitivityComputation computation(circuit, mode, view);
    ASSERT_TRUE(computation.Open());
    EXPECT_TRUE(computation.Close());
  }
  // The statement has to stand before .END, since a deck is read no further than that line.
  EXPECT_NE(text.Text().find(".sens V(2)         \n.END\n"), std::string::npos) << text.Text();
  // This switches the build settings from a text circuit to a schematic, for which Close leaves
  // the text area alone.
  mode.buildSettings.windowType = 1;
  StringTextArea schematic("R1 1 2 1k\n", false);
  mode.textArea = &schematic;
  // This computation is closed without having been opened, and Close still returns true.
  SensitivityComputation computation(circuit, mode, view);
  EXPECT_TRUE(computation.Close());
  EXPECT_EQ(schematic.Text(), "R1 1 2 1k\n") << "a schematic's text area keeps no .sens";
}

}  // namespace
