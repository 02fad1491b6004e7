#pragma once
// Painting the graphic objects of a plot: the objects of the current analysis
// kind whose pass matches (First objects under the grid and curves, the
// others above), each attached one clipped to its curve's plot. Tags show
// the X and Y of their data point with a leader to it; texts their text at
// their point; polygons their vertices, filled when they have a fill colour.

#include <string>
#include <vector>

#include "core/number_format.h"
#include "plots/plot_object.h"
#include "plots/plot_object_mapping.h"

struct PlotObjectPaint {
  int analysisKind = 0;
  int pass = 0;               // 1: the objects under the curves, 0: above them
  int selectionColour = 9;
  int plotBackground = 15;    // behind attached objects
  int windowBackground = 15;  // behind absolute ones
  NumberFormat tagFormat;
};

// "x,y" of a tag's data point in the tag format.
std::string TagText(const PlotObject& tag, const NumberFormat& format);

// The device rectangle an object covers, left <= right and top <= bottom;
// (-1, -1, -1, -1) for an object without a kind or a curve.
Rect PlotObjectBounds(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object,
                      const PlotObjectPaint& paint);
// Whether the point lies on the object: in its bounds, grown by 4 pixels
// when they are less than 4 wide or high, else by 2 when it is selected.
bool HitTestPlotObject(DrawContext& dc, const PlotObjectFrame& frame, const PlotObject& object,
                       const PlotObjectPaint& paint, DrawPoint point);
// The last object of the paint's analysis kind under the point; -1 none.
int PlotObjectAt(DrawContext& dc, const PlotObjectFrame& frame, const std::vector<PlotObject>& objects,
                 const PlotObjectPaint& paint, DrawPoint point);

void DrawPlotObjects(DrawContext& dc, const PlotObjectFrame& frame, const std::vector<PlotObject>& objects,
                     const PlotObjectPaint& paint);
