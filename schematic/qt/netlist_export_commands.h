#pragma once
// Create SPICE Netlist (19600) in circuit and text windows and the PCB
// netlist (18511) in circuit windows: each opens its dialog, writes the file
// and shows it in a text window. Questions reach the user through the
// message interfaces; neither runs during an analysis.

class CircuitWindowView;
class TextWindowView;

void RegisterNetlistExportCommands(CircuitWindowView& view);
void RegisterNetlistExportCommands(TextWindowView& view);
