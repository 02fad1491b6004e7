/*
 * Finds points on the branches of stepped curves, for labels at one location and for the stored
 * point labels. PointOnBranch does the lookup for BranchLabelsAt and ComputePointLabels, run by
 * run, while WidestSpreadLocation searches through a BranchWalk that remembers its place in each
 * run. ComputeAllPointLabels feeds each group's curve row to ComputePointLabels, which fills
 * PointLabels by run, then field, and sets PointLabelCount to the number of fields used.
 */
#include "plots/branch_labels.h"

#include <algorithm>
#include <new>

#include "analysis/analysis_view.h"
#include "analysis/level_crossing.h"
#include "circuit/analysis_state.h"
#include "core/char_classes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "plots/axis_mapping.h"
#include "plots/cursor_search.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank was found above, so the last one exists too: "  a b " has first 2 and last 4,
  // which makes length 3.
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

bool IsChart(const PlotGroup& group) { return group.ChartType != 0; }

// A chart's drawn coordinate (slot 3 x, 4 y) where the run's analysis
// variable (slot 0) reaches the location.
double ChartCoordinateAt(PlotView& view, const PlotGroup& group, double location, int run, int slot) {
  double value = 0;
  FindLevelCrossing(view, value, location, false, group.Column[0], group.Column[static_cast<std::size_t>(slot)],
                    group.LastPointOfRun(run), group.FirstPointOfRun(run), 0);
  return value;
}

bool HoldsRun(const PlotGroup& group, int run) {
  const int first = group.FirstPointOfRun(run);
  // One point is enough: last may equal first.
  return first >= 0 && group.LastPointOfRun(run) >= first;
}

// Each run's branch read onward from where its last location was found.
class BranchWalk {
 public:
  BranchWalk(PlotView& view, const PlotGroup& group, int runs)
      : view_(view), group_(group), start_(static_cast<std::size_t>(runs), 0) {}

  // The largest minus the smallest branch y at x.
  double SpreadAt(double x) {
    // The ends start crossed, so a location no run reaches yields a hugely negative spread and
    // cannot win; a location reached by one run yields 0.
    double low = 1e300, high = -1e300;
    for (std::size_t r = 0; r < start_.size(); ++r) {
      double y = 0;
      const int found = FindCrossingInRun(view_, group_, x, static_cast<int>(r), start_[r], y);
      if (found < 0) continue;
      // The start only moves forward, so successive x values are expected in the order of the
      // runs' points.
      start_[r] = std::max(start_[r], found);
      low = std::min(low, y);
      high = std::max(high, y);
    }
    return high - low;
  }

 private:
  PlotView& view_;
  const PlotGroup& group_;
  std::vector<int> start_;
};

}  // namespace

std::string SplitFirstField(std::string& text) {
  const std::size_t comma = text.find(',');
  std::string field = Trimmed(std::string_view(text).substr(0, comma));
  // The comma is consumed, so repeated calls end with an empty text: "1k, 2k" returns "1k" and
  // leaves " 2k".
  text = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  return field;
}

bool PointOnBranch(PlotView& view, const PlotGroup& group, double location, int run, double& x, double& y) {
  if (!HoldsRun(group, run)) return false;
  if (IsChart(group)) {
    x = ChartCoordinateAt(view, group, location, run, 3);
    y = ChartCoordinateAt(view, group, location, run, 4);
    return true;
  }
  // x is set before the search, so it holds the location even when the crossing is not found and
  // false is returned.
  x = location;
  return FindCrossingInRun(view, group, location, run, 0, y) >= 0;
}

