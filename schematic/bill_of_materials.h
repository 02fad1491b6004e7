#pragma once
// The Bill of Materials: a plain-text list of a circuit's parts, grouped by
// device kind, value (or model) and cost, with their counts, power and cost,
// written beside the circuit's file.

#include <string>
#include <string_view>

class SpiceCircuit;

// The list's path: the document's path with the extension "bom"; for an
// untitled circuit (a name without folder) in the first data folder.
std::string BillOfMaterialsPath(std::string_view documentPath);

// Prepares the circuit's models, writes the list to `path` (an older list is
// replaced only once the new one is complete) and clears the run arrays
// again. `documentName` is the circuit's file name without folder. 0, or
// 15055 once the failure was reported.
int WriteBillOfMaterials(SpiceCircuit& circuit, std::string_view documentName, std::string_view path);
