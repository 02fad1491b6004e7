/*
 * Finds the point or X value a cursor can go to next. Points are indexes into the stored data;
 * CursorPointIndex and SetCursorPointIndex convert between such an index and the run and offset a
 * group keeps for each cursor. FindJumpPoint hands a key and a mode to JumpSearch, whose methods
 * call back into Find to change runs or fall back to another mode. The crossing functions work
 * through FindLevelCrossing, and NextInterpolatedX steps along the axis without reading any
 * points.
 */
#include "plots/cursor_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/level_crossing.h"
#include "engine/run_helpers.h"
#include "expr/real_math.h"
#include "plots/axis_mapping.h"
#include "plots/plot_view_state.h"

namespace {

// The columns a jump reads X and Y from: on polar and Smith charts the two
// coordinates drawn, not the analysis variable and the complex value.
struct JumpColumns {
  int x, y;
};

JumpColumns JumpColumnsOf(const PlotGroup& group) { return {group.DrawnColumn(0), group.DrawnColumn(1)}; }

int DirectionOf(int key) { return key == kCursorKeyLeft ? -1 : key == kCursorKeyRight ? 1 : 0; }
int RunStepOf(int key) { return key == kCursorKeyUp ? 1 : key == kCursorKeyDown ? -1 : 0; }

int WrapRun(int run, int count) { return run < 0 ? count - 1 : run >= count ? 0 : run; }

char StateOf(double value) { return DigitalStateChar(static_cast<int>(value)); }

// The flags follow the order of the columns handed to FindLevelCrossing: kLevelLogX belongs to the
// one searched, kLevelLogY to the one read off. With a logarithmic X and a linear Y, a search in X
// gives kLevelLogX and a search in Y gives kLevelLogY.
int LogFlags(const PlotGroup& group, int searchedAxis) {
  const int resultAxis = 1 - searchedAxis;
  return (group.LinearAxis[static_cast<std::size_t>(searchedAxis)] == 0 ? kLevelLogX : 0) |
         (group.LinearAxis[static_cast<std::size_t>(resultAxis)] == 0 ? kLevelLogY : 0);
}

// One run's points and the run's place among the view's runs.
struct RunSpan {
  int run, first, last;
};

class JumpSearch {
 public:
  JumpSearch(PlotView& view, const PlotGroup& group) : view_(view), group_(group), columns_(JumpColumnsOf(group)) {}

  // Gives -1 for a point in no run, but 0 for a mode it does not know, which is also the first
  // point's index.
  int Find(int point, int key, int mode) {
    const int run = view_.FindRunIndexOfPoint(point, group_);
    if (run < 0) return -1;
    switch (mode) {
      case kJumpNextDataPoint: return NextDataPoint(point, key, Span(run));
      case kJumpPeak:
      case kJumpValley:
      case kJumpInflection: return Walk(point, key, mode, Span(run));
      case kJumpHigh:
      case kJumpLow: return RunExtreme(point, key, mode == kJumpHigh, run);
      case kJumpGlobalHigh:
      case kJumpGlobalLow: return Extreme(group_.SkipPoints, group_.LastPoint, mode == kJumpGlobalHigh, true);
      default: return 0;
    }
  }

 private:
  double X(int point) { return view_.GetDataValue(columns_.x, point); }
  double Y(int point) { return view_.GetDataValue(columns_.y, point); }
  RunSpan Span(int run) const { return {run, group_.FirstPointOfRun(run), group_.LastPointOfRun(run)}; }

  int NextDataPoint(int point, int key, const RunSpan& span) {
    if (const int step = RunStepOf(key); step != 0)
      return NearestInRun(X(point), Span(WrapRun(span.run + step, view_.RunCount())));
    // Left and Right go round within the run, leaving out the skipped points. In a run from 100 to
    // 149 with SkipPoints 5, Right from 149 gives 105 and Left from 105 gives 149.
    const int shown = span.first + group_.SkipPoints;
    int q = point + DirectionOf(key);
    if (q > span.last) q = shown;
    if (q < shown) q = span.last;
    return q;
  }

  // The first pair enclosing x gives its nearer point (the earlier on a
  // tie); a run that never reaches x gives the end beyond which x lies.
  int NearestInRun(double x, const RunSpan& span) {
    for (int i = span.first; i < span.last; ++i) {
      const double a = X(i), b = X(i + 1);
      if (std::min(a, b) <= x && x <= std::max(a, b)) return std::abs(b - x) < std::abs(a - x) ? i + 1 : i;
    }
    return X(span.first) > x ? span.first : span.last;
  }

