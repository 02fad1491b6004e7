#pragma once
// Plot areas: the groups that share a plot number (1 to 9) draw in one area.
// These steps number the areas without gaps, rank the groups within each,
// give each area its kind and check that the groups of an area agree.

#include <span>

#include "analysis/plot_group.h"

inline constexpr int kMaxPlotAreas = 9;

// Message codes of groups in one area that disagree.
inline constexpr int kMessageMixedPlotType = 13804;
inline constexpr int kMessageMixedLogLinear = 13802;
inline constexpr int kMessageMixedXExpression = 13807;

// Closes the gaps in the plot numbers (1, 3, 7 become 1, 2, 3) and sets each
// group's AreaIndex: 0, 1, 2, ... in group order within its area.
void RenumberPlotAreas(std::span<PlotGroup> groups);

// Each group's AreaKind: its area's digital flag when all groups agree (0
// analog, 1 digital), else 2.
void SetPlotAreaKinds(std::span<PlotGroup> groups);

// The highest plot number in use.
int PlotAreaCount(std::span<const PlotGroup> groups);

struct AreaConflict {
  int message = 0;  // 0: every area agrees
  int group = -1;   // the first group that differs from its area's first
};

// The first group whose chart type, log/linear axes or X expression differ
// from the first group of its area.
AreaConflict CheckPlotAreaConsistency(std::span<const PlotGroup> groups);
