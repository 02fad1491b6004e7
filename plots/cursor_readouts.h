#pragma once
// Cursor mode's read-out table under a plot area: a heading row ("Left",
// "Right", "Delta", "Slope"; on polar and Smith charts each cursor's
// frequency, VSWR and value) above the caption rows, and on each caption row
// the cursors' values in the same columns: the two cursors, their difference
// and the slope between them. The columns split the plot's width in five
// (seven on a chart); an all-digital area has no slope.

#include <string>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "shell/draw_context.h"

int ReadoutColumnWidth(const PlotGroup& group, const GroupLayout& layout);
// The rectangle of read-out column k (1 the first after the caption) on the
// line whose top is y.
Rect ReadoutColumn(const PlotGroup& group, const GroupLayout& layout, int column, int y, int lineHeight);

// The slope between the cursors: with X the frequency and a decibel Y, per
// octave (the curve's slope choice 1) or per decade (choice 2), "INF" when
// the left X is 0; otherwise ΔY / ΔX, "INF" when ΔX is 0.
std::string CursorSlopeText(const PlotGroup& group, double leftX, double rightX, double leftY, double rightY);

// The heading row of the leading curve's area, one line above its caption.
void DrawReadoutHeadings(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, int lineHeight);
// The cursors' values of the axis on its caption line (X: the area's
// leading curve's cursors, whose slope is 1).
void DrawCursorReadouts(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, int axis, int lineHeight,
                        int backgroundSlot);
