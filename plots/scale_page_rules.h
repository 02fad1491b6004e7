#pragma once
// The Scales and Formats page of a 2D plot's properties sheet, headless, on
// the sheet's working copy of the records. The records of one graph share
// their X axis: an X range, format or log setting of one reaches them all;
// the Y axis is shared the same way only with Also Y. Writing a copy into the
// view gives its records the ranges, formats, log axes, grids and slope; on
// OK the curve rows keep the bold grids, formats and slope, and the ranges,
// grids and log axes only when range edits are retained.

#include <span>
#include <vector>

#include "analysis/plot_group.h"

class AnalysisView;

inline constexpr int kMessageLogScaleRefused = 804;

// Format slots of a record: X value, Y value, X scale, Y scale.
inline constexpr int kXValueFormat = 0;
inline constexpr int kYValueFormat = 1;
inline constexpr int kXScaleFormat = 2;
inline constexpr int kYScaleFormat = 3;

struct ScalePageFlags {
  int alsoY = 0;   // a Y edit reaches the whole graph
  int retain = 0;  // range edits go back to the curve rows
};

// The axis of a format slot.
int AxisOfFormat(int slot);

// The low (end 0) or high (end 1) of an axis. Refused (false: beep, nothing
// changed) when it equals the other end or is not positive on a log axis.
bool SetAxisEnd(std::vector<PlotGroup>& records, int index, int axis, int end, double value, bool alsoY);
// A grid spacing of 0 is automatic; another is at least 1 % of the range.
// True when the spacing changed.
bool SetGridSpacing(PlotGroup& record, int axis, double value);
bool SetBoldGridSpacing(PlotGroup& record, int axis, double value);
// Log on: every record of the graph needs positive data on that axis, else
// message 804 is reported and the axis stays linear. 0 or 804.
int SetLogAxis(std::vector<PlotGroup>& records, int index, int axis, bool log);
void SetAxisFormat(std::vector<PlotGroup>& records, int index, int slot, const NumberFormat& format, bool alsoY);
// The record's four formats to every record.
void CopyFormatsToAll(std::vector<PlotGroup>& records, int index);
// Ranges, grids, auto scale and Log are available only on a rectangular chart.
bool RangeControlsEnabled(const PlotGroup& record);

// The copy into the view's records with the flags (Also Y shares the graph's
// Y scales); the retain flag goes to retainOfKind. Where Also Y itself is
// kept is the caller's.
void WriteScalePageCopy(AnalysisView& view, std::span<const PlotGroup> copy, ScalePageFlags flags,
                        int& retainOfKind);
// After OK: what the curve rows keep of the view's records.
void WriteScalesToCurveRows(AnalysisView& view, bool retain);
// The range text of a row: "%.6g" of the high, ",%.6g" of a low that is not 0.
std::string RangeRowText(double low, double high);
