#pragma once
// Checks of a built circuit: no loop of voltage sources and inductors alone,
// and a DC path from every node to ground (or a resistor of 1/GMIN added).

#include <string>

class SpiceCircuit;

// Loops of voltage-defining branches among nodes 0..nodeCount. 0, or 15055
// after 10853 "Inductor/voltage source loop found." for the part that closed it.
int CheckVoltageLoops(int nodeCount);

// Nodes without a DC path to ground. Current sources and current outputs are
// no DC path. With "Add DC Path To Ground" (or in Dynamic DC mode) each such
// node gets a resistor of 1/GMIN to ground and a warning; otherwise 10856 or
// 10863 (at most nine names) and 15055.
int CheckDcPaths(int nodeCount);

// The name of a node number in scope 1 (any scope when scope 1 has none);
// the number itself when the node table does not name it.
std::string NodeNameByNumber(int node);

// Analog nodes 1..nodeCount joined by too few analog pins of the circuit's
// parts (macros and subcircuits left out). Strict: a node with exactly one
// connection is 10842; otherwise O devices do not count, and a node that only
// O devices touch is 10855. The message names the part that met the node
// last. 0 or 15055.
int CheckConnections(const SpiceCircuit& circuit, int nodeCount, bool strict);

// The name of a node number in the scope (any scope when that scope has none).
std::string NodeNameInScope(int node, int scope);

// Outside a run: the first part whose scoped name also names a node gets the
// warning 10866. Always 0.
int WarnPartNodeNames(const SpiceCircuit& circuit);

// The value of every inductor on a magnetic core is its number of turns: below
// 1 is 10848 for its part and 15055; otherwise it becomes the turns.
int CheckCoreTurns();
