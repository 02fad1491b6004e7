/*
 * Arranges the circuit's pages and the analysis plot on one sheet, previews and prints them, and
 * lets the mouse edit their places. The entries point into the document and the analysis, so
 * storing a place writes straight through to them. Places are kept as fractions of the sheet;
 * PlaceEntries turns them into the rects that painting and hit testing use, so it has to run
 * first. The order of the entries is the stacking order, later ones lying on top. Preview and
 * printing share PaintLayoutEntries.
 */
#include "plots/print_all.h"

#include <algorithm>
#include <cmath>

#include "circuit/analysis_state.h"
#include "circuit/circuit_document.h"
#include "core/option_bits.h"
#include "plots/print_layout.h"
#include "shell/draw_context.h"
#include "shell/print_job.h"

namespace {

constexpr int kSheetSlot = 15;
constexpr int kOutlineSlot = 0;
constexpr int kHandleSize = 6;       // the squares of the resize handles, in pixels
constexpr int kHandleTolerance = 4;  // how far from a handle a press still takes it

LayoutFractions Fractions(const std::array<double, 4>& f) { return {f[0], f[1], f[2], f[3]}; }
void Store(std::array<double, 4>& f, const LayoutFractions& l) { f = {l.left, l.top, l.right, l.bottom}; }

// Places never set become the whole sheet.
bool SettleFractions(std::array<double, 4>& f) {
  // A right edge of 0 marks a place that was never set.
  if (f[2] != 0) return false;
  Store(f, DefaultFractions(Fractions(f)));
  return true;
}

// The eight handles: corners and edge middles, with the edges each moves.
struct Handle {
  int x, y;  // 0 left/top, 1 middle, 2 right/bottom
  int edges;
};
constexpr Handle kHandles[] = {
    {0, 0, kHandleLeft | kHandleTop},    {1, 0, kHandleTop},    {2, 0, kHandleRight | kHandleTop},
    {0, 1, kHandleLeft},                 {2, 1, kHandleRight},  {0, 2, kHandleLeft | kHandleBottom},
    {1, 2, kHandleBottom},               {2, 2, kHandleRight | kHandleBottom},
};

int Along(int low, int high, int step) { return step == 0 ? low : step == 1 ? (low + high) / 2 : high; }

Rect HandleRect(const Rect& r, const Handle& h) {
  const int x = Along(r.left, r.right, h.x), y = Along(r.top, r.bottom, h.y);
  return {x - kHandleSize / 2, y - kHandleSize / 2, x + kHandleSize / 2, y + kHandleSize / 2};
}

bool Contains(const Rect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

bool CoveredByLaterOnes(const PrintAllLayout& layout) {
  // When this holds, an entry is kept out of the areas of later entries, instead of being painted
  // first and covered afterwards.
  return layout.BlackBorder() || (OptionBits & kOptionColourPrinting) != 0 || layout.circuit == nullptr;
}

// Serves positions and distances alike: start is the sheet's edge for a position and the last
// mouse coordinate for a move. A sheet without extent gives 0 instead of a division by zero.
double Fraction(int at, int start, int span) { return span > 0 ? static_cast<double>(at - start) / span : 0.0; }

}  // namespace

PrintAllCircuit& AnalysedCircuitPrint() {
  // Made at the first call and then shared: each caller gets a reference to the same object and
  // can change it for the others.
  static PrintAllCircuit circuit;
  return circuit;
}

// BuildPrintLayout sets circuit only when it has a document, so testing circuit is enough before
// following the document pointer.
bool PrintAllLayout::AutoTile() const { return circuit && circuit->document->printAutoTile[kind] != 0; }
bool PrintAllLayout::BlackBorder() const { return circuit && circuit->document->printBlackBorder[kind] != 0; }
void PrintAllLayout::SetAutoTile(bool on) {
  if (circuit) circuit->document->printAutoTile[kind] = on ? 1 : 0;
}
void PrintAllLayout::SetBlackBorder(bool on) {
  if (!circuit) return;
  circuit->document->printBlackBorder[kind] = on ? 1 : 0;
  MarkChanged();
}
int PrintAllLayout::SelectedCount() const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const PrintAllEntry& e) { return *e.selected; }));
}
void PrintAllLayout::MarkChanged() const {
  if (circuit && circuit->markChanged) circuit->markChanged();
}

