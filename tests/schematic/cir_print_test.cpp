// Circuit printing on a recording printer: the automatic and user scales, the
// sheets a page is split into, and what happens without any printer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/circuit_file.h"
#include "schematic/cir_batch_host.h"
#include "schematic/cir_draw.h"
#include "schematic/cir_print.h"
#include "tests/shell/fake_printer.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Fixture for printing a two-page circuit: wires go straight into the circuit's object list, the
// view prints through the fake services, and the tests read the result from the services' log and
// recorded pages.
class CirPrintTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    view.Circuit().SetPageCount(2);
  }
  // The page is a 0-based index and the coordinates are grid squares of 8 logical units. The
  // circuit's list owns the wire.
  void AddWire(int page, int x1, int y1, int x2, int y2) {
    CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
    wire.kind = kWire;
    wire.page = static_cast<std::int16_t>(page);
    wire.x1 = x1;
    wire.y1 = y1;
    wire.x2 = x2;
    wire.y2 = y2;
  }
  // Counts since the log was last cleared, so a test that prints repeatedly must clear it or
  // expect the running total.
  int Sheets() const { return static_cast<int>(std::count(services.log.begin(), services.log.end(), "StartPage")); }
  // The printed page at 100 %, in logical units.
  PageSize Sheet() const { return PageSizeInScreenPixels(kLetterPage, 1.0); }

  FakePrintServices services;
  CCirDraw view;
};

TEST_F(CirPrintTest, TheAutomaticScaleFitsEveryPageOnOneSheetAndTheWidestDecides) {
  // Multiplying before dividing keeps the integer arithmetic close, and the 8 turns logical units
  // into grid squares: a sheet 800 wide would give 150 squares.
  const int wide = Sheet().width * 3 / 2 / 8;  // 1.5 sheets at 100 %
  AddWire(0, 2, 5, wide / 2, 5);
  AddWire(1, 2, 5, wide, 5);
  // A negative printer scale selects the automatic one.
  view.Panes().printerScale = -1.0;
  // The right and bottom edges are one past the wire's last grid point. The extents measured by
  // the view may differ slightly, hence the 2 % tolerance below.
  const std::vector<Rect> extents = {{0, 0, wide / 2 + 1, 6}, {0, 0, wide + 1, 6}};
  const double second = AutoPrintScale(-1.0, kLetterPage, {extents[1]});
  const double scale = view.GetAutoPrintScale(kLetterPage);
  EXPECT_NEAR(scale, second, second * 0.02) << "the second page decides";
  // A larger scale means a smaller print (2.0 is 50 %), so the page needing the most reduction
  // yields the largest number, and that one is used for all pages.
  EXPECT_GT(scale, AutoPrintScale(-1.0, kLetterPage, {extents[0]}));
  EXPECT_EQ(view.PrintCircuit(), 1);
  EXPECT_EQ(Sheets(), 2) << "one sheet per page";
}

TEST_F(CirPrintTest, AUserScaleSplitsAWidePageIntoSheetsRowByRow) {
  const int wide = Sheet().width * 3 / 2 / 8 - 3;  // just under 1.5 sheets at 100 %
  AddWire(0, 2, 5, wide, 5);
  struct Case {
    double scale;  // 100 / percent
    int sheets;
  };
  // For a sheet 800 wide the wire ends at 147 x 8 = 1176 units. At 1.0 that is 1.47 sheets, so 2;
  // at 2.0 a sheet covers 1600 units, so 1; at 0.5 it covers 400, and 2.94 gives 3. Without the 3
  // squares taken off, the wire would reach the edge of a fourth.
  const Case cases[] = {{1.0, 2}, {2.0, 1}, {0.5, 3}};
  for (const Case& c : cases) {
    services.log.clear();
    view.Panes().printerScale = c.scale;
    // Keeps the run to page 1, the one that holds the wire.
    services.chosenFirst = services.chosenLast = 1;
    EXPECT_EQ(view.PrintCircuit(), 1);
    EXPECT_EQ(Sheets(), c.sheets) << 100 / c.scale << " %";
  }
  // The extent is given in grid squares but the origins come back in logical units. Dividing by 8
  // rounds down, so the extent cannot spill into a third column or row.
  const std::vector<Point> origins = SheetOrigins({0, 0, 2 * Sheet().width / 8, 2 * Sheet().height / 8}, Sheet());
  ASSERT_EQ(origins.size(), 4u);
  EXPECT_EQ(origins[1].x, Sheet().width) << "across first";
  EXPECT_EQ(origins[1].y, 0);
  EXPECT_EQ(origins[2].x, 0);
  EXPECT_EQ(origins[2].y, Sheet().height);
}

