#pragma once
// The plot groups of a run made ready before its first point: the plot areas
// numbered without gaps, each group ranked within its area (the leading curve
// draws the area's X caption and scales, the others line their captions up
// after it) and given its area's kind, auto axes sharing a fixed range of
// their area, digital areas spanning 0 ... 20 (each group keeps these ranges
// as its limits' ranges), the curves with a Y scale of their own chosen and
// every axis's tick format set from its range.

#include <span>

#include "analysis/plot_group.h"

void PreparePlotGroups(std::span<PlotGroup> groups, bool commonYScale);
