#pragma once
// Names for the nodes the netlist makes without a name of its own: the inner
// node behind a semiconductor's series resistance and a line's inner nodes.
// A bare number would read as the user's node of that number.

#include <string>

// "Q2:B" for the base behind Q2's RB (the part, a colon and the terminal;
// no node name holds a colon); empty when no device has the node inside it.
std::string InternalNodeName(int node);
