#pragma once
// The circuit window's Edit commands (Cut, Copy, Paste, Clear, Select All,
// Undo, Redo, Move Text), its region commands with their dialogs (Step,
// Mirror, Rotate, Flip X and Y, Clear cut wires) and the Bill of Materials.

class CircuitWindowView;

void RegisterCircuitEditCommands(CircuitWindowView& view);

// Writes the circuit's Bill of Materials beside its file and shows it in a
// text window.
void WriteCircuitBillOfMaterials(CircuitWindowView& view);
