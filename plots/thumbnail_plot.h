#pragma once
// The thumbnail plot: an overview of the main view's selected plot area. Its
// groups are copies of that area's groups, scaled to show all their data
// with a margin of 10 main-view pixels whatever the main view's zoom; a
// rectangle marks the part the main view shows, and moving that rectangle
// scrolls the main view. The thumbnail reads the main view's stored points
// and never changes its store.

#include <span>
#include <vector>

#include "analysis/plot_group.h"
#include "core/rect.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

inline constexpr int kThumbnailMargin = 10;  // main-view pixels round the data

// The groups of the main view's plot area of the selected group, each with
// plot number 1 and ranges from the area's data extents widened by the
// margin through the main group's own mapping. Empty without main groups.
std::vector<PlotGroup> ThumbnailGroups(std::span<const PlotGroup> mainGroups, const PlotLayout& mainLayout,
                                       int selectedGroup);

// The thumbnail pixels of the main view's selected ranges: X through the
// first thumbnail group, Y through the last one that is not digital (the
// whole client height without one).
Rect VisibleRangeRect(const PlotGroup& mainSelected, const PlotLayout& thumbLayout,
                      std::span<const PlotGroup> thumbGroups, int clientHeight);

// Every main group of the selected group's plot number takes the ranges of
// the rectangle in the thumbnail (the k-th such group through the k-th
// thumbnail group): with keepSize its ranges only move (widths kept, ratios
// on a log axis); otherwise they span from the rectangle's left and bottom
// to the other corner. Each axis keeps its direction.
void ApplyRectToMainView(std::span<PlotGroup> mainGroups, int selectedGroup, const PlotLayout& thumbLayout,
                         const Rect& rect, DrawPoint otherCorner, bool keepSize);

struct ThumbnailPaint {
  Rect area;
  FontSpec labelFont;
  PlotStyle style;
  int runCount = 0;
  int viewPenSlot = 0;  // the pen of the visible-range rectangle
};

// The background, frames and grids of the one plot area, every stored run,
// then the visible-range rectangle. Returns the layout's status.
int PaintThumbnail(DrawContext& dc, std::span<PlotGroup> thumbGroups, const PlotGroup& mainSelected,
                   const ThumbnailPaint& paint, const PointReader& read, PlotLayout& layout);
