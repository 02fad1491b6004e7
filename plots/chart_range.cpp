/*
 * Gives the outer radius of a chart in data units: UpdatePolarMagnitudes stores the largest
 * magnitude in each polar group it refreshes, and ChartReferenceRange reads it back.
 */
#include "plots/chart_range.h"

#include <algorithm>
#include <cmath>

double ChartReferenceRange(const PlotGroup& group) {
  constexpr double kSmallestRange = 1e-30;
  if (group.ChartType == kChartSmith) return 1;
  const double outer = group.PolarMagnitude > 0 ? group.PolarMagnitude
                                                : std::max(std::fabs(group.AxisMin[1]), std::fabs(group.AxisMax[1]));
  // The floor keeps the range above zero for an axis from 0 to 0.
  return std::max(outer, kSmallestRange);
}

double MaxPolarMagnitude(const PlotGroup& group, const PointReader& read) {
  if (group.ChartType != kChartPolar) return 1;
  double largest = 0;
  for (std::size_t run = 0; run < group.RunFirstPoint.size() && run < group.RunLastPoint.size(); ++run)
    for (int p = std::max(group.RunFirstPoint[run], 0); p <= std::min(group.RunLastPoint[run], group.LastPoint); ++p)
      largest = std::max(largest, std::hypot(read(group.DrawnColumn(0), p), read(group.DrawnColumn(1), p)));
  // Zero for no points, which ChartReferenceRange takes as not known and replaces by the Y range.
  return largest;
}

void UpdatePolarMagnitudes(std::span<PlotGroup> groups, const PointReader& read, bool running) {
  for (PlotGroup& group : groups)
    if (group.ChartType == kChartPolar && (running || group.PolarMagnitude <= 0))
      group.PolarMagnitude = MaxPolarMagnitude(group, read);
}
