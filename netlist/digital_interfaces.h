#pragma once
// The analog-digital interfaces of a text circuit: a node that joins analog
// pins and digital pins gets a digital node of its own ("<name>$ATOD", or
// "<name>$DTOA" when a digital output drives it), the digital pins move onto
// it, and an interface subcircuit part (named by the part's I/O model) joins
// the two. Each digital power supply named by the I/O models is added once.
// The inserted parts are expanded like the circuit's own subcircuit calls.
//
// Runs after the subcircuit calls are expanded, while the parts' node arrays
// still hold node-table indices.

#include <cstdint>
#include <string>
#include <vector>

class CircuitObject;
class SpiceCircuit;

// For each node number 0..N, the parts with a pin on it and the pin index of
// each, in part-list order. Macro and subcircuit parts are left out.
struct NodePartMap {
  struct Pin {
    CircuitObject* part = nullptr;
    int pin = 0;
  };
  std::vector<std::vector<Pin>> nodes;
};

// Builds the map over `nodeCount` node numbers from the parts' node-table
// indices.
void BuildNodePartMap(NodePartMap& map, SpiceCircuit& circuit, std::int32_t nodeCount);

// Inserts and expands every interface. 0, or 15055 after the message.
int InsertDigitalInterfaces(SpiceCircuit& circuit);
