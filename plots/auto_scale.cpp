/*
 * Works out axis ranges, grid steps and Y scale flags for plot groups. The usual path, as in
 * AutoScalePlotArea, is PrepareAutoRanges for the raw data range, MergePlotAreaRanges to join the
 * curves of an area, then AutoScaleRanges to put in the analysis range or round to neat ends. The
 * steps pass their results on in the groups' AxisMin, AxisMax and GridStep, so their order
 * matters. Axis 0 is X and axis 1 is Y, and RangeMode says which axes may be changed.
 */
#include "plots/auto_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <strings.h>
#include <utility>

#include "analysis/analysis_kind.h"
#include "plots/nice_scale.h"
#include "plots/plot_areas.h"
#include "plots/tick_labels.h"

namespace {

constexpr int kDspFlag = 0x20000;
constexpr double kLogFloor = 1e-50;
constexpr double kChangeThreshold = 1e-6;
constexpr double kSmallestDenominator = 1e-30;

// Ends that differ by no more than the simulator's rounding (a battery's
// node read as 4.99999999999993 ... 5): the curve is constant, and its
// axis is spread as an exact constant's rather than stretched over noise
// that no tick label could tell apart.
constexpr double kFlatRange = 1e-9;

// The tolerance is relative, so tiny signals are not taken for constants: 0 to 1e-12 is not flat,
// while 0 to 0 is.
bool Flat(double lo, double hi) { return std::fabs(hi - lo) <= kFlatRange * std::max(std::fabs(lo), std::fabs(hi)); }

bool IsAuto(int mode) { return mode == kRangeAuto || mode == kRangeAutoOnce; }

// Matches the X expression against the swept name without regard to case: a sweep of "Vin" fits
// "v(VIN)" as well as "I(vin)".
bool IsSweepAxis(const PlotGroup& group, int axis, const AnalysisAxisRanges& analysis) {
  if (axis != 0 || analysis.sweepVariable.empty()) return false;
  for (const char* form : {"V(", "I("}) {
    const std::string text = form + analysis.sweepVariable + ")";
    if (strcasecmp(text.c_str(), group.xText.c_str()) == 0) return true;
  }
  return false;
}

// The analysis range of the axis, if it has one.
bool AnalysisRange(const PlotGroup& group, int axis, const AnalysisAxisRanges& analysis, double& lo, double& hi) {
  const int variable = group.AxisVariable[axis];
  if (variable == 'F' && analysis.kind == kAcAnalysis) {
    lo = analysis.frequencyMin, hi = analysis.frequencyMax;
    return true;
  }
  if (variable == 'T' && analysis.kind == kTransientAnalysis) {
    lo = analysis.timeMin, hi = analysis.timeMax;
    return true;
  }
  if (analysis.kind == kDcAnalysis && IsSweepAxis(group, axis, analysis)) {
    lo = analysis.sweepMin, hi = analysis.sweepMax;
    return true;
  }
  return false;
}

// A changed end: relative to the larger magnitude, so negative ranges and
// ends at 0 are judged as any other.
bool EndMoved(double old, double now) {
  // The small floor avoids 0 / 0 when both ends are 0, which counts as not moved. A move from 5 to
  // 5.000001 is a ratio of 2e-7, below the threshold.
  const double scale = std::max({std::fabs(old), std::fabs(now), kSmallestDenominator});
  return std::fabs(old - now) / scale > kChangeThreshold;
}

// Log axes are rounded in decades: 100 to 10000 goes to NiceScale as 2 to 4 and comes back through
// pow. The floor keeps log10 away from 0 and negative ends. The step found there counts decades,
// so GridStep is not overwritten with it.
void RoundAxis(PlotGroup& group, int axis, int gridCount) {
  const bool linear = group.LinearAxis[axis] != 0;
  double a = group.AxisMin[axis], b = group.AxisMax[axis];
  if (!linear) {
    a = std::log10(std::max(a, kLogFloor));
    b = std::log10(std::max(b, kLogFloor));
  }
  double lo = a, hi = b, step = group.GridStep[axis];
  // On failure the three outputs are set back, so the axis keeps its unrounded ends and old step.
  if (NiceScale(gridCount, a, b, lo, hi, step) != 0) lo = a, hi = b, step = group.GridStep[axis];
  if (axis == 0 && (group.yExpression.flags & kDspFlag)) hi *= 0.5;
  if (linear) {
    group.AxisMin[axis] = lo;
    group.AxisMax[axis] = hi;
    group.GridStep[axis] = step;
  } else {
    group.AxisMin[axis] = std::pow(10.0, lo);
    group.AxisMax[axis] = std::pow(10.0, hi);
  }
}

// An auto axis after scaling: drawable log ends, distinct ends, remembered.
void SettleAutoAxis(PlotGroup& group, int axis) {
  double& lo = group.AxisMin[axis];
  double& hi = group.AxisMax[axis];
  if (!group.LinearAxis[axis]) {
    // A log axis cannot show 0 or less. The upper end is mended first because the lower one is
    // derived from it: -3 to 0 becomes 1e-9 to 1e-4.
    if (hi <= 0) hi = 1e-4;
    if (lo <= 0) lo = hi * 1e-5;
    if (lo > hi) std::swap(lo, hi);
  }
  // Equal ends would leave an axis of no length; a linear 5 to 5 becomes 4 to 6.
  if (lo == hi) {
    lo -= 1;
    hi += 1;
  }
  // AutoScaleRanges compares its next result with these to report a change.
  group.LastAutoMin[axis] = lo;
  group.LastAutoMax[axis] = hi;
}

}  // namespace

