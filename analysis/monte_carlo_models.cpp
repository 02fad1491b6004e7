/*
 * Varies the toleranced model parameters of a circuit for one Monte Carlo run and puts them back.
 * Values are changed in each model's working list; the blocks are a second copy that
 * SyncModelBlocks refreshes, so call it after ApplyMonteCarloModelValues.
 * RestoreNominalModelValues does its own sync and belongs before each new variation. Saved copies
 * of the working values serve to tell whether a built netlist still fits, and to bring varied
 * values back into a model.
 */
#include "analysis/monte_carlo_models.h"

#include <algorithm>

#include "analysis/step_targets.h"
#include "core/text_search.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"

namespace {

// The smaller of the two counts, so that loops stay inside working even when it is shorter than
// the type's parameter table.
int ParamCountOf(const Model& model) {
  return std::min(ModelTypeRow(model.modelType).paramCount, static_cast<int>(model.working.size()));
}

// A tolerance's group byte: 0..9 a shared random value, else a private one.
int GroupOf(std::uint8_t index) { return index < kMonteCarloGroups ? index : kPrivateRandom; }

template <class Visit>
void ForEachModel(ModelCircuit& circuit, Visit visit) {
  for (LinkedList<Model>& list : circuit.modelLists)
    for (Model* model = list.Head(); model != nullptr; model = model->next) visit(*model);
}

// Sets parameter k to value unless the model rules refuse it.
void SetVariedValue(Model& model, int k, double value) {
  // The rules see a trial copy first. A refused value leaves the slot as it was: after a refused
  // DEV the LOT result remains.
  ModelValue& slot = model.working[static_cast<std::size_t>(k)];
  ModelValue varied = slot;
  varied.number = value;
  if (CheckModelParameter(model.modelType, k, varied) != 0) return;
  slot.number = value;
}

double NominalValue(const Model& model, int k) {
  // A parameter without a nominal entry falls back to its present working value.
  if (!model.nominal || k >= static_cast<int>(model.nominal->size())) return model.working[static_cast<std::size_t>(k)].number;
  return (*model.nominal)[static_cast<std::size_t>(k)].number;
}

// LOT of every toleranced parameter, or for a linked copy DEV from the
// linked model's varied value.
void ApplyLot(Model& model, const DeviationContext& context) {
  // Dereferenced without a test; callers check Toleranced first.
  const std::vector<ParamValueSpec>& specs = *model.tolerances;
  const int count = std::min(ParamCountOf(model), static_cast<int>(specs.size()));
  for (int k = 0; k < count; ++k) {
    const ParamValueSpec& spec = specs[static_cast<std::size_t>(k)];
    const bool hasDev = spec.dev != -1.0;
    // A linked copy with a DEV starts from its base model instead of its own nominal value, and
    // its own LOT is then passed over. A linked copy without a DEV takes the LOT branch like any
    // other model.
    if (model.baseModel != nullptr && hasDev) {
      const double linked = model.baseModel->working[static_cast<std::size_t>(k)].number;
      SetVariedValue(model, k, MonteCarloDeviate(context, linked, spec.dev, spec.devDistribution, GroupOf(spec.devIndex), true));
    } else if (spec.lot != 0) {
      SetVariedValue(model, k,
                     MonteCarloDeviate(context, NominalValue(model, k), spec.lot, spec.lotDistribution,
                                       GroupOf(spec.lotIndex), false));
    }
  }
}

void ApplyDev(Model& model, const DeviationContext& context) {
  // Linked copies had their DEV in ApplyLot; a second one here would spread them twice.
  if (model.baseModel != nullptr) return;
  const std::vector<ParamValueSpec>& specs = *model.tolerances;
  const int count = std::min(ParamCountOf(model), static_cast<int>(specs.size()));
  for (int k = 0; k < count; ++k) {
    const ParamValueSpec& spec = specs[static_cast<std::size_t>(k)];
    if (spec.dev == -1.0) continue;
    // DEV is added to what LOT left. From nominal 100, a uniform LOT of 10 with r = 0.75 gives
    // 105, and a worst-case DEV of 2 with r = 0.3 makes it 107. With no LOT the start is the
    // working value itself, so deviations would pile up from run to run if the nominal values were
    // not restored in between.
    const double present = model.working[static_cast<std::size_t>(k)].number;
    SetVariedValue(model, k, MonteCarloDeviate(context, present, spec.dev, spec.devDistribution, GroupOf(spec.devIndex), true));
  }
}

bool Toleranced(const Model& model) { return model.hasTolerance && model.tolerances; }

// The saved copy of the model: the one at its place in the list of its type,
// when it has its name (any case).
const SavedModel* FindSavedModel(const SavedModelLists& saved, const ModelCircuit& circuit, const Model& model) {
  if (model.modelType < 0 || model.modelType >= kModelTypeCount) return nullptr;
  std::size_t position = 0;
  const Model* at = circuit.modelLists[static_cast<std::size_t>(model.modelType)].Head();
  // Counts the models ahead of this one, which is its index in the saved list of the type.
  for (; at != nullptr && at != &model; at = at->next) ++position;
  const std::vector<SavedModel>& list = saved[static_cast<std::size_t>(model.modelType)];
  // The name must agree as well as the place, so a list that has changed since the save gives no
  // copy rather than that of another model.
  if (at == nullptr || position >= list.size() || !EqualsNoCase(list[position].name, model.scopedName)) return nullptr;
  return &list[position];
}

// Whether the model's varied values need another netlist than the one built
// with `built` (the nominal values when the model has no copy there).
bool AltersBuiltNetlist(const Model& model, const SavedModel* built) {
  const int count = ParamCountOf(model);
  for (int k = 0; k < count; ++k) {
    const bool copied = built != nullptr && k < static_cast<int>(built->values.size());
    const double old = copied ? built->values[static_cast<std::size_t>(k)].number : NominalValue(model, k);
    // One parameter that needs a rebuild settles the answer for the model.
    if (NeedsNetlistRebuild(model.modelType, k, model.working[static_cast<std::size_t>(k)].number, old, true))
      return true;
  }
  return false;
}

}  // namespace

