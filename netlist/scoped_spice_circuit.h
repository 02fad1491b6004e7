#pragma once
// ScopedSpiceCircuit: a SPICE text circuit whose subcircuit calls expand into
// scopes of its own scope table. Each call gets a scope entry and a level of
// the define table; the lines of its definition are read at that scope, and
// the calls they make are expanded in turn, depth first.

#include <optional>
#include <string>
#include <string_view>

#include "expr/scope_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/subckt_expansion.h"

class ScopedSpiceCircuit : public SpiceCircuit, private SubcktHost {
 public:
  explicit ScopedSpiceCircuit(CircuitDocument& circuitDocument);

  ScopeTable scopes;

  ScopeTable* CircuitScopes() override { return &scopes; }
  // The subcircuit services of the circuit (definition look-ups).
  SubcktHost& Subcircuits() { return *this; }
  // SpiceCircuit: the scope being read.
  int LastScopeIndex() const override { return readingScope_; }
  bool FindSubcircuitInLibraries(std::string_view name) override;
  // Expands the call and then every call its definition made. The collected
  // definition, when there is one, is only a hint: the definition is read
  // again from its source so that its lines come through the reader.
  int ExpandSubcircuit(CircuitObject& call, const SubcircuitDefinition* definition) override;
  std::optional<std::string> SubcircuitParamsText(CircuitObject& call) override;

  // DefineCircuit: the scope table answers the define table.
  std::optional<DefineScope> Scope(int level) const override { return scopes.AsDefineScope(level); }
  bool InstanceHasAttribute(int level, std::string_view name) const override;

 private:
  // SubcktHost
  ModelCircuit& Circuit() override { return *this; }
  ScopeTable& Scopes() override { return scopes; }
  std::int32_t RegisterNodeName(int scope, std::string_view name, std::int32_t node) override;
  std::int32_t PinNodeNumber(const CircuitObject& instance, int pin) const override;
  std::string PinNodeName(const CircuitObject& instance, int pin) const override;
  int DispatchSpiceLine(const LibraryLine& line, int scope) override;
  bool IsTemporaryComponent(const CircuitObject* part) const override;
  std::optional<std::string_view> SourceText(std::string_view path) const override;

  void EnsureTopLevelScope();
  // Hands one logical line to the reader at the scope being read.
  int DispatchAtScope(std::string_view text, std::string_view written);
  // Reads the include files a line opened, down to the depth before it.
  int ReadIncludedLines(int depthBefore);

  int readingScope_ = 1;
};
