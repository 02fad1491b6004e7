#pragma once
// The drop-down entries of the attribute dialog's value box for the selected
// attribute: package names, gate letters, COMPNAME values, user waveform
// files and names, or the values the attribute has on the circuit's other
// parts of the same device kind.

#include <string>
#include <vector>

#include "circuit/circuit_document.h"

// The entries, sorted as the box shows them (case-blind).
std::vector<std::string> AttributeValueChoices(const CircuitDocument& circuit, const CircuitObject& part,
                                               const Attribute& selected);