TEST_F(CirPrintTest, BadScalesAndSheetsPrintSafely) {
  EXPECT_EQ(AutoPrintScale(0.0, kLetterPage, {}), 1.0) << "0 prints at 100 %";
  // NaN compares false with every number, so a range test alone can miss it; it has to end at 1.0
  // just as 0 does.
  EXPECT_EQ(AutoPrintScale(std::nan(""), kLetterPage, {}), 1.0);
  // Columns of width 0 could never cover the 100 squares, so the split has to give up before it
  // starts counting.
  EXPECT_TRUE(SheetOrigins({0, 0, 100, 100}, {0, 500}).empty()) << "a sheet without size prints nothing";
  EXPECT_TRUE(SheetOrigins({0, 0, 0, 0}, Sheet()).empty()) << "an empty page prints nothing";
}

TEST_F(CirPrintTest, ThePreviewRefusesScalesOutsideOneToSixHundredPercent) {
  for (const int percent : {0, 700}) {
    EXPECT_FALSE(ReadPreviewScale(percent, false, true).valid);
    EXPECT_EQ(dialog.Last().code, 14091);
  }
  const std::size_t reported = dialog.Messages().size();
  // The percentage is still judged invalid with the automatic scale; only the message is left out.
  EXPECT_FALSE(ReadPreviewScale(700, true, true).valid);
  EXPECT_EQ(dialog.Messages().size(), reported) << "nothing is said with the automatic scale";
  const PreviewScale fifty = ReadPreviewScale(50, false, true);
  EXPECT_TRUE(fifty.valid);
  EXPECT_EQ(fifty.scale, 2.0);
  // The sign carries the automatic choice and the magnitude keeps the entered percentage: 100 / 50
  // = 2.0, negated.
  EXPECT_EQ(ReadPreviewScale(50, true, false).scale, -2.0);
}

TEST_F(CirPrintTest, WithoutAnyPrinterThePrintedPageIsUnknownAndTheTitleBlockGoes) {
  services.hasPrinter = false;
  // Both marks start set so that their clearing by GetPrintPages can be seen.
  view.Circuit().titleBlock.border = 1;
  view.Circuit().titleBlock.shown = 1;
  int width = 0;
  int height = 0;
  view.GetPrintPages(width, height);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, 14093);
  EXPECT_EQ(view.Circuit().titleBlock.border, 0);
  EXPECT_EQ(view.Circuit().titleBlock.shown, 0);
}

// A batch line's print-circuit prints every page of the open circuit without
// a dialog; a text circuit has no pages to print.
TEST_F(CirPrintTest, TheBatchHostPrintsEveryPageOfTheOpenCircuit) {
  AddWire(0, 2, 5, 20, 5);
  AddWire(1, 2, 5, 30, 5);
  const std::string circuit = folder.Path("two_pages.cir");
  // The batch host opens circuits by path, so the drawing has to be on disk first.
  ASSERT_EQ(SaveCircuitFile(view.Circuit(), view.View(), circuit), 0);
  const std::string deck = folder.Path("deck.ckt");
  // The temporary stream closes at the end of this statement, so the deck is complete before the
  // host opens it.
  std::ofstream(deck) << "* deck\nR1 1 0 1k\n.end\n";
  // BatchMode is a global that outlives the test, so its value is kept here and put back at the
  // end.
  const int batch = BatchMode;
  BatchMode = 1;
  CircuitBatchHost host;
  ASSERT_EQ(host.OpenCircuit(circuit), 0);
  host.PrintCircuit();
  EXPECT_EQ(Sheets(), 2);
  EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "PrintDialog"), 0);
  ASSERT_EQ(host.OpenCircuit(deck), 0);
  host.PrintCircuit();
  // The log was not cleared, so an unchanged total of 2 means the text circuit started no sheet.
  EXPECT_EQ(Sheets(), 2) << "nothing more for the text circuit";
  host.CloseCircuit();
  BatchMode = batch;
}

