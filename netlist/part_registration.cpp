/*
 * Supplies the steps that device builders share: reading the current part's pin nodes, creating
 * records in the device lists, tying a part to its record under a unique scoped name, and adding
 * nodes behind series values. A builder takes the pin nodes first, creates its record from them
 * and then registers the part. New node numbers come from the build state's counter. The name
 * index serves both duplicate checks and lookups; it holds plain pointers to parts, so it must be
 * cleared before those parts are destroyed.
 */
#include "netlist/part_registration.h"

#include <map>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"
#include "netlist/spice_circuit.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/part_name_check.h"

namespace {

constexpr int kMustSpecifyPartName = 10841;

// Scoped part names of the build, for duplicate names and lookups by name.
std::map<std::string, CircuitObject*, std::less<>>& PartNameIndex() {
  // The transparent comparison std::less<> lets find and contains take a string_view without
  // building a string.
  static std::map<std::string, CircuitObject*, std::less<>> index;
  return index;
}

// A letter or '_' first, then label characters; a drawn part of the top
// scope with another name may be renamed by the run preparation.
int ValidateName(CircuitObject& part, const std::string& name) {
  using namespace part_name_check;
  // Without kRefuseDuplicate this call does not look for duplicates; the index test below does.
  // The first part meets an empty index, for which FindPartByName would scan the whole document
  // instead.
  if (ValidatePartName(*NetlistBuild().circuit, name, part.scope, kIdentifier | kReport | kSkipReserved, &part))
    return status::kAlreadyReported;
  // Only the name is compared, so registering the same part twice also counts as a duplicate. The
  // index has to be emptied before the parts are built again.
  if (PartNameIndex().contains(PartScopedName(&part))) {
    ReportMessage("NE", &part, kDuplicatePart);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

template <class Record>
Record* NewTwoTerminal(DeviceList& list, int nodeA, int nodeB, double value) {
  auto* record = list.AddNew<Record>();
  record->NodePlus = nodeA;
  record->NodeMinus = nodeB;
  record->Value = record->NominalValue = record->EffectiveValue = value;
  return record;
}

// nodeCount is also the highest number handed out: at 7 this returns 8 and leaves the count at 8.
int NewNodeNumber() { return ++NetlistBuild().nodeCount; }

bool NameTaken(const std::string& name, int scope) { return NameHash(ScopedName(name, scope)) >= 0; }

std::string InternalNodeName(const CircuitObject& part, std::string_view suffix) {
  // Nothing is put between name and suffix, so the suffix brings its own underscore. If "D1_Pside"
  // and "D1_Pside_1" are both taken in the scope, the loop returns "D1_Pside_2".
  const std::string base = std::string(GetPartAttribute(&part, kAttrPart)) + std::string(suffix);
  if (!NameTaken(base, part.scope)) return base;
  for (int i = 1;; ++i) {
    std::string numbered = FormatText("%s_%d", base, i);
    if (!NameTaken(numbered, part.scope)) return numbered;
  }
}

}  // namespace

void TakeTwoPinNodes() {
  NetlistBuildState& build = NetlistBuild();
  const auto& nodes = build.currentPart->nodes;
  // Pins the part lacks are set to 0, so that no node of the previously built part remains in the
  // shared array.
  for (int pin = 0; pin < 2; ++pin) build.pinNodes[pin] = pin < static_cast<int>(nodes.size()) ? nodes[pin] : 0;
}

void TakeFourPinNodes() {
  NetlistBuildState& build = NetlistBuild();
  const auto& nodes = build.currentPart->nodes;
  for (int pin = 0; pin < 4; ++pin) build.pinNodes[pin] = pin < static_cast<int>(nodes.size()) ? nodes[pin] : 0;
}

int PartPinNode(const CircuitObject& part, int pin) {
  return pin >= 0 && pin < static_cast<int>(part.nodes.size()) ? part.nodes[static_cast<std::size_t>(pin)] : 0;
}

std::string ExpandedAttribute(CircuitObject& part, int attributeKind, int& status) {
  return ExpandPartAttribute(*NetlistBuild().circuit, &part, attributeKind, status).value_or("");
}

Model* FindPartModel(CircuitObject& part) {
  SpiceCircuit& circuit = *NetlistBuild().circuit;
  const int index = FindPartModelStatement(circuit, &part, kAttrModel);
  return index < 0 ? nullptr : GetModel(circuit, -1, index);
}

// The record is linked before the name is checked: when the name is refused, part and record
// already point at each other, but the model, the kind and the index entry are not set. Builders
// must pass the returned status on.
int RegisterNetlistPart(DeviceRecord* record, int kind, void* model, void* extra, CircuitObject& part) {
  if (record) {
    record->Part = &part;
    // A kind set when the record was created stays; builtKind below takes the argument in either
    // case.
    if (!record->Kind) record->Kind = kind;
    part.deviceRecord = record;
  }
  const std::string name = GetPartAttributeUpper(&part, kAttrPart);
  if (name.empty()) {
    ReportMessage("NE", &part, kMustSpecifyPartName);
    return status::kAlreadyReported;
  }
  if (const int s = ValidateName(part, name)) return s;
  part.modelRecord = model;
  part.extraLink = extra;
  part.builtKind = kind;
  part.scopedName = PartScopedName(&part);
  // emplace would silently keep an older entry; ValidateName has already refused a name that is
  // present.
  PartNameIndex().emplace(part.scopedName, &part);
  return status::kOk;
}

CircuitObject* FindPartByScopedName(std::string_view scopedName) {
  const auto found = PartNameIndex().find(scopedName);
  return found == PartNameIndex().end() ? nullptr : found->second;
}

bool PartNameIndexEmpty() { return PartNameIndex().empty(); }

void ClearPartNameIndex() { PartNameIndex().clear(); }

ResistorRecord* NewResistorDevice(int nodeA, int nodeB, double value, int isPart) {
  auto* record = NewTwoTerminal<ResistorRecord>(Devices.ResistorList, nodeA, nodeB, value);
  record->Kind = 2;
  record->IsPart = isPart;
  return record;
}

CapacitorRecord* NewCapacitorDevice(int nodeA, int nodeB, double value) {
  auto* record = NewTwoTerminal<CapacitorRecord>(Devices.CapacitorList, nodeA, nodeB, value);
  record->Kind = 4;
  record->Ordinal = Devices.CapacitorList.Count();
  return record;
}

InductorRecord* NewInductorDevice(double value) {
  const NetlistBuildState& build = NetlistBuild();
  // The nodes come from the build state and not from arguments, so TakeTwoPinNodes must have run
  // for this part, or the inductor would join another part's nodes.
  auto* record = NewTwoTerminal<InductorRecord>(Devices.InductorList, build.pinNodes[0], build.pinNodes[1], value);
  record->Kind = 3;
  record->Ordinal = Devices.InductorList.Count();
  return record;
}

SpiceSourceRecord* NewSourceDevice(int plusNode, int minusNode, int kind, double value) {
  auto* record = Devices.SpiceSourceList.AddNew<SpiceSourceRecord>();
  record->NodePlus = plusNode;
  record->NodeMinus = minusNode;
  record->Kind = kind;
  record->DcValue = record->NominalDcValue = value;
  return record;
}

// The caller connects the inner device to the returned node in both cases. With pin node 3 and
// nodeCount 12, a series value of 0 gives 3, and a value of 10 gives the new node 13.
int AddInternalNode(const CircuitObject& part, std::string_view suffix, double seriesValue, int pinNode) {
  if (seriesValue == 0.0) return pinNode;
  const int number = NewNodeNumber();
  std::string name = InternalNodeName(part, suffix);
  int index = -1;
  RegisterNodeName(name, index, part.scope, number, true, false, &part);
  // index stays -1 unless the registration supplies one; the node number is valid without it, but
  // no record gets marked as internal.
  if (index >= 0) {
    NodeRecord& record = RunNodeTable().records[static_cast<std::size_t>(index)];
    record.domain = 0;
    record.internal = 1;
  }
  return number;
}

// The new number is not entered in the node table, so such a node cannot be found by name.
int AddSeriesNode(int pinNode, double seriesValue) { return seriesValue == 0.0 ? pinNode : NewNodeNumber(); }

int AddSeriesNode3(int pinNode, double seriesValue, double factor1, double factor2) {
  // The pin node is kept only if the series value and the product are both 0. With a series value
  // of 0, factors 2 and 0 keep it, while 2 and 3 make a new node.
  return seriesValue == 0.0 && factor1 * factor2 == 0.0 ? pinNode : NewNodeNumber();
}

// Case counts, as it does where the passive parts compare their "IC" word, so lower-case "ic" is
// not found.
bool HasInitialCondition(std::string_view text) { return text.find("IC") != std::string_view::npos; }
