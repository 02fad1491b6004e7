#pragma once
// What may be stepped: the candidate rows that the stepping, optimizer and
// sensitivity dialogs offer, the model names of the circuit, and the model
// parameters offered for a model or for a part's model (every plain-number
// parameter; a part leaves out its model's temperature keys).

#include <string>
#include <string_view>
#include <vector>

class ModelCircuit;
struct Model;

// Candidate flags: component 0x08, model 0x04, symbolic 0x20; every row
// added carries 0x11 as well.
struct StepCandidate {
  std::string ownerName;
  std::string fieldName;
  int flags = 0;
};

// Appends a row unless one of the same owner and field exists; the count.
int AddStepCandidate(std::vector<StepCandidate>& list, std::string_view fieldName, std::string_view ownerName,
                     int flags);

// Every model of the circuit as "type name", in the order of the types.
std::vector<std::string> StepModelNames(const ModelCircuit& circuit);

// The parameters of a model that can be stepped, in table order. A
// transmission-line model whose ZO is given offers ZO, TD, F and NL only,
// any other one R, L, G, C and LEN.
std::vector<std::string> StepModelParameters(const Model& model, bool forComponent);

class SpiceCircuit;

// What a candidate list serves: stepping, the operating point (sensitivity:
// only what can act on a DC operating point) or the optimizer.
enum class StepPurpose { kStepping = 0, kOperatingPoint = 1, kOptimizer = 2 };

// A name the slot's type can step, with the model it names or its part uses.
struct StepNameCandidate {
  std::string name;
  const Model* model = nullptr;
};

// The names a slot of the type (component 0x08, model 0x04, else symbolic)
// can step, in the order they are offered: the parts of the built netlist
// that have a model or a value, the models as "type name", the plain-value
// symbols.
std::vector<StepNameCandidate> StepNameCandidates(SpiceCircuit& circuit, int type, StepPurpose purpose);

// Whether the circuit has a symbol that can be stepped.
bool HasSteppableSymbols(SpiceCircuit& circuit);

// The parameters offered for a name of the type, each with its candidate
// flags (8 component, 4 model, 0x20 symbol). A component's value and, with
// `full`, its instance fields come first, then its model's parameters;
// without `full` a model offers its principal parameters only, and the
// operating-point purpose leaves out the secondary ones. A symbol offers
// "Value" only when `symbolValue` (sensitivity), else nothing.
std::vector<StepCandidate> StepParameterCandidates(SpiceCircuit& circuit, int type, std::string_view name,
                                                   StepPurpose purpose, bool full, bool symbolValue);
