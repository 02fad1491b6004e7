/*
 * Draws the prepared grid as four-cornered cells with title, axes and labels and, in cursor mode,
 * a table. DrawPlot3d first has SetUpPlot3d build the view matrix and fit the projected box and
 * labels to the window, leaving the result in the caller's projection, and then paints in an order
 * where later parts cover earlier ones. GetPatchCorners projects one mesh cell, and PatchColor
 * turns a height level into its colour.
 */
#include "plots/plot3d_render.h"

#include <cmath>
#include <limits>

#include "plots/plot3d_axes.h"
#include "plots/plot3d_contour.h"
#include "plots/plot3d_cursors.h"
#include "plots/plot3d_view.h"

namespace {

constexpr int kFitPasses = 9;
constexpr int kWhiteSlot = 15;

// The levels of the spectrum and of the single-hue schemes.
int LevelCount(int scheme) { return scheme == kSchemeSpectrum ? 1021 : 120; }

// An inverted rectangle, so that growing it by a first point sets all four sides.
Rect EmptyExtent() {
  return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
          std::numeric_limits<int>::min()};
}

Rect PlotExtent(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view) {
  Rect extent = EmptyExtent();
  MeasureAxisBox(p, view, extent);
  DrawAxisLabels(dc, p, view, &extent);
  return extent;
}

// Scales the projection to the window by repeated measuring. Labels do not stretch in step with
// the box, so one correction is not exact and each pass multiplies in the ratio that remains.
// False when the window leaves no room or the extent collapses.
bool FitToWindow(Plot3dProjection& p, DrawContext& dc, const Plot3dView& view, const Plot3dScene& scene) {
  const Rect& r = scene.drawRect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int lh = LineHeight(dc);
  const int m = static_cast<int>(0.05 * w);
  const double availableWidth = w - 2 * m;
  const double availableHeight = h - (scene.cursorMode ? 7 : 3) * lh;
  if (availableWidth <= 0 || availableHeight <= 0) return false;
  p.sx = p.sy = 1;
  p.ox = p.oy = 0;
  for (int pass = 0; pass < kFitPasses; ++pass) {
    const Rect e = PlotExtent(dc, p, view);
    // Taken as doubles, because the width of an extent that is still empty would overflow int.
    const double ew = double(e.right) - e.left, eh = double(e.bottom) - e.top;
    if (ew <= 0 || eh <= 0) return false;
    p.sx *= availableWidth / ew;
    p.sy *= availableHeight / eh;
    if (!std::isfinite(p.sx) || !std::isfinite(p.sy) || p.sx == 0 || p.sy == 0) return false;
  }
  const Rect e = PlotExtent(dc, p, view);
  // Project adds the offset before it scales, so pixel distances are divided by the scale. With sx
  // 2, a left extent of -60 and a target of 40, ox is 50, and a point at -30 lands on 40.
  p.ox = (r.left + m - e.left) / p.sx;
  p.oy = (r.top + lh - e.top) / p.sy;
  return true;
}

void DrawPatches(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view) {
  const int scheme = EffectiveScheme(view.colorScheme, dc.IsMonochrome());
  const int levels = LevelCount(scheme);
  const double ylo = view.low[1];
  // SetUpPlot3d has refused equal low and high, so the later division by step is not by zero.
  const double step = (view.high[1] - ylo) / levels;
  dc.Save();
  dc.SelectBrush(NullBrush());
  const int lineSlot = dc.IsMonochrome() && view.isolineColor != kWhiteSlot ? 0 : view.isolineColor;
  // Contour mode outlines no cells; DrawPlot3d adds the contour lines afterwards.
  dc.SelectPen(view.showLines && !view.contour ? SlotPen(lineSlot) : NullPen());
  for (int r = 0; r < view.patchesZ; ++r) {
    const std::vector<double>& row = view.gridY[static_cast<std::size_t>(r)];
    for (int c = 0; c < view.patchesX; ++c) {
      if (scheme != kSchemeNone) {
        const double v = (row[static_cast<std::size_t>(c)] + row[static_cast<std::size_t>(c) + 1]) * 0.5;
        const double shade = (v - ylo) / step;
        // Checked before the cast, because converting a double outside the int range is undefined;
        // such a cell stays unpainted.
        if (!std::isfinite(shade) || std::fabs(shade) > 1e6) continue;
        // Higher cells get lower indexes. In the spectrum the bottom has index 1021, almost pure
        // blue, and the top index 0, red; a single hue goes from 135 at the bottom to 255 at the
        // top.
        const std::optional<ColorRef> colour = PatchColor(scheme, levels - static_cast<int>(shade));
        if (!colour) continue;
        dc.SelectBrush(RgbBrush(*colour));
      }
      const std::array<DrawPoint, 5> corners = GetPatchCorners(p, view, c, r);
      dc.Polygon(std::span<const DrawPoint>(corners.data(), 4));
    }
  }
  dc.Restore();
}

}  // namespace

