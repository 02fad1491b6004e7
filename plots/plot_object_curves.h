#pragma once
// How plot objects find their curves again: each attached point keeps the
// alias id of its curve row besides the curve's index, and whenever the plot
// groups are rebuilt the indices are looked up again from the alias ids. An
// object whose curve row went is orphaned (kept, not drawn) until a curve
// with its alias id comes back.

#include <span>
#include <vector>

#include "analysis/plot_group.h"
#include "plots/plot_object.h"

// -1 for -1 and for an index that is not a curve; else the curve's alias id.
int CurveAliasId(std::span<const PlotGroup> curves, int index);
// The first curve with the alias id; -1 when none has it.
int GroupByAliasId(std::span<const PlotGroup> curves, int alias);
// Resolves the curves of the objects of the analysis kind from their alias
// ids (objects read from files without alias ids take theirs from their
// curve indices).
void ReattachPlotObjects(std::vector<PlotObject>& objects, std::span<const PlotGroup> curves, int analysisKind);
