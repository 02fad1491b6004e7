/*
 * Sizes and fills a model's working values from zeros, another model or the type's defaults.
 */
#include "netlist/model.h"

#include "netlist/model_param_rules.h"
#include "circuit/model_type.h"
#include "netlist/model_value_text.h"

void AllocModelParams(Model& model, int modelType) {
  model.working.assign(ModelTypeRow(modelType).valueSlotCount, ModelValue{});
  model.modelType = modelType;
}

void InitModelParamArray(Model& model, const Model& source, int modelType, bool fromNominal) {
  const ModelValueArray& from = fromNominal && source.nominal ? *source.nominal : source.working;
  // The old values are dropped before the copy, so source must not be model itself when its
  // working values are read. Slots beyond the source's size stay zeroed, and modelType is not set
  // here.
  model.working.assign(ModelTypeRow(modelType).valueSlotCount, ModelValue{});
  std::copy_n(from.begin(), std::min(from.size(), model.working.size()), model.working.begin());
}

void SetModelDefaults(Model& model, int modelType, bool allDefaults) {
  SetModelDefaults(model.working, modelType, allDefaults);
  if (!model.keepsValueTexts) return;
  const int count = ModelTypeRow(modelType).paramCount;
  model.valueTexts.resize(count);
  for (int i = 0; i < count; ++i) model.valueTexts[i] = FormatParamValueText(model.working, i, modelType);
}