// Returns true when the range is to be used as it stands, without rounding. A chart with data
// keeps the ends it has; otherwise the ends come from the analysis limits if the axis shows the
// swept quantity. The grid step then divides the range evenly: 0 to 10 with a grid count of 5
// gives 2.
bool UseAnalysisRange(PlotGroup& group, int axis, const AutoScaleSettings& settings) {
  bool result = false;
  if (group.ChartType != 0) {
    result = group.LastPoint >= 0;
  } else {
    double lo = 0, hi = 0;
    result = AnalysisRange(group, axis, settings.analysis, lo, hi);
    if (result) group.AxisMin[axis] = lo, group.AxisMax[axis] = hi;
  }
  if (!group.LinearAxis[axis] && group.AxisMin[axis] == 0) group.AxisMin[axis] = 1e-9;
  if (result && settings.gridCount != 0)
    group.GridStep[axis] = (group.AxisMax[axis] - group.AxisMin[axis]) / settings.gridCount;
  return result;
}

void PrepareAutoRanges(std::span<PlotGroup> groups, const AutoScaleSettings& settings) {
  for (PlotGroup& group : groups) {
    if (group.Hidden) continue;
    for (int axis = 0; axis < 2; ++axis) {
      if (!IsAuto(group.RangeMode[axis])) continue;
      if ((axis == 0 && settings.runGoing) || (axis == 1 && group.Digital)) continue;
      // Fits the axis to the visible values when it is kRangeAuto and the other axis is not.
      // VisibleMin above VisibleMax means that nothing is visible, and the whole data range is
      // used.
      const bool visibleOnly = group.RangeMode[axis] == kRangeAuto && group.RangeMode[1 - axis] != kRangeAuto &&
                               !group.Digital && group.VisibleMin <= group.VisibleMax;
      double& lo = group.AxisMin[axis];
      double& hi = group.AxisMax[axis];
      lo = visibleOnly ? group.VisibleMin : group.DataMin[axis];
      hi = visibleOnly ? group.VisibleMax : group.DataMax[axis];
      if (!Flat(lo, hi)) continue;
      // A constant gets room around it: 5 becomes 2.5 to 10, and 0, which scaling cannot spread,
      // becomes -1 to 1. For -4 the factors give -2 to -8, hence the swap.
      lo = hi = 0.5 * (lo + hi);
      if (lo == 0) {
        lo = -1, hi = 1;
        continue;
      }
      lo *= 0.5, hi *= 2;
      if (lo > hi) std::swap(lo, hi);  // a negative constant keeps an ascending axis
    }
  }
}