std::optional<double> WidestSpreadLocation(PlotView& view, const PlotGroup& group, const GroupLayout& layout) {
  const int runs = view.RunCount();
  if (runs <= 0 || !HoldsRun(group, 0)) return std::nullopt;
  BranchWalk walk(view, group, runs);
  std::optional<double> best;
  // Below any real spread, so the first visible location that some run reaches is taken, even with
  // spread 0.
  double widest = -1;
  for (int i = group.FirstPointOfRun(0); i <= group.LastPointOfRun(0); ++i) {
    const double x = view.GetDataValue(group.Column[0], i);
    const int pixel = MapAxisValue(layout.mapping[kAxisX], x);
    // Comparing pixels rather than values lets one test serve linear, log and reversed axes.
    if (pixel < layout.plot.left || pixel > layout.plot.right) continue;
    const double spread = walk.SpreadAt(x);
    if (spread < widest) continue;
    widest = spread;
    best = x;
  }
  return best;
}

double ClampLabelLocation(double location, double low, double high) {
  // std::clamp needs its bounds in order, and a reversed axis passes them swapped: 12 on 10 ... 0
  // gives 10.
  return std::clamp(location, std::min(low, high), std::max(low, high));
}

std::vector<BranchLabel> BranchLabelsAt(PlotView& view, const PlotGroup& group, double location,
                                        const std::function<std::string(int run)>& legendOf) {
  std::vector<BranchLabel> labels;
  for (int run = 0; run < view.RunCount(); ++run) {
    BranchLabel label{run, 0, 0, legendOf(run)};
    if (label.text.empty()) break;
    // A run without a point here is skipped but later runs still follow, so a label's index can
    // differ from its run number.
    if (!PointOnBranch(view, group, location, run, label.x, label.y)) continue;
    labels.push_back(std::move(label));
  }
  return labels;
}

int ComputePointLabels(PlotView& view, PlotGroup& group, const CurveRow& row) {
  if (row.showDataPoints == 0) return 0;
  // Zeroed before the store is touched, so the early returns below leave no labels counted.
  group.PointLabelCount = 0;
  if (row.dataPoints.empty()) {
    group.PointLabels.clear();
    return 0;
  }
  // Commas plus one is an upper bound on the fields: "1,,2" reserves three slots and fills two, so
  // k stays in range.
  const auto fields = static_cast<std::size_t>(std::count(row.dataPoints.begin(), row.dataPoints.end(), ',')) + 1;
  try {
    group.PointLabels.assign(static_cast<std::size_t>(view.RunCount()), std::vector<std::array<double, 2>>(fields));
  } catch (const std::bad_alloc&) {
    group.PointLabels.clear();
    ReportMessage("E", status::kInsufficientMemory);
    return status::kAlreadyReported;
  }
  std::string rest = row.dataPoints;
  // Trimmed strips only blanks and tabs, so other characters of the space class are made blanks
  // first.
  for (char& c : rest)
    if (HasCharClass(c, CC_SPACE)) c = ' ';
  int k = 0;
  while (!rest.empty()) {
    const std::string field = SplitFirstField(rest);
    // k does not advance for an empty field, which keeps the stored points contiguous.
    if (field.empty()) continue;
    int error = 0;
    const double value = ParseValueOrExpression(field, error);
    if (error != 0) ReportMessage("ME", "Label Points", field, error);
    for (int run = 0; run < view.RunCount(); ++run) {
      std::array<double, 2>& point = group.PointLabels[static_cast<std::size_t>(run)][static_cast<std::size_t>(k)];
      PointOnBranch(view, group, value, run, point[0], point[1]);
    }
    ++k;
  }
  group.PointLabelCount = k;
  return 0;
}

int ComputeAllPointLabels(AnalysisView& view) {
  // The kind is checked before it indexes the document's table below.
  if (view.probeState != kProbeNone || !IsAnalysisKind(view.analysisKind)) return 0;
  const std::vector<CurveRow>& rows = view.Document().kinds[static_cast<std::size_t>(view.analysisKind)].curveRows;
  int first = 0;
  for (PlotGroup& group : view.plotGroups) {
    if (group.curveRow < 0 || group.curveRow >= static_cast<int>(rows.size())) continue;
    const int status = ComputePointLabels(view, group, rows[static_cast<std::size_t>(group.curveRow)]);
    // A failure does not stop the loop; the remaining groups still get their labels.
    if (first == 0) first = status;
  }
  return first;
}
