#pragma once
// The caption rows under the plots: each curve's Y text in its text colour
// (bold for the selected curve), the X text of each plot area, and during a
// run the value of the run's last point right-aligned in a field after each;
// in Cursor mode the cursors' read-out table instead.

#include <span>

#include "analysis/plot_group.h"
#include "plots/curve_painter.h"
#include "plots/plot_layout.h"
#include "plots/plot_style.h"

struct CaptionRequest {
  bool readouts = false;  // show the live values
  bool probing = false;   // short value fields
  bool commonYScale = false;
  int selected = -1;      // the selected group (bold Y caption)
  int plotNumber = -1;    // -1: all areas
  bool cursorMode = false;  // the cursors' read-out table in place of the live values
};

// The axis text of one group at its caption position, cut at the plot's right
// edge (a digital area's at its left edge); with readouts the value follows.
void DrawAxisCaption(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PlotLayout& layout,
                     int axis, bool bold, const CaptionRequest& request, const PointReader& read);

// Every group's Y caption, then its area's X caption (leading groups only).
void RedrawPlotGroupScales(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout,
                           const PlotStyle& style, const CaptionRequest& request, const PointReader& read);
