#pragma once
// What the define table needs of the circuit that owns it and of the active
// circuit: its scope table, its run state, its netlist export mode and the
// jump-to-error locator. The circuit and netlist layers implement it over the
// circuit view; tables without an owner (calculator, filter designer) have
// none, and tests use a fake.

#include <optional>
#include <string>
#include <string_view>

class CDraw;
class CircuitObject;
class DefineTable;
struct DefineEntry;

// One entry of a circuit's scope table, as far as the defines read it.
struct DefineScope {
  int kind = 0;           // 22 a macro (schematic document), 49 a subcircuit or text
  std::string name;       // used by ScopedName: "X1", "X1.X2"; empty for the circuit
  std::string path;       // the file of the scope
  int instanceLevel = -1; // the scope level of the part that created the scope; -1 none
};

constexpr int kMacroScopeKind = 22;
constexpr int kSubcircuitScopeKind = 49;

class DefineCircuit {
 public:
  virtual ~DefineCircuit() = default;

  // The view that messages about this circuit's defines belong to.
  virtual const CDraw* View() const { return nullptr; }
  // The circuit's own define table.
  virtual DefineTable* Defines() { return nullptr; }
  // Set while a SPICE or PCB netlist is written.
  virtual bool NetlistExportMode() const { return false; }
  // The scope table entry of a level; nothing when the circuit has no scope
  // table or no such entry.
  virtual std::optional<DefineScope> Scope(int /*level*/) const { return std::nullopt; }
  // The document title, named in messages when there is no scope table.
  virtual std::string DocumentTitle() const { return {}; }
  // Whether the instance part of the level's scope has an attribute of exactly
  // this name ("$Param R").
  virtual bool InstanceHasAttribute(int /*level*/, std::string_view /*name*/) const { return false; }
  // The value of the part's attribute of a kind (1 is PART); nothing when the
  // part has no such attribute.
  virtual std::optional<std::string> PartAttribute(const CircuitObject* /*part*/, int /*kind*/) const {
    return std::nullopt;
  }
  // The scope level the part belongs to.
  virtual int PartLevel(const CircuitObject* /*part*/) const { return 1; }
  // Loads the model libraries of a scope once, for its .PARAM/.FUNC names;
  // 0 or an error status.
  virtual int EnsureScopeLibrariesLoaded(int /*level*/) { return 0; }

  // While an analysis run is in progress: the value text that replaces the
  // value of a define being added (a sensitivity input, a stepped symbolic
  // parameter, a Monte Carlo sample or a swept DC parameter of that name);
  // nothing otherwise.
  virtual std::optional<std::string> RunOverride(std::string_view /*scopedName*/,
                                                 std::string_view /*declaredName*/,
                                                 int /*level*/) const {
    return std::nullopt;
  }
  // Set while the definitions are refreshed to evaluate an expression outside
  // a run; duplicate names are then not reported.
  virtual bool RefreshingDefinitions() const { return false; }
  virtual bool RunInProgress() const { return false; }
  // While a run is in progress: the number of the same-named define of the
  // level in the run's saved table of define values.
  virtual std::optional<double> SavedRunValue(int /*level*/, std::string_view /*name*/) const {
    return std::nullopt;
  }

  // Applies the tolerance in braces of a .DEFINE to its entry; `line` is the
  // statement ".define {tolerance} signature value" for the messages. 0 or
  // 15055 after reporting.
  virtual int ApplyTolerance(DefineEntry& /*entry*/, std::string_view /*line*/) { return 0; }

  // The netlist builder's error locator: the object that declared a define
  // with a fault becomes the jump target.
  virtual void SetErrorJumpTarget(const void* /*source*/) {}
  // The same for a line of a file read into the level's scope, `source`
  // holding its offset.
  virtual void SetErrorJumpTargetInFile(int /*level*/, const void* /*source*/) {}
};

// The circuit whose analysis or editing is current; null when none.
DefineCircuit* ActiveDefineCircuit();
// Returns the previous one.
DefineCircuit* SetActiveDefineCircuit(DefineCircuit* circuit);

// Makes a circuit the active one while it lives, then puts the previous back.
class ActiveDefineCircuitScope {
 public:
  explicit ActiveDefineCircuitScope(DefineCircuit* circuit) : previous_(SetActiveDefineCircuit(circuit)) {}
  ~ActiveDefineCircuitScope() { SetActiveDefineCircuit(previous_); }
  ActiveDefineCircuitScope(const ActiveDefineCircuitScope&) = delete;
  ActiveDefineCircuitScope& operator=(const ActiveDefineCircuitScope&) = delete;

 private:
  DefineCircuit* previous_;
};

// Whether the active circuit is writing a netlist.
bool InNetlistExportMode();
