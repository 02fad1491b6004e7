/*
 * Traces level lines cell by cell: ContourEdgeCrossing interpolates where an edge meets the level,
 * and DrawContourLines projects a cell's crossings and joins them. No line is followed from cell
 * to cell; the pieces meet because neighbouring cells interpolate on the same shared edge.
 */
#include "plots/plot3d_contour.h"

#include <array>
#include <vector>

#include "core/format_text.h"
#include "plots/plot3d_projection.h"
#include "plots/plot3d_view.h"

namespace {

constexpr int kWhiteSlot = 15;
constexpr int kRightEdge = 1;

// The four edges of cell (c, r) as node offsets, in the order they are
// tested: bottom, right, top, left.
constexpr std::array<std::array<int, 4>, 4> kEdges = {{{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}};

double Y(const Plot3dView& v, int c, int r) {
  return v.gridY[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

}  // namespace

std::optional<std::pair<double, double>> ContourEdgeCrossing(const Plot3dView& view, int c1, int r1, int c2, int r2,
                                                             double level) {
  const double ya = Y(view, c1, r1), yb = Y(view, c2, r2);
  if (!((ya >= level && yb <= level) || (ya <= level && yb >= level))) return std::nullopt;
  const auto ci = static_cast<std::size_t>(c1), cj = static_cast<std::size_t>(c2);
  const auto ri = static_cast<std::size_t>(r1), rj = static_cast<std::size_t>(r2);
  double x = view.gridX[ci], z = view.gridZ[ri];
  // With equal Y values the whole edge lies on the level, and its first node stands for it.
  // Otherwise Y values 1 and 3 with level 1.5 give t = 0.25, a quarter of the way to the second
  // node.
  if (yb != ya) {
    const double t = (level - ya) / (yb - ya);
    x += (view.gridX[cj] - view.gridX[ci]) * t;
    z += (view.gridZ[rj] - view.gridZ[ri]) * t;
  }
  return std::pair{x, z};
}

void DrawContourLines(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view) {
  dc.Save();
  const int slot = dc.IsMonochrome() && view.isolineColor != kWhiteSlot ? 0 : view.isolineColor;
  dc.SelectPen(SlotPen(slot));
  dc.SetTransparentText(true);
  dc.SetTextColor(view.font.colour);
  const int th = LineHeight(dc);
  const double d = (view.high[1] - view.low[1]) * 0.2;
  // A range of 0 to 10 gives the levels 2, 4, 6, 8 and 10. The test d > 0 keeps an empty range
  // from looping forever.
  for (double level = view.low[1] + d; d > 0 && level <= view.high[1]; level += d) {
    bool labelled = false;
    for (int r = 0; r < view.patchesZ; ++r) {
      for (int c = 0; c < view.patchesX; ++c) {
        std::vector<DrawPoint> points;
        bool rightCrossed = false;
        for (std::size_t e = 0; e < kEdges.size(); ++e) {
          const auto& k = kEdges[e];
          const auto crossing = ContourEdgeCrossing(view, c + k[0], r + k[1], c + k[2], r + k[3], level);
          if (!crossing) continue;
          points.push_back(p.Project(crossing->first, level, crossing->second));
          if (e == kRightEdge) rightCrossed = true;
        }
        // Three crossings arise when the level passes through a node, which counts for both edges
        // meeting there, and then cuts an opposite edge. Four are joined bottom to top and right
        // to left.
        if (points.size() == 2 || points.size() == 3) dc.Polyline(points);
        if (points.size() == 4) {
          dc.Polyline(std::array{points[0], points[2]});
          dc.Polyline(std::array{points[1], points[3]});
        }
        if (points.size() == 2 && rightCrossed && !labelled) {
          const std::string text = FormatText("%6.6g", level);
          dc.DrawText(text, {points[0].x, points[0].y, points[0].x + dc.TextWidth(text), points[0].y + th}, 0);
          labelled = true;
        }
      }
    }
  }
  dc.Restore();
}
