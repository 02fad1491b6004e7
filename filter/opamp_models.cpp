#include "filter/opamp_models.h"

#include "circuit/circuit_document.h"
#include "circuit/model_type.h"
#include "engine/engine_state.h"
#include "netlist/definition_sources.h"
#include "netlist/library_search.h"
#include "netlist/netlist_build.h"
#include "shell/document_circuit.h"

namespace filter {

std::vector<std::string> LibraryOpampModelNames() {
  CircuitDocument document;
  DocumentCircuit circuit(document);
  RefreshCircuitDefinitions(circuit);
  LibrarySearch search;
  search.mode = library_search::kModelNamesOnly;
  search.modelType = model_type::kOpa;
  FindModelInLibraries(circuit, search);
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kAll);
  return std::move(search.names);
}

}  // namespace filter
