#pragma once
// Where Cursor mode's cursors go on a plot group's stored runs: the point a
// cursor key reaches in each jump mode, the place a run reaches a value, the
// X a Next Interpolated step goes to, and the crossing of an X level. All of
// them read the view's run data store and change nothing.

#include <optional>

#include "analysis/plot_group.h"
#include "analysis/plot_view.h"
#include "plots/plot_layout.h"

// The cursor keys (Shift with an arrow moves the right cursor with these).
enum CursorKey : int {
  kCursorKeyLeft = 760,
  kCursorKeyUp = 762,
  kCursorKeyDown = 763,
};

// The jump modes besides Next Simulation Data Point, Top and Bottom.
enum JumpMode : int {
  kJumpNextInterpolated = 18671,
  kJumpPeak = 18672,
  kJumpValley = 18673,
  kJumpHigh = 18674,
  kJumpLow = 18675,
  kJumpInflection = 18676,
  kJumpGlobalHigh = 18677,
  kJumpGlobalLow = 18678,
};

// The point number a cursor stands on: its run's first point plus its offset.
int CursorPointIndex(const PlotGroup& group, int cursor);
// Stores the run holding the point and the point's offset in it; returns the
// run, or -1 (nothing stored) when no run holds the point.
int SetCursorPointIndex(const PlotView& view, PlotGroup& group, int cursor, int point);

// The first point of the segment from start where the group's X reaches the
// level, with the Y there (interpolated as the axes are, not on a digital
// curve).
int FindCrossingInGroup(PlotView& view, const PlotGroup& group, double level, int start, double& y);
// The same within one run, from its point start onward (its first point
// when start lies before it): the run's own points only, never the step
// from its last point to the next run's first. -1 for a run the group does
// not hold.
int FindCrossingInRun(PlotView& view, const PlotGroup& group, double level, int run, int start, double& y);

// The first segment of the run, searched from the point at offset round the
// run, where the value slot (0 X, 1 Y, 2-4 the further slots) reaches the
// value; outX is the X there (the value itself for slots 0 and 2). A digital
// curve's Y matches on its logic state. -1 when the run never reaches it.
int FindValueInRun(PlotView& view, const PlotGroup& group, double value, int slot, int offset, int run,
                   double& outX);

// The point a cursor key reaches from point in a jump mode (not Next
// Interpolated, Top or Bottom); -1 when no run holds the point, 0 for a key
// or mode that goes nowhere.
int FindJumpPoint(PlotView& view, const PlotGroup& group, int point, int key, int mode);

// The X a Next Interpolated step with the key goes to from x: on a linear
// axis the next multiple of a hundredth of the axis span's power of ten, on a
// log axis the next decade start (every 1, 2, ... 9 of a decade with minor
// log grids; x itself when no step is left). None on a linear axis of span 0,
// where there is no step to take.
std::optional<double> NextInterpolatedX(const PlotGroup& group, double x, int key, bool minorLogGrids);

// The stored point of the group drawn nearest to the device point (the
// first of equal distances; the search ends at distance 0); -1 without
// points. Polar and Smith charts put a clicked cursor there.
int NearestPointOfGroup(PlotView& view, const PlotGroup& group, const GroupLayout& layout, DrawPoint point);
