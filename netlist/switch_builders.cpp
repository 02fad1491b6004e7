/*
 * Turns switch parts into engine records and then links some of them to the device that controls
 * them. The range switch takes its thresholds and resistances from the part's value text, while
 * the two smooth switches take theirs from a model. Links to other devices cannot be made while
 * parts are still being built, so CheckSwitchInductors and ResolveWControls go over the finished
 * lists afterwards and need the inductors and voltage sources to be there already.
 */
#include "netlist/switch_builders.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/linear_devices.h"
#include "engine/number_lists.h"
#include "netlist/model_blocks.h"
#include "netlist/netlist_build.h"
#include "netlist/part_name_check.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kIllegalSwitchValue = 10835;
constexpr int kMissingWSource = 10854;
constexpr int kNoInductorAcrossSwitch = 10865;
constexpr int kSwitchKind = 12;
constexpr int kSSwitchKind = 115;
constexpr int kWSwitchKind = 116;
constexpr int kSwitchModelSlots = 4;
// The order matters: the position plus one is stored as ControlKind, so 'T' is 1, 'V' is 2 and 'I'
// is 3, the value CheckSwitchInductors looks for. Lower-case letters are not found.
constexpr std::string_view kSwitchTypes = "TVI";
constexpr double kNoSecondValue = 1e30;
constexpr double kDefaultRon = 0.001;
constexpr double kDefaultRoff = 1e9;
// The kinds a W switch's controlling source may have been built as: SPICE
// voltage sources, pulse and sine sources.
constexpr int kVoltageSourceKinds[] = {30, 13, 17};

int IllegalValue(const CircuitObject& part, std::string_view text) {
  ReportMessage("NE", &part, kIllegalSwitchValue, text);
  return status::kAlreadyReported;
}

// The text after the type letter: ",first,second[,Ron[,Roff]]" (the field
// before the first comma is usually empty).
int ReadSwitchValues(const CircuitObject& part, const std::string& text, RangeSwitchRecord& record) {
  // The text must not be empty, which BuildSwitch has checked. "V,3,5,0.01" leaves ",3,5,0.01":
  // field 0 is empty, fields 1 and 2 are the thresholds, 3 and 4 the resistances.
  std::string rest = text.substr(1);
  rest.erase(0, rest.find_first_not_of(' '));
  rest.erase(rest.find_last_not_of(' ') + 1);
  if (const int s = ParseOptionalNumbers(rest, 5)) {
    ReportMessage("NtE", &part, text, s);
    return status::kAlreadyReported;
  }
  const double* v = NumberListResults.values;
  // Commas are counted because 0 is a possible threshold and cannot stand for "not given". "T,2"
  // has one comma, so its second threshold becomes 1e30.
  const bool secondGiven = std::count(rest.begin(), rest.end(), ',') >= 2;
  record.Threshold1 = v[1];
  record.Threshold2 = secondGiven ? v[2] : kNoSecondValue;
  if (record.Threshold1 == record.Threshold2) return IllegalValue(part, text);
  // A resistance of 0 counts as not given, which also avoids dividing by zero. An Ron of 0.01 is
  // stored as a conductance of 100; the defaults give 1000 and 1e-9.
  record.OnConductance = 1.0 / (v[3] != 0.0 ? v[3] : kDefaultRon);
  record.OffConductance = 1.0 / (v[4] != 0.0 ? v[4] : kDefaultRoff);
  return status::kOk;
}

// Returns the new record even when no model is found, so that a caller can go on filling in its
// fields without a null test; success or failure is told through status alone.
template <class Record>
Record* SmoothSwitch(CircuitObject& part, DeviceList& list, int kind, int& status) {
  auto* record = list.AddNew<Record>();
  record->Kind = kind;
  record->OutputPlus = PartPinNode(part, 0);
  record->OutputMinus = PartPinNode(part, 1);
  Model* model = FindPartModel(part);
  if (!model) {
    status = status::kAlreadyReported;
    return record;
  }
  record->ModelValues = ModelBlock(*model, kSwitchModelSlots);
  status = RegisterNetlistPart(record, kind, model, nullptr, part);
  return record;
}