  // Peak, Valley and Inflection walk from the point in the key's direction
  // to the run's end and once round from the other end back to the point,
  // until the trend of Y (Inflection: of the slope's magnitude) turns.
  int Walk(int point, int key, int mode, const RunSpan& span) {
    const int d = DirectionOf(key);
    if (d == 0) {
      if (RunStepOf(key) == 0) return 0;
      // Up and Down go to the point at the same X in the neighbouring run, step one back and walk
      // right from there, so that this point can itself be the peak found.
      const int sameX = Find(point, key, kJumpNextDataPoint);
      return Find(Find(sameX, kCursorKeyLeft, kJumpNextDataPoint), kCursorKeyRight, mode);
    }
    const bool peak = mode == kJumpPeak, valley = mode == kJumpValley, inflection = mode == kJumpInflection;
    int limit = d > 0 ? span.last : span.first;
    bool wrapped = false;
    int trend = 0, compared = 0, result = 0;
    double previous = 0, xPrevious = 0, yPrevious = 0;
    for (int t = point; d > 0 ? t <= limit : t >= limit;) {
      // Back at the start without a turn, Peak and Valley settle for the run's highest or lowest
      // point.
      if (t == limit && wrapped && !inflection) return Find(point, key, peak ? kJumpHigh : kJumpLow);
      const double x = X(t), y = Y(t);
      const double f = !inflection ? y : xPrevious == x ? 0 : std::abs((yPrevious - y) / (xPrevious - x));
      // Comparing Y needs one earlier point, comparing slopes two, as the first slope is taken
      // against the zeros set above.
      if (compared >= (inflection ? 2 : 1)) {
        // Falling after rising ends at the point before, held in result: Y of 1, 3, 5, 4 gives the
        // third point. Equal values leave the trend alone, so a flat top gives the last of its
        // points in walking order.
        if (f < previous) {
          if (trend == 1 && !valley) return result;
          trend = -1;
        } else if (f > previous) {
          if (trend == -1 && valley) return result;
          trend = 1;
        }
      }
      previous = f;
      xPrevious = x;
      yPrevious = y;
      result = t;
      if (t != limit || wrapped) {
        ++compared;
        t += d;
        continue;
      }
      wrapped = true;
      // A walk still rising at the run's end takes that end as the peak, one still falling as the
      // valley.
      if ((trend == -1 && valley) || (trend == 1 && !valley)) return result;
      t = (d > 0 ? span.first : span.last) + d;
      // The count and trend start afresh so that values from the two ends of the run are not
      // compared with each other.
      compared = 0;
      trend = 0;
      limit = point;
    }
    return result;
  }

  int RunExtreme(int point, int key, bool high, int run) {
    if (RunStepOf(key) != 0) run = view_.FindRunIndexOfPoint(Find(point, key, kJumpNextDataPoint), group_);
    if (run < 0) return 0;
    return Extreme(group_.FirstPointOfRun(run), group_.LastPointOfRun(run), high, false);
  }

  // The first point of the largest (smallest) Y from first to last; the
  // global scans take their first point as the first best whatever it is.
  int Extreme(int first, int last, bool high, bool global) {
    double best = high ? -1e38 : 1e38;
    int result = 0;
    for (int i = first; i <= last; ++i) {
      const double y = Y(i);
      // Strict comparisons keep the first of equal values. A scan takes its first point outright
      // only from index 0; with points skipped, that point too has to beat the starting 1e38.
      if ((global && i == first && first == 0) || (high ? y > best : y < best)) {
        best = y;
        result = i;
      }
    }
    return result;
  }

  PlotView& view_;
  const PlotGroup& group_;
  JumpColumns columns_;
};

// Counting candidates of a log axis step: decade starts, the last value
// and, with minor log grids, every one.
template <class Visit>
void VisitLogCandidates(const PlotGroup& group, bool minorLogGrids, Visit visit) {
  const double end = group.AxisMax[0] * 1.000001;
  double previousDecade = 0;
  bool firstCandidate = true;
  for (double v = DecadeOf(group.AxisMin[0]); v <= end; v += DecadeOf(v)) {
    const double decade = DecadeOf(v);
    const bool newDecade = firstCandidate || std::abs(decade - previousDecade) > 1e-6 * std::abs(decade);
    // A candidate is last when its own step would pass the end: an axis from 1 to 50 without minor
    // grids offers 1, 10 and 50.
    const bool last = v + decade > end;
    if ((minorLogGrids || newDecade || last) && visit(v)) return;
    previousDecade = decade;
    firstCandidate = false;
  }
}

double NextLogX(const PlotGroup& group, double x, int key, bool minorLogGrids) {
  if (!(group.AxisMin[0] > 0) || !(group.AxisMax[0] > group.AxisMin[0])) return x;
  double below = 0, atOrAbove = 0, above = 0;
  bool hasBelow = false, hasAtOrAbove = false, hasAbove = false;
  // Candidates come in rising order, so below ends as the nearest one under x while the other two
  // keep their first. For x = 10 on an axis from 1 to 100 without minor grids, Left gives 1, Right
  // 100 and another key 10.
  VisitLogCandidates(group, minorLogGrids, [&](double v) {
    if (v < x) {
      below = v;
      hasBelow = true;
    }
    if (v >= x && !hasAtOrAbove) {
      atOrAbove = v;
      hasAtOrAbove = true;
    }
    if (v > x && !hasAbove) {
      above = v;
      hasAbove = true;
    }
    return hasAbove;
  });
  if (key == kCursorKeyLeft && hasBelow) return below;
  if (key == kCursorKeyRight) return hasAbove ? above : x;
  return hasAtOrAbove ? atOrAbove : x;
}

}  // namespace

