#pragma once
// Node names of the SPICE and PCB exports, and the program-wide state that
// decides them: the SPICE dialect and the netlist export mode.

#include <span>
#include <string>

class CircuitDocument;

// SPICE dialect codes (the radio buttons of the SPICE export dialog).
enum SpiceDialectCode : int { kDialectSpice2G = 19601, kDialectPspice = 19602, kDialectSpice3 = 19603 };

// The program-wide dialect; PSpice at start.
int SpiceDialect();
// The program-wide export flag set while a SPICE or PCB netlist is written,
// and the dialect whose node names the export uses.
bool NetlistExportFlag();
void SetNetlistExportMode(bool on, int dialect);

// The name of a node in an export. In export mode and the PSpice or SPICE3
// dialect: "0" for ground; else the first node label of the level on the node
// (above level 1 only a label that is one of `levelPins`, the pin names of the
// level's subcircuit); else the run's interface node name ending in "$ATOD" or
// "$DTOA"; else the number. In SPICE 2G every node but an interface node is
// its number. Outside export mode the run's node-table name.
std::string ExportNodeName(const CircuitDocument& circuit, int node, int level,
                           std::span<const std::string> levelPins = {});
