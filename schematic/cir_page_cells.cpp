// The printed sheets of a page: their outlines and title blocks, on the
// screen and on paper.

#include <algorithm>
#include <string>

#include "schematic/cir_draw.h"
#include "schematic/cir_print.h"
#include "shell/title_block.h"

namespace {

// Divides a page's drawing into sheets of one cell size, outlines them and puts a title block at
// the lower right of a sheet. DrawPageCells selects the pen and an empty brush, counts the sheets
// and hands each title block its number; DrawTitleBlock draws its box with that same pen and
// brush. Pens, brushes and fonts are put back at the end, but the title's text colour and
// transparency stay set for the caller to restore.
constexpr int kTitleLines = 5;

int LineHeight(DrawContext& context) {
  const TextMetrics metrics = context.GetMetrics();
  return metrics.height + metrics.externalLeading;
}

}  // namespace

void CCirDraw::DrawPageCells(PaneContext& pc, PageSize cell) {
  if (pc.pass != kPassNormal || (!pc.showPageOutlines && !pc.showTitleBlock)) return;
  // A zero width or height would divide by zero below and keep the loops from advancing.
  if (cell.width <= 0 || cell.height <= 0) return;
  Rect grid;
  if (!GetObjectsBounds(grid, nullptr, 0, pc.page)) return;
  DrawContext& dc = *pc.context;
  int right = grid.right * kLogicalPerGrid;
  int bottom = grid.bottom * kLogicalPerGrid;
  if (Panes().printerScale < 0) {
    right = std::min(right, cell.width);
    bottom = std::min(bottom, cell.height);
  }
  // Rounds up to whole sheets, as the loops do: with cells 800 wide, a right edge of 1600 gives
  // 1599 / 800 + 1 = 2 columns and 1601 gives 3.
  const int sheets = ((right - 1) / cell.width + 1) * ((bottom - 1) / cell.height + 1);
  const DrawPen keptPen = dc.SelectPen(regionSlot);
  const DrawBrush keptBrush = dc.SelectBrush(NullBrush());
  int sheet = 0;
  for (int y = 0; y < bottom; y += cell.height) {
    for (int x = 0; x < right; x += cell.width) {
      // Counted before the clip test, so a sheet keeps its number when only part of the page is
      // repainted.
      ++sheet;
      const Rect rect{x, y, x + cell.width, y + cell.height};
      if (!pc.IntersectsClip(rect)) continue;
      dc.Rectangle(rect);
      const bool last = x + cell.width >= right && y + cell.height >= bottom;
      if (pc.showTitleBlock && (circuit_.titleBlock.oneTitle == 0 || last)) {
        DrawTitleBlock(pc, rect, sheet, sheets);
      }
    }
  }
  dc.SelectPen(keptPen);
  dc.SelectBrush(keptBrush);
}

// The five lines of the title block in a box at the cell's lower right: the
// first in the title font, the others at half its height.
void CCirDraw::DrawTitleBlock(PaneContext& pc, const Rect& cell, int sheet, int sheets) {
  DrawContext& dc = *pc.context;
  const FontSpec big = circuit_.appearance.titleBlockFont;
  FontSpec small = big;
  small.height = static_cast<std::int16_t>(big.height / 2);
  const FontSpec kept = dc.SelectFont(big);
  const std::string& pageName = circuit_.pages[static_cast<std::size_t>(pc.page)].name;
  const TitlePlace place{fileName, pageName, pc.page + 1, std::max(pc.pageCount, 1), sheet, sheets};
  const TitleLines title = FormatLines(circuit_.titleBlock, dc, place);
  const int bigLine = LineHeight(dc);
  const int margin = dc.TextWidth("WWWWWW");
  dc.SelectFont(small);
  const int smallLine = LineHeight(dc);
  const int cellWidth = cell.right - cell.left;
  const int width = std::clamp(margin + title.width, cellWidth / 4, cellWidth);
  // Three rows hold one title line and four half rows: with row 40 the texts start at 0, 40, 60,
  // 80 and 100, and the rules at 60, 80 and 100 part the last four.
  const int row = std::max(bigLine, 2 * smallLine);
  const Rect box{cell.right - width, cell.bottom - 3 * row, cell.right, cell.bottom};
  dc.FillRect(box, SlotBrush(pc.backgroundSlot));
  dc.Rectangle(box);
  const int half = row / 2;
  for (int k : {3, 4, 5}) {
    dc.MoveTo(box.left, box.top + k * half);
    dc.LineTo(cell.right - 1, box.top + k * half);
  }
  dc.SetTextColor(circuit_.appearance.titleBlockFont.colour);
  dc.SetTransparentText(true);
  const int centre = box.left + width / 2;
  dc.SelectFont(big);
  dc.TextOut(centre - dc.TextWidth(title.lines[0]) / 2, box.top, title.lines[0]);
  if (small.height != 0) {
    dc.SelectFont(small);
    for (int i = 1; i < kTitleLines; ++i) {
      const std::string& line = title.lines[static_cast<std::size_t>(i)];
      dc.TextOut(centre - dc.TextWidth(line) / 2, box.top + row + (i - 1) * row / 2, line);
    }
  }
  dc.SelectFont(kept);
}
