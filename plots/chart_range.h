#pragma once
// The outer radius of a polar or Smith chart in data units: 1 for a Smith
// chart (the unit circle of reflection), the largest magnitude of the Y range
// for a polar chart.

#include "analysis/plot_group.h"

inline constexpr int kChartPolar = 1;
inline constexpr int kChartSmith = 2;

double ChartReferenceRange(const PlotGroup& group);
