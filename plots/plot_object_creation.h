#pragma once
// Making plot objects from device points: the points become data on the
// curve's axes (or fractions of the drawing area); tags and measure objects
// are locked to the curves and snap to their nearest data points; Cursor
// mode tags the cursors' points.

#include <string>
#include <vector>

#include "core/font_record.h"
#include "plots/nearest_curve_point.h"
#include "plots/plot_object.h"

// What a new object takes from its view.
struct NewObjectSettings {
  int analysisKind = 0;
  FontSpec font;          // the view's object font; its colour is the line colour
};

// Sets the object's data points from the rectangle's corners: the second on
// curve 2 for measure objects, on curve 1 otherwise; a text takes only the
// first, a polygon none.
void MapGraphicObjectToScreen(const PlotObjectFrame& frame, const Rect& rect, PlotObject& object);
// Measure objects and tags: their points snap to the nearest data points of
// the curves of curve 1's plot area (of curve 1 alone with onlyCurve1); a
// tag's second point, where its text goes, stays where it is on the new
// curve's axes.
void SnapPlotObjectToCurves(const PlotObjectFrame& frame, const PointReader& read, PlotObject& object, const Rect& rect,
                            bool onlyCurve1);
// A new object of the kind word attached to curve c (-1 absolute) from the
// device points of the rectangle.
PlotObject NewPlotObject(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                         std::uint16_t kindWord, int curve, const Rect& rect);

// The text Label Branches puts at (x, y) on the curve: no border, filled
// with the background slot, in the view's font.
PlotObject NewBranchLabel(const PlotObjectFrame& frame, const NewObjectSettings& settings, std::string text, double x,
                          double y, int curve, int backgroundColour);

// The tag of a cursor (0 left, 1 right) of the selected curve, its text up
// and to the right of the left cursor's point, to the left of the right's.
PlotObject NewCursorTag(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                        int selected, int cursor);
// A horizontal (kObjectMeasureH) or vertical (kObjectMeasureV) measure from
// the left cursor's point to the right one's.
PlotObject NewCursorMeasure(const PlotObjectFrame& frame, const PointReader& read, const NewObjectSettings& settings,
                            int selected, std::uint16_t kind);
