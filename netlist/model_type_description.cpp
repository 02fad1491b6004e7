/*
 * Looks up a model type's description and tests its class.
 */
#include "netlist/model_type_description.h"

#include "core/message_table.h"
#include "circuit/model_type.h"

std::string ModelTypeDescription(int modelType) { return LoadTextRaw(kModelTypeDescriptionBase + modelType); }

// The range check comes first, so ModelTypeRow is not asked for a number outside the table.
bool IsAnalogModelType(int modelType) {
  return modelType >= 0 && modelType < kModelTypeCount && ModelTypeRow(modelType).modelClass == model_class::kAnalog;
}
