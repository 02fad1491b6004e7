#pragma once
// The scope table of a circuit: entry 0 the global include file, entry 1 the
// circuit itself, and one entry per macro or subcircuit instance made while
// the hierarchy is expanded. Level n of the circuit's DefineTable belongs to
// entry n.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/define_circuit.h"

class CircuitObject;
class DefineTable;

struct ScopeEntry {
  int kind = 0;                // kMacroScopeKind or kSubcircuitScopeKind
  std::string path;            // the file of the scope
  std::string title;           // macros: the file title; subcircuits: the subcircuit name
  std::string name;            // "X1.X2"; empty for the circuit
  const CircuitObject* instancePart = nullptr;  // the part that created the scope
  int instanceLevel = -1;      // the scope level of that part (the parent scope); -1 none
  bool librariesLoaded = false;
  const void* document = nullptr;  // the macro's document, or the document holding the text

  // Subcircuit scopes: where the definition lies and how its header bound.
  std::vector<int> pinMap;     // header pin i -> index of the instance pin bound to it
  long start = -1;             // stream position of the ".SUBCKT" line (or its comment block)
  int firstLine = 0;           // line counter after the header line
  long end = -1;               // position after the ".ENDS" line, minus 1
  int depth = 0;               // nesting of the definition in its file
  std::vector<std::string> localNames;  // .SUBCKT blocks nested directly in the definition
};

class ScopeTable {
 public:
  // The owner answers the messages' view; may be null.
  void Init(DefineCircuit* owner) { owner_ = owner; }

  // Entries 0 .. n exist (new ones empty) and the define table has level n.
  // Always 0: memory failures are not simulated.
  int GrowScopeTable(int n, DefineTable* defines);

  // Entries 0 and 1: the global scope (kind 49, name "'QVRLINC'", the global
  // include file "QVRL.INC" of the program folder) and the circuit (kind 22
  // for a schematic, 49 for a text; path the window's title, title the
  // document's path up to its first ".").
  void InitTopLevelScope(bool schematic, std::string_view windowTitle, std::string_view documentPath,
                         const void* document, DefineTable* defines);

  // The index of the last entry; -1 when the table is empty.
  int Last() const { return static_cast<int>(entries_.size()) - 1; }
  int Count() const { return static_cast<int>(entries_.size()); }
  ScopeEntry& Entry(int index) { return entries_.at(static_cast<std::size_t>(index)); }
  const ScopeEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  // What the define table reads of an entry; nothing for an index outside.
  std::optional<DefineScope> AsDefineScope(int index) const;

  // Drops the entries from index `count` on (a scope made only to find a
  // definition).
  void Truncate(int count);
  void Clear() { entries_.clear(); }

  // Sets the entry's title and its name: the parent scope's name, a dot and
  // the instance's name, or the instance's name alone when the parent's name
  // is empty.
  void SetScopeName(int index, std::string_view title, std::string_view instanceName);

  // Walks up the chain of instance parts from the entry: an ancestor of the
  // same kind with the same identity is 10878 "%ERecursive macro found '%s'."
  // (reported, 15055). A macro's identity is its file; a subcircuit's is its
  // name together with its file, so that a subcircuit may use another of the
  // same name from a different library.
  int CheckMacroRecursion(int index) const;

 private:
  bool SameIdentity(const ScopeEntry& a, const ScopeEntry& b) const;

  DefineCircuit* owner_ = nullptr;
  std::vector<ScopeEntry> entries_;
};
