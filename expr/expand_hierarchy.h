#pragma once
// The driver that flattens a circuit's hierarchy before it becomes a netlist:
// every macro part is expanded into a scope of its own (nested macros depth
// first), the scopes' nodes are registered, the subcircuit parts are expanded
// and the nodes are split into analog and digital ones.
//
// The circuit's part list, its node table and the subcircuit reader belong to
// the layers above; the driver reaches them through HierarchyHost.

#include <vector>

class CircuitObject;
class MacroHost;

class HierarchyHost {
 public:
  virtual ~HierarchyHost() = default;

  // The host that expands one macro instance.
  virtual MacroHost& Macros() = 0;
  // The macro parts (device kind 22) of the scope level, in the order of the
  // circuit's part list.
  virtual std::vector<const CircuitObject*> MacroParts(int level) const = 0;
  // The subcircuit parts (device kind 49) of the circuit itself, in list order.
  virtual std::vector<const CircuitObject*> SubcircuitParts() const { return {}; }

  // Every node record's mapped number becomes its own number.
  virtual void ResetNodeMap() {}
  // Registers the node numbers and node labels of the level's document at the
  // level (level 1: the circuit itself, first), the labels that name an
  // instance pin last. 0 or 15055.
  virtual int RegisterScopeNodes(int /*level*/) { return 0; }
  // Reads one subcircuit part into a scope of its own; 0, 15055 after a
  // report, or a status still to be reported.
  virtual int ExpandSubcircuit(const CircuitObject* /*part*/) { return 0; }
  // Inserts the analog-digital interfaces. 0 or 15055.
  virtual int InsertDigitalInterfaces() { return 0; }
  // Splits the nodes into analog and digital ones and renumbers them. 0 or 15055.
  virtual int BuildDigitalNodes() { return 0; }
};

// Expands the hierarchy. With expand set, the macro parts of a schematic (or
// only onlyPart, when given) are expanded depth first in list order, then the
// subcircuit parts (or only onlyPart); with last set the analog-digital
// interfaces follow the last subcircuit. The first error ends the driver:
// 0, or 15055 after the one report.
int ExpandHierarchy(HierarchyHost& host, bool expand, const CircuitObject* onlyPart, bool last);
