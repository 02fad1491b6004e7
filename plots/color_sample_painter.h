#pragma once
// The sample of the Colors, Fonts and Lines page: the selected element drawn
// as the plot draws it, on the window background. Label and tracker texts in
// a box of their line colour, a waveform's line with its name, the grid's
// line, texts, selection lines and boxes, and background fills.

#include "core/rect.h"

class DrawContext;
class PlotColorTable;

void PaintColorSample(DrawContext& dc, const Rect& area, const PlotColorTable& table, int entry);
