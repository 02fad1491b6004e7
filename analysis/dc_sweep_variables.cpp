// The analysis view's part in the variables of a DC sweep: the sources,
// .define/.param values and model parameters the names resolve to, and at
// every point of a sweep of a .define/.param value, a model parameter or the
// temperature the circuit prepared for the present values.

#include "analysis/analysis_view.h"
#include "analysis/run_temperature.h"
#include "analysis/step_targets.h"
#include "circuit/circuit_object.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/source_devices.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"
#include "circuit/model_type.h"

namespace {

bool SweepsModel(const DcSweptModelParam& swept, const Model& model) {
  return swept.modelType == model.modelType && !model.scopedName.empty() &&
         EqualsNoCase(swept.modelName, model.scopedName);
}

}  // namespace

// A DC sweep drives the DC value of a SPICE source, which the value pass
// hands to the load outside a transient run.
double* AnalysisView::FindSweepSource(std::string_view name) {
  for (SpiceSourceRecord& source : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (source.Part && EqualsNoCase(source.Part->scopedName, name)) return &source.DcValue;
  return nullptr;
}

bool AnalysisView::HasDefine(std::string_view name) const {
  if (!modelCircuit) return false;
  const ActiveDefineCircuitScope scope(modelCircuit);
  return FindParamDefinition(name) != nullptr;
}

RunHost::ModelParamLookup AnalysisView::FindModelParam(std::string_view type, std::string_view model,
                                                       std::string_view param) {
  ModelParamLookup found;
  const int modelType = ModelTypeByName(type);
  found.typeKnown = modelType >= 0;
  if (!found.typeKnown || !modelCircuit) return found;
  for (Model& candidate : modelCircuit->modelLists[static_cast<std::size_t>(modelType)]) {
    if (!EqualsNoCase(candidate.scopedName, model)) continue;
    found.modelKnown = true;
    const int index = ModelParamIndex(modelType, param);
    if (index < 0 || index >= static_cast<int>(candidate.working.size())) return found;
    found.target = &candidate.working[static_cast<std::size_t>(index)].number;
    found.modelType = modelType;
    found.paramIndex = index;
    return found;
  }
  return found;
}

int AnalysisView::SetSweptModelParameter(const DcSweptModelParam& swept, bool& rebuild) {
  if (!modelCircuit) return 0;
  ModelValue checked;
  checked.number = swept.value;
  for (Model& model : modelCircuit->modelLists[static_cast<std::size_t>(swept.modelType)]) {
    if (model.statement < 0 || !SweepsModel(swept, model)) continue;
    const double old = model.working[static_cast<std::size_t>(swept.paramIndex)].number;
    rebuild = rebuild || NeedsNetlistRebuild(swept.modelType, swept.paramIndex, swept.value, old, false);
    if (CheckAndReportModelParameter(nullptr, 1, swept.paramIndex, swept.modelType, checked, model.scopedName))
      return status::kAlreadyReported;
    WriteModelParameter(model, swept.paramIndex, swept.value);
  }
  return 0;
}

int AnalysisView::PrepareAgain(const CDcRun& run) {
  bool rebuild = DcSweepsDefine(run);
  for (const DcSweptModelParam& swept : DcSweptModelParams(run))
    if (const int st = SetSweptModelParameter(swept, rebuild)) return st;
  if (rebuild && rebuildForStep) {
    dcSweepPreparing_ = &run;
    const int st = RebuildKeepingVariedValues(*this);
    dcSweepPreparing_ = nullptr;
    if (st) return st;
    // The netlist made anew has no solution to predict from.
    Engine.InitState = InitJunction;
  }
  return modelCircuit ? BringModelsToTemperature(*modelCircuit, Engine.RunTemperature) : 0;
}

std::optional<std::string> AnalysisView::DcSweepDefineValue(std::string_view name) const {
  return dcSweepPreparing_ ? DcSweptDefineValue(*dcSweepPreparing_, name) : std::nullopt;
}

void AnalysisView::ApplyDcSweepToModel(Model& model) const {
  if (!dcSweepPreparing_) return;
  for (const DcSweptModelParam& swept : DcSweptModelParams(*dcSweepPreparing_))
    if (SweepsModel(swept, model)) WriteModelParameter(model, swept.paramIndex, swept.value);
}
