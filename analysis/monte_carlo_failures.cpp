/*
 * Reports which toleranced models were varied when the report expression holds after a run.
 * CheckMonteCarloFailure decides whether to report; WriteMonteCarloFailureModels then walks the
 * model lists and writes each varied model with its parts and statement. It reads the working
 * values as they stand, so it has to run before the models are set back to nominal or varied
 * again.
 */
#include "analysis/monte_carlo_failures.h"

#include <algorithm>
#include <string>

#include "analysis/analysis_view.h"
#include "analysis/numeric_output.h"
#include "circuit/circuit_object.h"
#include "core/text_stream.h"
#include "expr/expression_evaluator.h"
#include "netlist/model.h"
#include "netlist/model_statement_text.h"
#include "netlist/spice_circuit.h"

namespace {

// A DEV of -1 and a LOT of 0 stand for no tolerance, so a DEV of 0 still counts as one.
bool HasTolerances(const Model& model) {
  if (!model.tolerances) return false;
  return std::any_of(model.tolerances->begin(), model.tolerances->end(),
                     [](const ParamValueSpec& spec) { return spec.dev != -1.0 || spec.lot != 0; });
}

// An exact comparison is enough, because an untouched value is a plain copy of the nominal one.
// The caller's count must not exceed the size of working.
bool MovedOffNominal(const Model& model, int count) {
  if (!model.nominal) return false;
  const int n = std::min(count, static_cast<int>(model.nominal->size()));
  for (int k = 0; k < n; ++k)
    if (model.working[static_cast<std::size_t>(k)].number != (*model.nominal)[static_cast<std::size_t>(k)].number)
      return true;
  return false;
}

// The index into the circuit's statements may be out of range; the model's scoped name then takes
// its place.
std::string StatementName(const SpiceCircuit& circuit, const Model& model) {
  const bool known = model.statement >= 0 && model.statement < static_cast<int>(circuit.modelStatements.size());
  return known ? circuit.modelStatements[static_cast<std::size_t>(model.statement)].name : model.scopedName;
}

// Parts are matched by the address of their model record, not by name. A model no part uses gives
// an empty string.
std::string PartsUsing(const SpiceCircuit& circuit, const Model& model) {
  std::string names;
  for (const CircuitObject* part = circuit.document.objects.Head(); part != nullptr; part = part->next)
    if (part->IsPart() && part->modelRecord == &model) names += part->scopedName + " ";
  return names;
}

}  // namespace

void WriteMonteCarloFailureModels(TextStream& out, SpiceCircuit& circuit, std::string_view reportText) {
  bool headed = false;
  for (const LinkedList<Model>& list : circuit.modelLists) {
    for (const Model* model = list.Head(); model != nullptr; model = model->next) {
      const int count = std::min(ModelTypeRow(model->modelType).paramCount, static_cast<int>(model->working.size()));
      if (!HasTolerances(*model) || !MovedOffNominal(*model, count)) continue;
      // Continuation lines begin with "+", so that the statement reads back
      // as one when the circuits of failed runs are made again.
      std::string statement = FormatModelStatement(model->modelType, model_text::kContinuationPlus, model->working,
                                                   count, StatementName(circuit, *model), nullptr, nullptr);
      // Without "=" the statement carries no parameter value. Skipping it before the heading is
      // written keeps a heading from standing over an empty report.
      if (statement.find('=') == std::string::npos) continue;
      if (!headed) out.Printf("%s occurred for the following parameters:\n", reportText);
      headed = true;
      statement.erase(std::remove(statement.begin(), statement.end(), '\r'), statement.end());
      out.Printf("model for:%s\n%s\n", PartsUsing(circuit, *model), statement);
    }
  }
}

void CheckMonteCarloFailure(AnalysisView& view) {
  MonteCarloSeries& mc = view.monteCarlo;
  // These tests come first so that the expression is evaluated only when there is somewhere to
  // write the result.
  if (!mc.reportCompiled || mc.circuit == nullptr || !NumericOutputStream().IsWriting()) return;
  ComplexValue value;
  // A failed evaluation counts as no failure of the run, and only the real part of the value
  // decides.
  if (EvaluateExpression(mc.reportExpression, &value) != 0 || value.re == 0) return;
  WriteMonteCarloFailureModels(NumericOutputStream(), *mc.circuit, view.KindState().monteCarloPerformance);
}
