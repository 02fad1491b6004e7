#pragma once
// Expanding a subcircuit instance (a SPICE "X" line, a Subckt part or a
// symbol whose component is a subcircuit) into a new entry of the circuit's
// scope table: its .SUBCKT definition is found (the instance's own file, a
// definition already read for another instance, the file of its FILE
// attribute, the circuit's libraries), the header binds the instance's pins
// and parameters, and the definition's lines are handed to the SPICE reader
// at the new scope.
//
// The reader's line dispatch and the run's node table belong to the SPICE
// reader; the expansion reaches them through SubcktHost.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "netlist/library_text.h"

class CircuitObject;
class ModelCircuit;
class ScopeTable;

class SubcktHost {
 public:
  virtual ~SubcktHost() = default;

  // The circuit: its define table, its view for messages, its libraries.
  virtual ModelCircuit& Circuit() = 0;
  virtual ScopeTable& Scopes() = 0;

  // Registers a node name in the scope bound to the node number; a number of
  // -1 reuses the scope's node of that name or draws a new number. Returns the
  // node number, or -1 after a reported failure.
  virtual std::int32_t RegisterNodeName(int scope, std::string_view name, std::int32_t node) = 0;
  // The node number of an instance pin (0 for a pin without node), and the
  // name of that node (for messages). By default the node array holds node
  // numbers.
  virtual std::int32_t PinNodeNumber(const CircuitObject& instance, int pin) const;
  virtual std::string PinNodeName(const CircuitObject& instance, int pin) const = 0;
  // Reads one logical line of the definition at the scope: device lines make
  // parts in it, statements run with the scope's rules. 0 or 15055.
  virtual int DispatchSpiceLine(const LibraryLine& line, int scope) = 0;

  // A component the SPICE reader made for the circuit alone (a "%c%d$"
  // definition), whose pins have no names of their own.
  virtual bool IsTemporaryComponent(const CircuitObject* /*part*/) const { return false; }
  // The text to read for a source path when it is not read from its file
  // (the circuit's own text); nothing to read the file.
  virtual std::optional<std::string_view> SourceText(std::string_view /*path*/) const { return std::nullopt; }
  // Raw export: the instance's PARAMS: text is taken as written.
  virtual bool RawExportMode() const { return false; }
};

// Expand mode (header == nullptr): expands the instance into a new scope,
// which stays in the table. Find mode: only finds the definition; without
// withComments its header line goes to *header, with it the new entry's start
// and end are set. 0, or 15055 after the one report (find mode reports
// nothing when the definition is missing and returns 10903).
int ReadSubcktIntoScope(SubcktHost& host, CircuitObject& instance, std::string* header, bool withComments);

// A definition's place in its source: the start (of its comment block when
// comments were asked for) and the position of the last character of its
// .ENDS line.
struct SubcktTextRange {
  std::int64_t start = -1;
  std::int64_t end = -1;
};

// Finds the instance's definition without expanding it; the scope made for
// the search and the instance's temporary attributes are dropped again.
// The selector (an attribute kind) says what is returned: 31 (TEXT:) the
// header from "TEXT:" up to the next section, 29 (PARAMS:) the same from
// "PARAMS:", 4 (FILE) the path of the file holding it, any other the header
// line, or with withComments the whole definition. Nothing when it is not
// found (nothing is reported).
std::optional<std::string> FindSubcktDefinition(SubcktHost& host, CircuitObject& instance, int selector,
                                                bool withComments, SubcktTextRange* range);

// The definition with the comment block before it, up to its .ENDS line
// (without that line's break).
std::optional<std::string> GetSubcktText(SubcktHost& host, CircuitObject& instance, SubcktTextRange* range);
