/*
 * Refreshes an empty circuit's definitions, runs the search on it and passes a successful result
 * to the callback.
 */
#include "libedit/library_lookup.h"

#include "circuit/circuit_document.h"
#include "engine/engine_state.h"
#include "netlist/definition_sources.h"
#include "netlist/netlist_build.h"
#include "shell/document_circuit.h"

int SearchLibraries(LibrarySearch& search, const std::function<void(ModelCircuit&, int)>& use) {
  CircuitDocument document;
  DocumentCircuit circuit(document);
  RefreshCircuitDefinitions(circuit);
  const int found = FindModelInLibraries(circuit, search);
  // Must come before the reset and clearing below, while the circuit's data are still there.
  if (found >= 0 && search.status == 0 && use) use(circuit, found);
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kAll);
  return found;
}
