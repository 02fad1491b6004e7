#pragma once
// What component and model step slots change in the built netlist: a
// part's value, a parameter of a part's model, or a parameter of every
// model of a name; and which model parameter changes alter the netlist's
// structure so that the next case needs a new netlist.

#include <memory>
#include <string_view>

#include "analysis/step_cases.h"

class SpiceCircuit;
struct Model;

// The change of a model parameter from oldValue to newValue alters the
// device's internal nodes or form. `structural` also counts the diode's and
// the GaAsFET's LEVEL (asked by Monte Carlo, not by stepping).
bool NeedsNetlistRebuild(int modelType, int paramIndex, double newValue, double oldValue, bool structural);

// A model parameter's working value and the value its block holds for the
// devices.
void WriteModelParameter(Model& model, int paramIndex, double value);

// A target that is a double of the netlist (an instance field).
std::unique_ptr<StepTarget> MakeValueTarget(double& value);

// The finder of step slots in the circuit's built netlist: parts by name,
// models by "type name", defines by name (these ask for a rebuild of every
// case). Failures are reported when asked.
StepTargetFinder NetlistStepFinder(SpiceCircuit& circuit);
