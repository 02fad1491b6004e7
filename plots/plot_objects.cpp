/*
 * Keeps the working list of plot objects in step with its document: Load reads it, Changed writes
 * it back and reports the modification, and undo exchanges whole lists.
 */
#include "plots/plot_objects.h"

#include <utility>
#include <vector>

#include "plots/plot_object_store.h"
#include "plots/scale_undo.h"

bool DeletePlotObjectsOfKind(std::vector<PlotObject>& list, int analysisKind) {
  return std::erase_if(list, [analysisKind](const PlotObject& object) {
           // Objects without a valid analysis (1 to 3) or without a kind go too, whichever kind is
           // asked for.
           return object.analysis == analysisKind + 1 || object.analysis < 1 || object.analysis > 3 ||
                  object.Kind() == 0;
         }) != 0;
}

void PlotObjects::Load(CircuitDocument* document) {
  document_ = document;
  list = document != nullptr ? ReadDocumentPlotObjects(*document) : std::vector<PlotObject>{};
}

void PlotObjects::Changed() {
  if (document_ != nullptr) StoreDocumentPlotObjects(*document_, list);
  if (markModified) markModified();
}

void PlotObjects::SaveUndo(DocumentView& view, std::string description) const {
  auto step = std::make_unique<ObjectListUndoStep>();
  step->kind = kAnalysisUndoKind;
  step->description = std::move(description);
  step->objects = list;
  step->bytes = list.size() * sizeof(PlotObject);
  view.AddUndoStep(std::move(step));
}

bool PlotObjects::SwapObjectListUndo(UndoStep& base) {
  auto* step = dynamic_cast<ObjectListUndoStep*>(&base);
  if (step == nullptr) return false;
  // The step keeps the replaced list, so applying it again reverses the undo.
  std::swap(list, step->objects);
  Changed();
  return true;
}
