#pragma once
// E, F, G and H parts: a linear gain or the SPICE POLY form turned into a
// polynomial source record.

#include <string_view>

class CircuitObject;

// Kinds 50 (G), 51 (F), 52 (E), 53 (H) from the part's expanded VALUE text.
int BuildPolySource(CircuitObject& part, std::string_view text);

// F and H sources find their controlling voltage sources by name (after
// the branches are numbered). 0, or 15055 after 10799.
int ResolvePolyControls();
// The controlling names are no longer needed once the netlist is complete.
void FreePolyControlNames();
