/*
 * Builds the choices for the name and parameter combos of a DC sweep and converts between the
 * combined limit text and its two halves. The first word of a name decides everything about
 * parameters: SweepModelType looks it up, and both the parameter list and the enabling of the
 * parameter combo follow from the result. Sources come from the global device lists, models and
 * symbols from the circuit passed in.
 */
#include "analysis/limits_sweep_names.h"

#include <algorithm>

#include "analysis/limits_grid.h"
#include "analysis/step_candidates.h"
#include "circuit/circuit_object.h"
#include "circuit/model_type.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/device_lists.h"
#include "engine/source_devices.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"

namespace {

// The parameters of the analysis choice lists' first class: the ones a
// sweep drives.
constexpr int kSweepableParameter = 1;

// Names differing only in case count as the same; the spelling added first stays, so the order in
// which sources, models and symbols are added matters.
void AddOnce(std::vector<std::string>& names, std::string name) {
  const bool present =
      std::any_of(names.begin(), names.end(), [&](const std::string& other) { return EqualsNoCase(other, name); });
  if (!present) names.push_back(std::move(name));
}

// A .param symbol the user wrote: a value and no arguments, not made from a
// macro's or a subcircuit's parameters.
bool IsPlainParam(const DefineEntry& entry) {
  return entry.bracedKind == define_braced::kInBraces && !entry.IsFunctionLike() && entry.value &&
         !entry.macroParameter && !entry.subcircuitParameter;
}

}  // namespace

std::vector<std::string> SweepNameChoices(ModelCircuit* circuit) {
  std::vector<std::string> names{"TEMP"};
  for (const SpiceSourceRecord& source : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (source.Part && !source.Part->scopedName.empty()) AddOnce(names, source.Part->scopedName);
  // Without a circuit the list still offers TEMP and the sources.
  if (!circuit) return names;
  // An entry that ends at its first blank, such as "NPN ", has no model name and is skipped.
  for (std::string& model : StepModelNames(*circuit))
    if (model.find(' ') + 1 < model.size()) AddOnce(names, std::move(model));
  if (DefineTable* defines = circuit->Defines())
    for (int level = 0; level < defines->LevelCount(); ++level)
      for (const DefineEntry& entry : defines->Level(level))
        if (IsPlainParam(entry)) AddOnce(names, "PARAM " + entry.name);
  return names;
}

int SweepModelType(std::string_view name) {
  // "NPN Q1(BF)" is cut to "NPN". Without a blank, find gives npos and min turns that into the
  // whole length. A leading blank leaves an empty word and so -1.
  std::string word = CopyUpperCase(name.substr(0, std::min(name.find(' '), name.size())));
  TrimSpaces(word);
  return word.empty() ? -1 : ModelTypeByName(word);
}

std::vector<std::string> SweepParameterChoices(std::string_view name) {
  std::vector<std::string> names;
  const int type = SweepModelType(name);
  if (type < 0) return names;
  for (const ModelParam& param : ModelParams(type))
    if (param.valueKind == kValueNumber && param.listClass == kSweepableParameter) names.emplace_back(param.name);
  return names;
}

SweepName SplitSweepName(std::string_view text) {
  // In "NPN Q1(BF)" open is 6 and close 9, so the parameter is the 9 - 6 - 1 = 2 characters "BF".
  // Without "(" open is the length and the whole text is the name.
  const std::size_t open = std::min(text.find('('), text.size());
  SweepName split{std::string(text.substr(0, open)), {}};
  TrimSpaces(split.name);
  if (open < text.size()) {
    const std::size_t close = text.find(')', open);
    // With the closing parenthesis missing, the count is npos and the rest of the text becomes the
    // parameter.
    split.parameter = std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    TrimSpaces(split.parameter);
  }
  return split;
}

std::string SweepNameText(std::string_view name, std::string_view parameter) {
  std::string text(name);
  TrimSpaces(text);
  if (!parameter.empty()) text += "(" + std::string(parameter) + ")";
  return text;
}

bool SweepParameterEnabled(const AnalysisKindState& state, std::size_t variable) {
  const std::size_t field = kDcSweepVariables[variable].nameField;
  // The limits may hold fewer texts than the field index, so the size is tested before the text is
  // read.
  if (field >= state.limits.texts.size() || SweepModelType(state.limits.texts[field]) < 0) return false;
  return variable == 0 || DcVariable2Enabled(state);
}
