#pragma once
// Checks of a built circuit: no loop of voltage sources and inductors alone,
// and a DC path from every node to ground (or a resistor of 1/GMIN added).

#include <string>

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
