/*
 * Saves the axis ends of a view's plot groups as an undo step and swaps them back in by position,
 * so one step serves both undo and redo.
 */
#include "plots/scale_undo.h"

#include <utility>

#include "plots/tick_labels.h"

void SaveScaleUndo(DocumentView& view, std::span<const PlotGroup> groups) {
  auto step = std::make_unique<ScaleUndoStep>();
  step->kind = kAnalysisUndoKind;
  step->description = "Scale";
  for (const PlotGroup& group : groups) {
    step->xMin.push_back(group.AxisMin[0]);
    step->yMin.push_back(group.AxisMin[1]);
    step->xMax.push_back(group.AxisMax[0]);
    step->yMax.push_back(group.AxisMax[1]);
  }
  step->bytes = 4 * groups.size() * sizeof(double);
  view.AddUndoStep(std::move(step));
}

bool UndoScale(UndoStep& base, std::span<PlotGroup> groups) {
  auto* step = dynamic_cast<ScaleUndoStep*>(&base);
  // Checked before the first swap, so a refused step changes nothing; xMin's size stands for the
  // four lists, which are filled together.
  if (step == nullptr || step->xMin.size() != groups.size()) return false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PlotGroup& group = groups[i];
    std::swap(group.AxisMin[0], step->xMin[i]);
    std::swap(group.AxisMin[1], step->yMin[i]);
    std::swap(group.AxisMax[0], step->xMax[i]);
    std::swap(group.AxisMax[1], step->yMax[i]);
    SetAxisTickFormat(group, 0);
    SetAxisTickFormat(group, 1);
  }
  return true;
}
