// The Transfer Function dialog (Alt+5) on the offscreen platform: on the
// divider schematic with the results placed as a text, on a text circuit
// with the ".TF" statement written on closing, and after a bad output.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "circuit/circuit_document.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "plots/qt/transfer_function_dialog.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/document_kinds.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"
#include "tests/schematic_qt/dialog_script.h"

namespace {

using Step = std::function<void(CTransferFunctionDialog&)>;
using Dialog = CTransferFunctionDialog;

// The dialog holds up the caller while it is open, so a test hands over steps that run inside it,
// one for each time it opens. The steps store what they read in variables of the test, which
// checks them once the script has ended.
class TransferFunctionDialogTest : public AnalysisEntryFixture {
 protected:
  // Returns how often the dialog opened, which shows whether it came up again after an error.
  static int Script(const std::function<void()>& trigger, std::vector<Step> steps) {
    return RunDialogScript<Dialog>(trigger, std::move(steps));
  }
  // The click does the whole calculation before it returns, so Fields can be read straight after
  // it.
  static void Calculate(Dialog& d, const QString& output, const QString& source, bool place) {
    FindControlAs<QComboBox>(&d, Dialog::kOutputId)->setEditText(output);
    FindControlAs<QComboBox>(&d, Dialog::kSourceId)->setEditText(source);
    // A greyed box is left as it is, because Qt would let code tick it all the same.
    if (auto* box = FindControlAs<QCheckBox>(&d, Dialog::kPlaceTextId); box->isEnabled()) box->setChecked(place);
    FindControlAs<QPushButton>(&d, Dialog::kCalculateId)->click();
  }
  static std::vector<std::string> Fields(Dialog& d) {
    std::vector<std::string> fields;
    // This order fixes the indexes the tests use: 0 is the transfer function, 1 the input
    // impedance and 2 the output impedance.
    for (int id : {Dialog::kTransferFunctionId, Dialog::kInputImpedanceId, Dialog::kOutputImpedanceId})
      fields.push_back(d.ItemText(id).toStdString());
    return fields;
  }
  static void Close(Dialog& d) { FindControlAs<QPushButton>(&d, Dialog::kCloseId)->click(); }
  static int PlacedTexts(const CircuitDocument& document) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix; each match adds 1.
    for (const GridText& text : document.gridTexts) n += text.text.rfind("Output Expression =", 0) == 0;
    return n;
  }
};

TEST_F(TransferFunctionDialogTest, TheDividerSchematicGetsItsFiguresAndOnePlacedText) {
  auto* view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("divider.cir")));
  ASSERT_NE(view, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(Commands().IsEnabled(cmd::kTransferFunction));
  std::vector<std::string> first, second;
  bool placeEnabled = false;
  // Goes through the key in the main window rather than the command, so the shortcut itself is
  // tested too.
  const int opened = Script([this] { QTest::keyClick(Frame().windowHandle(), Qt::Key_5, Qt::AltModifier); },
                            {[&](Dialog& d) {
                              placeEnabled = FindControl(&d, Dialog::kPlaceTextId)->isEnabled();
                              EXPECT_GE(FindControlAs<QComboBox>(&d, Dialog::kSourceId)->findText("V1"), 0);
                              Calculate(d, "V(OUT)", "V1", true);
                              first = Fields(d);
                              // The same calculation again, with placing still on, to show that
                              // the second text takes the place of the first instead of joining
                              // it.
                              Calculate(d, "V(OUT)", "V1", true);
                              second = Fields(d);
                              Close(d);
                            }});
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(placeEnabled);
  // The figures fit a divider of 2k over 1k: 1k / 3k = 0.333333, 2k + 1k = 3000, and 2k parallel
  // to 1k = 666.667.
  EXPECT_EQ(first, (std::vector<std::string>{"0.333333", "3000", "666.667"}));
  EXPECT_EQ(second, first);
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  const CircuitDocument& document = view->Circuit();
  EXPECT_EQ(PlacedTexts(document), 1) << "recomputing replaces the placed text";
  for (const GridText& text : document.gridTexts)
    if (text.text.rfind("Output Expression =", 0) == 0) {
      // The text grows upward from its point: it lies below the drawing.
      for (const CircuitObject& object : document.objects) EXPECT_GT(text.y, std::max(object.y1, object.y2));
      // The placed text repeats the three figures exactly as the dialog shows them, on lines that
      // end in \r\n except the last.
      EXPECT_EQ(text.text,
                "Output Expression =V(OUT)\r\nInput Source Name =V1\r\nTransfer Function =0.333333\r\n"
                "Input Impedance =3000\r\nOutput Impedance =666.667");
    }
  EXPECT_TRUE(view->IsModified());
  // The output just asked for stands first in the list kept with the document.
  EXPECT_EQ(document.analysis.transferFunction.outputs.front(), "V(OUT)");
}

