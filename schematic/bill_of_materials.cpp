#include "schematic/bill_of_materials.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "netlist/definition_sources.h"
#include "netlist/netlist_build.h"
#include "netlist/spice_circuit.h"
#include "shell/title_macros.h"

namespace {

// Names listed in a group's line before "..." stands for the rest.
constexpr int kListedNames = 10;
// Longest date and time stamp written under the title.
constexpr std::size_t kStampLength = 100;

// Kinds that make no part of a bill: the connectors (Short, Ground, Jumper,
// Tie, whose pins are generated with the lettered names) and Blank.
bool KindIsListed(int kind) {
  return kind != kKindBlank && DeviceKinds[kind].pinNameId != kPinNamesLettered;
}

// The attribute whose text groups the parts of a kind: the model (the timing
// model of a digital primitive) for a kind that takes one, else the value.
int GroupingAttribute(const DeviceKind& kind) {
  if (kind.modelType < 0 || (kind.digitalFlags & kDigOptionalModel) != 0) return kAttrValue;
  return kind.digitalClass == kDigitalPrimitive ? kAttrTimingModel : kAttrModel;
}

struct Group {
  std::string parts;
  int names = 0;
  int count = 0;
  double power = 0;
  double cost = 0;
  double unitCost = 0;
};

struct Totals {
  int count = 0;
  double power = 0;
  double cost = 0;
};

void AddMember(Group& group, const CircuitObject& part) {
  if (group.names < kListedNames) {
    if (group.names > 0) group.parts += ',';
    group.parts += GetPartAttribute(&part, kAttrPart);
  } else if (group.names == kListedNames) {
    group.parts += "...";
  }
  ++group.names;
  ++group.count;
  group.power += ParseValue(GetPartAttribute(&part, kAttrPower));
  group.unitCost = ParseValue(GetPartAttribute(&part, kAttrCost));
  group.cost += group.unitCost;
}

// The group that a part not yet listed starts: it and every later part of
// its kind with the same grouping text and cost, compared case-blind.
Group CollectGroup(const CircuitDocument& document, const CircuitObject& first, int attribute,
                   std::unordered_set<const CircuitObject*>& listed) {
  const std::string_view value = GetPartAttribute(&first, attribute);
  const std::string_view cost = GetPartAttribute(&first, kAttrCost);
  Group group;
  bool reached = false;
  for (const CircuitObject& part : document.objects) {
    reached = reached || &part == &first;
    if (!reached || !part.IsPart() || part.DeviceKindNumber() != first.DeviceKindNumber() || listed.contains(&part))
      continue;
    if (!EqualsNoCase(GetPartAttribute(&part, attribute), value) || !EqualsNoCase(GetPartAttribute(&part, kAttrCost), cost))
      continue;
    listed.insert(&part);
    AddMember(group, part);
  }
  return group;
}

void WriteHeader(TextStream& stream, std::string_view documentName) {
  stream.WriteText("Bill of Materials\n");
  const UserIdentity& user = CurrentUser();
  stream.Printf("%s %s %s\n", documentName, user.company, user.user);
  std::string stamp = DateTimeStamp(true);
  if (!stamp.empty()) {
    if (stamp.size() > kStampLength) stamp.resize(kStampLength);
    stream.WriteText(stamp + "\n");
  }
  stream.WriteText("\n");
  stream.Printf("%-5s %-15s %-15s %-5s %-10s %10s %10s %s\n", "Item", "Type", "Value", "Qnt", "Power", "Cost", "Cost",
                "Parts");
}

// One line per group, kind by kind in table order; the totals come back.
Totals WriteGroups(TextStream& stream, const CircuitDocument& document) {
  Totals totals;
  int item = 0;
  std::unordered_set<const CircuitObject*> listed;
  for (int kind = 1; kind < kDeviceKindCount; ++kind) {
    if (!KindIsListed(kind)) continue;
    const int attribute = GroupingAttribute(DeviceKinds[kind]);
    for (const CircuitObject& part : document.objects) {
      if (!part.IsPart() || part.DeviceKindNumber() != kind || listed.contains(&part)) continue;
      const Group group = CollectGroup(document, part, attribute, listed);
      stream.Printf("%-5d %-15s %-15.15s %-5d %-10.2g %10.4f %10.4f %s\n", ++item, DeviceKinds[kind].name,
                    GetPartAttribute(&part, attribute), group.count, group.power, group.unitCost, group.cost,
                    group.parts);
      totals.count += group.count;
      totals.power += group.power;
      totals.cost += group.cost;
    }
  }
  return totals;
}

int WriteList(SpiceCircuit& circuit, std::string_view documentName, std::string_view path) {
  TextStream stream;
  if (const int code = stream.OpenReplace(path)) {
    ReportMessage("PE", nullptr, code);
    return status::kAlreadyReported;
  }
  WriteHeader(stream, documentName);
  const Totals totals = WriteGroups(stream, circuit.document);
  stream.Printf("\nTotal%33s%-5d %-10.2g          %10.2f\n", "", totals.count, totals.power, totals.cost);
  if (const int code = stream.Close()) {
    ReportMessage("PE", nullptr, code);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

}  // namespace

std::string BillOfMaterialsPath(std::string_view documentPath) {
  std::string path(documentPath);
  ReplaceExtension(path, "bom");
  // An untitled circuit has no folder of its own: not the process's current
  // folder, but the first data folder, where its file would be saved.
  if (!HasFolder(path)) MakeFullPath(path, kDataFolders);
  return path;
}

int WriteBillOfMaterials(SpiceCircuit& circuit, std::string_view documentName, std::string_view path) {
  int result = GatherCircuitModels(circuit, nullptr, model_gathering::kFindModels | model_gathering::kExpand);
  if (result == status::kOk) result = WriteList(circuit, documentName, path);
  ClearRunArrays(circuit, run_arrays::kAll);
  return result;
}
