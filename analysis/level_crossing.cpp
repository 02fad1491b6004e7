/*
 * Walks stored points for the first segment whose searched column encloses a level, then reads or
 * interpolates the result column there. The search leaves i as the lower point of the segment and
 * prev and cur as its two end values; the steps after it depend on these three matching.
 */
#include "analysis/level_crossing.h"

#include <algorithm>
#include <cmath>

#include "analysis/plot_view.h"
#include "expr/interpolate_linear.h"
#include "expr/real_math.h"

namespace {

// Zero has no logarithm and maps to 0, the same as a magnitude of 1.
double Log10Magnitude(double v) { return v == 0.0 ? 0.0 : std::log10(std::fabs(v)); }

bool Encloses(double a, double b, double level) { return (a <= level && level <= b) || (b <= level && level <= a); }

}  // namespace

int FindLevelCrossing(PlotView& view, double& y, double level, bool noInterpolation, int xColumn, int yColumn,
                      int lastIndex, int startIndex, int logFlags) {
  y = 0.0;
  if (lastIndex < 0) return -1;
  startIndex = std::clamp(startIndex, 0, lastIndex);
  double prev = view.GetDataValue(xColumn, startIndex);
  if (startIndex == lastIndex && level >= prev) {
    y = view.GetDataValue(yColumn, startIndex);
    return startIndex;
  }
  // cur stays prev until a segment is read, so no unread value is compared.
  double cur = prev;
  int i = startIndex;
  bool found = false;
  for (; i < lastIndex; ++i) {
    cur = view.GetDataValue(xColumn, i + 1);
    if (Encloses(prev, cur, level)) {
      found = true;
      break;
    }
    prev = cur;
  }
  if (!found) {
    // For X values 1, 2, 3 and level 0.5 no segment encloses the level and cur ends as 3, so
    // segment 1 to 2 is loaded again and its line is extended down to 0.5.
    if (xColumn == 0 && startIndex < lastIndex && level <= cur) {
      i = startIndex;
      prev = view.GetDataValue(xColumn, i);
      cur = view.GetDataValue(xColumn, i + 1);
    } else {
      i = lastIndex;
    }
  }
  // The index test comes first because the last point has no point i + 1 to read.
  if (i < lastIndex && level == cur) {
    y = view.GetDataValue(yColumn, i + 1);
    return i + 1;
  }
  if (noInterpolation || i == lastIndex) {
    y = view.GetDataValue(yColumn, i);
    return i;
  }
  double y0 = view.GetDataValue(yColumn, i);
  double y1 = view.GetDataValue(yColumn, i + 1);
  // The level lies on the searched axis, so it must change scale together with prev and cur.
  if (logFlags & kLevelLogX) {
    prev = Log10Magnitude(prev);
    cur = Log10Magnitude(cur);
    level = Log10Magnitude(level);
  }
  if (logFlags & kLevelLogY) {
    y = Pow10Clamped(InterpolateLinear(Log10Magnitude(y0), Log10Magnitude(y1), level, prev, cur));
  } else {
    y = InterpolateLinear(y0, y1, level, prev, cur);
  }
  return i;
}
