#include "plots/chart_range.h"

#include <algorithm>
#include <cmath>

double ChartReferenceRange(const PlotGroup& group) {
  constexpr double kSmallestRange = 1e-30;
  if (group.ChartType == kChartSmith) return 1;
  const double outer = std::max(std::fabs(group.AxisMin[1]), std::fabs(group.AxisMax[1]));
  return std::max(outer, kSmallestRange);
}
