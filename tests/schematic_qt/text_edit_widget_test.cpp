// The text area's widget on the offscreen platform: keys and mouse reach the
// editor, its rows land in the back buffer in their colours, and a netlist
// typed into it runs in ngspice.

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <string>

#include "platform/qt_draw_context.h"
#include "platform/qt_slot_pens.h"
#include "platform/control_id.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/text_find_dialog.h"
#include "schematic/txt_draw.h"
#include "shell/preferences_file.h"
#include "tests/circuit/temp_folder.h"

namespace {

// Brings a palette slot into the form QImage::pixel returns, so the two can be compared directly.
QRgb SlotPixel(int slot) { return ToQColor(ColorTable::Slot(slot).rgb).rgb(); }

// Whether any pixel of the cell has the colour.
bool CellHasColour(const QImage& image, const CTxtEdit& edit, int row, int column, QRgb colour) {
  // The cell is a half-open box counted from the top left of the image: with a line height of 16,
  // row 1 covers y 16 to 31. One exact match is enough, since a glyph fills just a part of its
  // cell.
  for (int y = row * edit.LineHeight(); y < (row + 1) * edit.LineHeight(); ++y)
    for (int x = column * edit.CharWidth(); x < (column + 1) * edit.CharWidth(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

// Each test gets its own view and a visible, focused widget over it. The tests act through the
// widget and read the result from the view's text area or from the back buffer.
class TextEditWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateProgramPalette();
    ColorTable::Init();
    ResetPreferences(false);
    view = std::make_unique<CTxtDraw>();
    widget = std::make_unique<TextEditWidget>(*view);
    widget->resize(640, 480);
    widget->show();
    widget->setFocus();
    // An assertion here ends the test before its body, as key and mouse events need a window that
    // is really up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  }
  void TearDown() override {
    // The widget was built on the view, so it has to go first.
    widget.reset();
    view.reset();
  }
  CTxtEdit& Edit() { return view->TextArea(); }

  std::unique_ptr<CTxtDraw> view;
  std::unique_ptr<TextEditWidget> widget;
};

TEST_F(TextEditWidgetTest, KeysReachTheEditor) {
  QTest::keyClicks(widget.get(), "R1 1 2 1k");
  QTest::keyClick(widget.get(), Qt::Key_Return);
  QTest::keyClicks(widget.get(), "C1");
  // Return enters a carriage return and a line feed, so both count in text offsets.
  EXPECT_EQ(Edit().Text(), "R1 1 2 1k\r\nC1");
  // Shift+Home selects back to the start of the caret's line, which is C1, and Ctrl+U then changes
  // its case. The first Ctrl+Z takes back the case change; the second takes back both typed lines
  // and the Return between them as one step.
  QTest::keyClick(widget.get(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(widget.get(), Qt::Key_U, Qt::ControlModifier);
  QTest::keyClick(widget.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(widget.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit().Text(), "") << "the case change, then the typing";
}

TEST_F(TextEditWidgetTest, RowsLandInTheirColours) {
  Edit().SetText("R1 1 2 10k ; load\r\n* note");
  // Draws the rows into the back buffer at once, so the pixels can be read without waiting for a
  // paint event.
  widget->PaintPending();
  const QImage& image = widget->BackBuffer();
  const int text = view->textAreaFont.colour;
  const int comment = view->commentColour;
  // With equal colours the checks below could not tell a comment from other text.
  ASSERT_NE(SlotPixel(text), SlotPixel(comment));
  EXPECT_TRUE(CellHasColour(image, Edit(), 0, 0, SlotPixel(text))) << "the R of R1";
  EXPECT_FALSE(CellHasColour(image, Edit(), 0, 0, SlotPixel(comment)));
  // Counting from 0, the semicolon of the first row stands in column 11 and the l of load in
  // column 13.
  EXPECT_TRUE(CellHasColour(image, Edit(), 0, 13, SlotPixel(comment))) << "the l of load";
  EXPECT_TRUE(CellHasColour(image, Edit(), 1, 2, SlotPixel(comment))) << "the n of note";
}

TEST_F(TextEditWidgetTest, InvertingTwiceRestoresTheBuffer) {
  Edit().SetText("R1 1 2 10k\r\nC1 2 0 1u");
  // Offsets 3 to 12 hold "1 2 10k" and the line break, so the selection ends right before the C of
  // the second row.
  Edit().SetSel(3, 12);
  widget->PaintPending();
  // A deep copy, so the inversions are drawn on the test's own image and not on the widget's
  // buffer.
  QImage image = widget->BackBuffer().copy();
  const QImage before = image.copy();
  {
    // The block ends the drawing context before the image is compared.
    QtDrawContext dc(image);
    Edit().InvertHighlight(dc, 0, Edit().Rows());
  }
  // Without this check an inversion that draws nothing would pass the comparison at the end.
  EXPECT_NE(image, before);
  {
    QtDrawContext dc(image);
    Edit().InvertHighlight(dc, 0, Edit().Rows());
  }
  EXPECT_EQ(image, before);
}

TEST_F(TextEditWidgetTest, MouseSelectsAndCtrlWheelZooms) {
  Edit().SetText("R1 N1 N2 1k");
  const int cell = Edit().CharWidth();
  // One pixel into column 3 puts the caret before the N of N1. The double click lands between the
  // N and the 1 and takes the whole word.
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(3 * cell + 1, 3));
  EXPECT_EQ(Edit().CaretOffset(), 3);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, QPoint(4 * cell, 3));
  EXPECT_EQ(Edit().CopySelectedText(), "N1");
  // The height is negative, so a step from -13 to -12 makes the letters smaller. An angle of 120
  // is one notch of an ordinary wheel.
  view->textAreaFont.height = -13;
  QWheelEvent forward(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget->viewport(), &forward);
  EXPECT_EQ(view->textAreaFont.height, -12) << "forward zooms out";
}

TEST_F(TextEditWidgetTest, ATypedNetlistRunsInNgspice) {
  // Each \r arrives as a Return key. The netlist starts with a title line because SPICE takes the
  // first line of a deck as its title.
  QTest::keyClicks(widget.get(), "* divider\rV1 1 0 10\rR1 1 2 1k\rR2 2 0 1k\r.op\r.end\r");
  TempFolder folder;
  const std::string path = folder.Path("divider.cir");
  ASSERT_EQ(view->WriteTextFile(path), 0);
  QProcess ngspice;
  // The ngspice program has to be on the search path; -b runs the deck in batch mode and prints
  // the results to standard output.
  ngspice.start("ngspice", {"-b", QString::fromStdString(path)});
  ASSERT_TRUE(ngspice.waitForFinished(20000));
  const QString output = QString::fromUtf8(ngspice.readAllStandardOutput());
  const QStringList lines = output.split('\n');
  // Stays at -1 if no line of the output gives V(2), so a failed run cannot pass for 5 V. The
  // expected value is 10 * 1k / (1k + 1k) = 5.
  double v2 = -1;
  for (const QString& line : lines) {
    const QStringList words = line.simplified().split(' ');
    if (words.size() == 2 && words[0] == "V(2)") v2 = words[1].toDouble();
  }
  EXPECT_NEAR(v2, 5.0, 1e-9) << output.toStdString();
}

}  // namespace

namespace {

TEST_F(TextEditWidgetTest, ReplaceDialogFindsByControlIds) {
  Edit().SetText("aaa");
  CTextFindDialog dialog(*view, kReplaceDialog);
  dialog.show();
  auto* search = FindControlAs<QComboBox>(&dialog, CTextFindDialog::kSearchCombo);
  auto* replace = FindControlAs<QComboBox>(&dialog, CTextFindDialog::kReplaceCombo);
  ASSERT_NE(search, nullptr);
  ASSERT_NE(replace, nullptr);
  // An empty search text greys Find Next but leaves Replace All enabled.
  search->setEditText("");
  EXPECT_FALSE(FindControl(&dialog, CTextFindDialog::kFindNextButton)->isEnabled());
  EXPECT_TRUE(FindControl(&dialog, CTextFindDialog::kReplaceAllButton)->isEnabled());
  search->setEditText("a");
  replace->setEditText("bb");
  EXPECT_TRUE(FindControl(&dialog, CTextFindDialog::kFindNextButton)->isEnabled());
  QTest::mouseClick(FindControlAs<QPushButton>(&dialog, CTextFindDialog::kReplaceAllButton), Qt::LeftButton);
  // Each of the three letters becomes two, which makes six.
  EXPECT_EQ(Edit().Text(), "bbbbbb");
  EXPECT_EQ(FindControlAs<QLabel>(&dialog, CTextFindDialog::kResultLine)->text().toStdString(), "3 occurrences changed.");
  EXPECT_EQ(TextSearch().recentSearch.Name(0), "a");
  dialog.close();
  // The search state is shared beyond the dialog, so it is put back to its defaults and the words
  // of this test do not reach the next one.
  TextSearch() = TextSearchState{};
}

}  // namespace
