#pragma once
// Zooming and panning the plot areas of a 2D plot view. Each command acts on
// the groups of one plot area (one plot number): zoom in keeps the middle
// half of each range, zoom out doubles it about its middle (both linearly,
// also on logarithmic axes); the pan keys move a range by a tenth of its
// span, a logarithmic one by a decade; a zoom box takes the ranges between
// its corners and a right drag moves the ranges with the mouse. Digital
// curves keep their Y rows, except that the pan keys move every rectangular
// curve. A group whose range is refused (axis_range.h) is left from that axis
// on; the other groups still change. Restore Limits puts back the ranges of
// the analysis limits.

#include <span>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "shell/document_view.h"

// The pan keys: X left, right, Y up, down.
inline constexpr int kPanLeft = 17634;
inline constexpr int kPanRight = 17635;
inline constexpr int kPanUp = 17636;
inline constexpr int kPanDown = 17637;

void ZoomPlot(std::span<PlotGroup> groups, int plotNumber, bool in);

// One of the pan keys; false (nothing to draw) for another command.
bool PanPlot(std::span<PlotGroup> groups, int plotNumber, int command);

// The box from start to end in the start group's plot (end is clamped into
// it), through each group's own axis mapping.
void ZoomToBox(std::span<PlotGroup> groups, const PlotLayout& layout, int startGroup, Point start, Point end);

// The group under previous (not a chart) and its area's mates move so that
// the value under the mouse follows it to point; true when one moved.
bool PanByDrag(std::span<PlotGroup> groups, const PlotLayout& layout, int selected, Point previous, Point point);

// True when a range changed.
bool RestoreLimitRanges(std::span<PlotGroup> groups);