// Gives the curves of an area one range that covers them all, with the largest of their grid
// steps. The first visible curve sets the direction: 0 to 5 joined with 10 to 2 gives 0 to 10, but
// in the other order 10 to 0. Hidden groups do not count towards the range but still receive it.
// An area without a contributing curve is left alone.
void MergeAreaRanges(std::span<PlotGroup> groups, int firstAxis, int lastAxis) {
  for (int area = 1; area <= kMaxPlotAreas; ++area) {
    for (int axis = firstAxis; axis <= lastAxis; ++axis) {
      bool any = false, descending = false;
      double lo = 0, hi = 0, step = 0;
      for (const PlotGroup& group : groups) {
        if (group.Hidden || group.PlotNumber != area || (axis == 1 && group.Digital)) continue;
        const double low = std::min(group.AxisMin[axis], group.AxisMax[axis]);
        const double high = std::max(group.AxisMin[axis], group.AxisMax[axis]);
        if (!any) descending = group.AxisMin[axis] > group.AxisMax[axis], lo = low, hi = high;
        lo = std::min(lo, low), hi = std::max(hi, high), step = std::max(step, group.GridStep[axis]);
        any = true;
      }
      if (!any) continue;
      if (descending) std::swap(lo, hi);
      for (PlotGroup& group : groups) {
        if (group.PlotNumber != area) continue;
        group.AxisMin[axis] = lo, group.AxisMax[axis] = hi, group.GridStep[axis] = step;
      }
    }
  }
}

void MergePlotAreaRanges(std::span<PlotGroup> groups, bool commonYScale) {
  // The X range is joined in any case, the Y range only for a common scale.
  MergeAreaRanges(groups, 0, commonYScale ? 1 : 0);
}

bool AllCurvesHaveData(std::span<const PlotGroup> groups) {
  // LastPoint below 0 means no point yet. Hidden curves do not hold up the scaling, and an empty
  // list passes.
  return std::none_of(groups.begin(), groups.end(),
                      [](const PlotGroup& g) { return !g.Hidden && g.LastPoint < 0; });
}

bool AutoScaleRanges(std::span<PlotGroup> groups, const AutoScaleSettings& settings, bool updateFormats) {
  // Nothing is touched until each visible curve has a point.
  if (!AllCurvesHaveData(groups)) return false;
  bool changed = false;
  for (PlotGroup& group : groups) {
    if (group.Hidden) continue;
    for (int axis = 0; axis < 2; ++axis) {
      // While a run goes the X range is not prepared afresh; rounding it
      // again would add a spare step at every call.
      if (!IsAuto(group.RangeMode[axis]) || (axis == 0 && settings.runGoing)) continue;
      // UseAnalysisRange has to stand first: it also writes the range and the step, and || would
      // skip it after a true operand. Equal ends are not rounded here.
      const bool fixedRange = UseAnalysisRange(group, axis, settings) || (axis == 1 && group.Digital) ||
                              group.AxisMin[axis] == group.AxisMax[axis];
      if (!fixedRange) RoundAxis(group, axis, settings.gridCount);
      // The comparison must come before SettleAutoAxis below, which overwrites the remembered
      // ends.
      changed = changed || EndMoved(group.LastAutoMin[axis], group.AxisMin[axis]) ||
                EndMoved(group.LastAutoMax[axis], group.AxisMax[axis]);
    }
  }
  AssignYScales(groups, settings.commonYScale);
  for (PlotGroup& group : groups) {
    for (int axis = 0; axis < 2; ++axis) {
      if (group.RangeMode[axis] == kRangeAuto) SettleAutoAxis(group, axis);
      // The range an Auto limit comes to when its run has ended is that
      // limit's range, which Restore Limits goes back to.
      if (!settings.runGoing && group.RangeMode[axis] == kRangeAuto) {
        group.LimitMin[axis] = group.AxisMin[axis];
        group.LimitMax[axis] = group.AxisMax[axis];
      }
      if (updateFormats) SetAxisTickFormat(group, axis);
      // This must come last in the pass, since the tests above still need the auto mode. Once
      // fixed, the axis is skipped by later calls until its mode is set to auto again.
      if (!settings.runGoing && IsAuto(group.RangeMode[axis])) group.RangeMode[axis] = kRangeFixed;
    }
  }
  return changed;
}

