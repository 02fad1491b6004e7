#pragma once
// DocumentMacroHost: the hierarchy expansion over a circuit document. Macro
// files are loaded as hidden documents that the host keeps for the run, their
// parts and text lines are copied into the circuit's document at the new
// scope level, and the scope's statements go to the define table and the
// model reader of the circuit.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit_document.h"
#include "expr/expand_hierarchy.h"
#include "expr/macro_instance.h"

class NodeAliasList;
class ScopeTable;
class SpiceCircuit;

class DocumentMacroHost : public MacroHost, public HierarchyHost {
 public:
  // The circuit's document receives the copies; its highest node number so far
  // is where fresh node numbers start.
  DocumentMacroHost(SpiceCircuit& circuit, ScopeTable& scopes, NodeAliasList& aliases);
  ~DocumentMacroHost() override;

  // MacroHost
  DefineCircuit& Circuit() override;
  ScopeTable& Scopes() override { return scopes_; }
  NodeAliasList& Aliases() override { return aliases_; }
  std::string PartName(const CircuitObject* part) const override;
  std::vector<std::string> PinNames(const CircuitObject* part) const override;
  std::vector<std::int32_t> PinNodes(const CircuitObject* part) const override;
  bool PinIsDigital(const CircuitObject* part, int pin) const override;
  std::optional<std::string> ParamAttribute(const CircuitObject* part, std::string_view name) const override;
  bool HasParamAttributes(const CircuitObject* part) const override;
  int OpenMacroDocument(std::string_view path, const MacroDocument*& document) override;
  std::vector<std::string> ScopeTextLines(int level) const override;
  std::optional<std::string> FindMacroInLibraries(std::string_view name) override;
  std::optional<std::string> MissingHiddenNode() const override;
  int CopyMacroParts(const MacroDocument& document, int level) override;
  const void* AddTextLine(const ScopeTextLine& line, int level) override;
  int ReadDefinesFromFile(std::string_view line, int level) override;
  int ReadFuncStatement(std::string_view line, int level, const void* source, int sourceKind) override;
  int ReadModelStatement(std::string_view line, int level, std::string_view path) override;
  void AddHiddenAttribute(const CircuitObject* part, std::string_view name, std::string_view value) override;
  std::int32_t NewNodeNumber() override { return ++nodeCounter_; }
  void ApplyNodeMap(int level, const MacroDocument& document, const std::vector<std::int32_t>& map) override;

  // HierarchyHost
  MacroHost& Macros() override { return *this; }
  std::vector<const CircuitObject*> MacroParts(int level) const override;
  std::vector<const CircuitObject*> SubcircuitParts() const override;

 protected:
  // The circuit's own record behind a part pointer handed out by the host.
  static CircuitObject& Own(const CircuitObject* part) { return const_cast<CircuitObject&>(*part); }
  SpiceCircuit& OwnCircuit() { return circuit_; }
  // The highest node number given so far: the circuit's and the fresh ones.
  std::int32_t HighestNodeNumber() const { return nodeCounter_; }

 private:
  class LoadedMacro;
  LoadedMacro* Loaded(const MacroDocument& document) const;
  // A text line of the circuit at the level, outside every page.
  GridText& NewScopeText(std::string_view text, bool nodeLabel, std::int32_t node, int level);

  SpiceCircuit& circuit_;
  CircuitDocument& document_;
  ScopeTable& scopes_;
  NodeAliasList& aliases_;
  std::int32_t nodeCounter_ = 0;
  std::vector<std::unique_ptr<LoadedMacro>> loaded_;
};
