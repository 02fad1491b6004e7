/*
 * Turns a step slot into something that can be read and set in the built circuit. The finder looks
 * for a part, a model name or a define, as the slot's flags say. For parts and models it leaves a
 * StepTarget in the slot; a define gets none and asks for rebuilds instead. A lookup that finds
 * nothing returns 0 without activating the slot, while a nonzero status means that the slot's
 * parameter cannot be stepped. Targets point into the netlist, so a new netlist needs a new
 * lookup.
 */
#include "analysis/step_targets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/step_fields.h"
#include "circuit/circuit_object.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"
#include "expr/define_circuit.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_blocks.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_statement.h"
#include "circuit/model_type.h"
#include "netlist/part_name_check.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kCantStepParameter = 13274;
constexpr int kUnknownModelParameter = 13275;
constexpr int kMissingModelParameter = 13276;
constexpr int kSourceFieldError = 13278;

// A model parameter whose change alters the netlist: always, or only when it
// goes to or from 0.0, or only when the caller asks for structural changes.
enum class RebuildWhen { kAlways, kZeroCrossing, kStructural };

// A row names its parameter by text; NeedsNetlistRebuild translates the name to the type's
// parameter index when it compares.
struct RebuildRow {
  int modelType;
  std::string_view param;
  RebuildWhen when;
};

// Each pair of type and parameter stands here once, because the search ends at the first row that
// matches. A numeric parameter without a row never asks for a rebuild.
constexpr std::array kRebuildRows = {
    RebuildRow{model_type::kOpa, "LEVEL", RebuildWhen::kAlways},
    RebuildRow{model_type::kOpa, "TYPE", RebuildWhen::kAlways},
    RebuildRow{model_type::kDiode, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kDiode, "LEVEL", RebuildWhen::kStructural},
    RebuildRow{model_type::kNpn, "RE", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNpn, "RB", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNpn, "RC", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPnp, "RE", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPnp, "RB", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPnp, "RC", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNmos, "LEVEL", RebuildWhen::kAlways},
    RebuildRow{model_type::kNmos, "RD", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNmos, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNmos, "RG", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNmos, "RB", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPmos, "LEVEL", RebuildWhen::kAlways},
    RebuildRow{model_type::kPmos, "RD", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPmos, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPmos, "RG", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPmos, "RB", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNjf, "RD", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kNjf, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPjf, "RD", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kPjf, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kTline, "F", RebuildWhen::kAlways},
    RebuildRow{model_type::kTline, "NL", RebuildWhen::kAlways},
    RebuildRow{model_type::kGasfet, "RD", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kGasfet, "RS", RebuildWhen::kZeroCrossing},
    RebuildRow{model_type::kGasfet, "LEVEL", RebuildWhen::kStructural},
};

// The further MOSFET model types that a model slot of NMOS or PMOS tries.
constexpr std::array kNmosLevels = {model_type::kNmosLevel4, model_type::kNmosLevel5, model_type::kNmosLevel8};
// Tried in this order; the first type that has a model of the slot's name wins.
constexpr std::array kPmosLevels = {model_type::kPmosLevel4, model_type::kPmosLevel5, model_type::kPmosLevel8};

// A parameter of some models: the model of one part, or every model of the
// type with the slot's name (and then also the models whose statements are a
// kind of it and do not give the parameter themselves). Every run brings
// the devices to the models' working values.
class ModelParamTarget : public StepTarget {
 public:
  // The list must not be empty, since the name comes from its first model. models_ is declared
  // before name_ and so is filled first; name_ has to read the member, as the parameter has
  // already been moved from.
  ModelParamTarget(std::vector<Model*> models, int modelType, int paramIndex, ModelCircuit& circuit, bool byName)
      : models_(std::move(models)),
        name_(models_.front()->scopedName),
        modelType_(modelType),
        paramIndex_(paramIndex),
        circuit_(circuit),
        byName_(byName) {}

