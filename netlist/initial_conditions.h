#pragma once
// The initial values of .IC and .NODESET statements: the statements are kept
// while the text is read (SpiceReaderState::initialConditionStatements) and
// become entries once the parts and their nodes exist.

#include <cstdint>
#include <vector>

class CircuitObject;
class SpiceCircuit;
struct CapacitorRecord;

inline constexpr std::int16_t kFromIc = 1;
inline constexpr std::int16_t kFromNodeset = 2;

struct InitialConditionItem {
  char kind = 'V';  // 'V' node voltage, 'I' inductor current, 'D' digital node state
  double value = 0;
  std::uint16_t state = 0;  // 'D': the index in "0RF1XZ?"
  const CircuitObject* inductor = nullptr;  // 'I'
  const CapacitorRecord* capacitor = nullptr;  // 'V' of a capacitor's own IC: its nodes
  int node1 = 0;  // node-table records
  int node2 = 0;  // 0 when absent
  std::int16_t origin = kFromIc;
};

struct InitialConditionTable {
  std::vector<InitialConditionItem> entries;
  bool hasInitialConditions = false;
  bool hasNodesets = false;
};

InitialConditionTable& InitialConditions();
void ClearInitialConditions();

// Turns every kept statement into entries. An entry for the same target
// replaces the earlier one, except that a .NODESET value never replaces a
// .IC value. Then every built capacitor and inductor whose value gives an IC
// adds its entry (a voltage across the capacitor, the inductor's current).
// 0, or 15055 after reporting 10924 "Node not defined.", 10926
// "Inductor not defined.", 10927, 10925, 11900 or 11903 with the statement.
int BuildInitialConditionTable(SpiceCircuit& circuit);

// Builds the table afresh from the kept statements and hands its node-voltage
// entries to the engine (node numbers, HasInitialConditions, HasNodesets),
// whose load passes pull the nodes to them; an inductor current of a .IC
// becomes the inductor's own initial current unless its value gives one.
// Run once the nodes are numbered and the devices built.
// 0, or the failure of BuildInitialConditionTable.
int PassInitialConditionsToEngine(SpiceCircuit& circuit);
