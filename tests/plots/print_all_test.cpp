// The print-all sheet: its entries from the circuit's pages and the plot,
// the tiling of the selected ones, the printed sheet with each entry in its
// place and covered parts left out, and the mouse's moves and resizes.

#include "plots/print_all.h"

#include <gtest/gtest.h>

#include "../shell/fake_printer.h"
#include "circuit/analysis_state.h"
#include "circuit/circuit_document.h"
#include "core/option_bits.h"
#include "plots/print_layout.h"

namespace {

class PrintAllTest : public ::testing::Test {
 protected:
  PrintAllTest() {
    document.pages.resize(3);
    document.pages[0].name = "main";
    document.pages[2].name = "Filter";
    circuit.document = &document;
    circuit.fileName = "amp.cir";
    circuit.markChanged = [this] { ++changes; };
  }
  PrintAllLayout Build(int kind = 1) { return BuildPrintLayout(analysis, kind, "AC Analysis", circuit); }
  // What a painter drew: the page (-1 the plot) and its rectangle.
  PrintAllPainter Recorder() {
    return [this](DrawContext&, const PrintAllEntry& entry, bool) { drawn.push_back({entry.page, entry.rect}); };
  }

  CircuitDocument document;
  AnalysisState analysis;
  PrintAllCircuit circuit;
  int changes = 0;
  std::vector<std::pair<int, Rect>> drawn;
};

bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Pages are named after the file and the page; the plot, the active window,
// comes last and selected; places never set cover the sheet and modify the
// circuit once.
TEST_F(PrintAllTest, EntriesAreTheCircuitsPagesAndThePlot) {
  document.pages[1].printPreviewArea[1] = {0.1, 0.2, 0.5, 0.6};
  PrintAllLayout layout = Build();
  ASSERT_EQ(layout.entries.size(), 4u);
  const char* names[] = {"amp.cir:main", "amp.cir", "amp.cir:Filter", "AC Analysis"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.entries[i].name, names[i]);
  EXPECT_EQ(layout.entries[3].page, -1);
  EXPECT_EQ(analysis.window.printPreviewOn[1], 1);
  EXPECT_EQ(layout.SelectedCount(), 1);
  EXPECT_EQ(document.pages[0].printPreviewArea[1], (std::array<double, 4>{0, 0, 1, 1}));
  EXPECT_EQ(document.pages[1].printPreviewArea[1], (std::array<double, 4>{0.1, 0.2, 0.5, 0.6})) << "kept";
  EXPECT_EQ(document.pages[0].printPreviewArea[0], (std::array<double, 4>{})) << "another kind";
  EXPECT_EQ(changes, 1);

  PrintAllCircuit none;
  EXPECT_EQ(BuildPrintLayout(analysis, 0, "Transient Analysis", none).entries.size(), 1u) << "a text circuit";
}

// Tiling places the selected entries in list order; the others keep theirs.
TEST_F(PrintAllTest, TilingPlacesTheSelectedEntriesInOrder) {
  PrintAllLayout layout = Build();
  document.pages[0].printPreviewOn[1] = 1;
  document.pages[2].printPreviewOn[1] = 1;
  document.pages[1].printPreviewArea[1] = {0.3, 0.3, 0.4, 0.4};
  TileSelected(layout);
  EXPECT_EQ(document.pages[0].printPreviewArea[1], (std::array<double, 4>{0, 0, 1, 1.0 / 3}));
  EXPECT_EQ(document.pages[2].printPreviewArea[1], (std::array<double, 4>{0, 1.0 / 3, 1, 2.0 / 3}));
  EXPECT_EQ(analysis.window.printPreviewArea[1], (std::array<double, 4>{0, 2.0 / 3, 1, 1}));
  EXPECT_EQ(document.pages[1].printPreviewArea[1], (std::array<double, 4>{0.3, 0.3, 0.4, 0.4}));
}

// The sheet prints once with each selected entry in its place on the
// printable area; with the black border an entry leaves out the ones after
// it. Nothing selected prints nothing; no printer reports and prints nothing.
TEST_F(PrintAllTest, TheSheetPrintsEachSelectedEntryInItsPlace) {
  FakePrintServices printer;
  PrintAllLayout layout = Build();
  document.pages[0].printPreviewOn[1] = 1;
  document.pages[0].printPreviewArea[1] = {0, 0, 0.5, 1};
  analysis.window.printPreviewArea[1] = {0.5, 0, 1, 1};
  document.printBlackBorder[1] = 1;
  ASSERT_EQ(PrintLayout(layout, Recorder(), "AC Analysis", ""), 1);
  EXPECT_EQ(printer.log, (std::vector<std::string>{"StartDoc AC Analysis", "StartPage", "EndPage", "EndDoc"}));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, 0);
  EXPECT_TRUE(drawn[0].second == (Rect{0, 0, 1200, 3149}));
  EXPECT_EQ(drawn[1].first, -1);
  EXPECT_TRUE(drawn[1].second == (Rect{1200, 0, 2399, 3149}));
  std::vector<std::string> clips;
  for (const DrawRecord& record : printer.pages.Records())
    if (record.primitive.find("Clip") != std::string::npos)
      clips.push_back(record.primitive + " " + std::to_string(record.points[0].x));
  EXPECT_EQ(clips, (std::vector<std::string>{"ClipToRect 0", "ExcludeClipRect 1200", "ClipToRect 1200"}));