  // The first model speaks for all of them, also when models of the same name hold different
  // values.
  double Value() const override { return models_.front()->working[static_cast<std::size_t>(paramIndex_)].number; }
  int SetValue(double value) override {
    for (Model* model : models_) {
      if (const int st = SetChecked(*model, value)) return st;
      // A slot on a part changes that part's model alone; only a slot that names a model also
      // reaches the models derived from it.
      if (byName_)
        if (const int st = SetInDerivedModels(model->statement, value, 0)) return st;
    }
    return 0;
  }
  bool NeedsRebuild(double newValue, double oldValue) const override {
    // Stepping passes false for structural, so a change of the diode's or GaAsFET's LEVEL does not
    // ask for a new netlist here.
    return NeedsNetlistRebuild(modelType_, paramIndex_, newValue, oldValue, false);
  }
  void ApplyToNewModel(Model& model, double value) const override {
    // A model under construction is not among models_, so it is recognised by type and name
    // instead of by address.
    if (model.modelType == modelType_ && EqualsNoCase(model.scopedName, name_))
      WriteModelParameter(model, paramIndex_, value);
  }

 private:
  // The value must pass the model type's rules (reported when it does not).
  int SetChecked(Model& model, double value) const {
    // The value is tried in a separate ModelValue first, so a value that breaks the rules never
    // reaches the model.
    ModelValue checked;
    checked.number = value;
    if (CheckAndReportModelParameter(nullptr, 1, paramIndex_, modelType_, checked, model.scopedName))
      return status::kAlreadyReported;
    WriteModelParameter(model, paramIndex_, value);
    return 0;
  }
  int SetInDerivedModels(int statement, double value, int depth) const {
    // A negative number means that the model has no statement to derive from. The depth limit ends
    // the recursion when statements refer to each other in a circle, since a chain without one
    // cannot be longer than the number of statements.
    if (statement < 0 || depth > static_cast<int>(circuit_.modelStatements.size())) return 0;
    for (int s = 0; s < static_cast<int>(circuit_.modelStatements.size()); ++s) {
      const ModelStatement& derived = circuit_.modelStatements[static_cast<std::size_t>(s)];
      const auto index = static_cast<std::size_t>(paramIndex_);
      // A statement that gives the parameter itself ends its branch, as the models below it
      // inherit from it and not from the stepped one. With B a kind of A and C a kind of B,
      // stepping A reaches B and C; if B gives the parameter, it reaches neither.
      if (derived.akoStatement != statement || (index < derived.givenFlags.size() && derived.givenFlags[index]))
        continue;
      for (Model& model : circuit_.modelLists[static_cast<std::size_t>(modelType_)])
        if (model.statement == s)
          if (const int st = SetChecked(model, value)) return st;
      // Goes on below this statement even when no model in the list was built from it, because
      // statements further down may have models.
      if (const int st = SetInDerivedModels(s, value, depth + 1)) return st;
    }
    return 0;
  }

  // Not owned: the models belong to the netlist, and the target must not be used after that
  // netlist is gone.
  std::vector<Model*> models_;
  std::string name_;
  int modelType_;
  int paramIndex_;
  ModelCircuit& circuit_;
  bool byName_;
};

// A double of a part's device record.
class InstanceTarget : public StepTarget {
 public:
  explicit InstanceTarget(double& value) : value_(value) {}
  double Value() const override { return value_; }
  int SetValue(double value) override {
    value_ = value;
    return 0;
  }

 private:
  // A reference into the device record, which has to outlive the target.
  double& value_;
};

// The value of a resistor, capacitor or inductor. While stepped, a value
// given as an expression is not evaluated again over the stepped one.
class TwoTerminalValueTarget : public StepTarget {
 public:
  explicit TwoTerminalValueTarget(TwoTerminalRecord& record) : record_(record) {}
  double Value() const override { return record_.Value; }
  int SetValue(double value) override {
    record_.Value = value;
    // Set along with every stepped value, so that the mark is there again if a value is set after
    // RestoreArmed cleared it.
    record_.ValueStepped = 1;
    return 0;
  }
  // Leaves the number alone and only lifts the mark, so that a value given as an expression can be
  // evaluated again.
  void RestoreArmed() override { record_.ValueStepped = 0; }

