#pragma once
// After an analysis entry failed on a netlist error, the place of the error
// that the netlist recorded is shown: the part or grid text in the circuit
// window that holds it, or the statement in the circuit's text (or in the
// file the line came from).

#include <string_view>

class CCTDraw;

// Shows the recorded place of the entry's error; circuitPath is the entered
// circuit's file, whose lines the circuit's own window shows. Nothing
// happens when no place was recorded. The record is forgotten either way.
void ShowEntryErrorPlace(CCTDraw& circuit, std::string_view circuitPath);