std::optional<ColorRef> PatchColor(int scheme, int index) {
  if (scheme == kSchemeSpectrum) {
    // Each band moves one channel while the others stand still: index 300 is band 1 with q 45,
    // which gives 210, 255, 0.
    const int band = index / 255, q = index % 255;
    switch (band) {
      case 0: return MakeColorRef(255, q, 0);
      case 1: return MakeColorRef(255 - q, 255, 0);
      case 2: return MakeColorRef(0, 255, q);
      case 3: return MakeColorRef(0, 255 - q, 255);
      case 4: return MakeColorRef(0, q, 255);
      default: return std::nullopt;
    }
  }
  if (index < 0 || index > 255) return std::nullopt;
  const int s = 255 - index;
  switch (scheme) {
    case kSchemeGrey: return MakeColorRef(s, s, s);
    case kSchemeBlue: return MakeColorRef(0, 0, s);
    case kSchemeRed: return MakeColorRef(s, 0, 0);
    case kSchemeGreen: return MakeColorRef(0, s, 0);
    default: return std::nullopt;
  }
}

int EffectiveScheme(int scheme, bool monochrome) {
  const bool coloured = scheme == kSchemeSpectrum || scheme >= kSchemeBlue;
  return monochrome && coloured ? kSchemeGrey : scheme;
}

// The corners go round the cell's outline, and the first is repeated to close it. column and row
// must be below the patch counts, since the node after each is read too.
std::array<DrawPoint, 5> GetPatchCorners(const Plot3dProjection& p, const Plot3dView& view, int column, int row) {
  const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  const auto& x = view.gridX;
  const auto& z = view.gridZ;
  const auto& y = view.gridY;
  const DrawPoint p0 = p.Project(x[c], y[r][c], z[r]);
  return {p0, p.Project(x[c + 1], y[r][c + 1], z[r]), p.Project(x[c + 1], y[r + 1][c + 1], z[r + 1]),
          p.Project(x[c], y[r + 1][c], z[r + 1]), p0};
}

Rect Plot3dRect(const Rect& drawRect, int lineHeight) {
  // Leaves 5 percent at each side and four more text lines at the bottom: an 800 by 600 area at
  // the origin with line height 16 gives 40, 30, 760, 506.
  const int w = drawRect.right - drawRect.left, h = drawRect.bottom - drawRect.top;
  return {drawRect.left + static_cast<int>(0.05 * w), drawRect.top + static_cast<int>(0.05 * h),
          drawRect.left + static_cast<int>(0.95 * w), drawRect.top + static_cast<int>(0.95 * h) - 4 * lineHeight};
}

bool SetUpPlot3d(Plot3dProjection& p, DrawContext& dc, Plot3dView& view, const Plot3dScene& scene,
                 const std::array<double, 3>& angles) {
  if (!view.HasGrid()) return false;
  for (std::size_t a = 0; a < 3; ++a)
    if (view.low[a] == view.high[a]) return false;
  dc.Save();
  // Line height and label sizes depend on the font, so it is chosen before measuring and must be
  // the one DrawPlot3d draws with.
  dc.SelectFont(view.font);
  view.plotRect = Plot3dRect(scene.drawRect, LineHeight(dc));
  const bool ready = p.BuildViewMatrix(view, view.plotRect, angles) && FitToWindow(p, dc, view, scene);
  dc.Restore();
  return ready;
}

void DrawPlot3d(DrawContext& dc, Plot3dView& view, const Plot3dScene& scene, Plot3dProjection& p) {
  if (!SetUpPlot3d(p, dc, view, scene, view.angle)) return;
  dc.Save();
  dc.SelectFont(view.font);
  DrawPlot3dTitle(dc, view, scene.title, scene.drawRect);
  DrawAxisLabels(dc, p, view, nullptr);
  if (scene.cursorMode) DrawCursorTable(dc, view, scene.drawRect);
  if (!view.contour) DrawAxisBox(dc, p, view, false);
  // Drawn after the labels and the box, so filled cells cover them, and before the contour lines,
  // which would otherwise be hidden.
  DrawPatches(dc, p, view);
  if (view.contour && view.showLines) DrawContourLines(dc, p, view);
  dc.Restore();
}
