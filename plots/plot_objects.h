#pragma once
// The graphic-object list of an analysis plot view. It is read from the
// analysed document's kept "AObject" sections when the window opens and
// stored back into them after every change, which also marks the document
// modified. Its undo steps (kind 13, as the "Scale" steps) hold the whole
// list as it was; applying one exchanges it with the present list, so the
// same step redoes the change.

#include <functional>
#include <string>
#include <vector>

#include "plots/plot_object.h"
#include "shell/document_view.h"

class CircuitDocument;

struct ObjectListUndoStep : UndoStep {
  std::vector<PlotObject> objects;
};

// Removes every object of the analysis kind (0 transient, 1 AC, 2 DC) and
// every object that belongs to no kind or has no kind code, as a file with an
// unknown "Analysis" gives; true when one went.
bool DeletePlotObjectsOfKind(std::vector<PlotObject>& list, int analysisKind);

class PlotObjects {
 public:
  std::vector<PlotObject> list;
  std::function<void()> markModified;

  // The document's objects; none without a document.
  void Load(CircuitDocument* document);
  // The list goes into the document's kept sections and the document is
  // marked modified.
  void Changed();
  // An undo step (its description, e.g. "Add Tag") holding the list as it is.
  void SaveUndo(DocumentView& view, std::string description) const;
  // Exchanges the list with an object-list step's; false for another step.
  bool SwapObjectListUndo(UndoStep& step);

 private:
  CircuitDocument* document_ = nullptr;
};
