#pragma once
// The entry point of the subcircuit expansion: every subcircuit call (X part)
// read from the text is matched with its .SUBCKT definition, collected by the
// reader or held by a library of the circuit, and handed to the circuit's
// expansion.

#include <string_view>

class SpiceCircuit;
struct SubcircuitDefinition;

// The definition of the name among the circuit's collected definitions, or
// null.
const SubcircuitDefinition* FindSubcircuitDefinition(const SpiceCircuit& circuit, std::string_view name);

// For each subcircuit call of scope 1, in part order: its definition, else a
// library's; none is 10903 "Can't find subckt %s." for the part and 15055.
// Each call found is given to SpiceCircuit::ExpandSubcircuit.
int ExpandSubcircuitCalls(SpiceCircuit& circuit);
