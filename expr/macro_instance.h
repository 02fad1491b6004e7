#pragma once
// Expanding one macro instance (a part whose FILE attribute names a schematic
// circuit file) into a scope of its own: finding and loading the macro, its
// text lines and parameters read at the new level, its pins connected.
//
// The circuit and its records live in the layers above; the expansion reaches
// them through MacroHost, which the netlist builder implements over the
// circuit document (and the tests over a fake).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/macro_parameters.h"

class CircuitObject;
class DefineCircuit;
class NodeAliasList;
class ScopeTable;

// A text line of a macro document as the expansion reads it.
struct MacroTextLine {
  std::string text;
  bool nodeLabel = false;
  std::int32_t node = 0;  // the node a label names
  bool deleted = false;
};

// The macro's document, loaded hidden.
class MacroDocument {
 public:
  virtual ~MacroDocument() = default;
  virtual std::vector<MacroTextLine> TextLines() const = 0;
  // The document's text area (lines separated by CR, LF or CR LF).
  virtual std::string TextArea() const = 0;
  // The number of inner nodes (1 .. count; 0 is ground).
  virtual int NodeCount() const = 0;
};

// A text line made for the new scope.
struct ScopeTextLine {
  std::string text;
  bool nodeLabel = false;
  bool fromTextArea = false;
  std::int32_t node = 0;
  const void* source = nullptr;  // the circuit's text-line object, for jump targets
};

class MacroHost {
 public:
  virtual ~MacroHost() = default;

  virtual DefineCircuit& Circuit() = 0;
  virtual ScopeTable& Scopes() = 0;
  virtual NodeAliasList& Aliases() = 0;

  // The instance part's PART name, its pin names and the outer node of each
  // pin, and whether pin i is digital.
  virtual std::string PartName(const CircuitObject* part) const = 0;
  virtual std::vector<std::string> PinNames(const CircuitObject* part) const = 0;
  virtual std::vector<std::int32_t> PinNodes(const CircuitObject* part) const = 0;
  virtual bool PinIsDigital(const CircuitObject* /*part*/, int /*pin*/) const { return false; }
  // The value of the part's "Param:<name>" attribute; nothing without one.
  virtual std::optional<std::string> ParamAttribute(const CircuitObject* part, std::string_view name) const = 0;
  virtual bool HasParamAttributes(const CircuitObject* part) const = 0;

  // Opens the macro file as a hidden document: 0, or the failure's status
  // (15080 when components are missing, 15002, or a file error).
  virtual int OpenMacroDocument(std::string_view path, const MacroDocument*& document) = 0;
  // The statement texts of the circuit's text lines at a scope level.
  virtual std::vector<std::string> ScopeTextLines(int level) const = 0;
  // The FILE text a model library supplies for the name; nothing when the
  // libraries do not have it.
  virtual std::optional<std::string> FindMacroInLibraries(std::string_view /*name*/) { return std::nullopt; }
  // The name of a hidden node that the circuit still misses; nothing when none.
  virtual std::optional<std::string> MissingHiddenNode() const { return std::nullopt; }

  // Copies the document's top-level parts into the circuit at the level
  // (all but the NULL kind and the connector kinds, Ground always). 0 or 15055.
  virtual int CopyMacroParts(const MacroDocument& document, int level) = 0;
  // A new text line of the circuit holding the text at the level; the object
  // made (for jump targets).
  virtual const void* AddTextLine(const ScopeTextLine& line, int level) = 0;

  // The statements a scope's lines hand on. Each returns 0 or 15055.
  virtual int ReadDefinesFromFile(std::string_view line, int level) = 0;
  virtual int ReadFuncStatement(std::string_view line, int level, const void* source, int sourceKind) = 0;
  virtual int ReadModelStatement(std::string_view line, int level, std::string_view path) = 0;
  virtual void SetLoadOperatingPoint() {}

  // Netlist export: a hidden attribute (flag 0x8000) on the instance.
  virtual void AddHiddenAttribute(const CircuitObject* part, std::string_view name, std::string_view value) = 0;
  // The circuit's node counter: a fresh node number.
  virtual std::int32_t NewNodeNumber() = 0;
  // Rewrites the node numbers of the parts copied into the level and of the
  // document's node records through the map (inner node -> outer node).
  virtual void ApplyNodeMap(int level, const MacroDocument& document, const std::vector<std::int32_t>& map) = 0;
};

// Expands the macro part. 0, or 15055 after the one report.
int ExpandMacroInstance(MacroHost& host, const CircuitObject* part);

// Completes a macro file name: without an extension the first of ".MAC" and
// ".CIR" found in the library folders; with one, the name found there; else
// the name unchanged.
std::string ResolveMacroFileName(std::string_view name);

// The rest of the first text line of the scope that is ".MACRO <name> rest"
// (the name without regard to case); nothing when there is none.
std::optional<std::string> FindMacroStatement(const MacroHost& host, std::string_view name, int level);

// Inner node k of the macro maps to the outer node of the pin whose label
// named it (the last such pin), ground to ground, every other inner node to a
// fresh number. pinValues holds the inner node of each pin.
std::vector<std::int32_t> MapMacroNodeNumbers(MacroHost& host, int innerNodeCount,
                                              const std::vector<std::int32_t>& pinValues,
                                              const std::vector<std::int32_t>& pinNodes);

// Aliases of tied pins: (outer node, 0) for a pin on the macro's ground, and
// (node of pin i, node of pin j) for two pins on one inner node when both are
// analog or both digital.
void AliasTiedPins(MacroHost& host, const CircuitObject* part, const std::vector<std::int32_t>& pinValues,
                   const std::vector<std::int32_t>& pinNodes);

// The report of a parameter fault (spec "dNMME"): the declaration ("None"
// when there is none) and the supplied list ("None" without one).
void ReportParameterMismatch(MacroHost& host, const CircuitObject* part,
                             const MacroParameterDeclaration& declaration, const MacroCall& call,
                             int message, std::string_view argument);
