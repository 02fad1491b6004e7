#pragma once
// PlotGroup: one plotted waveform of a plot view, made from one curve row: its
// X and Y expressions, style, scales and formats, its columns and point
// counters in the run data store, and the per-group state of the numeric
// output. Records that share a plot number form one graph area.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/dsp_operands.h"
#include "core/curve_style.h"
#include "core/number_format.h"
#include "expr/compiled_expression.h"
#include "expr/waveform_import.h"

// Use flags of a record.
inline constexpr int kUsePlotted = 0x4;
inline constexpr int kUseOutput = 0x1;

// Range modes of an axis.
inline constexpr int kRangeFixed = -1;
inline constexpr int kRangeAuto = -2;
inline constexpr int kRangeAutoOnce = -3;

// Store value slots: 0 X, 1 Y, 2-7 the further values of AC analyses.
inline constexpr int kValueSlotCount = 8;
// The slots of the real and imaginary part of Y in an AC run: a polar or
// Smith chart draws its points there.
inline constexpr int kChartRealSlot = 4;
inline constexpr int kChartImaginarySlot = 5;

struct PlotGroup {
  CurveStyle style;
  int Hidden = 0;  // 1: not drawn

  // Axis 0 X, 1 Y.
  std::array<double, 2> AxisMin{};
  std::array<double, 2> AxisMax{};
  std::array<double, 2> GridStep{};      // 0 automatic
  std::array<double, 2> BoldGridStep{};  // 0 none
  // Data extents: X, Y and a further pair.
  std::array<double, 3> DataMax{-1e200, -1e200, -1e200};
  std::array<double, 3> DataMin{1e200, 1e200, 1e200};
  std::array<int, 2> AutoScale{};
  // The range at the last auto-scaling of an auto axis.
  std::array<double, 2> LastAutoMin{};
  std::array<double, 2> LastAutoMax{};
  // Extremes of the single auto axis over the points whose other coordinate
  // lies within the other axis's range.
  double VisibleMin = 1e200;
  double VisibleMax = -1e200;
  std::array<int, 2> RangeMode{kRangeFixed, kRangeFixed};
  std::array<int, 2> LinearAxis{1, 1};  // 1 linear, 0 logarithmic
  // 'T' or 'F' when the axis expression is only the time or frequency variable.
  std::array<int, 2> AxisVariable{};

  int useFlags = 0;
  int curveRow = -1;  // the source row in the current kind's curve rows
  int AliasID = -1;
  std::string xText, yText, nameText;

  // Number formats: X value, Y value, X scale, Y scale.
  std::array<NumberFormat, 4> formats{};
  int PlotNumber = 0;  // 1-9
  int ChartType = 0;   // 0 rectangular, 1 polar, 2 Smith
  int AreaIndex = 0;   // position within its plot group
  int AreaKind = 0;    // of its plot area: 0 analog, 1 digital, 2 mixed
  int ShowYScale = 1;  // the curve draws a Y scale of its own
  int slopeMethod = 0;

  // The scale commands' state: the ranges the analysis limits gave the axes
  // when the groups were made ready (Restore Limits returns to them), and the
  // factor the curve's Y values were normalized by (0: not normalized), which
  // a decibel curve had subtracted rather than divided.
  std::array<double, 2> LimitMin{};
  std::array<double, 2> LimitMax{};
  double NormalizeFactor = 0;
  int NormalizedDecibel = 0;

  CompiledExpression xExpression, yExpression;
  int Digital = 0;  // the Y expression is digital
  int busWidth = 0;
  int markedPoint = 0;
  int trackedPoint = -1;

  // The run data store: the column of each value slot, the last point stored
  // (-1 none) and per run its first and last point.
  std::array<int, kValueSlotCount> Column{};
  int LastPoint = -1;
  std::vector<int> RunFirstPoint;
  std::vector<int> RunLastPoint;
  int NewRun = 0;
  // The present point is stored but the next one takes its place (the plot
  // interval keeps every N-th point).
  int overwriteNext = 0;
  // The waveforms the X and Y expressions import from files; none when they
  // import nothing. Kept apart so that the compiled expressions' pointers to
  // the imported values survive copies of the record.
  std::shared_ptr<std::array<ImportAxis, 2>> imports;
  // The values of the present point (evaluated X and Y).
  double x = 0, y = 0;

  // Numeric output: which columns are printed, their widths, the search
  // cursor of the level crossing, the leading rows without values (curves
  // evaluated once per run) and whether every search starts at the run's
  // first point.
  std::array<int, 2> printColumn{};
  std::array<int, 2> columnWidth{};
  int searchCursor = 0;
  int leadingEmptyRows = 0;
  int restartSearch = 0;

  // The run values a Y expression with waveform functions works on.
  DspOperands dspOperands;

  // Cursor mode: the left (0) and right (1) cursor. Each sits on a stored
  // point: its run and that point's offset from the run's first point; X and
  // Y are where it lies on the segment from that point to the next, Z the
  // analysis variable there on a polar or Smith chart. The cursors never step
  // to the first SkipPoints points of a run.
  std::array<double, 2> CursorX{};
  std::array<double, 2> CursorY{};
  std::array<double, 2> CursorZ{};
  std::array<int, 2> CursorRun{-1, -1};
  std::array<int, 2> CursorOffset{};
  int SkipPoints = 0;
  // A polar chart's outer ring in data units: the largest magnitude of its
  // points (0: not known yet; it is found again while a run stores points).
  double PolarMagnitude = 0;

  // Point labels: per run, the (x, y) of each labelled value of the curve
  // row's point-label text on that run's branch; PointLabelCount of each
  // run's entries are in use.
  std::vector<std::vector<std::array<double, 2>>> PointLabels;
  int PointLabelCount = 0;

  bool IsPlotted() const { return useFlags & kUsePlotted; }
  // The store column of what the group draws along an axis (0 X, 1 Y): on
  // a chart the parts of Y, else the X and Y values.
  int DrawnColumn(int axis) const {
    return Column[static_cast<std::size_t>((ChartType != 0 ? kChartRealSlot : 0) + axis)];
  }
  bool IsOutput() const { return useFlags & kUseOutput; }
  // The first and last point of a run; -1 for a run outside the arrays.
  int FirstPointOfRun(int run) const;
  int LastPointOfRun(int run) const;
};
