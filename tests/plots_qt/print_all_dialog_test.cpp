// The print-all preview on the offscreen platform: its list of windows and
// their selection, All, Tile and automatic tiling, and a sheet without a
// printer.

#include "plots/qt/print_all_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include "../shell/fake_printer.h"
#include "circuit/analysis_state.h"
#include "circuit/circuit_document.h"
#include "platform/control_id.h"

namespace {

// The circuit has two pages, the second named "Filter", so together with the plot the sheet lists
// three windows. The callback handed to the dialog draws nothing and only notes the page of the
// entry it is given, which lets a test tell which windows were painted.
class PrintAllDialogTest : public ::testing::Test {
 protected:
  PrintAllDialogTest() {
    document.pages.resize(2);
    document.pages[1].name = "Filter";
    circuit.document = &document;
    circuit.fileName = "amp.cir";
  }
  // Events are processed once after show, so the first paint has run and drawn is filled by the
  // time the caller looks. The callback captures the fixture, so the dialog must not outlive it.
  std::unique_ptr<CPrintAllDlg> Open() {
    auto dialog = std::make_unique<CPrintAllDlg>(
        BuildPrintLayout(analysis, 0, "Transient Analysis", circuit),
        [this](DrawContext&, const PrintAllEntry& entry, bool) { drawn.push_back(entry.page); }, "Transient Analysis",
        "");
    dialog->show();
    QApplication::processEvents();
    return dialog;
  }

  CircuitDocument document;
  AnalysisState analysis;
  PrintAllCircuit circuit;
  std::vector<int> drawn;
};

TEST_F(PrintAllDialogTest, TheListSelectsTheWindowsOfTheSheet) {
  FakePrintServices printer;
  auto dialog = Open();
  auto* list = FindControlAs<QListWidget>(dialog.get(), CPrintAllDlg::kListId);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "amp.cir:Filter");
  EXPECT_TRUE(list->item(2)->isSelected()) << "the plot";
  ASSERT_FALSE(drawn.empty());
  for (const int page : drawn) EXPECT_EQ(page, -1) << "the plot alone";

  drawn.clear();
  QTest::mouseClick(FindControlAs<QWidget>(dialog.get(), CPrintAllDlg::kAllId), Qt::LeftButton);
  EXPECT_EQ(document.pages[0].printPreviewOn[0], 1);
  EXPECT_EQ(document.pages[1].printPreviewOn[0], 1);
  QTest::mouseClick(FindControlAs<QWidget>(dialog.get(), CPrintAllDlg::kTileId), Qt::LeftButton);
  // The places are fractions of the sheet. Three windows in one column get a third of the height
  // each, and the plot, as the last, runs from 2/3 to 1 over the full width.
  EXPECT_EQ(analysis.window.printPreviewArea[0], (std::array<double, 4>{0, 2.0 / 3, 1, 1})) << "a column of three";

  // With automatic tiling the mouse and Tile leave the places alone.
  FindControlAs<QCheckBox>(dialog.get(), CPrintAllDlg::kAutoTileId)->click();
  EXPECT_EQ(document.printAutoTile[0], 1);
  // A place that tiling would not give, so any move by the drag below would show.
  analysis.window.printPreviewArea[0] = {0.5, 0.5, 1, 1};
  QTest::mousePress(dialog->PageArea(), Qt::LeftButton, {}, QPoint(dialog->PageArea()->width() - 2, 2));
  QTest::mouseMove(dialog->PageArea(), QPoint(2, 2));
  QTest::mouseRelease(dialog->PageArea(), Qt::LeftButton);
  EXPECT_EQ(analysis.window.printPreviewArea[0], (std::array<double, 4>{0.5, 0.5, 1, 1})) << "the mouse moves nothing";
  // Turning automatic tiling on did not rewrite the stored place; the next paint does, and the
  // plot returns to the bottom third.
  dialog->RepaintPage();
  EXPECT_EQ(analysis.window.printPreviewArea[0], (std::array<double, 4>{0, 2.0 / 3, 1, 1})) << "tiled at each paint";
}

// Without a printer the sheet shows its background alone.
TEST_F(PrintAllDialogTest, WithoutAPrinterOnlyTheBackgroundShows) {
  FakePrintServices printer;
  // Must come before Open, which already paints the sheet.
  printer.hasPrinter = false;
  auto dialog = Open();
  EXPECT_TRUE(drawn.empty());
  const QImage& page = dialog->PageImage();
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.pixel(page.width() / 2, page.height() / 2), page.pixel(1, 1)) << "one colour all over";
}

}  // namespace
