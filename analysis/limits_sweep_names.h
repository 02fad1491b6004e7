#pragma once
// The DC sweep variables of the limits window: the names its two name combos
// offer (TEMP, the sweepable sources, the circuit's models as "type name",
// the .param symbols as "PARAM name"), the parameters offered for a model
// name, and how a name and a parameter make the variable's limit text
// ("NPN Q1(BF)") and come apart again.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/analysis_state.h"

class ModelCircuit;

// The two DC sweep variables: their name fields and controls.
struct DcSweepVariable {
  std::size_t nameField;  // the limit text that holds the name
  int nameCombo;          // the name combo (it takes the field's id)
  int parameterCombo;
};
inline constexpr DcSweepVariable kDcSweepVariables[] = {{3, 17134, 17138}, {1, 17132, 17139}};

// The name combos' choices in order, without duplicates: "TEMP", the sources
// a DC run can sweep (from the built device lists), one "type name" per named
// model and one "PARAM name" per .param symbol of the circuit.
std::vector<std::string> SweepNameChoices(ModelCircuit* circuit);

// The model type the name's first word (up to a blank, in capitals) names,
// or -1.
int SweepModelType(std::string_view name);
// The parameters of that type a sweep can drive; empty when the name names
// no model type.
std::vector<std::string> SweepParameterChoices(std::string_view name);

// A variable's limit text as the name (before "(", blanks trimmed) and the
// parameter in the parentheses.
struct SweepName {
  std::string name;
  std::string parameter;
};
SweepName SplitSweepName(std::string_view text);
// The limit text of a name with the chosen parameter: "name(parameter)", or
// the trimmed name alone without a parameter.
std::string SweepNameText(std::string_view name, std::string_view parameter);

// The parameter combo of variable 1 or 2 (index into kDcSweepVariables):
// only for a model name, and for variable 2 only while its method is not
// None.
bool SweepParameterEnabled(const AnalysisKindState& state, std::size_t variable);