  drawn.clear();
  for (PrintAllEntry& entry : layout.entries) *entry.selected = 0;
  EXPECT_EQ(PrintLayout(layout, Recorder(), "AC Analysis", ""), 0);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(printer.log.size(), 4u) << "no job";
  *layout.entries.back().selected = 1;
  printer.hasPrinter = false;
  EXPECT_EQ(PrintLayout(layout, Recorder(), "AC Analysis", ""), 0);
  EXPECT_TRUE(drawn.empty());
}

// While the sheet prints, the progress dialog names the window being drawn;
// a cancel skips the windows left and names none of them.
TEST_F(PrintAllTest, TheProgressDialogNamesEachWindowAsItPrints) {
  FakePrintServices printer;
  PrintAllLayout layout = Build();
  document.pages[0].printPreviewOn[1] = 1;
  document.pages[2].printPreviewOn[1] = 1;
  std::vector<std::string> linesWhileDrawn;
  bool cancelAfterFirst = false;
  const PrintAllPainter naming = [&](DrawContext&, const PrintAllEntry&, bool) {
    linesWhileDrawn.push_back(printer.progressLine);
    if (cancelAfterFirst) CancelPrintJob();
  };
  ASSERT_EQ(PrintLayout(layout, naming, "AC Analysis", ""), 1);
  EXPECT_EQ(linesWhileDrawn,
            (std::vector<std::string>{"'amp.cir:main' on the", "'amp.cir:Filter' on the", "'AC Analysis' on the"}));
  EXPECT_EQ(printer.progressLines.front(), "'AC Analysis' on the") << "the job's own line comes first";

  linesWhileDrawn.clear();
  printer.progressLines.clear();
  cancelAfterFirst = true;
  EXPECT_EQ(PrintLayout(layout, naming, "AC Analysis", ""), 0);
  EXPECT_EQ(linesWhileDrawn, (std::vector<std::string>{"'amp.cir:main' on the"}));
  EXPECT_EQ(printer.progressLines, (std::vector<std::string>{"'AC Analysis' on the", "'amp.cir:main' on the"}));
}

// Dragging a handle moves its edges, an edge stops 0.02 short of the other
// one; dragging the body moves the place but not past the sheet; the right
// button brings the entry under it to the front.
TEST_F(PrintAllTest, TheMouseMovesAndResizesThePlaces) {
  PrintAllLayout layout = Build();
  document.pages[0].printPreviewOn[1] = 1;
  document.pages[0].printPreviewArea[1] = {0, 0, 0.5, 0.5};
  analysis.window.printPreviewArea[1] = {0.5, 0.5, 1, 1};
  const Rect sheet{0, 0, 1000, 1000};
  PlaceEntries(layout, sheet);
  changes = 0;
  PrintAllEditor editor;
  ASSERT_TRUE(editor.Press(layout, 0, 250, false)) << "the left edge's handle";
  EXPECT_EQ(HitTestLayoutHandle(layout.entries[0].rect, 0, 250), kHandleLeft);
  EXPECT_TRUE(editor.Move(layout, sheet, 200, 250));
  EXPECT_DOUBLE_EQ(document.pages[0].printPreviewArea[1][0], 0.2);
  EXPECT_TRUE(editor.Move(layout, sheet, 470, 250));
  EXPECT_FALSE(editor.Move(layout, sheet, 490, 250)) << "within 0.02 of the right edge";
  EXPECT_DOUBLE_EQ(document.pages[0].printPreviewArea[1][0], 0.47);
  editor.Release();
  EXPECT_GT(changes, 0);

  PlaceEntries(layout, sheet);
  ASSERT_TRUE(editor.Press(layout, 750, 700, false));
  EXPECT_EQ(editor.Active(), 3);
  editor.Move(layout, sheet, 900, 700);
  EXPECT_EQ(analysis.window.printPreviewArea[1], (std::array<double, 4>{0.5, 0.5, 1, 1})) << "not past the edge";
  editor.Move(layout, sheet, 650, 600);
  EXPECT_DOUBLE_EQ(analysis.window.printPreviewArea[1][0], 0.25);
  editor.Release();

  PlaceEntries(layout, sheet);
  ASSERT_TRUE(editor.Press(layout, layout.entries[0].rect.right - 20, 200, true));
  EXPECT_EQ(layout.entries.back().page, 0) << "the page now prints last";
  EXPECT_EQ(editor.Active(), -1);
}

}  // namespace
