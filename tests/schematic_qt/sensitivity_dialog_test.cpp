// The Sensitivity dialog (Alt+6) on the offscreen platform over a text
// divider: single mode fills the table, the missing inputs are refused, and
// multiple mode writes the result file and tiles it beside the circuit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "plots/qt/sensitivity_dialog.h"
#include "schematic/qt/text_window.h"
#include "shell/qt/document_frame.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"
#include "tests/schematic_qt/dialog_script.h"

namespace {

using Dialog = CSensitivityDialog;
using Step = std::function<void(Dialog&)>;

// Works the Sensitivity dialog over a divider of two equal resistors, whose results can be checked
// by hand. Alt+6 opens the dialog, and scripted steps choose inputs, enter outputs and calculate
// while it is open. Single mode leaves its numbers in the table; multiple mode writes a result
// file named after the deck and opens the dialog a second time, so its script needs two steps.
constexpr char kDivider[] = "Divider\nV1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n.END\n";

class SensitivityDialogTest : public AnalysisEntryFixture {
 protected:
  TextWindowView* OpenDeck(const std::string& name) {
    folder.Write(name, kDivider);
    int error = 0;
    return dynamic_cast<TextWindowView*>(OpenTextFile(folder.Path(name), text_open::kMaximized, error));
  }
  static int Script(std::vector<Step> steps) {
    // The first function opens the dialog with the key sent to the active window, and each step
    // serves one opening. The result is the number of openings: 1 in single mode, 2 in multiple
    // mode.
    return RunDialogScript<Dialog>(
        [] { QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_6, Qt::AltModifier); },
        std::move(steps));
  }
  static QTableWidget& Table(Dialog& d) { return *FindControlAs<QTableWidget>(&d, Dialog::kTableId); }
  // Column 0 takes the output expression; columns 1 and 2 of the same row receive the sensitivity
  // and its normalised value.
  static void Output(Dialog& d, int row, const QString& text) { Table(d).item(row, 0)->setText(text); }
  // The match is exact, so R1 would not pick R10. Current item and selection are separate states
  // in a list widget, so both are set.
  static void Choose(Dialog& d, int listId, const QString& text) {
    auto* list = FindControlAs<QListWidget>(&d, listId);
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    list->setCurrentItem(items.front());
    items.front()->setSelected(true);
  }
  static void Click(Dialog& d, int id) { FindControlAs<QAbstractButton>(&d, id)->click(); }
};

TEST_F(SensitivityDialogTest, SingleModeFillsTheTableForOneParameter) {
  ASSERT_NE(OpenDeck("deck.ckt"), nullptr);
  QString sensitivity, normalised, zero;
  const int opened = Script({[&](Dialog& d) {
    Choose(d, Dialog::kNamesId, "R1");
    Choose(d, Dialog::kParameterId, "Value");
    Output(d, 0, "V(2)");
    Click(d, Dialog::kCalculateId);
    // The texts are copied while the dialog is open, as the table is out of reach once the script
    // has closed it.
    sensitivity = Table(d).item(0, 1)->text();
    normalised = Table(d).item(0, 2)->text();
    zero = Table(d).item(1, 1)->text();
    Click(d, Dialog::kCloseId);
  }});
  EXPECT_EQ(opened, 1);
  // The message is streamed only if the check fails, so front is not called on an empty list.
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  // V(2) is 10*R2/(R1+R2), so its slope by R1 is -10*1000/2000^2 = -0.0025 volts per ohm; the
  // tolerance is a thousandth of that.
  EXPECT_NEAR(sensitivity.toDouble(), -2.5e-3, 2.5e-6) << sensitivity.toStdString();
  // The slope scaled by R1/V(2): -0.0025*1000/5 = -0.5.
  EXPECT_NEAR(normalised.toDouble(), -0.5, 5e-4) << normalised.toStdString();
  EXPECT_EQ(zero, "") << "an empty output gives empty texts";
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
}

TEST_F(SensitivityDialogTest, NoRowsAndNoOutputsAreRefused) {
  ASSERT_NE(OpenDeck("deck.ckt"), nullptr);
  Script({[&](Dialog& d) {
    Click(d, Dialog::kMultipleId);
    // All Off leaves no input chosen while the output is filled in, so only the first refusal can
    // apply. The second half turns this round: an input is chosen and the output blanked.
    Click(d, Dialog::kAllOffId);
    Output(d, 0, "V(2)");
    Click(d, Dialog::kCalculateId);
    Choose(d, Dialog::kNamesId, "R1");
    Choose(d, Dialog::kParametersId, "Value");
    Output(d, 0, "");
    Click(d, Dialog::kCalculateId);
    Click(d, Dialog::kCloseId);
  }});
  // The count is asserted before the messages are indexed. Both come from a single step, so a
  // refusal has to leave the dialog open.
  ASSERT_EQ(dialog.Messages().size(), 2u);
  EXPECT_EQ(dialog.Messages()[0].text, "Need to select an input variable.\n");
  EXPECT_EQ(dialog.Messages()[1].text, "Need to enter an output expression.\n");
}

TEST_F(SensitivityDialogTest, MultipleModeWritesTheResultFileBesideTheCircuit) {
  TextWindowView* deck = OpenDeck("amp.ckt");
  ASSERT_NE(deck, nullptr);
  const int opened = Script({[&](Dialog& d) {
                               Click(d, Dialog::kMultipleId);
                               EXPECT_TRUE(FindControl(&d, Dialog::kAllOnId)->isEnabled());
                               Click(d, Dialog::kDefaultId);
                               Output(d, 0, "V(2)");
                               Click(d, Dialog::kCalculateId);
                             },
                             [&](Dialog& d) { Click(d, Dialog::kCloseId); }});
  EXPECT_EQ(opened, 2) << "the dialog opens again over the result";
  const std::string result = folder.Path("amp.sen");
  ASSERT_TRUE(std::filesystem::exists(result));
  EXPECT_NE(TempFolder::Read(result).find("R1.Value"), std::string::npos) << TempFolder::Read(result);
  CMDIFrame* text = nullptr;
  for (CMDIFrame* frame : Frame().Frames())
    if (frame->windowTitle().contains("amp.sen", Qt::CaseInsensitive)) text = frame;
  ASSERT_NE(text, nullptr);
  const QSize client = Frame().Client()->viewport()->size();
  // The result takes the left half and the circuit the right, with one column between them: at a
  // width of 800 they cover columns 0 to 399 and 401 to 799.
  EXPECT_EQ(text->geometry(), QRect(0, 0, client.width() / 2, client.height()));
  EXPECT_EQ(deck->Frame()->geometry(),
            QRect(client.width() / 2 + 1, 0, client.width() / 2 - 1, client.height()));
}

}  // namespace