 private:
  TwoTerminalRecord& record_;
};

// The parameter index of a model slot; 15055 after reporting an unknown or
// not numeric parameter.
int FindParamIndex(const StepSlot& slot, int modelType, bool report, int& index) {
  const std::string param = CopyUpperCase(slot.param);
  // An empty parameter is not looked up, which lets it be told apart from an unknown name below.
  index = param.empty() ? -1 : ModelParamIndex(modelType, param);
  int code = 0;
  if (index < 0)
    code = param.empty() ? kMissingModelParameter : kUnknownModelParameter;
  else if (ModelParamRow(modelType, index).valueKind != kValueNumber)
    code = kCantStepParameter;
  if (code && report) ReportMessage("tE", slot.name, code, param);
  // The status is the same whether or not the message was asked for, so a silent search still
  // fails.
  return code ? status::kAlreadyReported : 0;
}

int AttachModelTarget(const StepSlot& slot, SteppedSlot& stepped, std::vector<Model*> models, int modelType,
                      ModelCircuit& circuit, bool report) {
  int index = -1;
  if (const int st = FindParamIndex(slot, modelType, report, index)) return st;
  const bool byName = (slot.flags & kStepModel) != 0;
  stepped.target = std::make_unique<ModelParamTarget>(std::move(models), modelType, index, circuit, byName);
  // Reached only once the parameter was found and the target made; a failed lookup returns earlier
  // and does not activate the slot.
  stepped.active = 1;
  return 0;
}

bool StepsModelOfPart(const StepSlot& slot) {
  // "Value" and names that begin with "value." belong to the part itself, everything else to its
  // model. An empty parameter therefore also goes to the model, where it is reported as missing.
  return !EqualsNoCase(slot.param, "Value") && !(slot.param.size() >= 6 && EqualsNoCase(slot.param.substr(0, 6), "value."));
}

// An instance field of the part's kind, or the part's value. A source
// field the table lacks is reported (13278); any other unknown field fails
// silently, and the stepping dialog opens at the slot.
int FindInstanceTarget(CircuitObject& part, const StepSlot& slot, SteppedSlot& stepped, bool report) {
  auto* record = static_cast<DeviceRecord*>(part.deviceRecord);
  // A part without a device record counts as not found, which is no failure.
  if (!record) return 0;
  switch (FindInstanceField(*record, slot.param, stepped)) {
    case FieldLookup::kFound:
      stepped.active = 1;
      return 0;
    case FieldLookup::kUnknown:
      if (report && dynamic_cast<SpiceSourceRecord*>(record)) ReportMessage("tE", slot.name, kSourceFieldError);
      return status::kAlreadyReported;
    case FieldLookup::kNoTable:
      break;
  }
  // Without a field table only resistors, capacitors and inductors can be stepped, through their
  // value; other parts leave the slot unresolved.
  auto* value = dynamic_cast<TwoTerminalRecord*>(record);
  if (!value) return 0;
  stepped.target = std::make_unique<TwoTerminalValueTarget>(*value);
  stepped.active = 1;
  return 0;
}

int FindComponent(SpiceCircuit& circuit, const StepSlot& slot, SteppedSlot& stepped, bool report) {
  CircuitObject* part = FindPartByName(circuit, CopyUpperCase(slot.name), -1);
  if (!part) return 0;
  auto* model = static_cast<Model*>(part->modelRecord);
  // A part that has no model falls through to its instance fields, whatever the parameter is
  // called.
  if (model && StepsModelOfPart(slot))
    return AttachModelTarget(slot, stepped, {model}, model->modelType, circuit, report);
  return FindInstanceTarget(*part, slot, stepped, report);
}

std::vector<Model*> ModelsNamed(ModelCircuit& circuit, int modelType, std::string_view name) {
  std::vector<Model*> found;
  for (Model& model : circuit.modelLists[static_cast<std::size_t>(modelType)])
    if (EqualsNoCase(model.scopedName, name)) found.push_back(&model);
  return found;
}

