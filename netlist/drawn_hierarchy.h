#pragma once
// The hierarchy of a drawn circuit flattened for its build, and undone again.
//
// The macro parts expand into scopes of their own on the drawing's node
// numbers; then the nodes enter the run's node table (the numbers, and the
// node labels at the scope they belong to), every part's node array turns
// into node-table indices, the subcircuit parts expand, the analog-digital
// interfaces are inserted and the nodes are numbered apart by domain, as in
// a text circuit.
//
// The build appends parts to the drawing and renumbers its parts' nodes; the
// drawing as it was is kept beside the circuit until the run arrays are
// cleared, which puts it back.

class SpiceCircuit;

// Expands the circuit's hierarchy; the circuit's node counts are set. 0, or
// 15055 after the one report.
int ExpandDrawnHierarchy(SpiceCircuit& circuit);

// Puts the drawing back as it was before the last expansion: the parts it
// appended and the temporary components made for them go, the circuit's own
// parts get their node numbers again and lose their device links. Nothing
// happens when no expansion is pending.
void RestoreDrawnCircuit(SpiceCircuit& circuit);
