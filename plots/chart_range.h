#pragma once
// The outer radius of a polar or Smith chart in data units: 1 for a Smith
// chart (the unit circle of reflection); for a polar chart the largest
// magnitude of its points once known, else that of its Y range.

#include <span>

#include "analysis/plot_group.h"
#include "plots/curve_painter.h"

inline constexpr int kChartPolar = 1;
inline constexpr int kChartSmith = 2;

double ChartReferenceRange(const PlotGroup& group);

// 1 for a group that is not polar; otherwise the largest sqrt(x^2 + y^2)
// over every stored point of every run (x and y the parts of its Y).
double MaxPolarMagnitude(const PlotGroup& group, const PointReader& read);

// Stores each polar group's largest magnitude: always while a run goes on
// (its points grow), afterwards only where it is not known.
void UpdatePolarMagnitudes(std::span<PlotGroup> groups, const PointReader& read, bool running);
