/*
 * Works out what a user may step in a circuit, in two stages: first the names of parts, models or
 * symbols, then the parameters of the chosen name. Bits in the type argument select the branch,
 * with components tested before models and symbols as the remaining case. The purpose and the full
 * switch then narrow the result, and the operating-point purpose drops whatever has no effect
 * there. A model name handed out by the first stage has the form "TYPE name", which the second
 * stage takes apart again.
 */
#include "analysis/step_candidates.h"

#include <algorithm>
#include <array>

#include "analysis/step_fields.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/device_lists.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "circuit/model_type.h"
#include "netlist/part_name_check.h"
#include "netlist/spice_circuit.h"

namespace {

// Combined with the caller's flags in AddStepCandidate, so a row added with 0x08 ends up with
// 0x19.
constexpr int kAddedFlags = 0x11;
constexpr int kTemperatureKeyCount = 4;
constexpr std::array<std::string_view, 4> kLosslessLineParams = {"ZO", "TD", "F", "NL"};
constexpr std::array<std::string_view, 5> kLossyLineParams = {"R", "L", "G", "C", "LEN"};

// A firstTempKey of 0 means that the type has no temperature keys. Otherwise they are four
// consecutive parameters: a first key of 10 covers 10 to 13.
bool IsTemperatureKey(const ModelType& row, int index) {
  return row.firstTempKey != 0 && index >= row.firstTempKey && index < row.firstTempKey + kTemperatureKeyCount;
}

// A line counts as lossless as soon as its ZO has been given; the two parameter sets are never
// offered together.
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

// The component and model bits are tested in the type argument and also mark the resulting rows.
// The symbol bit only marks rows, because symbols are the case left when neither other bit is set.
constexpr int kComponentFlags = 0x08;
constexpr int kModelFlags = 0x04;
constexpr int kSymbolFlags = 0x20;

bool IsDigitalModelType(int type) { return ModelTypeRow(type).modelClass != model_class::kAnalog; }

// The operating-point purpose leaves out the CAP and IND models and the
// digital ones: they cannot act on a DC operating point.
bool ModelTypeOffered(int type, StepPurpose purpose) {
  if (purpose != StepPurpose::kOperatingPoint) return true;
  const std::string_view name = ModelTypeRow(type).name;
  return name != "CAP" && name != "IND" && !IsDigitalModelType(type);
}

// The operating-point purpose leaves out inductors, capacitors, couplings,
// macros and digital devices.
bool PartOffered(const DeviceRecord& record, StepPurpose purpose) {
  if (purpose != StepPurpose::kOperatingPoint) return true;
  // A record whose kind is not found is refused here, though the stepping purpose has already
  // accepted it above.
  const DeviceKind* kind = FindDeviceKind(record.Kind);
  if (!kind) return false;
  return kind->letter != 'L' && kind->letter != 'C' && kind->letter != 'K' && kind->digitalClass == 0;
}

const DeviceRecord* RecordOf(const CircuitObject& part) { return static_cast<const DeviceRecord*>(part.deviceRecord); }

// Tests the record's dynamic type, so classes derived from TwoTerminalRecord count as well.
bool HasValue(const DeviceRecord& record) { return dynamic_cast<const TwoTerminalRecord*>(&record) != nullptr; }

// A part can be stepped when it has a model, a value or instance fields.
bool Steppable(const CircuitObject& part) {
  // Objects without an engine record are refused first, because the value and field tests
  // dereference it.
  const DeviceRecord* record = RecordOf(part);
  if (!record) return false;
  return part.modelRecord || HasValue(*record) || !InstanceFieldNames(*record, false).empty();
}

void AddNames(std::vector<StepCandidate>& rows, std::string_view owner, const std::vector<std::string>& names,
              int flags) {
  for (const std::string& name : names) rows.push_back({std::string(owner), name, flags});
}

// The list classes of the parameter table: principal parameters are offered
// without the full switch; secondary ones (capacitances, transit times,
// noise) cannot act on a DC operating point.
constexpr int kPrincipalParameter = 1;
constexpr int kSecondaryParameter = 2;

// Looks up each name's list class in the parameter table again. Without full only class 1 remains;
// with full everything remains for stepping, while the operating-point purpose still loses class
// 2.
void AddModelParameters(std::vector<StepCandidate>& rows, std::string_view owner, const Model& model,
                        bool forComponent, StepPurpose purpose, bool full) {
  if (purpose == StepPurpose::kOperatingPoint && IsDigitalModelType(model.modelType)) return;
  std::vector<std::string> names = StepModelParameters(model, forComponent);
  std::erase_if(names, [&](const std::string& name) {
    const int listClass = ModelParamRow(model.modelType, ModelParamIndex(model.modelType, name)).listClass;
    return (!full && listClass != kPrincipalParameter) ||
           (purpose == StepPurpose::kOperatingPoint && listClass == kSecondaryParameter);
  });
  AddNames(rows, owner, names, forComponent ? kComponentFlags : kModelFlags);
}

std::vector<StepCandidate> ComponentParameters(SpiceCircuit& circuit, std::string_view name, StepPurpose purpose,
                                               bool full) {
  std::vector<StepCandidate> rows;
  // Part names are scoped through the circuit's define scopes.
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  // The active define circuit is global, so it is swapped just for this lookup and put back before
  // any of the returns below.
  const CircuitObject* part = FindPartByName(circuit, CopyUpperCase(name), -1);
  SetActiveDefineCircuit(previous);
  const DeviceRecord* record = part ? RecordOf(*part) : nullptr;
  if (!record || !PartOffered(*record, purpose)) return rows;
  const auto* model = static_cast<const Model*>(part->modelRecord);
  // Without a model the full switch has no effect. The source test comes first, so a source gives
  // its instance fields and not a "Value" row.
  if (!model) {
    if (dynamic_cast<const SpiceSourceRecord*>(record))
      AddNames(rows, name, InstanceFieldNames(*record, purpose != StepPurpose::kStepping), kComponentFlags);
    else if (HasValue(*record))
      rows.push_back({std::string(name), "Value", kComponentFlags});
    return rows;
  }
  // For a part with a model the value is offered even without full; its instance fields and model
  // parameters need the switch.
  if (HasValue(*record)) rows.push_back({std::string(name), "Value", kComponentFlags});
  if (!full) return rows;
  AddNames(rows, name, InstanceFieldNames(*record, false), kComponentFlags);
  // Passing true marks the rows as component rows and leaves out the temperature keys.
  AddModelParameters(rows, name, *model, true, purpose, full);
  return rows;
}

std::vector<StepCandidate> ModelParameters(SpiceCircuit& circuit, std::string_view name, StepPurpose purpose,
                                           bool full) {
  std::vector<StepCandidate> rows;
  const int type = ModelTypeOfLine(name);
  if (type < 0 || !ModelTypeOffered(type, purpose)) return rows;
  // From "CAP C1" this takes " C1", trimmed to "C1". Without a blank, find returns npos, and min
  // turns that into the text's size, giving an empty name where substr would otherwise throw.
  std::string modelName(name.substr(std::min(name.find(' '), name.size())));
  TrimWhiteSpace(modelName);
  for (const Model& model : circuit.modelLists[static_cast<std::size_t>(type)]) {
    // The comparison ignores case, and the first match ends the search. The rows keep the full
    // "TYPE name" text as their owner.
    if (!EqualsNoCase(model.scopedName, modelName)) continue;
    AddModelParameters(rows, name, model, false, purpose, full);
    break;
  }
  return rows;
}

// Visits the two define levels in order, passing over function-like entries and those without a
// value. A circuit without a define table gives no visits.
template <class Visit>
void ForEachSteppableSymbol(SpiceCircuit& circuit, Visit visit) {
  DefineTable* defines = circuit.Defines();
  if (!defines) return;
  for (int level = 0; level < 2; ++level)
    for (const DefineEntry& entry : defines->Level(level))
      if (!entry.IsFunctionLike() && entry.value) visit(entry.name);
}

}  // namespace