void RestoreNominalModelValues(ModelCircuit& circuit) {
  ForEachModel(circuit, [](Model& model) {
    if (!model.nominal) return;
    const int count = std::min(ParamCountOf(model), static_cast<int>(model.nominal->size()));
    // Copies the whole entry, not just its number as SetVariedValue does.
    for (int k = 0; k < count; ++k) model.working[static_cast<std::size_t>(k)] = (*model.nominal)[static_cast<std::size_t>(k)];
  });
  SyncModelBlocks(circuit);
}

void SyncModelBlocks(ModelCircuit& circuit) {
  ForEachModel(circuit, [](Model& model) {
    const int count = ParamCountOf(model);
    // Block 0 of the model must have room for count numbers.
    double* block = ModelBlock(model, 0);
    for (int k = 0; k < count; ++k) block[k] = model.working[static_cast<std::size_t>(k)].number;
  });
}

bool ApplyMonteCarloModelValues(ModelCircuit& circuit, const DeviationContext& context, const SavedModelLists* built) {
  bool structural = false;
  // LOT runs over the whole list before any DEV. A linked copy therefore reads its base before the
  // base's own DEV is added, and a base earlier in the list already has its LOT by then. One
  // merged loop would carry the base's DEV into its copies.
  for (LinkedList<Model>& list : circuit.modelLists) {
    for (Model* model = list.Head(); model != nullptr; model = model->next)
      if (Toleranced(*model)) ApplyLot(*model, context);
    for (Model* model = list.Head(); model != nullptr; model = model->next)
      if (Toleranced(*model)) ApplyDev(*model, context);
    // Once one model needs a rebuild the comparison stops, but the LOT and DEV passes still run
    // for the remaining lists.
    for (Model* model = list.Head(); model != nullptr && !structural; model = model->next)
      if (Toleranced(*model))
        structural = AltersBuiltNetlist(*model, built ? FindSavedModel(*built, circuit, *model) : nullptr);
  }
  return structural;
}

SavedModelLists SaveModelCopies(const ModelCircuit& circuit) {
  SavedModelLists saved;
  // The copies keep the list order, since FindSavedModel looks them up by position.
  for (int type = 0; type < kModelTypeCount; ++type)
    for (const Model* model = circuit.modelLists[static_cast<std::size_t>(type)].Head(); model != nullptr; model = model->next)
      saved[static_cast<std::size_t>(type)].push_back({model->scopedName, model->working});
  return saved;
}

void ApplySavedMonteCarloValues(const SavedModelLists& saved, const ModelCircuit& circuit, Model& model) {
  const SavedModel* copy = FindSavedModel(saved, circuit, model);
  // With no matching copy the model keeps its present values.
  if (copy == nullptr) return;
  const int count = std::min(ParamCountOf(model), static_cast<int>(copy->values.size()));
  // Text parameters keep the model's own entry; the others take the whole saved entry. The model's
  // block is not touched here.
  for (int k = 0; k < count; ++k)
    if (ModelParamRow(model.modelType, k).valueKind != kValueText)
      model.working[static_cast<std::size_t>(k)] = copy->values[static_cast<std::size_t>(k)];
}
