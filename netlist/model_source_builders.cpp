/*
 * Adds device records for source and display parts to the shared Devices lists and ties them to
 * the nodes of the part's pins. The pulse and sine builders fetch a model first and take their
 * values from it, while the user source expands two attributes instead; all three end in
 * RegisterNetlistPart and return its status. The two displays store only the part and its nodes
 * and return without that call.
 */
#include "netlist/model_source_builders.h"

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "core/status_codes.h"
#include "engine/display_devices.h"
#include "engine/source_devices.h"
#include "netlist/model_blocks.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"

namespace {

constexpr int kPulseKind = 13;
constexpr int kUserSourceKind = 16;
constexpr int kSineKind = 17;
constexpr int kWaveformModelSlots = 7;

}  // namespace

int BuildPulseSource(CircuitObject& part) {
  Model* model = FindPartModel(part);
  // The model is looked up before AddNew, so a part without one leaves no record behind in the
  // list.
  if (!model) return status::kAlreadyReported;
  auto* record = Devices.PulseSourceList.AddNew<PulseSourceRecord>();
  record->Kind = kPulseKind;
  record->ModelValues = ModelBlock(*model, kWaveformModelSlots);
  record->NodePlus = PartPinNode(part, 0);
  record->NodeMinus = PartPinNode(part, 1);
  return RegisterNetlistPart(record, kPulseKind, model, nullptr, part);
}

// A series resistance RS puts the source behind an internal node "_plus",
// joined to pin 1 by a resistor of RS.
int BuildSineSource(CircuitObject& part) {
  Model* model = FindPartModel(part);
  if (!model) return status::kAlreadyReported;
  auto* record = Devices.SineSourceList.AddNew<SineSourceRecord>();
  record->Kind = kSineKind;
  record->ModelValues = ModelBlock(*model, kWaveformModelSlots);
  record->NodePlus = PartPinNode(part, 0);
  record->NodeMinus = PartPinNode(part, 1);
  const double rs = record->ModelValues[sine_model::kRs];
  // BranchNode stays equal to NodePlus when RS is 0, and neither a node nor a resistor is added.
  // With RS = 50 a resistor of 50 joins NodePlus to the new node, which becomes BranchNode.
  record->BranchNode = record->NodePlus;
  if (rs != 0.0) {
    record->BranchNode = AddInternalNode(part, "_plus", rs, record->NodePlus);
    NewResistorDevice(record->NodePlus, record->BranchNode, rs, 0);
  }
  return RegisterNetlistPart(record, kSineKind, model, nullptr, part);
}

int BuildUserSource(CircuitObject& part) {
  auto* record = Devices.UserSourceList.AddNew<UserSourceRecord>();
  record->Kind = kUserSourceKind;
  record->NodePlus = PartPinNode(part, 0);
  record->NodeMinus = PartPinNode(part, 1);
  // ExpandedAttribute hands a failure back through status, so it is tested after each call; a
  // failing file attribute ends the build before the expression is expanded or the part
  // registered.
  int status = status::kOk;
  record->File = ExpandedAttribute(part, kAttrFile, status);
  if (status) return status;
  record->Label = ExpandedAttribute(part, kAttrExpression, status);
  if (status) return status;
  return RegisterNetlistPart(record, kUserSourceKind, nullptr, nullptr, part);
}

int BuildDigitalLed(CircuitObject& part) {
  auto* record = Devices.DigitalLedList.AddNew<DigitalLedRecord>();
  record->Part = &part;
  record->Node = PartPinNode(part, 0);
  return status::kOk;
}

int BuildSevenSegment(CircuitObject& part) {
  auto* record = Devices.SevenSegmentList.AddNew<SevenSegmentRecord>();
  record->Part = &part;
  // Pins 0 to 6 go to Nodes[0] to Nodes[6] in the same order.
  for (int pin = 0; pin < 7; ++pin) record->Nodes[static_cast<std::size_t>(pin)] = PartPinNode(part, pin);
  return status::kOk;
}