// Decides which curves draw a Y scale. A curve goes without one if an earlier visible analog curve
// of its area has exactly the same Y range and tick format, or if the scale is common and it is
// not the area's first.
void AssignYScales(std::span<PlotGroup> groups, bool commonYScale) {
  std::array<bool, kMaxPlotAreas + 1> served{};
  // Clamped so that any plot number is a valid index into served.
  const auto area = [](const PlotGroup& g) { return std::clamp(g.PlotNumber, 0, kMaxPlotAreas); };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PlotGroup& group = groups[i];
    group.ShowYScale = 0;
    if (group.Hidden || group.Digital) continue;
    bool shared = commonYScale && group.AreaIndex > 0;
    for (std::size_t k = 0; k < i && !shared; ++k) {
      const PlotGroup& earlier = groups[k];
      shared = !earlier.Hidden && !earlier.Digital && earlier.PlotNumber == group.PlotNumber &&
               earlier.AxisMin[1] == group.AxisMin[1] && earlier.AxisMax[1] == group.AxisMax[1] &&
               earlier.formats[3].SpecText() == group.formats[3].SpecText();
    }
    group.ShowYScale = shared ? 0 : 1;
    served[area(group)] = served[area(group)] || group.ShowYScale;
  }
  // An area that got no scale above, such as one with digital curves only, gets it from its first
  // group in the list.
  for (PlotGroup& group : groups) {
    if (served[area(group)]) continue;
    group.ShowYScale = 1;
    served[area(group)] = true;
  }
}

// Rescales one area once and keeps the direction of its axes, which the scaling may turn round.
// The modes and directions of other areas are not changed here, but the calls below take all the
// groups, so auto axes elsewhere are scaled too.
void AutoScalePlotArea(std::span<PlotGroup> groups, int plotNumber, const AutoScaleSettings& settings) {
  const auto inArea = [plotNumber](const PlotGroup& g) { return !g.Hidden && g.PlotNumber == plotNumber; };
  std::vector<std::array<bool, 2>> ascending(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!inArea(groups[i])) continue;
    for (int axis = 0; axis < 2; ++axis) {
      ascending[i][axis] = groups[i].AxisMin[axis] < groups[i].AxisMax[axis];
      // Unlike kRangeAuto, this mode makes PrepareAutoRanges take the whole data range instead of
      // the visible part, and AutoScaleRanges leave LimitMin and LimitMax as they are.
      groups[i].RangeMode[axis] = kRangeAutoOnce;
    }
  }
  PrepareAutoRanges(groups, settings);
  MergePlotAreaRanges(groups, settings.commonYScale);
  AutoScaleRanges(groups, settings, true);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!inArea(groups[i])) continue;
    for (int axis = 0; axis < 2; ++axis) {
      PlotGroup& group = groups[i];
      const bool nowAscending = group.AxisMin[axis] < group.AxisMax[axis];
      const bool nowDescending = group.AxisMin[axis] > group.AxisMax[axis];
      // An axis that ran from 10 to 0 and was scaled to 0 to 12 ends up as 12 to 0.
      if ((ascending[i][axis] && nowDescending) || (!ascending[i][axis] && nowAscending))
        std::swap(group.AxisMin[axis], group.AxisMax[axis]);
    }
  }
}

bool RunRescaleSchedule::Due(double fraction, int runCount, bool probing) {
  // Returns before the flags are touched, so a refused call does not use up a rescale.
  if (runCount != 1 || probing) return false;
  bool due = false;
  // Each mark counts once, at the first call beyond it. A jump from 0.2 to 0.6 passes both marks
  // and gives a single rescale.
  if (fraction > 0.25 && !quarterDone_) quarterDone_ = due = true;
  if (fraction > 0.5 && !halfDone_) halfDone_ = due = true;
  return due;
}