// Owner and field are compared without regard to case, and a row already present keeps its flags.
// The result is the list's size, whether or not a row was added.
int AddStepCandidate(std::vector<StepCandidate>& list, std::string_view fieldName, std::string_view ownerName,
                     int flags) {
  const bool present = std::any_of(list.begin(), list.end(), [&](const StepCandidate& row) {
    return EqualsNoCase(row.ownerName, ownerName) && EqualsNoCase(row.fieldName, fieldName);
  });
  if (!present) list.push_back({std::string(ownerName), std::string(fieldName), flags | kAddedFlags});
  return static_cast<int>(list.size());
}

// Ordered by type, then by position in the type's list; no purpose filter applies.
std::vector<std::string> StepModelNames(const ModelCircuit& circuit) {
  std::vector<std::string> names;
  for (int type = 0; type < kModelTypeCount; ++type)
    for (const Model& model : circuit.modelLists[static_cast<std::size_t>(type)])
      names.push_back(std::string(ModelTypeRow(type).name) + " " + model.scopedName);
  return names;
}

// Transmission lines leave early, since their names depend on the given values and not on the
// table alone. For other types only numeric parameters are taken, and temperature keys are dropped
// just for components.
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

// The candidates point at models inside the circuit's own lists, so they must not outlive them;
// parts without a model and symbols carry null.
std::vector<StepNameCandidate> StepNameCandidates(SpiceCircuit& circuit, int type, StepPurpose purpose) {
  std::vector<StepNameCandidate> names;
  if (type & kComponentFlags) {
    // Steppable has to precede PartOffered: it rejects a null record, which the next test
    // dereferences.
    for (const CircuitObject& part : circuit.document.objects)
      if (part.IsPart() && !part.scopedName.empty() && Steppable(part) && PartOffered(*RecordOf(part), purpose))
        names.push_back({part.scopedName, static_cast<const Model*>(part.modelRecord)});
  } else if (type & kModelFlags) {
    for (int t = 0; t < kModelTypeCount; ++t) {
      if (!ModelTypeOffered(t, purpose)) continue;
      // A type's default model (parts that name none) has no name to step.
      for (const Model& model : circuit.modelLists[static_cast<std::size_t>(t)])
        if (!model.scopedName.empty()) names.push_back({std::string(ModelTypeRow(t).name) + " " + model.scopedName, &model});
    }
  } else {
    ForEachSteppableSymbol(circuit, [&](const std::string& name) { names.push_back({name, nullptr}); });
  }
  return names;
}

bool HasSteppableSymbols(SpiceCircuit& circuit) {
  bool any = false;
  ForEachSteppableSymbol(circuit, [&](const std::string&) { any = true; });
  return any;
}

std::vector<StepCandidate> StepParameterCandidates(SpiceCircuit& circuit, int type, std::string_view name,
                                                   StepPurpose purpose, bool full, bool symbolValue) {
  if (type & kComponentFlags) return ComponentParameters(circuit, name, purpose, full);
  if (type & kModelFlags) return ModelParameters(circuit, name, purpose, full);
  // The name is taken as given, without a lookup among the defines; when symbolValue is not set, a
  // symbol has no parameters to offer.
  if (symbolValue) return {{std::string(name), "Value", kSymbolFlags}};
  return {};
}
