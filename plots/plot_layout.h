#pragma once
// The layout of a 2D plot view's groups inside a drawing area: a header line
// (two when the title is wider than the area), the plot areas stacked from top
// to bottom, polar and Smith charts as circles (two side by side when they
// follow each other), each area with the caption rows of its curves and its X
// caption below it and the Y tick-label columns to its left. It sets every
// axis mapping and clip region and shrinks the label font while the plots are
// too low for their grid divisions.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "analysis/plot_group.h"
#include "core/font_record.h"
#include "core/rect.h"
#include "plots/axis_mapping.h"
#include "shell/draw_context.h"

// What the layout needs to know about the view.
struct PlotLayoutOptions {
  std::string title;         // the plot title, macros expanded
  bool cursorMode = false;   // every curve gets its own caption line for read-outs
  bool curveMarkers = false;
  bool probing = false;      // the active analysis view is probing: short value fields
  bool thumbnail = false;    // one area filling the drawing area, no labels
  int gridCount = 5;         // the "Number of Grids" preference
};

struct GroupLayout {
  Rect plot;
  Rect labelBand;
  std::array<AxisMapping, 2> mapping;
  std::array<int, 2> axisLength{};
  int xTextWidth = 0;
  int yTextWidth = 0;
  int yColumnWidth = 0;  // of its Y tick labels
  int captionLine = 0;
  DrawPoint caption;     // of its curve caption (Y text and live value)
  DrawPoint xCaption;    // of its area's X caption
  DrawPoint chartCentre;
  int chartRadius = 0;
  int digitalRowTop = 0;
  int digitalRowBottom = 0;
  Rect clip;
  bool ellipticClip = false;
};

struct PlotLayout {
  int lineHeight = 0;
  int charWidth = 0;
  int yLabelWidth = 0;  // of the widest area's Y-label columns
  int areaCount = 0;
  int titleLines = 1;
  FontSpec labelFont;   // as reduced by the layout
  std::vector<GroupLayout> groups;
};

inline constexpr int kSmallestFontMagnitude = 2;

// Lays the groups out in area, measuring with dc in the label font (the font
// selected before is restored). Returns 0 (also for no groups), or 1 when a
// layout after a font reduction failed.
int LayoutPlotGroups(DrawContext& dc, const FontSpec& labelFont, const Rect& area, std::span<PlotGroup> groups,
                     const PlotLayoutOptions& options, PlotLayout& layout);

// The width of a live-value field: 17 times the width of "0", twice that
// width while probing or for a digital Y axis.
int ValueFieldWidth(const TextMeasurer& measurer, const PlotGroup& group, int axis, bool probing);

// The grid divisions of an axis: decades on a log axis, 5 on a linear X axis
// and as many label lines as fit a linear Y axis (at most gridCount).
int AxisDivisions(const PlotGroup& group, const GroupLayout& layout, int axis, int lineHeight, int gridCount);

// The rows of a digital area: 10, or fewer when the plot is too low, but at
// least the area's number of digital groups.
int DigitalRowCount(std::span<const PlotGroup> groups, std::size_t index, const GroupLayout& layout, int lineHeight);

// The widest tick label of an axis in the measurer's font.
int WidestTickLabel(const TextMeasurer& measurer, const PlotGroup& group, int axis, int gridCount);
