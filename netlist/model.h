#pragma once
// Model: the record a run's devices read their model values from. It lives in
// the circuit's model list of its type and is built from a .MODEL statement
// (or from the type's defaults alone).

#include <memory>
#include <string>
#include <vector>

#include "core/linked_list.h"
#include "netlist/model_value.h"
#include "netlist/param_tolerance.h"

struct Model : ListNode<Model> {
  std::string scopedName;
  int statement = -1;                // index of its ModelStatement, -1 none
  const Model* baseModel = nullptr;  // the model a private copy was made from
  // The values as parsed (ParamCount); a private copy shares its base's.
  std::shared_ptr<ModelValueArray> nominal;
  // The values devices use (ValueSlotCount); stepping and Monte Carlo change them.
  ModelValueArray working;
  bool hasTolerance = false;  // the statement gave a LOT or DEV
  // Analog types only (ParamCount); shared like the nominal values.
  std::shared_ptr<std::vector<ParamValueSpec>> tolerances;
  bool keepsValueTexts = false;
  std::vector<std::string> valueTexts;  // the values as written (ParamCount), when kept
  int modelType = 0;                    // the actual model type
};

inline constexpr int kModelListIdBase = 100;  // a model node's id is its type + 100

// Working values: ValueSlotCount zeroed slots; the type is recorded.
void AllocModelParams(Model& model, int modelType);

// The working values of `model` from the source's nominal or working values.
void InitModelParamArray(Model& model, const Model& source, int modelType, bool fromNominal);

// The type's defaults into the working values (texts copied; with
// TimingUnsetDefaults the numbers are -1.0 unless allDefaults is set), and the
// value texts refreshed when the model keeps them.
void SetModelDefaults(Model& model, int modelType, bool allDefaults);
