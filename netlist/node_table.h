#pragma once
// The run's node table: every node named by the netlist, in SPICE text or in
// an expanded subcircuit, gets a record by its scoped name; records of one
// electrical node share a node number. Index 0 is always ground.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/node_alias_list.h"

class CircuitObject;
class SpiceCircuit;

// NodeRecord::domain of a digital node, whose number counts digital nodes.
inline constexpr std::int16_t kDigitalDomain = 1;

struct NodeRecord {
  std::string name;        // the scoped name; the plain name for a global node; "0" ground
  std::int32_t number = 0;  // the electrical node
  std::int16_t scope = 1;   // the scope entry the name was registered in
  std::int16_t domain = -1;  // -1 undecided, 0 analog, 1 digital
  std::int16_t internal = 0;  // 1 for an internal node of a device builder
};

struct NodeTable {
  std::vector<NodeRecord> records;
  std::int32_t highestNumber = 0;
  bool groundReferenced = false;
  // Pairs (number given in an inner scope, number of the global node) met
  // while "$G_" names were bound through subcircuit pins.
  NodeAliasList scopeMappings;
  // The digital numbers of the constant nodes, 0 while they have none.
  std::int32_t digitalHigh = 0;
  std::int32_t digitalLow = 0;
  std::int32_t digitalUnknown = 0;
};

// The program-wide table of the run.
NodeTable& RunNodeTable();
// Empties the table and its name index (the run arrays are cleared).
void ClearNodeTable();

// The record whose name equals the text exactly, or -1 (also while the index
// is empty).
int NameHash(std::string_view name);
// Enters a name with its record index. 0.
int NameHashInsert(std::string_view name, int index);
// The number of names in the index; 0 before any was entered.
std::size_t NameHashBuilt();

// Registers a node name at a scope. `number` -1 gives a new node number (or
// the existing record of the name), another value binds the name to that
// node. newEntry always makes a new record; reuse takes an existing one of the
// scoped name even when a number is given. "0" is ground, "$G_" names and
// "$D_HI", "$D_LO", "$D_X" are global, "$D_NC" makes a node of its own on
// every mention; "[name]" stands for the name inside (the brackets are
// removed from `name`). `part` is named in messages. 0, or 15055 after
// reporting 11900 for a missing "]".
int RegisterNodeName(std::string& name, int& index, int scope, std::int32_t number, bool newEntry, bool reuse,
                     const CircuitObject* part = nullptr);

// Numbers the nodes for the run once every part exists: a node takes the
// domain of the first pin that touches it (analog when allAnalog), analog and
// digital nodes are numbered apart from 1 (ground stays analog 0), a
// subcircuit pin of type "a" or "d" decides a node no part pin decided, and
// every part's node array gets the numbers; a pin of the other domain gets 0,
// or -1 in probe mode. The circuit's node counts are set.
int BuildDigitalNodes(SpiceCircuit& circuit, bool allAnalog, bool probeMode = false);
