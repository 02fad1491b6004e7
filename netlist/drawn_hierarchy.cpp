#include "netlist/drawn_hierarchy.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "core/status_codes.h"
#include "expr/scope_table.h"
#include "netlist/digital_interfaces.h"
#include "netlist/netlist_build.h"
#include "netlist/document_macro_host.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

// The mark of a part that the netlist code inserted itself (an interface or
// a digital supply).
constexpr std::uint8_t kInsertedPartMark = 0x80;

// The expansion over the drawing: macros by the document host, the rest over
// the run's node table like a text circuit.
class DrawnHierarchyHost : public DocumentMacroHost {
 public:
  DrawnHierarchyHost(SpiceCircuit& circuit, ScopeTable& scopes)
      : DocumentMacroHost(circuit, scopes, RunNodeTable().scopeMappings) {}

  int RegisterScopeNodes(int level) override {
    if (level == 1)
      if (const int status = RegisterCircuitNodes(); status != status::kOk) return status;
    return RegisterLabels(level);
  }
  int ExpandSubcircuit(const CircuitObject* part) override {
    return OwnCircuit().ExpandSubcircuit(Own(part), nullptr);
  }
  int InsertDigitalInterfaces() override { return ::InsertDigitalInterfaces(OwnCircuit()); }
  int BuildDigitalNodes() override {
    return ::BuildDigitalNodes(OwnCircuit(), false, NetlistBuild().settings.probeMode);
  }

 private:
  // Every node number, the macros' fresh ones included, becomes a record of
  // its own name at the top level, in number order, and the parts' node
  // arrays take the records' indices.
  int RegisterCircuitNodes() {
    const std::int32_t highest = HighestNodeNumber();
    std::vector<int> indexOf(static_cast<std::size_t>(highest) + 1, 0);
    for (std::int32_t node = 1; node <= highest; ++node) {
      std::string name = std::to_string(node);
      if (const int status = RegisterNodeName(name, indexOf[static_cast<std::size_t>(node)], 1, node, false, true))
        return status;
    }
    for (CircuitObject& part : OwnCircuit().document.objects) {
      if (!part.IsPart()) continue;
      for (std::int32_t& node : part.nodes)
        if (node >= 0 && node <= highest) node = indexOf[static_cast<std::size_t>(node)];
    }
    return status::kOk;
  }

  // The node labels of the scope name their nodes there ("OUT" at the top,
  // "X1.OUT" inside the macro instance X1).
  int RegisterLabels(int level) {
    for (const GridText& text : OwnCircuit().document.gridTexts) {
      if (text.scope != level || !text.IsNodeLabel() || text.node < 0) continue;
      std::string name = text.text;
      int index = -1;
      if (const int status = RegisterNodeName(name, index, level, text.node, false, true)) return status;
    }
    return status::kOk;
  }
};

// A circuit without a scope table of its own still numbers its nodes as its
// top-level scope; it expands no macros.
ScopeTable& BuildScopes(SpiceCircuit& circuit, ScopeTable& local) {
  ScopeTable* scopes = circuit.CircuitScopes();
  if (scopes != nullptr && scopes->Count() > 1) return *scopes;
  ScopeTable& table = scopes != nullptr ? *scopes : local;
  table.InitTopLevelScope(scopes != nullptr, circuit.title, circuit.title, &circuit.document, circuit.Defines());
  return table;
}

std::vector<DrawnPart> OwnParts(CircuitDocument& document) {
  std::vector<DrawnPart> parts;
  for (CircuitObject& part : document.objects)
    if (part.IsPart()) parts.push_back({part.identity, part.nodes});
  return parts;
}

bool MadeByExpansion(const CircuitObject& part) {
  return part.IsPart() && (part.scope > 1 || (part.style.state & kInsertedPartMark) != 0);
}

void ClearNetlistLinks(CircuitObject& part) {
  part.deviceRecord = nullptr;
  part.modelRecord = nullptr;
  part.extraLink = nullptr;
  part.scopedName.clear();
}

// The node labels an export's interfaces gave their supply nodes.
void RemoveInsertedLabels(LinkedList<GridText>& texts) {
  for (GridText* text = texts.Head(); text != nullptr;) {
    GridText* next = text->next;
    if (text->style.state & kInsertedPartMark) texts.Unlink(text);
    text = next;
  }
}

// An export numbers no nodes apart by domain: the parts' node-table indices
// become the nodes' numbers, which the export names.
void TakeNodeNumbers(CircuitDocument& document) {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  for (CircuitObject& part : document.objects) {
    if (!part.IsPart()) continue;
    for (std::int32_t& node : part.nodes)
      if (node >= 0 && static_cast<std::size_t>(node) < records.size()) node = records[static_cast<std::size_t>(node)].number;
  }
}

}  // namespace

int ExpandDrawnHierarchy(SpiceCircuit& circuit) {
  circuit.drawnParts = OwnParts(circuit.document);
  ScopeTable local;
  ScopeTable& scopes = BuildScopes(circuit, local);
  int status = status::kOk;
  {
    DrawnHierarchyHost host(circuit, scopes);
    status = ExpandHierarchy(host, true, nullptr, true);
  }
  if (status == status::kOk && circuit.NetlistExportMode()) TakeNodeNumbers(circuit.document);
  // The macro documents were loaded for the expansion only.
  for (int level = 2; level <= scopes.Last(); ++level)
    if (scopes.Entry(level).kind == kMacroScopeKind) scopes.Entry(level).document = nullptr;
  return status;
}

void RestoreDrawnCircuit(SpiceCircuit& circuit) {
  if (!circuit.drawnParts) return;
  // Keyed by identity: the drawing may have lost parts since the expansion,
  // and a part drawn since may sit at a lost one's address.
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>*> drawn;
  for (DrawnPart& part : *circuit.drawnParts) drawn.emplace(part.identity, &part.nodes);
  LinkedList<CircuitObject>& objects = circuit.document.objects;
  for (CircuitObject* object = objects.Head(); object != nullptr;) {
    if (MadeByExpansion(*object)) {
      object = objects.Remove(object);
      continue;
    }
    if (const auto found = drawn.find(object->identity); found != drawn.end()) object->nodes = std::move(*found->second);
    ClearNetlistLinks(*object);
    object = object->next;
  }
  RemoveInsertedLabels(circuit.document.gridTexts);
  // The components made for the parts read from subcircuits and for the
  // interfaces go with those parts.
  ClearComponentCache();
  FreeComponentList(circuit.ownComponents);
  circuit.drawnParts.reset();
}
