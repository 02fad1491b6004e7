#include "plots/curve_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/format_text.h"
#include "core/status_sink.h"
#include "plots/chart_grids.h"
#include "plots/digital_painter.h"

namespace {

constexpr int kColorSlots = 64;
constexpr int kStopCheckInterval = 1000;
constexpr std::array<PenStyle, 5> kPatterns = {PenStyle::kSolid, PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot,
                                               PenStyle::kDashDotDot};

// A point without a value (NaN: a computation that failed there) is a gap
// in the curve; no mapped point lies at the gap's pixel, the mappings being
// clamped well inside the int range.
constexpr DrawPoint kGap{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

DrawPoint MapPoint(const PlotGroup& group, const GroupLayout& layout, const PointReader& read, int point) {
  const double x = read(group.Column[0], point), y = read(group.Column[1], point);
  if (std::isnan(x) || std::isnan(y)) return kGap;
  return {MapAxisValue(layout.mapping[kAxisX], x), MapAxisValue(layout.mapping[kAxisY], y)};
}

// The slope from a to b; a vertical step and no move get values of their own.
double Slope(DrawPoint a, DrawPoint b) {
  if (b.x != a.x) return static_cast<double>(b.y - a.y) / (b.x - a.x);
  if (b.y > a.y) return std::numeric_limits<int>::min();
  if (b.y < a.y) return std::numeric_limits<int>::max() - 1;
  return std::numeric_limits<int>::max();
}

// A curve whose X pixels ever run backwards is drawn point by point. Each
// point's X is mapped once: a long curve's redraw spends its time here.
bool RunsBackwards(const PlotGroup& group, const GroupLayout& layout, const PointReader& read, int first, int last) {
  const AxisMapping& mapping = layout.mapping[kAxisX];
  int previous = MapAxisValue(mapping, read(group.Column[0], first));
  for (int p = first + 1; p <= last; ++p) {
    const int x = MapAxisValue(mapping, read(group.Column[0], p));
    if (x < previous) return true;
    previous = x;
  }
  return false;
}

// A redraw of a long curve says how far it got and that Esc stops it: at
// its start and then every twentieth of its points.
class RedrawProgress {
 public:
  explicit RedrawProgress(const PlotGroup& group)
      : group_(group), shown_(group.LastPoint > kLongCurve), mark_(std::max(group.LastPoint / 100, kFirstMark)) {}
  void At(int point) {
    if (!shown_ || (point != 0 && point <= mark_)) return;
    if (point != 0) mark_ += std::max(group_.LastPoint / 20, 1);
    const int percent = static_cast<int>(100.0 * (point + 1) / group_.LastPoint);
    ShowStatusText(FormatText("Plotting data points for graph %s %d%% complete. Press Esc to stop plotting.",
                              group_.yText.c_str(), percent));
  }

 private:
  static constexpr int kLongCurve = 100000;
  static constexpr int kFirstMark = 10000;
  const PlotGroup& group_;
  bool shown_;
  int mark_;
};

bool DrawRun(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, const PointReader& read, int run,
             const std::function<bool()>& stop, RedrawProgress& progress) {
  const int first = group.FirstPointOfRun(run);
  const int last = std::min(group.LastPointOfRun(run), group.LastPoint);
  if (first < 0 || last < first) return true;
  const bool merge = !RunsBackwards(group, layout, read, first, last);
  DrawPoint previous = MapPoint(group, layout, read, first);
  progress.At(first);
  for (int p = first + 1; p <= last; ++p) {
    progress.At(p);
    DrawPoint current = MapPoint(group, layout, read, p);
    // Points on the previous pixel set no direction: the slope comes from
    // the first point that moves.
    while (merge && current == previous && p < last) current = MapPoint(group, layout, read, ++p);
    // A gap ends the line; the next point starts a new one.
    if (current == kGap || previous == kGap) {
      previous = current;
      continue;
    }
    const double slope = Slope(previous, current);
    for (int looked = 1; merge && p < last; ++looked) {
      if (looked % kStopCheckInterval == 0 && stop()) return false;
      const DrawPoint next = MapPoint(group, layout, read, p + 1);
      if (next == kGap) break;
      if (!(next == current) && Slope(previous, next) != slope) break;
      current = next;
      ++p;
    }
    if (stop()) return false;
    dc.DrawClippedLine(previous.x, previous.y, current.x, current.y);
    previous = current;
  }
  return true;
}

}  // namespace

int RunColor(const PlotGroup& group, int run) {
  return group.style.rainbow && run > 0 ? run % kColorSlots : group.style.lineColor;
}

bool DrawCurveRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, const PointReader& read,
                   int firstRun, int lastRun, const std::function<bool()>& stop) {
  if (group.ChartType != 0) return DrawChartRuns(dc, group, layout, read, firstRun, lastRun, stop);
  if (group.Digital) return DrawDigitalRuns(dc, group, layout, read, firstRun, lastRun, stop);
  if (group.Hidden || group.LastPoint < 0) return true;
  dc.Save();
  dc.ClipToRect(layout.clip);
  dc.SetTransparentText(true);
  const PenStyle pattern = kPatterns[std::min<std::size_t>(group.style.linePattern, kPatterns.size() - 1)];
  bool going = true;
  const std::string before = ShownStatusText();
  RedrawProgress progress(group);
  for (int run = firstRun; run <= lastRun && going; ++run) {
    dc.SelectPen(SlotPen(RunColor(group, run), std::max(1, group.style.lineWidth), pattern));
    going = DrawRun(dc, group, layout, read, run, stop, progress);
  }
  if (ShownStatusText() != before) ShowStatusText(before);
  dc.Restore();
  return going;
}
