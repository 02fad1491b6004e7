#include "schematic/dynamic_dc.h"

#include <filesystem>
#include <string>

#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/quiet_analysis.h"
#include "circuit/node_numbering.h"
#include "schematic/cir_draw.h"
#include "schematic/result_values.h"
#include "shell/document_circuit.h"

namespace {
constexpr int kSchematicWindow = 1;  // the netlist is built from the drawing
}

int RunDynamicDcValues(CCirDraw& view) {
  CircuitDocument& document = view.Circuit();
  // The netlist reads the text area from the document.
  document.textArea = std::string(view.TextArea().Text());
  RenumberNodes(document);
  // The run fills the transient limits it reads; the circuit keeps its own.
  const AnalysisState kept = document.analysis;
  DocumentCircuit circuit(document);
  circuit.title = view.Title();
  AnalysisView analysisView(document.analysis);
  analysisView.documentPath = view.Title();
  analysisView.circuitName = std::filesystem::path(view.Title()).filename().string();
  analysisView.defines = &circuit.defines;
  CircuitAnalysis analysis(circuit, analysisView);
  analysis.buildSettings.windowType = kSchematicWindow;
  QuietRunRecord record(circuit, analysis, analysisView);
  int status = RunQuietAnalysis(record, 0);
  if (status == 0) status = RunQuietOperatingPoint(record);
  if (status == 0) TakeRunValues(view);
  EndQuietAnalysis(record);
  document.analysis = kept;
  return status;
}
