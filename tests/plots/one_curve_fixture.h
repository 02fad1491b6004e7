/*
 * Builds a plot view with a single plotted curve and fills it through the view's own recording
 * calls, so that cursor tests start from stored data. Storage is allocated and reset before the
 * first run, and each run is opened before its points are added. Cursor mode and the cursor reset
 * come last, once points and extents are in place.
 */
#pragma once
// One curve in Cursor mode, each run of it with X = 0, 1, ... and the given
// Y values; its cursors on the first run's ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plots/plot_cursors.h"

struct OneCurve {
  explicit OneCurve(const std::vector<double>& y, int digital = 0)
      : OneCurve(std::vector<std::vector<double>>{y}, digital) {}
  explicit OneCurve(const std::vector<std::vector<double>>& runs, int digital = 0) {
    PlotGroup group;
    group.PlotNumber = 1;
    group.Digital = digital;
    view.plotGroups = {group};
    view.plottedCount = 1;
    view.AllocateRunData();
    view.ResetRunDataStore();
    PlotGroup& g = view.plotGroups[0];
    for (const std::vector<double>& y : runs) {
      view.RecordRunStart();
      for (std::size_t i = 0; i < y.size(); ++i) {
        EXPECT_TRUE(view.NextPointIndex(g));
        view.SetDataValue(g.Column[0], g.LastPoint, static_cast<double>(i));
        view.SetDataValue(g.Column[1], g.LastPoint, y[i]);
        g.DataMin[0] = 0;
        g.DataMax[0] = std::max(g.DataMax[0], static_cast<double>(i));
        g.DataMin[1] = std::min(g.DataMin[1], y[i]);
        g.DataMax[1] = std::max(g.DataMax[1], y[i]);
      }
    }
    modes.SetMode(kModeCursor);
    cursors.ResetCursors();
  }
  PlotGroup& Group() { return view.plotGroups[0]; }

  // Members are constructed in the order of declaration, and the cursors are initialized from the
  // other three, so they stay last.
  PlotView view{kAnalysisPlotWindow, ""};
  DocumentView modes;
  PlotViewState state;
  PlotCursors cursors{view, modes, state};
};