PrintAllLayout BuildPrintLayout(AnalysisState& analysis, int kind, std::string_view plotTitle,
                                const PrintAllCircuit& circuit) {
  PrintAllLayout layout;
  layout.kind = std::clamp(kind, 0, 2);
  const auto k = static_cast<std::size_t>(layout.kind);
  bool settled = false;
  if (circuit.document) {
    // The layout keeps the address of circuit, and its entries point into the pages and the
    // analysis. These must outlive the layout, and pages must not be added or removed while it is
    // in use, as that could move them in memory.
    layout.circuit = &circuit;
    std::vector<SchematicPage>& pages = circuit.document->pages;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string name = pages[p].name.empty() ? circuit.fileName : circuit.fileName + ":" + pages[p].name;
      layout.entries.push_back({static_cast<int>(p), &pages[p].printPreviewOn[k], &pages[p].printPreviewArea[k], name, {}});
    }
  }
  // The plot goes in last, above the pages, with -1 in place of a page index. It is switched on
  // whenever a layout is built, even if it was off before.
  layout.entries.push_back({-1, &analysis.window.printPreviewOn[k], &analysis.window.printPreviewArea[k],
                            std::string(plotTitle), {}});
  *layout.entries.back().selected = 1;
  // SettleFractions stands left of the || so that it runs for each entry; the other way round, the
  // first place settled would keep the rest from being filled in.
  for (PrintAllEntry& entry : layout.entries) settled = SettleFractions(*entry.fractions) || settled;
  if (settled) layout.MarkChanged();
  return layout;
}

void TileSelected(PrintAllLayout& layout) {
  // Tiling replaces places that were set by hand. The loop takes one place per selected entry, in
  // stacking order, so TileLayout has to return as many as were asked for.
  const std::vector<LayoutFractions> places = TileLayout(layout.SelectedCount());
  std::size_t next = 0;
  for (PrintAllEntry& entry : layout.entries)
    if (*entry.selected) Store(*entry.fractions, places[next++]);
}

void PlaceEntries(PrintAllLayout& layout, const Rect& sheet) {
  for (PrintAllEntry& entry : layout.entries)
    if (*entry.selected) entry.rect = LayoutRect(sheet, DefaultFractions(Fractions(*entry.fractions)));
}

void PaintLayoutEntries(DrawContext& dc, const PrintAllLayout& layout, const PrintAllPainter& painter) {
  const bool excludeCovered = CoveredByLaterOnes(layout);
  for (std::size_t i = 0; i < layout.entries.size(); ++i) {
    const PrintAllEntry& entry = layout.entries[i];
    if (!*entry.selected) continue;
    // Save and Restore bracket the clipping, so the area cut out for one entry does not limit the
    // next.
    dc.Save();
    dc.ClipToRect(entry.rect);
    if (excludeCovered)
      for (std::size_t later = i + 1; later < layout.entries.size(); ++later)
        if (*layout.entries[later].selected) dc.ExcludeClipRect(layout.entries[later].rect);
    painter(dc, entry, layout.BlackBorder());
    dc.Restore();
  }
}

void PaintLayoutPreview(DrawContext& dc, PrintAllLayout& layout, const Rect& sheet, const PrintAllPainter& painter) {
  if (layout.AutoTile()) TileSelected(layout);
  dc.FillRect(sheet, SlotBrush(kSheetSlot));
  PlaceEntries(layout, sheet);
  PaintLayoutEntries(dc, layout, painter);
  // With automatic tiling the places are computed anew at each preview, so a dragged place would
  // not last, and no handles are offered.
  if (layout.AutoTile()) return;
  // A second pass after the painting keeps the outlines and handles on top of the contents of all
  // entries.
  for (const PrintAllEntry& entry : layout.entries) {
    if (!*entry.selected) continue;
    dc.FrameRect(entry.rect, SlotBrush(kOutlineSlot));
    for (const Handle& handle : kHandles) dc.FillRect(HandleRect(entry.rect, handle), SlotBrush(kOutlineSlot));
  }
}

