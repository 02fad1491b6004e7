#pragma once
// Auto-scaling of plot axes: the ranges of axes marked auto are taken from the
// data (or from the analysis, for time, frequency and sweep axes), merged over
// each plot area, rounded by NiceScale, and the curves that draw their own Y
// scale are chosen.

#include <span>
#include <string>

#include "analysis/plot_group.h"

// The analysis ranges that time, frequency and DC sweep axes take.
struct AnalysisAxisRanges {
  int kind = -1;  // kTransientAnalysis, kAcAnalysis, kDcAnalysis
  double timeMin = 0, timeMax = 0;
  double frequencyMin = 0, frequencyMax = 0;
  std::string sweepVariable;  // the first DC sweep variable's name
  double sweepMin = 0, sweepMax = 0;
};

struct AutoScaleSettings {
  int gridCount = 5;  // the "Number of Grids" preference
  bool runGoing = false;
  bool commonYScale = false;
  AnalysisAxisRanges analysis;
};

// The range comes from the analysis (or, for charts, stays the data range):
// sets it with a grid of span / gridCount and returns true.
bool UseAnalysisRange(PlotGroup& group, int axis, const AutoScaleSettings& settings);

// Each auto axis takes its curve's data range (the visible range when only
// this axis is auto); equal ends are spread.
void PrepareAutoRanges(std::span<PlotGroup> groups, const AutoScaleSettings& settings);

// Every plot area's curves share the union of their ranges on axes
// firstAxis ... lastAxis (Y over analog curves only).
void MergeAreaRanges(std::span<PlotGroup> groups, int firstAxis, int lastAxis);
void MergePlotAreaRanges(std::span<PlotGroup> groups, bool commonYScale);

// Rounds every auto axis and returns whether an auto (-2) range moved by more
// than 1e-6 relative since its last scaling. Nothing happens while a visible
// curve has no point.
bool AutoScaleRanges(std::span<PlotGroup> groups, const AutoScaleSettings& settings, bool updateFormats);

// Which curves draw their own Y scale: one per plot area at least, none for a
// curve with the same Y range and format as an earlier one of its area.
void AssignYScales(std::span<PlotGroup> groups, bool commonYScale);

bool AllCurvesHaveData(std::span<const PlotGroup> groups);

// The Auto Scale command on the plot area of one curve: its axes scale once
// and keep their direction.
void AutoScalePlotArea(std::span<PlotGroup> groups, int plotNumber, const AutoScaleSettings& settings);

// When to re-scale while the first run of a sequence goes: at the first point
// past a quarter and past half of the run.
class RunRescaleSchedule {
 public:
  void Reset() { quarterDone_ = halfDone_ = false; }
  // fraction: the part of the run done. True when the plot should scale now.
  bool Due(double fraction, int runCount, bool probing);

 private:
  bool quarterDone_ = false;
  bool halfDone_ = false;
};
