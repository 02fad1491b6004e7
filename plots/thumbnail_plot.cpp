/*
 * Builds and paints a small overview of one plot area and ties it to the main view in both
 * directions. ThumbnailGroups makes the groups from the main layout, PaintThumbnail fills their
 * own layout, and VisibleRangeRect and ApplyRectToMainView convert through that layout between
 * main ranges and thumbnail pixels. The groups must therefore be built and laid out before either
 * conversion. Main and thumbnail groups are paired by their order within the area.
 */
#include "plots/thumbnail_plot.h"

#include <algorithm>
#include <cmath>

#include "plots/axis_mapping.h"
#include "plots/plot_grids.h"

namespace {

constexpr std::size_t kX = kAxisX, kY = kAxisY;

// The pixel box of the data extents, in main-view pixels.
struct PixelBox {
  // Inverted limits, so the first point added sets the four edges.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  int Edge(double value, int widen) const { return static_cast<int>(std::lround(value)) + widen; }
};

// The range low ... high from two axis values, in the axis's direction.
void SetRange(PlotGroup& group, std::size_t axis, double a, double b) {
  // The direction is read before either end is overwritten. On an axis from 10 down to 0 the
  // values 2 and 8 give 8 to 2.
  const bool reversed = group.AxisMax[axis] < group.AxisMin[axis];
  group.AxisMin[axis] = reversed ? std::max(a, b) : std::min(a, b);
  group.AxisMax[axis] = reversed ? std::min(a, b) : std::max(a, b);
}

// The range moved to start at low, its width (ratio on a log axis) kept.
void MoveRange(PlotGroup& group, std::size_t axis, double a, double b) {
  const bool reversed = group.AxisMax[axis] < group.AxisMin[axis];
  const double low = reversed ? std::max(a, b) : std::min(a, b);
  if (group.LinearAxis[axis] != 0) {
    // The far end moves first, since the shift is measured from the old AxisMin: 0 to 10 moved to
    // start at 3 becomes 3 to 13.
    group.AxisMax[axis] += low - group.AxisMin[axis];
  } else if (group.AxisMin[axis] > 0 && low > 0) {
    // A log range of 1 to 100 moved to start at 10 becomes 10 to 1000. A start at or below zero
    // has no usable ratio, so the range is left as it was.
    group.AxisMax[axis] *= low / group.AxisMin[axis];
  } else {
    return;
  }
  group.AxisMin[axis] = low;
}

}  // namespace

std::vector<PlotGroup> ThumbnailGroups(std::span<const PlotGroup> mainGroups, const PlotLayout& mainLayout,
                                       int selectedGroup) {
  std::vector<PlotGroup> thumb;
  if (mainGroups.empty() || mainLayout.groups.size() < mainGroups.size()) return thumb;
  // An out-of-range selection falls to the nearest group; the empty test above keeps the clamp's
  // upper bound from going below 0.
  const std::size_t selected = static_cast<std::size_t>(std::clamp<int>(selectedGroup, 0, static_cast<int>(mainGroups.size()) - 1));
  const int area = mainGroups[selected].PlotNumber;
  PixelBox box;
  std::vector<std::size_t> sources;
  for (std::size_t i = 0; i < mainGroups.size(); ++i) {
    if (mainGroups[i].PlotNumber != area) continue;
    const PlotGroup& g = mainGroups[i];
    const std::array<AxisMapping, 2>& map = mainLayout.groups[i].mapping;
    // Curves of one area can have different Y scales, so their extents are joined in pixels and
    // turned back into values by each group's own mapping below.
    box.Add(AxisValueToPixels(map[kX], g.DataMin[kX]), AxisValueToPixels(map[kY], g.DataMin[kY]));
    box.Add(AxisValueToPixels(map[kX], g.DataMax[kX]), AxisValueToPixels(map[kY], g.DataMax[kY]));
    sources.push_back(i);
  }
  for (const std::size_t i : sources) {
    PlotGroup copy = mainGroups[i];
    copy.PlotNumber = 1;
    const std::array<AxisMapping, 2>& map = mainLayout.groups[i].mapping;
    SetRange(copy, kX, PixelToAxisValue(map[kX], box.Edge(box.left, -kThumbnailMargin)),
             PixelToAxisValue(map[kX], box.Edge(box.right, kThumbnailMargin)));
    // Pixel rows grow downwards, so the margin is added at the bottom edge and taken off at the
    // top.
    SetRange(copy, kY, PixelToAxisValue(map[kY], box.Edge(box.bottom, kThumbnailMargin)),
             PixelToAxisValue(map[kY], box.Edge(box.top, -kThumbnailMargin)));
    thumb.push_back(std::move(copy));
  }
  return thumb;
}

