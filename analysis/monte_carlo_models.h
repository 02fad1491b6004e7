#pragma once
// Monte Carlo on the circuit's models: the nominal values put back before
// every run, the LOT and DEV tolerances applied to the working values, and
// the varied values carried over a rebuild of the netlist into the models
// built anew.

#include <array>
#include <string>
#include <vector>

#include "analysis/monte_carlo_deviate.h"
#include "circuit/model_type.h"
#include "netlist/model_value.h"

class ModelCircuit;
struct Model;

// Copies of the circuit's models (name and working values) per model type,
// in list order.
struct SavedModel {
  std::string name;
  ModelValueArray values;
};
using SavedModelLists = std::array<std::vector<SavedModel>, kModelTypeCount>;

// The nominal values over the working values of every model of every type,
// and the devices' copies of them with it.
void RestoreNominalModelValues(ModelCircuit& circuit);

// The devices' copies of the working values (the parameters, not the slots
// the temperature update derives from them) made equal to the models'.
void SyncModelBlocks(ModelCircuit& circuit);

// Varies every toleranced parameter of every model: LOT first (from the
// nominal value; a per-part copy whose parameter has a DEV varies from its
// linked model's varied value), then DEV of the models without a link. A
// value the model rules refuse keeps the previous one. True when the varied
// values need another netlist than the present one, which was built with the
// values of `built` (the varied values of the run that rebuilt it last), or
// with the nominal values when that is null or holds no copy of a model.
bool ApplyMonteCarloModelValues(ModelCircuit& circuit, const DeviationContext& context,
                                const SavedModelLists* built);

SavedModelLists SaveModelCopies(const ModelCircuit& circuit);

// A model built anew takes the values of the saved model at its place in the
// list of its type when that one has its name (any case); text parameters
// (subcircuit names and the like) stay as built.
void ApplySavedMonteCarloValues(const SavedModelLists& saved, const ModelCircuit& circuit, Model& model);
