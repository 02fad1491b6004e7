/*
 * Collects the digital primitives of a built circuit into one DigitalCircuitSpec and runs the
 * digital simulation set-up on it. SetupDigitalParts walks the document's objects, DigitalRow
 * filters them, and MakeSpec fills a DigitalPartSpec for each: pins first, then model values,
 * levels and texts, and at the end the DtoA resistors, which need the pins. Most model values are
 * read by position through Number, so the index constants must agree with the parameter order of
 * the model types. During the set-up a file-level pointer gives the signal-name check its circuit.
 */
#include "netlist/digital_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/option_bits.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "devices/dac_outputs.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/file_stimulus.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "circuit/model_type.h"
#include "netlist/node_table.h"
#include "netlist/node_table_lookups.h"
#include "netlist/part_name_check.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"

namespace {

using namespace digital_kind;

constexpr int kMaxInterfaceStates = 20;
// DOUTPUT: RLOAD, CLOAD, TIMESCALE, then name, VLO and VHI of each state, then SXNAME.
constexpr int kAtodFirstState = 3;
// Twenty states of three values follow the three leading ones, so SXNAME sits at index 3 + 60 =
// 63; changing the state limit moves it.
constexpr int kAtodOutsideName = kAtodFirstState + 3 * kMaxInterfaceStates;
// DINPUT: CLO, CHI, then name, TSW, RLO and RHI of each state.
constexpr int kDtoaFirstState = 2;
// UIO: INLD, OUTLD, DRVH, DRVL, the interface names, TSWLH1-4, TSWHL1-4.
constexpr int kIoInputLoad = 0, kIoOutputLoad = 1, kIoDriveHigh = 2, kIoDriveLow = 3;
// Four numbers and eight interface-name slots come first, which puts TSWLH1-4 at indexes 12 to 15
// and TSWHL1-4 at 16 to 19.
constexpr int kIoRiseSwitch = 12, kIoFallSwitch = 16;
constexpr int kAnyModelType = -1;
constexpr int kInertialCancelBit = 0x4000;  // of OptionBits
constexpr double kLowBranchStart = 2.0, kHighBranchStart = 1.0;

// An index past the stored values reads as 0.0, and so does a negative one, because the cast turns
// it into a huge number. The state readers rely on this: a missing name reads as zero and ends
// their loops.
double Number(const Model& model, int index) {
  const auto i = static_cast<std::size_t>(index);
  return i < model.working.size() ? model.working[i].number : 0.0;
}

// A state name is stored as a number holding a character code: 48.0 gives '0', and 0.0 gives the
// null character that stands for no state.
char StateLetter(const Model& model, int index) { return static_cast<char>(Number(model, index)); }

// The attribute expanded through the circuit's definitions; empty on a failure.
std::string Expanded(SpiceCircuit& circuit, const CircuitObject& part, int attribute) {
  // The error code stays local, so to the callers a failed expansion and an empty attribute look
  // the same.
  int error = 0;
  return ExpandPartAttribute(circuit, &part, attribute, error).value_or("");
}

// The option is a reference into DigitalSettings, so raising it to 1 changes the setting itself
// for later readers. With the option at 0, the text "2.9" returns 2, while "0.4" truncates to 0
// and returns the raised option, 1.
int ReadLevelValue(SpiceCircuit& circuit, const CircuitObject& part, int attribute, int& option) {
  option = std::max(option, 1);
  const std::string text = Expanded(circuit, part, attribute);
  if (text.empty()) return option;
  const int value = static_cast<int>(std::trunc(ParseNumber(text)));
  return value == 0 ? option : value;
}

// Null means that either no statement was found for the attribute or GetModel gave no model;
// callers treat both as already reported.
const Model* FindModel(SpiceCircuit& circuit, const CircuitObject& part, int modelType, int attribute) {
  const int statement = FindPartModelStatement(circuit, &part, attribute);
  if (statement < 0) return nullptr;
  return GetModel(circuit, modelType, statement);
}

// The model's values in its parameter order; a value not given is -1.
std::vector<double> TimingValues(const Model& model, int modelType) {
  std::vector<double> values;
  // The length comes from the model type, not from the model, so the result has an entry for each
  // parameter of the type even when the model stores fewer values.
  const int count = ModelTypeRow(modelType).paramCount;
  for (int j = 0; j < count; ++j) {
    const double v = Number(model, j);
    values.push_back(v == NotGivenValue ? -1.0 : v);
  }
  return values;
}

void ReadAtodStates(const Model& model, DigitalPartSpec& spec) {
  for (int k = 0; k < kMaxInterfaceStates; ++k) {
    // State k starts at 3 + 3k: state 2 has its name at 9, VLO at 10 and VHI at 11.
    const int at = kAtodFirstState + 3 * k;
    const char name = StateLetter(model, at);
    // The first empty name ends the list; states after a gap are not read.
    if (!name) break;
    spec.atodStates.push_back({name, Number(model, at + 1), Number(model, at + 2)});
  }
  // The state of a voltage outside every window comes after the others; its
  // window is empty, so only the outside search picks it.
  if (const char outside = StateLetter(model, kAtodOutsideName)) {
    // The index is taken before the push, so it is that of the entry added next: after four named
    // states it is 4.
    spec.atodOutsideState = static_cast<int>(spec.atodStates.size());
    spec.atodStates.push_back({outside, 0.0, 0.0});
  }
}

void ReadDtoaStates(const Model& model, DigitalPartSpec& spec) {
  for (int k = 0; k < kMaxInterfaceStates; ++k) {
    // State k starts at 2 + 4k: state 3 has its name at 14, TSW at 15, RLO at 16 and RHI at 17.
    const int at = kDtoaFirstState + 4 * k;
    const char name = StateLetter(model, at);
    if (!name) break;
    spec.dtoaStates.push_back({name, Number(model, at + 1), Number(model, at + 2), Number(model, at + 3)});
  }
}

void ReadIoValues(const Model& io, DigitalPartSpec& spec) {
  spec.inld = Number(io, kIoInputLoad);
  spec.outld = Number(io, kIoOutputLoad);
  spec.drvh = Number(io, kIoDriveHigh);
  spec.drvl = Number(io, kIoDriveLow);
  // All four pairs are copied whatever the part's I/O level is; the level is stored separately in
  // the spec.
  for (int i = 0; i < 4; ++i) {
    spec.tswlh[i] = Number(io, kIoRiseSwitch + i);
    spec.tswhl[i] = Number(io, kIoFallSwitch + i);
  }
}

// These values are found by name, not by position. A name that the UPLD type does not have keeps
// the value already in the spec.
void ReadPlaScales(const Model& model, DigitalPartSpec& spec) {
  auto value = [&](std::string_view name, double fallback) {
    const int index = ModelParamIndex(digital_model::kUpld, name);
    return index < 0 ? fallback : Number(model, index);
  };
  spec.plaOffset = value("OFFSET", spec.plaOffset);
  spec.plaCompOffset = value("COMPOFFSET", spec.plaCompOffset);
  spec.plaInScale = value("INSCALE", spec.plaInScale);
  spec.plaOutScale = value("OUTSCALE", spec.plaOutScale);
}

void ReadTexts(SpiceCircuit& circuit, const CircuitObject& part, DigitalPartSpec& spec) {
  spec.command = Expanded(circuit, part, spec.kind == kDigitalState ? kAttrValue : kAttrCommand);
  spec.format = Expanded(circuit, part, kAttrFormat);
  switch (spec.kind) {
    case kLogicexp: spec.text = Expanded(circuit, part, kAttrLogic); break;
    case kPindly: spec.text = Expanded(circuit, part, kAttrPinDelay); break;
    case kConstraint: spec.text = Expanded(circuit, part, kAttrConstraint); break;
    default: break;
  }
  // These three are taken as written, while the command, format, time step and section texts go
  // through the circuit's definitions.
  spec.file = GetPartAttribute(&part, kAttrFile);
  spec.signalNames = GetPartAttribute(&part, kAttrSigNames);
  spec.data = GetPartAttribute(&part, kAttrData);
  const std::string step = Expanded(circuit, part, kAttrTimestep);
  spec.timeStep = step.empty() ? 0.0 : ParseNumber(step);
  // The test is case-sensitive and looks at the first letter only.
  spec.isDtoaGate = GetPartAttribute(&part, kAttrIsDtoA).starts_with('T');
  spec.switchOn = spec.kind == kDigitalSwitch && (part.styleWord & kPartSwitchClosed) != 0;
}

// The DtoA's branch resistors: RLO from the low-level node, RHI from the
// high-level node, both to the interface node.
void AddDtoaBranches(DigitalPartSpec& spec) {
  // Pin 0 is the interface node, 1 the low-level node and 2 the high-level node. A pin the part
  // lacks becomes node 0, so a short pin list is not read past its end.
  auto pin = [&](std::size_t p) { return p < spec.pins.size() ? spec.pins[p] : 0; };
  spec.rloBranch = NewResistorDevice(pin(1), pin(0), kLowBranchStart, 0);
  spec.rhiBranch = NewResistorDevice(pin(2), pin(0), kHighBranchStart, 0);
}

// A kind with a timing or interface model needs that model and an I/O model as well. A kind
// without one needs an I/O model only if the part names it.
int ReadModels(SpiceCircuit& circuit, const CircuitObject& part, int modelType, DigitalPartSpec& spec) {
  if (modelType >= 0) {
    const bool interfaceModel = modelType == digital_model::kDoutput || modelType == digital_model::kDinput;
    // The statement's own type decides (a model of any type).
    const Model* model = FindModel(circuit, part, kAnyModelType, interfaceModel ? kAttrModel : kAttrTimingModel);
    if (!model) return status::kAlreadyReported;
    // The part's kind, not the type of the statement found, sets the count of values.
    spec.timing = TimingValues(*model, modelType);
    spec.modelName = GetPartAttributeUpper(&part, interfaceModel ? kAttrModel : kAttrTimingModel);
    if (modelType == digital_model::kDoutput) ReadAtodStates(*model, spec);
    if (modelType == digital_model::kDinput) ReadDtoaStates(*model, spec);
    if (modelType == digital_model::kUpld) ReadPlaScales(*model, spec);
  } else if (GetPartAttribute(&part, kAttrIoModel).empty()) {
    return status::kOk;  // kinds without a timing model drive with the defaults
  }
  const Model* io = GetIoModel(circuit, part);
  if (!io) return status::kAlreadyReported;
  ReadIoValues(*io, spec);
  return status::kOk;
}

int MakeSpec(SpiceCircuit& circuit, const CircuitObject& part, const DeviceKind& row, DigitalPartSpec& spec) {
  spec.part = &part;
  spec.kind = part.DeviceKindNumber();
  spec.pins.assign(part.nodes.begin(), part.nodes.end());
  if (part.component) {
    spec.firstCount = part.component->data1;
    spec.secondCount = part.component->data2;
    if (spec.kind == kLogicexp || spec.kind == kPindly || spec.kind == kConstraint)
      for (int p = 0; p < static_cast<int>(part.nodes.size()); ++p) {
        // The loop runs over the part's nodes, so names and types line up index by index with
        // spec.pins.
        spec.pinNames.push_back(GetPinName(*part.component, p));
        spec.pinTypes.push_back(PinTypeLetter(*part.component, p));
      }
  }
  if (const int s = ReadModels(circuit, part, row.modelType, spec)) return s;
  spec.timingMode = ReadTimingModeValue(circuit, part);
  spec.ioLevel = ReadIoModelValue(circuit, part);
  ReadTexts(circuit, part, spec);
  // This has to follow the pin assignment above, since the resistors are connected through
  // spec.pins.
  if (spec.kind == kDtoa) AddDtoaBranches(spec);
  return status::kOk;
}

// The circuit whose FSTIM headers are being read.
SpiceCircuit* namingCircuit = nullptr;

bool RefuseSignalName(const CircuitObject* part, const std::string& name) {
  // Without a current circuit or a part there is nothing to check against, and the name is not
  // refused.
  if (!namingCircuit || !part) return false;
  return ValidatePartName(*namingCircuit, name, part->scope,
                          part_name_check::kCheckCharacters | part_name_check::kReport, part);
}

// The signal names of file stimuli follow the circuit's naming rules while
// the set-up reads them.
class SignalNameRules {
 public:
  explicit SignalNameRules(SpiceCircuit& circuit) {
    namingCircuit = &circuit;
    SetStimulusNameCheck(RefuseSignalName);
  }
  // Runs on every return from the set-up, failures included. It clears both settings rather than
  // restoring earlier ones, so two instances must not overlap.
  ~SignalNameRules() {
    SetStimulusNameCheck(nullptr);
    namingCircuit = nullptr;
  }
  // The destructor of a copy would remove the check while the first object still needs it.
  SignalNameRules(const SignalNameRules&) = delete;
  SignalNameRules& operator=(const SignalNameRules&) = delete;
};

// Filter and table lookup in one: null for objects that are not parts, for kinds without a row and
// for rows that are not digital primitives.
const DeviceKind* DigitalRow(const CircuitObject& part) {
  if (!part.IsPart()) return nullptr;
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  return row && row->digitalClass == kDigitalPrimitive ? row : nullptr;
}

// The run's node names for the digital simulator's messages and files.
std::string NameOfRunNode(int node, bool digital) {
  std::string name = NodeNameByNumber(node, 1, digital ? kDigitalDomain : 0, false);
  // A node without a name appears as its number, such as "17".
  return name.empty() ? std::to_string(node) : name;
}

}  // namespace