int FindModel(ModelCircuit& circuit, const StepSlot& slot, SteppedSlot& stepped, bool report) {
  int modelType = ModelTypeOfLine(slot.name);
  // Stored before the test, so the slot also tells of a type that was not recognised. It keeps the
  // type as written, even when one of the further MOSFET types is chosen below.
  stepped.modelTypeTried = modelType;
  if (modelType < 0) return 0;
  // The name is what follows the first blank: "NPN QX" gives "QX". Without a blank, find returns
  // npos, adding 1 wraps to 0, and the whole text is taken.
  std::string name = slot.name.substr(slot.name.find(' ') + 1);
  TrimWhiteSpace(name);
  std::vector<Model*> models = ModelsNamed(circuit, modelType, name);
  if (models.empty() && (modelType == model_type::kNmos || modelType == model_type::kPmos)) {
    for (int level : modelType == model_type::kNmos ? kNmosLevels : kPmosLevels) {
      models = ModelsNamed(circuit, level, name);
      if (!models.empty()) {
        // The type has to follow the models found, because the parameter index and the value rules
        // are looked up by it.
        modelType = level;
        break;
      }
    }
  }
  if (models.empty()) return 0;
  return AttachModelTarget(slot, stepped, std::move(models), modelType, circuit, report);
}

int FindSymbol(const StepSlot& slot, SteppedSlot& stepped, SteppingRun& run) {
  if (!FindParamDefinition(CopyUpperCase(slot.name))) return 0;
  stepped.active = 1;
  // A define has no place in the netlist to write to. Its value gets in through StepDefineOverride
  // while the netlist is built, so every case needs a build and the run is told so.
  stepped.rebuildEachCase = 1;
  run.rebuildRequested = 1;
  return 0;
}

}  // namespace

std::unique_ptr<StepTarget> MakeValueTarget(double& value) { return std::make_unique<InstanceTarget>(value); }

void WriteModelParameter(Model& model, int paramIndex, double value) {
  // Both places must change together: ModelParamTarget::Value reads the working value back, while
  // the devices take theirs from the block.
  model.working[static_cast<std::size_t>(paramIndex)].number = value;
  ModelBlock(model, 0)[paramIndex] = value;
}

bool NeedsNetlistRebuild(int modelType, int paramIndex, double newValue, double oldValue, bool structural) {
  if (paramIndex < 0) return false;
  // A parameter that is not a plain number always calls for a new netlist, before the table is
  // asked.
  if (ModelParamRow(modelType, paramIndex).valueKind != kValueNumber) return true;
  for (const RebuildRow& row : kRebuildRows) {
    if (row.modelType != modelType || ModelParamIndex(modelType, row.param) != paramIndex) continue;
    if (row.when == RebuildWhen::kAlways) return true;
    if (row.when == RebuildWhen::kStructural) return structural;
    // Only a change between zero and nonzero counts: 0 to 5 or 5 to 0 rebuilds, 5 to 10 does not.
    return (newValue == 0.0) != (oldValue == 0.0);
  }
  return false;
}

StepTargetFinder NetlistStepFinder(SpiceCircuit& circuit) {
  // The finder keeps a reference to the circuit, so it must not outlive it.
  return [&circuit](const StepSlot& slot, SteppedSlot& stepped, SteppingRun& run, bool report) {
    // Part and define names are scoped through the circuit's define scopes.
    DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
    int st = 0;
    // The component flag is tested before the model flag, and a slot with neither is taken as
    // symbolic.
    if (slot.flags & kStepComponent)
      st = FindComponent(circuit, slot, stepped, report);
    else if (slot.flags & kStepModel)
      st = FindModel(circuit, slot, stepped, report);
    else
      st = FindSymbol(slot, stepped, run);
    // The previous circuit is put back on every path; the lookups hand their status to st instead
    // of returning from here, which keeps it so.
    SetActiveDefineCircuit(previous);
    return st;
  };
}
