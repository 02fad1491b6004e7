#pragma once
// Node numbering: which pins of a schematic are one node, and the number of
// every node (0 ground, 1..N in the order numbering first meets them, -1 none).
// Results go into the document: each part's node array, each wire's node, the
// node labels and the connection points.

#include <cstdint>
#include <string_view>

class CircuitDocument;

// Numbers the circuit when needed (or when forced), normalising the wires first
// when that is pending. 0, or 15055 after the failure was reported.
int UpdateCircuitNodes(CircuitDocument& circuit, bool force);
// The numbering itself: 0 or 15055.
int RenumberNodes(CircuitDocument& circuit);
// Gives every wire the node of the pins it reaches and marks the wires of
// digital nets.
void GroupConnectedWires(CircuitDocument& circuit);

// The index of the kind's pin with that name (case-blind), or -1; kinds with a
// variable pin count or generated pin names have none.
int KindPinIndexByName(int kind, std::string_view name);