int PrintLayout(PrintAllLayout& layout, const PrintAllPainter& painter, std::string_view title,
                std::string_view documentPath) {
  if (layout.SelectedCount() == 0) return 0;
  PrinterContext printer;
  if (!BeginPrintJob(printer, ActiveWindowHandle(), title, documentPath)) return 0;
  if (!StartPrintPage(printer)) {
    // The job has already begun here, so it is ended even though no page was started.
    EndPrintJob(printer);
    return 0;
  }
  const PageGeometry page = printer.device->Geometry();
  // The edges are the last pixels: a printable width of 2400 gives a right edge of 2399. The rects
  // now hold printer pixels, so the entries must be placed on the preview sheet again before the
  // next hit test.
  PlaceEntries(layout, {0, 0, page.printableWidth - 1, page.printableHeight - 1});
  if (DrawContext* dc = printer.device->Context()) {
    // Cancelling is checked before each entry. A cancelled entry is skipped, but the page and the
    // job are still closed below.
    const PrintAllPainter unlessCancelled = [&painter](DrawContext& context, const PrintAllEntry& entry, bool border) {
      if (!PrintAbortProc()) return;
      ShowPrintingDocument(entry.name);
      painter(context, entry, border);
    };
    PaintLayoutEntries(*dc, layout, unlessCancelled);
  }
  const bool pageDone = EndPrintPage(printer);
  // EndPrintJob stands first so that the job is ended even when the page failed; the result is 1
  // only if both succeeded.
  return EndPrintJob(printer) && pageDone ? 1 : 0;
}

int HitTestLayoutHandle(const Rect& rect, int x, int y) {
  for (const Handle& handle : kHandles) {
    Rect around = HandleRect(rect, handle);
    // Half a square plus the tolerance reaches 7 pixels each way from the handle's centre. On a
    // small rect these areas overlap, and the first match in kHandles wins.
    around = {around.left - kHandleTolerance, around.top - kHandleTolerance, around.right + kHandleTolerance,
              around.bottom + kHandleTolerance};
    if (Contains(around, x, y)) return handle.edges;
  }
  return -1;
}

bool PrintAllEditor::Press(PrintAllLayout& layout, int x, int y, bool rightButton) {
  active_ = -1;
  handle_ = 0;
  for (std::size_t i = 0; i < layout.entries.size(); ++i) {
    const PrintAllEntry& entry = layout.entries[i];
    if (!*entry.selected) continue;
    // A handle ends the search at once, even when a later entry lies over it. A hit inside a rect
    // only sets active_ and the search goes on, so the topmost entry under the mouse wins.
    if (const int edges = HitTestLayoutHandle(entry.rect, x, y); edges > 0) {
      active_ = static_cast<int>(i);
      handle_ = edges;
      break;
    }
    if (Contains(entry.rect, x, y)) active_ = static_cast<int>(i);
  }
  if (active_ < 0) return false;
  if (rightButton) {
    // The entry prints last, over the others.
    std::rotate(layout.entries.begin() + active_, layout.entries.begin() + active_ + 1, layout.entries.end());
    // The rotation has shifted the indices: with A pressed, A B C becomes B C A. Clearing active_
    // keeps a following Move from dragging whichever entry now has the old index.
    active_ = -1;
    return true;
  }
  lastX_ = x, lastY_ = y;
  return true;
}

bool PrintAllEditor::Move(PrintAllLayout& layout, const Rect& sheet, int x, int y) {
  // Outside the sheet the last position is kept as well, so the first move back inside covers the
  // whole distance since the last accepted point.
  if (active_ < 0 || !Contains(sheet, x, y)) return false;
  std::array<double, 4>& stored = *layout.entries[static_cast<std::size_t>(active_)].fractions;
  LayoutFractions place = Fractions(stored);
  const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
  // A resize puts the held edges at the mouse's position on the sheet, while a move adds the
  // distance since the last call: from 200 to 240 on a sheet 800 wide is 0.05.
  if (handle_ != 0) {
    ResizeLayoutPlace(place, handle_, Fraction(x, sheet.left, width), Fraction(y, sheet.top, height));
  } else {
    MoveLayoutPlace(place, Fraction(x, lastX_, width), Fraction(y, lastY_, height));
  }
  lastX_ = x, lastY_ = y;
  // An unchanged place returns before MarkChanged, so a drag without effect does not mark the
  // circuit as changed.
  if (place == Fractions(stored)) return false;
  Store(stored, place);
  layout.MarkChanged();
  return true;
}
