#pragma once
// The contour mode of a 3D plot: lines of five levels of Y over the grid
// seen from above, each level labelled once.

#include <optional>
#include <utility>

#include "shell/draw_context.h"

class Plot3dView;
struct Plot3dProjection;

// Where the edge from node (c1, r1) to node (c2, r2) crosses the level: its
// X and Z; none when the level is not between the two Y values.
std::optional<std::pair<double, double>> ContourEdgeCrossing(const Plot3dView& view, int c1, int r1, int c2, int r2,
                                                             double level);
// The levels at 20, 40, ... per cent of the Y range, each cell's crossings
// joined, and a label "%6.6g" at the first cell of a level whose crossings
// include its right edge.
void DrawContourLines(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view);
