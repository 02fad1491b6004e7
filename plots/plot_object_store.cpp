#include "plots/plot_object_store.h"

#include "analysis/plot_view.h"
#include "plots/plot_object_section.h"

namespace {

// The kept lines are written back as they are in every file version, so
// the objects are stored in the form of the newest.
PlotObjectFileContext DocumentContext(const CircuitDocument& document, int kind, int version) {
  const AnalysisWindowSettings& window = document.analysis.window;
  return {version, kAnalysisPlotWindow, kind, window.objectDefaultFont.colour, window.graphBackground};
}

}  // namespace

std::vector<PlotObject> ReadDocumentPlotObjects(const CircuitDocument& document) {
  const int version = document.fileVersion;
  std::vector<PlotObject> objects = ReadPlotObjects(document.analysisDependents, DocumentContext(document, 0, version));
  for (int kind = 0; kind < 3; ++kind) {
    std::vector<PlotObject> more =
        ReadPlotObjects(document.plotDependents[static_cast<std::size_t>(kind)], DocumentContext(document, kind, version));
    objects.insert(objects.end(), more.begin(), more.end());
  }
  return objects;
}

void StoreDocumentPlotObjects(CircuitDocument& document, const std::vector<PlotObject>& objects) {
  for (KeptBlock& block : document.plotDependents) StorePlotObjects(block, {}, DocumentContext(document, 0, kVersion700));
  StorePlotObjects(document.analysisDependents, objects, DocumentContext(document, 0, kVersion700));
}