bool IsVoltageSourceKind(int kind) {
  return std::find(std::begin(kVoltageSourceKinds), std::end(kVoltageSourceKinds), kind) != std::end(kVoltageSourceKinds);
}

}  // namespace

int BuildSwitch(CircuitObject& part) {
  int status = status::kOk;
  const std::string text = ExpandedAttribute(part, kAttrValue, status);
  if (status) return status;
  // The type letter is checked before a record is added, so an unknown type leaves nothing in the
  // list.
  const std::size_t type = text.empty() ? std::string_view::npos : kSwitchTypes.find(text.front());
  if (type == std::string_view::npos) return IllegalValue(part, text);
  auto* record = Devices.SwitchList.AddNew<RangeSwitchRecord>();
  record->Kind = kSwitchKind;
  record->Part = &part;
  record->ControlA = PartPinNode(part, 3);
  record->ControlB = PartPinNode(part, 2);
  record->OutputPlus = PartPinNode(part, 0);
  record->OutputMinus = PartPinNode(part, 1);
  record->ControlKind = static_cast<int>(type) + 1;
  if (const int s = ReadSwitchValues(part, text, *record)) return s;
  // Set only after the values were read, so a part with bad values is not marked as built.
  part.deviceRecord = record;
  part.builtKind = kSwitchKind;
  return status::kOk;
}

int BuildSSwitch(CircuitObject& part) {
  int status = status::kOk;
  VoltageSwitchRecord* record = SmoothSwitch<VoltageSwitchRecord>(part, Devices.VoltageSwitchList, kSSwitchKind, status);
  record->ControlPlus = PartPinNode(part, 2);
  record->ControlMinus = PartPinNode(part, 3);
  return status;
}

// The controlling source is left open here, since it may be built after this part;
// ResolveWControls fills it in.
int BuildWSwitch(CircuitObject& part) {
  int status = status::kOk;
  SmoothSwitch<CurrentSwitchRecord>(part, Devices.CurrentSwitchList, kWSwitchKind, status);
  return status;
}

// Goes on after a failure, so each current-controlled switch without an inductor gets its own
// report.
int CheckSwitchInductors() {
  int status = status::kOk;
  for (RangeSwitchRecord& s : Devices.SwitchList.As<RangeSwitchRecord>()) {
    if (s.ControlKind != 3) continue;
    for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>()) {
      // The inductor may lie either way round between the control nodes. With several in parallel,
      // the first in the list is taken.
      const bool across = (l.NodePlus == s.ControlA && l.NodeMinus == s.ControlB) ||
                          (l.NodePlus == s.ControlB && l.NodeMinus == s.ControlA);
      if (across) {
        s.ControlInductor = &l;
        break;
      }
    }
    if (!s.ControlInductor) {
      ReportMessage("NE", s.Part, kNoInductorAcrossSwitch);
      status = status::kAlreadyReported;
    }
  }
  return status;
}

// Stops at the first failure, unlike CheckSwitchInductors, so later W switches then stay without a
// source.
int ResolveWControls(SpiceCircuit& circuit) {
  for (CurrentSwitchRecord& w : Devices.CurrentSwitchList.As<CurrentSwitchRecord>()) {
    CircuitObject& part = *const_cast<CircuitObject*>(w.Part);
    int status = status::kOk;
    const std::string name = ExpandedAttribute(part, kAttrRef, status);
    if (status) return status;
    if (name.empty()) {
      ReportMessage("NE", &part, kMissingWSource);
      return status::kAlreadyReported;
    }
    const CircuitObject* source = FindPartByName(circuit, name, part.scope);
    // An unknown name, a part without a device record and a part of another kind all end in the
    // same message. The name is looked up from the switch's own scope.
    if (!source || !source->deviceRecord || !IsVoltageSourceKind(source->builtKind)) {
      ReportMessage("NE", &part, kCantFindSource, name);
      return status::kAlreadyReported;
    }
    w.ControlSource = static_cast<const DeviceRecord*>(source->deviceRecord);
  }
  return status::kOk;
}
