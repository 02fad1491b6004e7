/*
 * Numbers the plot areas, ranks the groups inside them, classifies each area and looks for groups
 * that disagree. Groups belong together solely through an equal PlotNumber, and their order in the
 * span decides their rank and which group the others are compared with. The highest number equals
 * the count of areas only once the gaps are closed, so RenumberPlotAreas belongs before code that
 * uses PlotAreaCount as a count.
 */
#include "plots/plot_areas.h"

#include <algorithm>

namespace {

constexpr int kUnrankedBase = 10;

bool AreaInUse(std::span<const PlotGroup> groups, int area) {
  return std::any_of(groups.begin(), groups.end(), [area](const PlotGroup& g) { return g.PlotNumber == area; });
}

bool AnyAreaAbove(std::span<const PlotGroup> groups, int area) {
  return std::any_of(groups.begin(), groups.end(), [area](const PlotGroup& g) { return g.PlotNumber > area; });
}

bool SameAxes(const PlotGroup& a, const PlotGroup& b) { return a.LinearAxis == b.LinearAxis; }

// Compiled forms agree token by token: the same operations on the same names.
bool SameXExpression(const PlotGroup& a, const PlotGroup& b) {
  // Both ends of both lists are given to std::equal, so lists of different length never match.
  const auto& x = a.xExpression.tokens;
  const auto& y = b.xExpression.tokens;
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const ExpressionToken& p, const ExpressionToken& q) {
    return p.opcode == q.opcode && p.text == q.text;
  });
}

}  // namespace

void RenumberPlotAreas(std::span<PlotGroup> groups) {
  // A gap moves every higher area down; the walk stops once no area lies
  // above the unused number, so a number nobody uses cannot loop for ever.
  for (int area = 1; area <= kMaxPlotAreas && !groups.empty(); ++area) {
    // With 1, 3, 7 area 2 is unused, giving 1, 2, 6; area 3 then takes three passes to bring 6
    // down to 3. Groups that share a number move together.
    while (!AreaInUse(groups, area) && AnyAreaAbove(groups, area)) {
      for (PlotGroup& group : groups)
        if (group.PlotNumber > area) --group.PlotNumber;
    }
  }
  // Groups whose number is still outside 1 to 9 keep this value, since the ranking below passes
  // them over.
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i].AreaIndex = kUnrankedBase + static_cast<int>(i);
  for (int area = 1; area <= kMaxPlotAreas; ++area) {
    int rank = 0;
    for (PlotGroup& group : groups)
      if (group.PlotNumber == area) group.AreaIndex = rank++;
  }
}

void SetPlotAreaKinds(std::span<PlotGroup> groups) {
  for (int area = 1; area <= kMaxPlotAreas; ++area) {
    int kind = -1;
    for (const PlotGroup& group : groups) {
      if (group.PlotNumber != area) continue;
      const int digital = group.Digital ? 1 : 0;
      // Once 2, kind equals neither flag and stays 2: analog, digital, digital gives 0, 2, 2.
      kind = kind < 0 || kind == digital ? digital : 2;
    }
    for (PlotGroup& group : groups)
      if (group.PlotNumber == area) group.AreaKind = kind;
  }
}

int PlotAreaCount(std::span<const PlotGroup> groups) {
  int count = 0;
  for (const PlotGroup& group : groups) count = std::max(count, group.PlotNumber);
  return std::min(count, kMaxPlotAreas);
}

AreaConflict CheckPlotAreaConsistency(std::span<const PlotGroup> groups) {
  const int areas = PlotAreaCount(groups);
  for (int area = 1; area <= areas; ++area) {
    const PlotGroup* first = nullptr;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const PlotGroup& group = groups[i];
      if (group.PlotNumber != area) continue;
      if (!first) {
        first = &group;
        continue;
      }
      // A group that differs in several ways reports the chart type first, then the axes, then the
      // X expression.
      const int message = group.ChartType != first->ChartType ? kMessageMixedPlotType
                          : !SameAxes(group, *first)          ? kMessageMixedLogLinear
                          : !SameXExpression(group, *first)   ? kMessageMixedXExpression
                                                              : 0;
      if (message) return {message, static_cast<int>(i)};
    }
  }
  return {};
}
