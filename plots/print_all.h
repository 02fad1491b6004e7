#pragma once
// The print-all sheet of an analysis: the analysed circuit's pages and the
// analysis plot, each selected for printing or not and placed by fractions of
// the printable area (kept per analysis kind with the circuit), tiled
// automatically or moved and resized with the mouse in the preview, and
// printed together on one sheet through the program's print job. Later
// entries print over earlier ones. The circuit window lends its pages while
// the analysis lasts.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"

class AnalysisState;
class CircuitDocument;
class DrawContext;

// The analysed circuit as the sheet sees it: its document (the pages, their
// flags and places, the tiling and border switches), its file name and the
// painter of one page fitted into a rectangle.
struct PrintAllCircuit {
  CircuitDocument* document = nullptr;
  std::string fileName;
  std::function<void(DrawContext& dc, const Rect& target, int page, bool border)> paintPage;
  // The layout settings changed: the circuit is modified.
  std::function<void()> markChanged;
};
// The analysed circuit while an analysis of a schematic lasts; no document
// otherwise.
PrintAllCircuit& AnalysedCircuitPrint();

struct PrintAllEntry {
  int page = -1;  // a page of the circuit; -1 the analysis plot
  std::int32_t* selected = nullptr;
  std::array<double, 4>* fractions = nullptr;  // left, top, right, bottom
  std::string name;                            // as the list shows it
  Rect rect;                                   // on the sheet, while selected
};

struct PrintAllLayout {
  std::vector<PrintAllEntry> entries;
  int kind = 0;
  const PrintAllCircuit* circuit = nullptr;  // null: the analysis has no circuit pages
  bool AutoTile() const;
  bool BlackBorder() const;
  void SetAutoTile(bool on);
  void SetBlackBorder(bool on);
  int SelectedCount() const;
  void MarkChanged() const;
};

// The entries: the circuit's pages ("file:page name", or the file name for a
// page without a name), then the plot, which is the active window and so
// selected. Places never set become the whole sheet (the circuit is then
// modified).
PrintAllLayout BuildPrintLayout(AnalysisState& analysis, int kind, std::string_view plotTitle,
                                const PrintAllCircuit& circuit);

// The colour-printing option ("Print background"): bit 10 of the program's
// option word.
inline constexpr int kOptionColourPrinting = 0x400;

// The selected entries in list order take the places of the automatic tiling.
void TileSelected(PrintAllLayout& layout);
// Each selected entry's rectangle on the sheet from its fractions.
void PlaceEntries(PrintAllLayout& layout, const Rect& sheet);

// Draws one entry into its rectangle (the rectangle is entry.rect).
using PrintAllPainter = std::function<void(DrawContext& dc, const PrintAllEntry& entry, bool border)>;
// Draws the selected entries in order, each clipped to its rectangle; with
// the black border or colour printing each also leaves out the rectangles of
// the selected entries after it, which cover it.
void PaintLayoutEntries(DrawContext& dc, const PrintAllLayout& layout, const PrintAllPainter& painter);
// The preview's sheet: filled with slot 15, the entries drawn, and without
// automatic tiling each selected one outlined with its eight handles.
void PaintLayoutPreview(DrawContext& dc, PrintAllLayout& layout, const Rect& sheet, const PrintAllPainter& painter);

// Prints the selected entries on one sheet: 1 when printed; 0 when nothing is
// selected, there is no printer (reported) or the job failed or was
// cancelled (the remaining entries are skipped).
int PrintLayout(PrintAllLayout& layout, const PrintAllPainter& painter, std::string_view title,
                std::string_view documentPath);

// The handle of a selected entry's rectangle under a point: the edge bits
// (kHandleLeft ... of print_layout.h) it moves, -1 none.
int HitTestLayoutHandle(const Rect& rect, int x, int y);

// Moving and resizing the places with the mouse (without automatic tiling).
class PrintAllEditor {
 public:
  // A press on the sheet: a handle of a selected entry, else the last one
  // under the point becomes active. The right button brings an active entry
  // to the end (it prints on top) and leaves nothing active. True when an
  // entry became active (the mouse is then captured) or the order changed.
  bool Press(PrintAllLayout& layout, int x, int y, bool rightButton);
  // A move with the left button down: the active entry's edges follow. True
  // when its place changed (the circuit is modified).
  bool Move(PrintAllLayout& layout, const Rect& sheet, int x, int y);
  void Release() { active_ = -1; }
  int Active() const { return active_; }

 private:
  int active_ = -1;
  int handle_ = 0;  // 0 moves the whole place
  int lastX_ = 0, lastY_ = 0;
};
