#pragma once
// Labels on the branches of a stepped curve (one branch per run): where a
// label goes on each branch, and the marks of given x values on every
// branch (the point labels). They read the view's run data store and change
// nothing in it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/plot_group.h"
#include "analysis/plot_view.h"
#include "plots/plot_layout.h"

class AnalysisView;
struct CurveRow;

// The text before the first comma, blanks trimmed at both ends; the text
// keeps what follows that comma (nothing when there is none).
std::string SplitFirstField(std::string& text);

// The point of a run's branch at a location: on a polar or Smith chart the
// drawn x and y where the run's analysis variable reaches the location,
// otherwise x = location and y the curve's value there. False for a run the
// group does not hold.
bool PointOnBranch(PlotView& view, const PlotGroup& group, double location, int run, double& x, double& y);

// The x of the first run's points, within the group's plotted x range,
// where the branches lie farthest apart (the largest spread of their y; a
// later point of equal spread wins). Each run is searched onward from where
// its last point was found, so the whole search reads each run once. None
// when no point lies in the range or there are no runs.
std::optional<double> WidestSpreadLocation(PlotView& view, const PlotGroup& group, const GroupLayout& layout);

// A typed location clamped into range (an AC run's frequencies on a chart,
// else the group's X axis range, either way round).
double ClampLabelLocation(double location, double low, double high);

struct BranchLabel {
  int run = 0;
  double x = 0, y = 0;
  std::string text;
};

// One label per run of the group at the location, with that run's legend;
// a run whose legend is empty ends the list there.
std::vector<BranchLabel> BranchLabelsAt(PlotView& view, const PlotGroup& group, double location,
                                        const std::function<std::string(int run)>& legendOf);

// The group's point labels from its curve row: nothing while the switch is
// off; an empty text frees the store; else every non-empty field is
// evaluated (a failure is reported and its value used all the same) and
// each run's point at it stored. 0, or 15055 when the store cannot be had.
int ComputePointLabels(PlotView& view, PlotGroup& group, const CurveRow& row);

// Every plotted group's point labels from its row of the view's kind, none
// while probing; the first failure's status.
int ComputeAllPointLabels(AnalysisView& view);
