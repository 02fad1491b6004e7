/*
 * Shrinks the stored plot data in place to every n-th point. ThinPlotData first marks, for each X
 * column, the points its analog groups need, turns the marks into ranks, and only then moves
 * values, so groups on one X column lose the same points. CheckTooManyDataPoints and
 * ApplyDataPointIntervals both end in it, the first with an interval asked from the user, the
 * second with one chosen in the dialog. ThinPlotData passes over digital groups.
 */
#include "analysis/data_point_thinning.h"

#include <algorithm>
#include <map>
#include <vector>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/dsp_transform.h"
#include "circuit/demo_playing.h"
#include "core/format_text.h"
#include "core/message_context.h"

namespace {

// The points one X column keeps, as a rank: rank[i] is the number of kept
// points before i, so a kept point i moves to rank[i].
struct KeptPoints {
  std::vector<bool> kept;
  std::vector<int> rank;

  void Grow(int points) {
    if (static_cast<int>(kept.size()) < points) kept.resize(static_cast<std::size_t>(points), false);
  }
  void Keep(int point) {
    if (point >= 0 && point < static_cast<int>(kept.size())) kept[static_cast<std::size_t>(point)] = true;
  }
  // Must run after the last Keep and before the first RankOf. With points 0, 3 and 4 kept out of 0
  // to 4, the ranks are 0, 1, 1, 1, 2, 3; the extra last entry is the number kept.
  void Rank() {
    rank.assign(kept.size() + 1, 0);
    for (std::size_t i = 0; i < kept.size(); ++i) rank[i + 1] = rank[i] + (kept[i] ? 1 : 0);
  }
  int RankOf(int point) const {
    return rank[static_cast<std::size_t>(std::clamp(point, 0, static_cast<int>(kept.size())))];
  }
};

bool IsAnalog(const PlotGroup& group) { return !group.Digital; }

// Copies the kept points of a column down to their new places.
void CompactColumn(AnalysisView& view, int column, const KeptPoints& points, int last) {
  // A rank is never above its point, so going upwards writes only to places already read.
  for (int i = 0; i <= last && i < static_cast<int>(points.kept.size()); ++i)
    if (points.kept[static_cast<std::size_t>(i)]) view.SetDataValue(column, points.RankOf(i), view.GetDataValue(column, i));
}

void CompactGroup(AnalysisView& view, PlotGroup& group, const KeptPoints& points, bool ownX) {
  if (ownX) CompactColumn(view, group.Column[0], points, group.LastPoint);
  CompactColumn(view, group.Column[1], points, group.LastPoint);
  // Dropped points may have held the old extremes, so the Y range is built again from the kept
  // ones.
  group.DataMax[1] = -1e200;
  group.DataMin[1] = 1e200;
  const int count = points.RankOf(group.LastPoint + 1);
  for (int k = 0; k < count; ++k) {
    const double y = view.GetDataValue(group.Column[1], k);
    group.DataMax[1] = std::max(group.DataMax[1], y);
    group.DataMin[1] = std::min(group.DataMin[1], y);
  }
  for (int r = 0; r < view.RunCount(); ++r) {
    const auto run = static_cast<std::size_t>(r);
    if (run >= group.RunFirstPoint.size() || run >= group.RunLastPoint.size()) break;
    group.RunFirstPoint[run] = points.RankOf(group.RunFirstPoint[run]);
    // The rank just past the run's end, less one, is its last kept point. Runs 0 to 4 and 5 to 9
    // thinned with n = 3 keep 0, 3, 4, 5, 6 and 9, so the first run becomes 0 to 2 and the second
    // 3 to 5.
    group.RunLastPoint[run] = points.RankOf(group.RunLastPoint[run] + 1) - 1;
  }
  group.LastPoint = count - 1;
}

}  // namespace

void ThinPlotData(AnalysisView& view, int n) {
  if (n <= 1) return;
  const int runs = view.RunCount();
  // One kept set per X column; a column is thinned when any of its groups
  // holds more points than twice the runs.
  std::map<int, KeptPoints> columns;
  std::map<int, bool> thinned;
  for (const PlotGroup& group : view.plotGroups) {
    if (!IsAnalog(group)) continue;
    KeptPoints& points = columns[group.Column[0]];
    points.Grow(group.LastPoint + 1);
    for (int i = 0; i <= group.LastPoint; i += n) points.Keep(i);
    for (int r = 0; r < runs; ++r) {
      points.Keep(group.FirstPointOfRun(r));
      points.Keep(group.LastPointOfRun(r));
    }
    if (group.LastPoint > 2 * runs) thinned[group.Column[0]] = true;
  }
  for (auto& [column, points] : columns) points.Rank();
  int lastShared = -1;
  for (PlotGroup& group : view.plotGroups) {
    if (!IsAnalog(group) || !thinned[group.Column[0]]) continue;
    const bool ownX = group.Column[0] != 0;
    // Column 0 is shared, so it is compacted once after the loop; its old length is noted here
    // because CompactGroup overwrites LastPoint.
    if (!ownX) lastShared = std::max(lastShared, group.LastPoint);
    CompactGroup(view, group, columns[group.Column[0]], ownX);
  }
  if (lastShared >= 0) CompactColumn(view, 0, columns[0], lastShared);
}

bool CheckTooManyDataPoints(AnalysisView& view) {
  if (CurrentMessageContext().BatchRunActive() || DemoPlaying) return false;
  long long sum = 0;
  int largest = 0;
  for (const PlotGroup& group : view.plotGroups) {
    if (!IsAnalog(group)) continue;
    sum += group.LastPoint + 1;
    largest = std::max(largest, group.LastPoint + 1);
  }
  if (largest <= kTooManyDataPoints) return false;
  // The largest group, not the sum, decides and sets the preset: 3,500,000 points offer 3, by
  // whole division.
  const int n = view.windows->AskThinningInterval(FormatText("There are %d data points.", sum),
                                                  largest / kTooManyDataPoints);
  if (n < 2) return false;
  ThinPlotData(view, n);
  return true;
}

DataPointIntervals DataPointIntervalsOf(const AnalysisView& view) {
  const auto kind = static_cast<std::size_t>(std::clamp(view.analysisKind, 0, kAnalysisKindCount - 1));
  return {std::max(view.saveInterval[kind], 1), std::max(view.plotInterval[kind], 1), CanThinNow(view)};
}

bool CanThinNow(const AnalysisView& view) { return !view.plotGroups.empty(); }

bool PlotIntervalFixed(const AnalysisView& view) {
  return std::any_of(view.plotGroups.begin(), view.plotGroups.end(), IsDspGroup);
}

bool ApplyDataPointIntervals(AnalysisView& view, const DataPointIntervals& chosen) {
  if (!IsAnalysisKind(view.analysisKind)) return false;
  const auto kind = static_cast<std::size_t>(view.analysisKind);
  // The save interval is stored in both cases, the plot interval only on the branch for later
  // runs.
  view.saveInterval[kind] = std::max(chosen.save, 1);
  if (!chosen.now || !CanThinNow(view)) {
    view.plotInterval[kind] = std::max(chosen.plot, 1);
    return false;
  }
  if (chosen.plot <= 1) return false;
  ThinPlotData(view, chosen.plot);
  return true;
}
