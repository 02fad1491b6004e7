#pragma once
// The header of a 2D plot view: the title line (two lines when it is wider
// than the drawing area) above the first plot, centred when it fits.

#include <span>
#include <string>
#include <utility>

#include "analysis/plot_group.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

// A title too wide for one line splits at the first blank after the first
// "=" from its middle on; without such a blank it stays one line.
std::pair<std::string, std::string> SplitPlotTitle(const std::string& title);

// The height of the band at the top of the area that the title's lines take
// in the font.
int PlotHeaderHeight(DrawContext& dc, const FontSpec& font, int titleLines);

// Nothing without groups, without a group of plot number 1 or with an empty
// title. The band is cleared with the background on the screen.
void DrawPlotHeader(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, const Rect& area,
                    const PlotStyle& style, std::string title);