int ReadTimingModeValue(SpiceCircuit& circuit, const CircuitObject& part) {
  return ReadLevelValue(circuit, part, kAttrMntymxdly, DigitalSettings.DIGMNTYMX);
}

int ReadIoModelValue(SpiceCircuit& circuit, const CircuitObject& part) {
  return ReadLevelValue(circuit, part, kAttrIoLevel, DigitalSettings.DIGIOLVL);
}

const Model* GetIoModel(SpiceCircuit& circuit, const CircuitObject& part) {
  return FindModel(circuit, part, digital_model::kUio, kAttrIoModel);
}

bool HasDigitalParts(const SpiceCircuit& circuit) {
  for (const CircuitObject& part : circuit.document.objects)
    if (DigitalRow(part)) return true;
  return false;
}

int SetupDigitalParts(SpiceCircuit& circuit, int digitalNodeCount) {
  DigitalCircuitSpec spec;
  spec.nodeCount = digitalNodeCount;
  const NodeTable& table = RunNodeTable();
  spec.highNode = table.digitalHigh;
  spec.lowNode = table.digitalLow;
  spec.unknownNode = table.digitalUnknown;
  spec.inertialCancel = (OptionBits & kInertialCancelBit) != 0;
  for (CircuitObject& part : circuit.document.objects) {
    const DeviceKind* row = DigitalRow(part);
    if (!row) continue;
    // The run's messages (timing warnings) name the part by its scoped name.
    if (part.scopedName.empty()) part.scopedName = PartScopedName(&part);
    // The reference is used only within this pass, so it does not matter if the list moves its
    // entries when it grows later.
    DigitalPartSpec& made = spec.parts.emplace_back();
    // The first part that fails ends the gathering, and the simulation set-up is not run.
    if (const int s = MakeSpec(circuit, part, *row, made)) return s;
  }
  // Has to exist before SetupDigitalSimulation and lives until this function returns.
  SignalNameRules rules(circuit);
  // Unlike the name check, the namer is not removed when this function ends.
  SetDigitalNodeNamer(NameOfRunNode);
  if (const int s = SetupDigitalSimulation(spec)) return s;
  AddDacOutputs();
  return status::kOk;
}