// The selection is the user's editing state: the printer gets the same
// drawing, in the same colours and places, whether anything is selected or
// not.
TEST_F(CirPrintTest, SelectedObjectsPrintAsTheyDoUnselected) {
  view.Circuit().SetPageCount(1);
  AddWire(0, 2, 5, 30, 5);
  GridText& text = *view.Circuit().gridTexts.AddNew(kGridTextListId);
  text.text = "OUT";
  text.x = 10;
  text.y = 10;
  view.Panes().printerScale = 1.0;
  ASSERT_EQ(view.PrintCircuit(), 1);
  // The lines are copied out before the recording is cleared for the second run.
  const std::vector<std::string> unselected = services.pages.Lines();
  services.pages.Clear();
  // Setting the bit with |= leaves the other state bits alone, so selection is the only difference
  // between the two runs.
  for (CircuitObject& object : view.Circuit().objects) object.style.state |= kStateSelected;
  text.style.state |= kStateSelected;
  ASSERT_EQ(view.PrintCircuit(), 1);
  EXPECT_EQ(services.pages.Lines(), unselected);
  EXPECT_FALSE(view.paintingForPaper) << "the screen shows the selection again";
}

}  // namespace

namespace {

// A separate fixture that keeps the circuit's single page, for checking what is drawn around the
// circuit on each sheet: page outlines and the title block.
class CirPageCellsTest : public ShellFixture {
 protected:
  // Outlines of printed sheets of that width, in logical units.
  int Outlines(PageSize cell) const {
    int n = 0;
    for (const DrawRecord& record : services.pages.Records()) {
      if (record.primitive != "Rectangle" || record.points.size() < 2) continue;
      // Only an exact width match counts, so the caller must pass the cell size for the scale that
      // was printed.
      n += record.points[1].x - record.points[0].x == cell.width ? 1 : 0;
    }
    return n;
  }
  FakePrintServices services;
  CCirDraw view;
};

TEST_F(CirPageCellsTest, PageOutlinesCoverTheSheetsAndTheAutomaticScaleDrawsOne) {
  const PageSize sheet = PageSizeInScreenPixels(kLetterPage, 1.0);
  CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
  wire.kind = kWire;
  wire.x1 = 2;
  wire.y1 = 5;
  wire.x2 = sheet.width * 3 / 2 / 8 - 3;
  wire.y2 = 5;
  view.Circuit().titleBlock.border = 1;
  view.Panes().printerScale = 1.0;
  ASSERT_EQ(view.PrintCircuit(), 1);
  EXPECT_EQ(Outlines(sheet), 2 * 2) << "each of the two sheets draws the two outlines it meets";
  services.pages.Clear();
  view.Panes().printerScale = -1.0;
  ASSERT_EQ(view.PrintCircuit(), 1);
  // The wire is wider than a sheet at 100 %, so the automatic scale exceeds 1 and the outline
  // grows in logical units. Counting with the 100 % sheet would miss it.
  const PageSize fitted = PageSizeInScreenPixels(kLetterPage, view.GetAutoPrintScale(kLetterPage));
  EXPECT_EQ(Outlines(fitted), 1) << "one page outline with the automatic scale";
}

TEST_F(CirPageCellsTest, TheTitleBlockShowsItsFirstLine) {
  CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
  wire.kind = kWire;
  wire.x1 = 2;
  wire.y1 = 5;
  wire.x2 = 40;
  wire.y2 = 5;
  view.Circuit().titleBlock.shown = 1;
  // $page, $maxpage and $sheet are replaced when the block is painted; one page on one sheet gives
  // "1 of 1, 1".
  view.Circuit().titleBlock.fields[0] = "Amplifier $page of $maxpage, $sheet";
  view.Circuit().appearance.titleBlockFont.height = 20;
  view.Panes().printerScale = 1.0;
  ASSERT_EQ(view.PrintCircuit(), 1);
  bool found = false;
  for (const DrawRecord& record : services.pages.Records()) found = found || record.text == "Amplifier 1 of 1, 1";
  EXPECT_TRUE(found);
}

}  // namespace
