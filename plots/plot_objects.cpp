#include "plots/plot_objects.h"

#include <utility>

#include "plots/plot_object_store.h"
#include "plots/scale_undo.h"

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
  std::swap(list, step->objects);
  Changed();
  return true;
}