Rect VisibleRangeRect(const PlotGroup& mainSelected, const PlotLayout& thumbLayout,
                      std::span<const PlotGroup> thumbGroups, int clientHeight) {
  Rect rect{0, 0, 0, clientHeight};
  if (thumbGroups.empty() || thumbLayout.groups.size() < thumbGroups.size()) return rect;
  const AxisMapping& x = thumbLayout.groups.front().mapping[kX];
  rect.left = MapAxisValue(x, mainSelected.AxisMin[kX]);
  rect.right = MapAxisValue(x, mainSelected.AxisMax[kX]);
  for (std::size_t i = thumbGroups.size(); i-- > 0;) {
    if (thumbGroups[i].Digital != 0) continue;
    const AxisMapping& y = thumbLayout.groups[i].mapping[kY];
    rect.top = MapAxisValue(y, mainSelected.AxisMax[kY]);
    rect.bottom = MapAxisValue(y, mainSelected.AxisMin[kY]);
    break;
  }
  // A reversed axis maps its low end beyond its high one; the swaps keep left at or before right
  // and top at or above bottom.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

void ApplyRectToMainView(std::span<PlotGroup> mainGroups, int selectedGroup, const PlotLayout& thumbLayout,
                         const Rect& rect, DrawPoint otherCorner, bool keepSize) {
  if (selectedGroup < 0 || selectedGroup >= static_cast<int>(mainGroups.size())) return;
  const int area = mainGroups[static_cast<std::size_t>(selectedGroup)].PlotNumber;
  std::size_t k = 0;
  for (PlotGroup& group : mainGroups) {
    if (group.PlotNumber != area) continue;
    if (k >= thumbLayout.groups.size()) return;
    // k counts only groups of this area, in the order in which ThumbnailGroups copied them.
    const std::array<AxisMapping, 2>& map = thumbLayout.groups[k++].mapping;
    const double left = PixelToAxisValue(map[kX], rect.left);
    const double bottom = PixelToAxisValue(map[kY], rect.bottom);
    if (keepSize) {
      MoveRange(group, kX, left, PixelToAxisValue(map[kX], rect.right));
      MoveRange(group, kY, bottom, PixelToAxisValue(map[kY], rect.top));
    } else {
      SetRange(group, kX, left, PixelToAxisValue(map[kX], otherCorner.x));
      SetRange(group, kY, bottom, PixelToAxisValue(map[kY], otherCorner.y));
    }
  }
}

int PaintThumbnail(DrawContext& dc, std::span<PlotGroup> thumbGroups, const PlotGroup& mainSelected,
                   const ThumbnailPaint& paint, const PointReader& read, PlotLayout& layout) {
  // Filled before the early returns, so an empty thumbnail or a layout with a nonzero status still
  // gets its background.
  dc.FillRect(paint.area, SlotBrush(paint.style.backgroundSlot));
  if (thumbGroups.empty()) return 0;
  PlotLayoutOptions options;
  options.thumbnail = true;
  options.gridCount = paint.style.gridCount;
  const int status = LayoutPlotGroups(dc, paint.labelFont, paint.area, thumbGroups, options, layout);
  if (status != 0) return status;
  DrawFramesAndGrids(dc, thumbGroups, layout, paint.style, -1);
  for (std::size_t i = 0; i < thumbGroups.size(); ++i)
    DrawCurveRuns(dc, thumbGroups[i], layout.groups[i], read, 0, paint.runCount - 1, [] { return false; });
  // The rectangle comes last, over the curves, and must not be cut by a clip left from drawing
  // them.
  dc.ResetClip();
  const DrawPen pen = dc.SelectPen(paint.viewPenSlot);
  const DrawBrush brush = dc.SelectBrush(NullBrush());
  dc.Rectangle(VisibleRangeRect(mainSelected, layout, thumbGroups, paint.area.bottom - paint.area.top));
  dc.SelectBrush(brush);
  dc.SelectPen(pen);
  return 0;
}
