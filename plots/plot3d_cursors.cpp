/*
 * Keeps two cursors on grid nodes and shows them as marks on the surface and as numbers below it.
 * Clicks and keys both end in SetCursor, which clamps the node and stores its X, Y and Z; the
 * table prints those stored values, while the marks project the node afresh from the grid. A
 * negative column means a cursor not yet placed. Moving a cursor draws nothing, so XOR marks on
 * screen have to be removed before the position changes and drawn again afterwards.
 */
#include "plots/plot3d_cursors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "plots/plot3d_projection.h"
#include "plots/plot3d_render.h"
#include "plots/plot3d_view.h"

namespace {

constexpr int kCursorSlot = 15;
constexpr const char* kHeaders[] = {"Left", "Right", "Delta", "Slope"};
// Table rows in drawing order X, Y, Z and their lines above the bottom.
constexpr int kRowLines[] = {3, 4, 2};

double Node(const Plot3dView& v, int axis, int c, int r) {
  const auto ci = static_cast<std::size_t>(c), ri = static_cast<std::size_t>(r);
  return axis == 0 ? v.gridX[ci] : axis == 1 ? v.gridY[ri][ci] : v.gridZ[ri];
}

DrawPoint NodePoint(const Plot3dProjection& p, const Plot3dView& v, int c, int r) {
  return p.Project(Node(v, 0, c, r), Node(v, 1, c, r), Node(v, 2, c, r));
}

void Line(DrawContext& dc, DrawPoint a, DrawPoint b) {
  dc.MoveTo(a.x, a.y);
  dc.LineTo(b.x, b.y);
}

// Even-odd containment of a point in a closed polygon.
bool Inside(std::span<const DrawPoint> polygon, DrawPoint q) {
  // An edge crossed by the horizontal ray to the right of q flips the result. The first test holds
  // only when the two y values differ, so the division is never by zero.
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const DrawPoint a = polygon[i], b = polygon[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (double(b.x) - a.x) * (q.y - a.y) / (double(b.y) - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

void SetCursor(Plot3dView& v, int k, int c, int r) {
  Plot3dCursor& cursor = v.cursors[static_cast<std::size_t>(k)];
  // A row of patchesX patches has patchesX + 1 nodes, so patchesX itself is a valid column; rows
  // work likewise.
  cursor.column = std::clamp(c, 0, v.patchesX);
  cursor.row = std::clamp(r, 0, v.patchesZ);
  for (int a = 0; a < 3; ++a) cursor.value[static_cast<std::size_t>(a)] = Node(v, a, cursor.column, cursor.row);
}

bool Placed(const Plot3dView& v) {
  return v.HasGrid() && v.cursors[0].column >= 0 && v.cursors[1].column >= 0;
}

}  // namespace

void DrawCursorMarks(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, int cursor) {
  if (!view.mouseReady || !view.HasGrid()) return;
  dc.Save();
  dc.SelectBrush(NullBrush());
  dc.SetRasterOp(RasterOp::kXor);
  for (int k = 0; k < 2; ++k) {
    const Plot3dCursor& at = view.cursors[static_cast<std::size_t>(k)];
    // A stored node beyond the present grid is skipped, since looking it up would read past the
    // arrays.
    if ((cursor >= 0 && cursor != k) || at.column < 0 || at.column > view.patchesX || at.row > view.patchesZ) continue;
    dc.SelectPen(SlotPen(kCursorSlot, k + 1));
    const int c = at.column, r = at.row;
    const DrawPoint centre = NodePoint(p, view, c, r);
    if (c > 0) Line(dc, NodePoint(p, view, c - 1, r), centre);
    if (c < view.patchesX) Line(dc, NodePoint(p, view, c + 1, r), centre);
    if (r > 0) Line(dc, NodePoint(p, view, c, r - 1), centre);
    if (r < view.patchesZ) Line(dc, NodePoint(p, view, c, r + 1), centre);
  }
  dc.Restore();
}

std::string FormatCursorValue(const Plot3dView& view, int row, double value) {
  // The cut goes towards zero: 2.9 reads 2 and -2.9 reads -2.
  if (row == 1 && view.digital) return std::to_string(static_cast<long long>(std::trunc(value)));
  std::string text;
  view.valueFormat[static_cast<std::size_t>(row)].FormatValue(text, value, view.linear[static_cast<std::size_t>(row)] != 0);
  return text;
}

void DrawCursorTable(DrawContext& dc, const Plot3dView& view, const Rect& drawRect) {
  if (!Placed(view)) return;
  dc.Save();
  dc.SelectFont(view.font);
  dc.SetTextEscapement(0);
  dc.SetTextColor(view.font.colour);
  dc.SetBkColor(view.backgroundColor);
  const TextMetrics metrics = dc.GetMetrics();
  const int lh = metrics.height + metrics.externalLeading;
  // Five equal columns lie between margins of two characters: a width of 640 with a character
  // width of 10 gives columns of 120.
  const int w = (drawRect.right - drawRect.left - 4 * metrics.maxCharWidth) / 5;
  const int x0 = drawRect.left + 2 * metrics.maxCharWidth;
  const auto cell = [&](int column, int line, const std::string& text, int flags) {
    const int top = drawRect.bottom - line * lh;
    dc.DrawText(text, {x0 + column * w, top, x0 + (column + 1) * w, top + lh}, flags);
  };
  const int headers = view.digital ? 2 : 4;
  for (int h = 0; h < headers; ++h) cell(h + 1, 5, kHeaders[h], kTextRight);
  const auto& left = view.cursors[0].value;
  const auto& right = view.cursors[1].value;
  for (int row : {0, 1, 2}) {
    const auto a = static_cast<std::size_t>(row);
    const int line = kRowLines[row];
    cell(0, line, view.axisNames[a], 0);
    cell(1, line, FormatCursorValue(view, row, left[a]), kTextRight);
    cell(2, line, FormatCursorValue(view, row, right[a]), kTextRight);
    if (view.digital && row != 0) continue;
    cell(3, line, FormatCursorValue(view, row, right[a] - left[a]), kTextRight);
    // The slope is a row's difference over the X difference, so for X itself it works out as 1;
    // equal X values give 0 instead of a division by zero.
    const double dx = right[0] - left[0];
    cell(4, line, FormatCursorValue(view, row, dx != 0 ? (right[a] - left[a]) / dx : 0), kTextRight);
  }
  dc.Restore();
}

bool PlaceCursorByClick(Plot3dView& view, const Plot3dProjection& p, bool left, DrawPoint click) {
  if (!view.mouseReady || !view.HasGrid()) return false;
  const auto corner = [&](int a, int b, int c) {
    return p.Project(a ? view.high[0] : view.low[0], b ? view.high[1] : view.low[1], c ? view.high[2] : view.low[2]);
  };
  // The outline runs through six corners along box edges, leaving out the origin corner and the
  // one opposite it.
  const std::array<DrawPoint, 6> outline{corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0),
                                         corner(1, 1, 0), corner(1, 0, 0), corner(1, 0, 1)};
  if (!Inside(outline, click)) return false;
  // The first patch found to hold the click wins, so where patches overlap on screen the one with
  // the higher row, then the higher column, is taken.
  for (int r = view.patchesZ - 1; r >= 0; --r) {
    for (int c = view.patchesX - 1; c >= 0; --c) {
      const std::array<DrawPoint, 5> corners = GetPatchCorners(p, view, c, r);
      if (!Inside(std::span<const DrawPoint>(corners.data(), 4), click)) continue;
      // The nearest of the patch's corners gives the row.
      const std::array<std::array<int, 2>, 4> nodes{{{c, r}, {c + 1, r}, {c, r + 1}, {c + 1, r + 1}}};
      int row = r;
      int best = -1;
      for (const auto& node : nodes) {
        const DrawPoint q = NodePoint(p, view, node[0], node[1]);
        // Distances are cut to whole pixels and compared strictly, so 5.2 and 5.9 tie and the
        // earlier node keeps the row.
        const int d = static_cast<int>(std::hypot(double(q.x - click.x), double(q.y - click.y)));
        if (best < 0 || d < best) {
          best = d;
          row = node[1];
        }
      }
      // The column comes from the horizontal position between corners 0 and 1: with these at x 100
      // and 140, a click at 115 gives t 0.375 and column c, one at 125 gives 0.625 and c + 1.
      // Corners with equal x allow no such fraction, and the click places nothing.
      if (corners[0].x == corners[1].x) return false;
      const double t = double(click.x - corners[0].x) / (corners[1].x - corners[0].x);
      SetCursor(view, left ? 0 : 1, t < 0.5 ? c : c + 1, row);
      return true;
    }
  }
  return false;
}

void MoveCursor(Plot3dView& view, int cursor, int dx, int dz) {
  if (!view.HasGrid()) return;
  const Plot3dCursor& at = view.cursors[static_cast<std::size_t>(cursor)];
  // The first key press only places the cursor at (0, 0), without using dx and dz. Later steps
  // past the border are stopped by the clamp in SetCursor.
  if (at.column < 0) SetCursor(view, cursor, 0, 0);
  else SetCursor(view, cursor, at.column + dx, at.row + dz);
}
