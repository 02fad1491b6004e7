// Printing a circuit through the shell's print device into a PDF, read back
// with poppler's tools: every page of the circuit prints on its own sheet and
// the title block's first line is in the text layer.

#include <QApplication>

#include "circuit/circuit_file.h"
#include "schematic/cir_batch_host.h"
#include "schematic/cir_draw.h"
#include "shell/shell_flags.h"
#include "tests/platform/poppler.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class CircuitPrintPdfTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Start();
  }
  void AddWire(int page, int x1, int x2) {
    CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
    wire.kind = kWire;
    wire.page = static_cast<std::int16_t>(page);
    wire.x1 = x1;
    wire.y1 = 5;
    wire.x2 = x2;
    wire.y2 = 5;
  }
  CCirDraw view;
};

TEST_F(CircuitPrintPdfTest, AtTheAutomaticScaleTwoPagesPrintOnTwoSheetsWithTheTitleBlocksFirstLine) {
  view.Circuit().SetPageCount(2);
  AddWire(0, 2, 100);
  AddWire(1, 2, 200);  // twice as wide
  view.Circuit().titleBlock.shown = 1;
  view.Circuit().titleBlock.fields[0] = "Amplifier $page of $maxpage";
  view.Panes().printerScale = -1.0;  // automatic: each page fits one sheet
  const std::string circuit = folder.Path("two_pages.cir");
  ASSERT_EQ(SaveCircuitFile(view.Circuit(), view.View(), circuit), 0);
  const int batch = BatchMode;
  BatchMode = 1;  // no dialog: the PDF goes beside the circuit
  CircuitBatchHost host;
  ASSERT_EQ(host.OpenCircuit(circuit), 0);
  host.PrintCircuit();
  host.CloseCircuit();
  BatchMode = batch;
  const std::string pdf = folder.Path("two_pages.pdf");
  EXPECT_EQ(PdfPageCount(pdf), 2);
  EXPECT_NE(PdfText(pdf, 1).find("Amplifier 1 of 2"), std::string::npos) << PdfText(pdf, 1);
  EXPECT_NE(PdfText(pdf, 2).find("Amplifier 2 of 2"), std::string::npos) << PdfText(pdf, 2);
}

}  // namespace
