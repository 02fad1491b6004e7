#pragma once
// SpiceCircuit: what the SPICE text reader needs of the circuit it fills: the
// document that receives the parts and statement lines, the circuit's own
// component file (temporary components of kinds without a library entry), the
// subcircuit definitions met in the text and the scope
// being read. The circuit view implements the hooks; tests use it as it is.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "netlist/library_params.h"
#include "netlist/model_circuit.h"

class OpenDocumentText;
class ScopeTable;

// A .SUBCKT definition found in a text: where its lines are, for the
// expansion of the calls that name it.
struct SubcircuitDefinition {
  std::string name;        // upper case
  std::string header;      // the .SUBCKT line as read
  std::string sourceName;  // the file path or window title of the text
  int headerLine = 0;      // first physical line of the header, from 0
  std::int64_t bodyStart = 0;  // stream offset after the header
  std::int64_t bodyEnd = 0;    // stream offset after the .ENDS line
  int nesting = 0;         // 0 for a definition at the top of its text
};

// A part of a drawn circuit (its CircuitObject::identity) with the node
// numbers of the drawing.
struct DrawnPart {
  std::uint64_t identity = 0;
  std::vector<std::int32_t> nodes;
};

class SpiceCircuit : public ModelCircuit {
 public:
  // Set while the circuit is in analysis mode: the run's stepped values go
  // into every model built for it.
  std::function<void(Model&)> analysisValues;
  bool InAnalysisMode() const override { return static_cast<bool>(analysisValues); }
  void ApplyAnalysisValues(Model& model) override { analysisValues(model); }
  // Set while the circuit is in analysis mode: the value text a run gives a
  // define of that name (a stepped symbolic parameter).
  std::function<std::optional<std::string>(std::string_view declaredName)> defineOverride;
  std::optional<std::string> RunOverride(std::string_view /*scopedName*/, std::string_view declaredName,
                                         int /*level*/) const override {
    return defineOverride ? defineOverride(declaredName) : std::nullopt;
  }

  // Set while a transfer-function computation is registered on the circuit:
  // called by the netlist build once every part is built, it may add the
  // computation's test source. 0 or a reported failure.
  std::function<int()> prepareOutputTest;

  explicit SpiceCircuit(CircuitDocument& circuitDocument) : document(circuitDocument) {}

  CircuitDocument& document;
  ComponentFile ownComponents;
  std::vector<SubcircuitDefinition> subcircuits;
  // Per analysis kind: the temperature text came from a .TEMP statement, so
  // the statement writer repeats it.
  std::array<bool, 3> temperatureFromStatement{};
  // The outputs named by .SENS statements.
  std::array<std::string, 10> sensitivityOutputs;
  // Set by the run preparation while it rebuilds the netlist: the analysis
  // statements then leave the analysis state alone.
  bool keepLimits = false;
  // Set when a Q, J or M part was made, until its polarity was resolved.
  bool polarityPending = false;
  // While a build's expansion of a drawn circuit is in place: the circuit's
  // own parts as drawn, to be put back (drawn_hierarchy.h).
  std::optional<std::vector<DrawnPart>> drawnParts;
  // The text of a text circuit (window type 2) and its window title.
  OpenDocumentText* text = nullptr;
  std::string title;
  // Statements of the circuit's own text carry the title as their file.
  std::string DocumentTitle() const override { return title; }

  // Set while the definitions are read again to evaluate an expression:
  // duplicate names then go unreported.
  bool refreshingForEvaluation = false;

  // The statements of the model libraries read into the define table.
  LibraryParamState libraryParams;
  int EnsureScopeLibrariesLoaded(int level) override;
  int ReadParamStatement(std::string_view text, int scope, int line, std::string_view file) override;

  int PartModelType(const CircuitObject* part) const override;
  bool RefreshingDefinitions() const override { return refreshingForEvaluation; }
  // The error location at a part or statement line of this circuit.
  void SetErrorJumpTarget(const void* source) override;
  std::optional<std::string> PartAttribute(const CircuitObject* part, int kind) const override;
  int PartLevel(const CircuitObject* part) const override;

  // The circuit's scope table; none for a circuit without scopes.
  virtual ScopeTable* CircuitScopes() { return nullptr; }
  // The index of the circuit's last scope entry: 1 while the top level is
  // read, above 1 while a definition is expanded.
  virtual int LastScopeIndex() const { return 1; }
  // Whether a library of the circuit holds a subcircuit of that name.
  virtual bool FindSubcircuitInLibraries(std::string_view /*name*/) { return false; }
  // Expands one subcircuit call into a scope of its own; `definition` is
  // null for a definition held by a library. 0 or 15055.
  virtual int ExpandSubcircuit(CircuitObject& /*call*/, const SubcircuitDefinition* /*definition*/) { return 0; }
  // The header of the definition a subcircuit call names, from its
  // "PARAMS:"; none when the definition is not found or declares none.
  virtual std::optional<std::string> SubcircuitParamsText(CircuitObject& /*call*/) { return std::nullopt; }
};
