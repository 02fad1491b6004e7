#pragma once
// The "Scale" undo step of a plot view (kind 13): every plot group's X and Y
// ends as they were before a zoom, a zoom box or a pan by the mouse. Undoing
// exchanges them with the present ends, so that redoing the same step puts
// the changed ranges back.

#include <memory>
#include <span>
#include <vector>

#include "analysis/plot_group.h"
#include "shell/document_view.h"

inline constexpr int kAnalysisUndoKind = 13;

struct ScaleUndoStep : UndoStep {
  std::vector<double> xMin, yMin, xMax, yMax;
};

// Adds the step holding the groups' ranges to the view's undo list (the view
// takes none while it applies a step).
void SaveScaleUndo(DocumentView& view, std::span<const PlotGroup> groups);

// Exchanges the groups' ranges with the step's and sets their tick formats;
// false when the step holds no ranges for these groups.
bool UndoScale(UndoStep& step, std::span<PlotGroup> groups);