TEST_F(TransferFunctionDialogTest, ATextCircuitGetsItsTfStatementOnClosingAndKeepsItsSettings) {
  folder.Write("deck.ckt", "Divider\nV1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n.TRAN 1u 1m\n.END\n");
  int error = 0;
  auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(folder.Path("deck.ckt"), text_open::kMaximized, error));
  ASSERT_NE(text, nullptr);
  std::vector<std::string> divider, product;
  bool placeEnabled = true;
  Script([] { Commands().Dispatch(cmd::kTransferFunction); },
         {[&](Dialog& d) {
           placeEnabled = FindControl(&d, Dialog::kPlaceTextId)->isEnabled();
           // The expression comes first and the plain voltage second, so the .TF statement found
           // later shows that the last calculation is the one written.
           Calculate(d, "V(2)*2", "V1", false);
           product = Fields(d);
           Calculate(d, "V(2)", "V1", false);
           divider = Fields(d);
           Close(d);
         }});
  EXPECT_FALSE(placeEnabled) << "a text circuit has no schematic to place the text on";
  // Two resistors of 1k give 1k / 2k = 0.5, an input impedance of 2000 and an output impedance of
  // 1k parallel to 1k = 500.
  EXPECT_EQ(divider, (std::vector<std::string>{"0.5", "2000", "500"}));
  // V(2)*2 is not the voltage of a node, so it has no output impedance. Its transfer function is
  // still computed, as 2 * 0.5 = 1.
  EXPECT_EQ(product[2], "N/A");
  EXPECT_EQ(product[0], "1");
  const std::string deck(text->TextArea().Text());
  const std::size_t tf = deck.find(".TF V(2) V1");
  ASSERT_NE(tf, std::string::npos) << deck;
  // The statement has to stand before .END, since SPICE reads the deck up to that line.
  EXPECT_LT(tf, deck.find(".END"));
  EXPECT_NE(deck.find(".TRAN 1u 1m"), std::string::npos);
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis) << "every measurement ended its quiet analysis";
}

// A bad output shows "Error" with one message; the dialog is opened again,
// shows what was asked and what came of it, and computes the next output.
TEST_F(TransferFunctionDialogTest, ABadOutputShowsErrorAndTheDialogOpensAgainUsable) {
  auto* view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("divider.cir")));
  ASSERT_NE(view, nullptr);
  // Counted beforehand, because the example may already hold texts of its own.
  const int textsBefore = view->Circuit().gridTexts.Count();
  std::vector<std::string> failed, reopened, good;
  QString shownOutput;
  const int opened = Script([] { Commands().Dispatch(cmd::kTransferFunction); },
                            {[&](Dialog& d) {
                               // This step does not press Close: the failed calculation ends the
                               // dialog, which then opens again and runs the second step.
                               Calculate(d, "V(NOSUCH)", "V1", false);
                               failed = Fields(d);
                             },
                             [&](Dialog& d) {
                               reopened = Fields(d);
                               shownOutput = FindControlAs<QComboBox>(&d, Dialog::kOutputId)->currentText();
                               Calculate(d, "V(OUT)", "V1", false);
                               good = Fields(d);
                               Close(d);
                             }});
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(failed[0], "Error");
  // The reopened dialog shows the result of the failed attempt, not empty fields.
  EXPECT_EQ(reopened, failed);
  EXPECT_EQ(shownOutput, "V(NOSUCH)");
  EXPECT_EQ(good[0], "0.333333");
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(view->Circuit().gridTexts.Count(), textsBefore) << "no text placed";
}

TEST_F(TransferFunctionDialogTest, DisabledWhileAnAnalysisIsOpen) {
  int error = 0;
  ASSERT_NE(OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error), nullptr);
  // Checked before the analysis starts as well, so the greying below can be put down to the
  // analysis and not to the kind of circuit.
  EXPECT_TRUE(Commands().IsEnabled(cmd::kTransferFunction));
  ASSERT_TRUE(Commands().Dispatch(cmd::kTransient));
  EXPECT_FALSE(Commands().IsEnabled(cmd::kTransferFunction));
}

}  // namespace
