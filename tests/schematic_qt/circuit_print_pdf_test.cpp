// Printing a circuit through the shell's print device into a PDF, read back
// with poppler's tools as the outside reference: pdfinfo counts the sheets,
// pdftotext reads the title block's first line from the text layer and
// pdftoppm renders each sheet, where the longest dark runs of pixels show
// which wires a sheet holds and how long they are printed.

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include "circuit/circuit_file.h"
#include "schematic/cir_batch_host.h"
#include "schematic/cir_draw.h"
#include "shell/shell_flags.h"
#include "tests/platform/poppler.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// One printed sheet rendered in grey by pdftoppm.
struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> grey;

  bool Dark(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] < 200; }
  // The longest run of dark pixels along a row (or a column).
  int LongestRun(bool alongRows) const {
    const int lines = alongRows ? height : width, length = alongRows ? width : height;
    int longest = 0;
    for (int line = 0; line < lines; ++line) {
      int run = 0;
      for (int i = 0; i < length; ++i) {
        run = (alongRows ? Dark(i, line) : Dark(line, i)) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  }
};

Sheet RenderSheet(const std::string& pdf, int page, const std::string& prefix) {
  CommandOutput("pdftoppm -gray -r 40 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                pdf + "' '" + prefix + "' 2>/dev/null");
  Sheet sheet;
  std::ifstream in(prefix + ".pgm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> sheet.width >> sheet.height >> maximum;
  in.get();
  if (magic != "P5" || sheet.width <= 0 || sheet.height <= 0) return {};
  sheet.grey.resize(static_cast<std::size_t>(sheet.width) * sheet.height);
  in.read(reinterpret_cast<char*>(sheet.grey.data()), static_cast<std::streamsize>(sheet.grey.size()));
  return sheet;
}

class CircuitPrintPdfTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Start();
    // The sheet at 100 %, in logical units, as the print device measures it.
    view.Panes().printerScale = 1.0;
    view.GetPrintPages(sheetWidth, sheetHeight);
  }
  void AddWire(int page, int x1, int y1, int x2, int y2) {
    CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
    wire.kind = kWire;
    wire.page = static_cast<std::int16_t>(page);
    wire.x1 = x1;
    wire.y1 = y1;
    wire.x2 = x2;
    wire.y2 = y2;
  }
  // Prints every page of the circuit at the scale (100 / percent; negative:
  // automatic) in a batch run, which writes the PDF beside the circuit
  // without a dialog.
  std::string Print(double scale, const std::string& name) {
    view.Panes().printerScale = scale;
    const std::string circuit = folder.Path(name + ".cir");
    EXPECT_EQ(SaveCircuitFile(view.Circuit(), view.View(), circuit), 0);
    const int batch = BatchMode;
    BatchMode = 1;
    CircuitBatchHost host;
    EXPECT_EQ(host.OpenCircuit(circuit), 0);
    host.PrintCircuit();
    host.CloseCircuit();
    BatchMode = batch;
    return folder.Path(name + ".pdf");
  }
  Sheet Render(const std::string& pdf, int page) { return RenderSheet(pdf, page, folder.Path("sheet")); }
  // The circuit file read into a view of the test's own, changed by the
  // function, and printed in a batch run beside the file.
  Sheet PrintRead(const std::string& circuit, const std::function<void(CCirDraw&)>& change) {
    CCirDraw read;
    EXPECT_EQ(read.ReadFile(circuit), 0);
    change(read);
    const int batch = BatchMode;
    BatchMode = 1;
    EXPECT_EQ(read.PrintCircuit(), 1);
    BatchMode = batch;
    return Render(circuit.substr(0, circuit.size() - 4) + ".pdf", 1);
  }

  CCirDraw view;
  int sheetWidth = 0;
  int sheetHeight = 0;
};

TEST_F(CircuitPrintPdfTest, AtTheAutomaticScaleTwoPagesPrintOnTwoSheetsWithTheTitleBlocksFirstLine) {
  view.Circuit().SetPageCount(2);
  AddWire(0, 2, 5, 100, 5);
  AddWire(1, 2, 5, 200, 5);  // twice as wide
  view.Circuit().titleBlock.shown = 1;
  view.Circuit().titleBlock.fields[0] = "Amplifier $page of $maxpage";
  const std::string pdf = Print(-1.0, "two_pages");  // automatic: each page fits one sheet
  EXPECT_EQ(PdfPageCount(pdf), 2);
  EXPECT_NE(PdfText(pdf, 1).find("Amplifier 1 of 2"), std::string::npos) << PdfText(pdf, 1);
  EXPECT_NE(PdfText(pdf, 2).find("Amplifier 2 of 2"), std::string::npos) << PdfText(pdf, 2);
}

TEST_F(CircuitPrintPdfTest, AtTheAutomaticScaleTheWiderSecondPageDecidesTheScaleOfBoth) {
  ASSERT_GT(sheetWidth, 0);
  view.Circuit().SetPageCount(2);
  AddWire(0, 2, 5, 102, 5);
  AddWire(1, 2, 5, 202, 5);  // twice as long
  const std::string pdf = Print(-1.0, "automatic");
  ASSERT_EQ(PdfPageCount(pdf), 2);
  const int first = Render(pdf, 1).LongestRun(true);
  const int second = Render(pdf, 2).LongestRun(true);
  ASSERT_GT(second, 0);
  EXPECT_NEAR(static_cast<double>(first) / second, 0.5, 0.05)
      << "one scale for both sheets: " << first << " and " << second << " pixels";
}

TEST_F(CircuitPrintPdfTest, AWidePageTakesOneSheetPerSheetWidthOfItsPrintedSize) {
  ASSERT_GT(sheetWidth, 0);
  const int wide = sheetWidth * 3 / 2 / kLogicalPerGrid - 3;  // just under 1.5 sheets at 100 %
  AddWire(0, 2, 5, wide, 5);
  const struct {
    double scale;
    int sheets;
  } cases[] = {{2.0, 1}, {1.0, 2}, {0.5, 3}};  // 50 %, 100 %, 200 %
  for (const auto& c : cases) {
    const std::string pdf = Print(c.scale, "wide_" + std::to_string(c.sheets));
    EXPECT_EQ(PdfPageCount(pdf), c.sheets) << 100 / c.scale << " %";
  }
}

TEST_F(CircuitPrintPdfTest, SheetsFollowEachOtherRowByRow) {
  ASSERT_GT(sheetWidth, 0);
  const int wide = sheetWidth * 3 / 2 / kLogicalPerGrid - 3;
  const int tall = sheetHeight * 3 / 2 / kLogicalPerGrid - 3;
  AddWire(0, 2, 2, wide, 2);  // along the top
  AddWire(0, 2, 2, 2, tall);  // down the left side
  const std::string pdf = Print(1.0, "rows");
  ASSERT_EQ(PdfPageCount(pdf), 4);
  const struct {
    int sheet;
    bool top;
    bool left;
  } cases[] = {{1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const auto& c : cases) {
    const Sheet sheet = Render(pdf, c.sheet);
    ASSERT_GT(sheet.width, 0) << c.sheet;
    EXPECT_EQ(sheet.LongestRun(true) > sheet.width / 4, c.top) << "sheet " << c.sheet << ": the top wire";
    EXPECT_EQ(sheet.LongestRun(false) > sheet.height / 4, c.left) << "sheet " << c.sheet << ": the left wire";
  }
}

// The example names no print scale, so the program's automatic one makes the
// drawing fill the sheet across; a percentage the user chose stays, and 100 %
// prints the drawing at its screen size, in the sheet's corner.
TEST_F(CircuitPrintPdfTest, ACircuitPrintsAcrossTheSheetUnlessItsUserChoseAScale) {
  const std::string circuit = Example("divider.cir");
  // The top wire runs across two thirds of the drawing.
  const auto topWire = [](const Sheet& sheet) { return static_cast<double>(sheet.LongestRun(true)) / sheet.width; };
  const Sheet fitted = PrintRead(circuit, [](CCirDraw& read) { EXPECT_LT(read.Panes().printerScale, 0); });
  ASSERT_GT(fitted.width, 0);
  EXPECT_GT(topWire(fitted), 0.6) << "the automatic scale";
  if (const char* png = std::getenv("QUARVEL_PRINT_RENDER")) {
    CommandOutput("pdftoppm -png -r 60 -singlefile '" + folder.Path("divider.pdf") + "' '" + png + "'");
  }
  const Sheet chosen = PrintRead(circuit, [](CCirDraw& read) { read.Panes().printerScale = 1.0; });
  ASSERT_GT(chosen.width, 0);
  EXPECT_LT(topWire(chosen), 0.2) << "100 % chosen by the user";
}

// The selection is the user's editing state, not part of the drawing: a
// circuit with everything selected prints the same page.
TEST_F(CircuitPrintPdfTest, TheSelectionIsNotPrinted) {
  const std::string circuit = Example("rc_lowpass.cir");
  const Sheet plain = PrintRead(circuit, [](CCirDraw&) {});
  const Sheet selected = PrintRead(circuit, [](CCirDraw& read) {
    for (CircuitObject& object : read.Circuit().objects) object.style.state |= kStateSelected;
    for (GridText& text : read.Circuit().gridTexts) text.style.state |= kStateSelected;
  });
  ASSERT_GT(plain.width, 0);
  EXPECT_EQ(selected.grey, plain.grey);
}

}  // namespace