int CursorPointIndex(const PlotGroup& group, int cursor) {
  const auto c = static_cast<std::size_t>(cursor);
  return std::max(group.FirstPointOfRun(group.CursorRun[c]), 0) + group.CursorOffset[c];
}

// Leaves the group as it is when the point lies in no run.
int SetCursorPointIndex(const PlotView& view, PlotGroup& group, int cursor, int point) {
  const int run = view.FindRunIndexOfPoint(point, group);
  if (run < 0) return -1;
  const auto c = static_cast<std::size_t>(cursor);
  group.CursorRun[c] = run;
  group.CursorOffset[c] = point - group.FirstPointOfRun(run);
  return run;
}

int FindCrossingInGroup(PlotView& view, const PlotGroup& group, double level, int start, double& y) {
  return FindLevelCrossing(view, y, level, group.Digital != 0, group.Column[0], group.Column[1], group.LastPoint,
                           start, LogFlags(group, kAxisX));
}

int FindCrossingInRun(PlotView& view, const PlotGroup& group, double level, int run, int start, double& y) {
  const int first = group.FirstPointOfRun(run);
  const int last = group.LastPointOfRun(run);
  if (first < 0 || last < first) return -1;
  return FindLevelCrossing(view, y, level, group.Digital != 0, group.Column[0], group.Column[1], last,
                           std::max(start, first), LogFlags(group, kAxisX));
}

int FindValueInRun(PlotView& view, const PlotGroup& group, double value, int slot, int offset, int run,
                   double& outX) {
  const int first = group.FirstPointOfRun(run), last = group.LastPointOfRun(run);
  if (first < 0 || last < first || slot < 0 || slot >= kValueSlotCount) return -1;
  const bool digital = slot == 1 && group.Digital != 0;
  const int column = group.Column[static_cast<std::size_t>(slot)];
  const auto matches = [&](int i) {
    const double a = view.GetDataValue(column, i);
    if (digital) return StateOf(a) == StateOf(value);
    const double b = view.GetDataValue(column, i + 1);
    // A pair matches when the value is reached between its two points. For 5, falling from 7 to 5
    // matches but falling on from 5 to 3 does not, so that crossing counts once.
    return (a > value && b <= value) || (a <= value && b >= value);
  };
  // Searches from the offset to the run's end, then from its start: points 10 to 19 with offset 4
  // try 14 to 18, then 10 to 13. The last point is left out because matches reads i + 1.
  const int start = std::clamp(first + offset, first, last);
  int found = -1;
  for (int i = start; i < last && found < 0; ++i)
    if (matches(i)) found = i;
  for (int i = first; i < start && found < 0; ++i)
    if (matches(i)) found = i;
  if (found < 0) return -1;
  if (slot == 0 || slot == 2) {
    outX = value;
  } else if (group.Digital != 0) {
    outX = view.GetDataValue(group.Column[0], found);
  } else {
    // The columns are swapped against FindCrossingInRun: the value is looked up in the slot's
    // column and the X comes back.
    FindLevelCrossing(view, outX, value, false, column, group.Column[0], group.LastPoint, found, LogFlags(group, kAxisY));
  }
  return found;
}

int FindJumpPoint(PlotView& view, const PlotGroup& group, int point, int key, int mode) {
  return JumpSearch(view, group).Find(point, key, mode);
}

std::optional<double> NextInterpolatedX(const PlotGroup& group, double x, int key, bool minorLogGrids) {
  if (group.LinearAxis[0] == 0) return NextLogX(group, x, key, minorLogGrids);
  const double span = std::abs(group.AxisMax[0] - group.AxisMin[0]);
  if (!(span > 0) || !std::isfinite(span)) return std::nullopt;
  const double e = std::log10(span);
  // One hundredth of a power of ten: a span of 5 gives 0.1, one of 0.005 gives 0.00001. As x is
  // first rounded to this step, 2.34 at a step of 0.1 goes to 2.4 with Right and to 2.2 with Left.
  const double step = std::pow(10.0, e > 0 ? std::ceil(e) : std::floor(e)) * 0.01;
  double next = std::round(x / step) * step;
  if (key == kCursorKeyLeft) next -= step;
  if (key == kCursorKeyRight) next += step;
  return next;
}

int NearestPointOfGroup(PlotView& view, const PlotGroup& group, const GroupLayout& layout, DrawPoint point) {
  int nearest = -1;
  double best = 0;
  for (int p = 0; p <= group.LastPoint; ++p) {
    const double dx = MapAxisValue(layout.mapping[kAxisX], view.GetDataValue(group.DrawnColumn(0), p)) - point.x;
    const double dy = MapAxisValue(layout.mapping[kAxisY], view.GetDataValue(group.DrawnColumn(1), p)) - point.y;
    const double distance = dx * dx + dy * dy;
    // Distances are squared pixels, so both axes weigh alike; on a tie the earlier point stays.
    if (nearest >= 0 && distance >= best) continue;
    nearest = p;
    best = distance;
    if (distance == 0) break;
  }
  return nearest;
}
