#include "analysis/step_candidates.h"

#include <algorithm>
#include <array>

#include "core/text_search.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/model_type.h"

namespace {

constexpr int kAddedFlags = 0x11;
constexpr int kTemperatureKeyCount = 4;
constexpr std::array<std::string_view, 4> kLosslessLineParams = {"ZO", "TD", "F", "NL"};
constexpr std::array<std::string_view, 5> kLossyLineParams = {"R", "L", "G", "C", "LEN"};

bool IsTemperatureKey(const ModelType& row, int index) {
  return row.firstTempKey != 0 && index >= row.firstTempKey && index < row.firstTempKey + kTemperatureKeyCount;
}

std::vector<std::string> LineParameters(const Model& model) {
  const int zo = ModelParamIndex(model_type::kTline, "ZO");
  const bool lossless = model.working[static_cast<std::size_t>(zo)].number != NotGivenValue;
  std::vector<std::string> names;
  if (lossless)
    names.assign(kLosslessLineParams.begin(), kLosslessLineParams.end());
  else
    names.assign(kLossyLineParams.begin(), kLossyLineParams.end());
  return names;
}

}  // namespace

int AddStepCandidate(std::vector<StepCandidate>& list, std::string_view fieldName, std::string_view ownerName,
                     int flags) {
  const bool present = std::any_of(list.begin(), list.end(), [&](const StepCandidate& row) {
    return EqualsNoCase(row.ownerName, ownerName) && EqualsNoCase(row.fieldName, fieldName);
  });
  if (!present) list.push_back({std::string(ownerName), std::string(fieldName), flags | kAddedFlags});
  return static_cast<int>(list.size());
}

std::vector<std::string> StepModelNames(const ModelCircuit& circuit) {
  std::vector<std::string> names;
  for (int type = 0; type < kModelTypeCount; ++type)
    for (const Model& model : circuit.modelLists[static_cast<std::size_t>(type)])
      names.push_back(std::string(ModelTypeRow(type).name) + " " + model.scopedName);
  return names;
}

std::vector<std::string> StepModelParameters(const Model& model, bool forComponent) {
  if (model.modelType == model_type::kTline) return LineParameters(model);
  const ModelType& row = ModelTypeRow(model.modelType);
  const std::span<const ModelParam> params = ModelParams(model.modelType);
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(params.size()); ++i) {
    if (params[static_cast<std::size_t>(i)].valueKind != kValueNumber) continue;
    if (forComponent && IsTemperatureKey(row, i)) continue;
    names.emplace_back(params[static_cast<std::size_t>(i)].name);
  }
  return names;
}
