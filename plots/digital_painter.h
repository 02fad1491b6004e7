#pragma once
// Digital curves: a row of logic states ('0' along the row bottom, '1' along
// its top, rising and falling bands, hatched 'X' and 'Z') or of bus values
// (hexagons holding the value in the Y expression's radix).

#include <functional>
#include <string>

#include "analysis/plot_group.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "shell/draw_context.h"

// The state `state` held from x0 to x1, then the change to `next`.
void DrawLogicSegment(DrawContext& dc, const GroupLayout& g, int x0, int x1, int state, int next);
// A bus value held from x0 to x1.
void DrawBusSegment(DrawContext& dc, const GroupLayout& g, int x0, int x1, const std::string& value);
// The value as the Y expression shows it: hexadecimal, octal, binary or
// decimal; empty when the expression shows no radix (a logic state).
std::string BusText(const PlotGroup& group, double value);

// The device y of the line a logic state is drawn on in its row: the bottom
// for '0', the top for '1', the middle for the bands and a floating state;
// an unknown state keeps the previous line.
int LogicStateLine(const GroupLayout& g, int state, int previous);

// The runs of a digital group, each stored state held until the next one.
bool DrawDigitalRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PointReader& read,
                     int firstRun, int lastRun, const std::function<bool()>& stop);
