#pragma once
// Refresh Models: makes a circuit self-contained by copying into its own text
// the .MODEL statement of every part's model and the .SUBCKT definition of
// every subcircuit part from the model libraries, each with a comment naming
// its file. With Update the models and subcircuits the circuit holds already
// are replaced by the library versions as well.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "netlist/model_circuit.h"

class CircuitTextArea;

// What Refresh Models needs of a window's circuit: its models, its text, its
// parts, the gathering of its definitions and the window's bookkeeping.
class RefreshCircuit {
 public:
  struct RefreshPart {
    const CircuitObject* part = nullptr;
    bool digitalPrimitive = false;  // the model is its TIMING MODEL
    bool hasIoModel = false;        // the device kind has the attribute I/O MODEL
    bool subcircuit = false;        // device kind 49
  };
  // A subcircuit part's definition as the gathering found it.
  struct SubcircuitUse {
    std::string name;  // the part's NAME attribute
    std::string file;  // the file that defines it (the circuit's title for its own text)
  };

  virtual ~RefreshCircuit() = default;
  // The circuit whose model statements and libraries the command works on.
  virtual ModelCircuit& Models() = 0;
  virtual CircuitTextArea& TextArea() = 0;
  virtual bool IsTextCircuit() const { return false; }
  // The parts at scope 1 (at any scope in a text circuit), in object-list order.
  virtual std::vector<RefreshPart> PartsToRefresh() = 0;
  // The subcircuit a part opens; nothing when it opens none.
  virtual std::optional<SubcircuitUse> PartSubcircuit(const CircuitObject* part) = 0;
  // Reads the circuit's definitions and models without a run; 0 or the
  // reported failure's status.
  virtual int GatherCircuitModels() = 0;

  virtual void SaveUndoStep(std::string_view /*name*/) {}
  virtual void ClearSelection() {}
  virtual void SetBusy(bool /*busy*/) {}
  // The run arrays cleared, the current circuit reset, the window redrawn or
  // the editor focused.
  virtual void FinishRefresh() {}
};

struct RefreshChoices {
  bool models = true;       // "Model Statements"
  bool subcircuits = true;  // "Subcircuits "
  bool update = true;       // Update; false: Add
};

// The command (its dialog's choices given). Nothing while an analysis is active.
void RefreshModels(RefreshCircuit& circuit, const RefreshChoices& choices);

// One part's model attribute (MODEL, TIMING MODEL or I/O MODEL) of the type.
// A model found nowhere is reported.
void RefreshPartModel(RefreshCircuit& circuit, const CircuitObject* part, int attributeKind, int modelType,
                      bool update);

// One subcircuit part; each subcircuit name is handled once per command (the
// names already handled are in `refreshed`).
void RefreshPartSubckt(RefreshCircuit& circuit, const CircuitObject* part, bool update,
                       std::set<std::string>& refreshed);

// The definition of a subcircuit in a text, from its ".SUBCKT name" line to
// the ".ENDS" that closes it, as written; nothing when the text has none at
// nesting 0. firstLine gets the line of the ".SUBCKT".
std::optional<std::string> FindSubcircuitDefinition(std::string_view text, std::string_view name, int& firstLine,
                                                     int& lineCount);
