#pragma once
// Writing the optimizer's results into the circuit ("Apply"): a part's
// value text, a copy of a model named "<model>_OPT<n>" that takes the new
// parameter values (the parts switched to it), or a ".define" of a symbol
// in place of its old definition. The analysis is prepared anew afterwards.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/optimizer_settings.h"

class CircuitAnalysis;
class CircuitObject;
class SpiceCircuit;

// One parameter row as applying resolves it.
struct OptimizerApplyRow {
  enum class Kind { kSkipped, kSymbol, kPartValue, kModelParameter };
  Kind kind = Kind::kSkipped;
  std::vector<std::string> words;   // of the row's parameter text
  int modelNameWord = -1;           // the word of the model name (a model row)
  CircuitObject* part = nullptr;    // the part the row names
  std::string name;                 // symbol, or the model's name
  std::string param;                // the part's parameter
  int modelType = -1;
  int paramIndex = -1;
  std::string value;                // the optimized value text
  bool applied = false;
  std::string copyName;             // the model copy that holds the value
};

// What applying asks of the windows.
class OptimizerApplyHost {
 public:
  virtual ~OptimizerApplyHost() = default;
  virtual void SaveUndoStep(std::string_view /*name*/) {}
  // The preparation after applying failed: the optimizer dialog and the
  // analysis limits window close.
  virtual void CloseOptimizerWindows() {}
};

// The four rows resolved against the built circuit with their optimized
// value texts (trimmed).
std::vector<OptimizerApplyRow> ResolveOptimizerRows(SpiceCircuit& circuit, const OptimizerSettings& settings,
                                                   const std::array<std::string, kOptimizerParameterCount>& values);

// Applies the optimized values (the dialog's "Optimized" texts; an
// empty one changes nothing), rewrites the rows' parameter texts and
// prepares the analysis anew. The preparation's status.
int ApplyOptimizedValues(SpiceCircuit& circuit, CircuitAnalysis& mode, OptimizerSettings& settings,
                         const std::array<std::string, kOptimizerParameterCount>& values, OptimizerApplyHost& host);

// Makes the model copy of a model parameter row (or reuses the copy of an
// earlier row of the same model) and switches the parts to it; every row of
// that model takes its value in the same copy. True when a copy was made.
bool MakeOptimizedModel(SpiceCircuit& circuit, std::vector<OptimizerApplyRow>& rows, std::size_t row);
