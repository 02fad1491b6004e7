/*
 * Splits nodes that carry both analog and digital pins and bridges the two halves with interface
 * subcircuit parts. A map from node number to part pins is built first; from it come a domain mark
 * and a direction for each node, and the scan over the node table then splits the mixed ones. A
 * split moves the digital pins to a newly registered node and queues one interface part, plus a
 * supply part for a supply name not met before. The queued parts are expanded after the scan, so
 * the map and the marks describe the circuit as it stood before any expansion.
 */
#include "netlist/digital_interfaces.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "core/text_edits.h"
#include "netlist/device_line.h"
#include "netlist/digital_parts.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/subcircuit_calls.h"

namespace {

constexpr int kConstantOnAnalogNode = 10912;
constexpr int kMissingPowerNode = 10915;
constexpr int kInterfaceDeviceMisplaced = 10916;
constexpr int kMissingGroundNode = 10920;
constexpr int kLabelTooLong = 10928;
// Compared with the record's full name, scope prefix included, before the five-character suffix is
// added: an unprefixed name of 195 characters passes and becomes 200 long, one of 196 is refused.
constexpr std::size_t kLongestNodeName = 195;
constexpr std::uint8_t kInsertedPartMark = 0x80;

// Parameters of the I/O model (UIO).
constexpr int kIoInputLoad = 0;
constexpr int kIoOutputLoad = 1;
constexpr int kIoDriveHigh = 2;
constexpr int kIoDriveLow = 3;
// Read as text, unlike the four entries above, which are read as numbers.
constexpr int kIoPower = 20;

// Bits that are combined per node: 1 | 2 = 3 is a mixed node, 0 a node without mapped pins or one
// already scanned.
constexpr int kAnalogMark = 1;
constexpr int kDigitalMark = 2;
// A direction value, not a domain bit, although it equals kDigitalMark; the opposite direction is
// 1.
constexpr int kDrivenToAnalog = 2;

bool IsMacroOrSubcktKind(int kind) { return kind == 22 || kind == device_kind::kSubckt; }
bool IsInterfaceDeviceKind(int kind) { return kind == device_kind::kDigitalInput || kind == device_kind::kDigitalOutput; }

bool IsConstantNodeName(std::string_view name) {
  return name == "$D_HI" || name == "$D_LO" || name == "$D_X" || name == "$D_NC";
}

// Parts hold indices into the node table, while several records may share one number, so pins are
// compared by number. An index outside the table gives -1, which callers treat as no node.
std::int32_t NumberOfIndex(int index) {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return -1;
  return records[static_cast<std::size_t>(index)].number;
}

// The record's name without the prefix of its scope.
std::string PlainNodeName(const NodeRecord& record) {
  // Names of scope 1 or below stay whole even with a dot in them; in deeper scopes the text up to
  // the first dot goes, so "X1.X2.N" becomes "X2.N".
  if (record.scope <= 1) return record.name;
  const std::size_t dot = record.name.find('.');
  return dot == std::string::npos ? record.name : record.name.substr(dot + 1);
}

// An index past the end of the model's values reads as 0.
double NumberValue(const Model& model, int index) {
  return static_cast<std::size_t>(index) < model.working.size() ? model.working[static_cast<std::size_t>(index)].number
                                                                 : 0.0;
}

// Whether a subcircuit header declares the parameter: the name as a whole
// word, after a blank or ':' and before a blank, '=' or ';'.
bool DeclaresParameter(std::string_view header, std::string_view name) {
  // Only the header is converted, so the name must be passed in upper case.
  const std::string upper = CopyUpperCase(header);
  // A hit inside a longer word does not end the search: in "PARAMS: XDRVH=1 DRVH=2" the first DRVH
  // fails because X precedes it, the second matches after a blank.
  for (std::size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    const bool before = at > 0 && (upper[at - 1] == ' ' || upper[at - 1] == ':');
    const bool after = end == upper.size() || upper[end] == ' ' || upper[end] == '=' || upper[end] == ';';
    if (before && after) return true;
  }
  return false;
}

std::string TextValue(const Model& model, int index) {
  return static_cast<std::size_t>(index) < model.working.size() ? model.working[static_cast<std::size_t>(index)].text
                                                                 : std::string();
}

// Good for one Run: the lists of inserted parts and supplies grow and are not cleared. A nonzero
// status stops the work at once, and splits made up to then stay in the circuit.
class InterfaceInsertion {
 public:
  explicit InterfaceInsertion(SpiceCircuit& circuit) : circuit_(circuit), exporting_(circuit.NetlistExportMode()) {}

  int Run() {
    std::int32_t highest = 0;
    for (const NodeRecord& record : RunNodeTable().records) highest = std::max(highest, record.number);
    // With 0 as the highest number there is no node besides ground, so nothing can be split.
    if (RunNodeTable().records.empty() || highest == 0) return status::kOk;
    nodeCount_ = highest + 1;
    BuildNodePartMap(map_, circuit_, nodeCount_);
    MarkDomains();
    if (const int s = ScanNodes()) return s;
    return ExpandInserted();
  }

 private:
  void MarkDomains() {
    domain_.assign(static_cast<std::size_t>(nodeCount_), 0);
    // Analog to digital is the default; a single digital output on the node turns it round.
    direction_.assign(static_cast<std::size_t>(nodeCount_), 1);
    for (std::int32_t node = 0; node < nodeCount_; ++node) {
      for (const NodePartMap::Pin& on : map_.nodes[static_cast<std::size_t>(node)]) {
        const bool digital = IsDigitalPin(*on.part, on.pin);
        domain_[static_cast<std::size_t>(node)] |= digital ? kDigitalMark : kAnalogMark;
        // Input pins come first in a component, so with two inputs the pins from index 2 on count
        // as outputs.
        if (digital && on.part->component && on.pin >= InputPinCount(*on.part->component))
          direction_[static_cast<std::size_t>(node)] = kDrivenToAnalog;
      }
    }
    // Ground is analog: a digital pin on it makes it mixed.
    domain_[0] |= kAnalogMark;
  }

  int ScanNodes() {
    // Records appended while splitting carry numbers above the scan's range.
    const std::size_t count = RunNodeTable().records.size();
    for (std::size_t r = 0; r < count; ++r) {
      // A copy, because a split registers new nodes and the growing table could move its records.
      const NodeRecord record = RunNodeTable().records[r];
      if (record.number < 0 || record.number >= nodeCount_) continue;
      int& domain = domain_[static_cast<std::size_t>(record.number)];
      // Refused only where the mapped pins are purely analog; a mixed node goes on to the split.
      if (IsConstantNodeName(record.name) && domain == kAnalogMark) {
        ReportMessage("E", kConstantOnAnalogNode, record.name);
        return status::kAlreadyReported;
      }
      if (domain == (kAnalogMark | kDigitalMark))
        if (const int s = SplitMixedNode(static_cast<int>(r), direction_[static_cast<std::size_t>(record.number)]))
          return s;
      // Several records can carry the same number. Clearing the mark lets the first of them do the
      // split and keeps the later ones from repeating it.
      domain = 0;
    }
    return status::kOk;
  }

  // Moves the node's digital pins to one new node and leaves the analog pins where they are. The
  // first digital pin found registers the node and brings in the interface; later ones just take
  // over its index. That first part therefore decides the scope, the supply nodes and the I/O
  // model for the whole node.
  int SplitMixedNode(int recordIndex, int direction) {
    const NodeRecord record = RunNodeTable().records[static_cast<std::size_t>(recordIndex)];
    if (record.name.size() > kLongestNodeName) {
      ReportMessage("E", kLabelTooLong, record.name);
      return status::kAlreadyReported;
    }
    const std::string newName = PlainNodeName(record) + (direction == kDrivenToAnalog ? "$DTOA" : "$ATOD");
    int newIndex = -1;
    for (const NodePartMap::Pin& on : map_.nodes[static_cast<std::size_t>(record.number)]) {
      CircuitObject& part = *on.part;
      // The map dates from before the first split, so the pin's present number is checked again.
      if (NumberOfIndex(part.nodes[static_cast<std::size_t>(on.pin)]) != record.number) continue;
      // An export writes the subcircuits as their text: only the circuit's own parts get interfaces.
      if (exporting_ && part.scope != 1) continue;
      // Tested before the pin's type, so such a device on a mixed node is an error whichever of
      // its pins lies there.
      if (IsInterfaceDeviceKind(part.DeviceKindNumber())) {
        const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
        ReportMessage("NE", &part, kInterfaceDeviceMisplaced, row ? row->name : "");
        return status::kAlreadyReported;
      }
      if (!IsDigitalPin(part, on.pin)) continue;
      // Set on every part whose digital pin moves, not just the first, and flagged temporary.
      if (direction == kDrivenToAnalog) SetPartAttribute(&circuit_.document, part, kAttrIsDtoA, "TRUE").flags |= kAttrTemporary;
      if (newIndex < 0) {
        std::string name = newName;
        if (const int s = RegisterNodeName(name, newIndex, part.scope, -1, false, false, &part)) return s;
        part.nodes[static_cast<std::size_t>(on.pin)] = newIndex;
        if (const int s = InsertInterfacePart(part, recordIndex, newIndex, direction)) return s;
        continue;
      }
      part.nodes[static_cast<std::size_t>(on.pin)] = newIndex;
    }
    return status::kOk;
  }

  // The node-table index of the part's POWER NODE or GROUND NODE; -1 after
  // the message when it has none.
  int SupplyNode(CircuitObject& part, int attribute, int missing) {
    std::string name = GetPartAttributeUpper(&part, attribute);
    if (name.empty()) {
      ReportMessage("NE", &part, missing);
      return -1;
    }
    int index = -1;
    // A failed registration also gives -1, so callers have one value to test for.
    if (RegisterNodeName(name, index, part.scope, -1, false, false, &part)) return -1;
    return index;
  }

  // Builds a subcircuit part with its own temporary component and queues it for ExpandInserted.
  // The two lists run in parallel, one type letter and one name per pin. The caller must still set
  // the name attribute, which the expansion looks up.
  CircuitObject* NewInterfacePart(const CircuitObject& owner, const std::vector<char>& types,
                                  const std::vector<const char*>& names) {
    ComponentEntry* component = NewTemporaryComponent(circuit_, device_kind::kSubckt);
    if (!component) return nullptr;
    const int pins = static_cast<int>(types.size());
    ResizeComponentPins(*component, pins);
    for (int p = 0; p < pins; ++p) SetComponentPin(*component, p, types[p], names[p], nullptr);
    CircuitObject* part = circuit_.document.NewCircuitObject();
    part->component = component;
    part->scope = owner.scope;
    part->page = -1;
    part->style.state |= kInsertedPartMark;
    part->pinCount = pins;
    // Index 0 is the ground record. The one-pin supply part keeps it, while an interface part has
    // its four entries replaced by the caller.
    part->nodes.assign(static_cast<std::size_t>(pins), 0);
    SetPartAttribute(&circuit_.document, *part, kAttrPart, component->name.View());
    SetPartAttribute(&circuit_.document, *part, kAttrFile, circuit_.title);
    inserted_.push_back(part);
    return part;
  }

  // `mixed` and `newIndex` are node-table indices, not node numbers, like the other entries of a
  // part's node array.
  int InsertInterfacePart(CircuitObject& owner, int mixed, int newIndex, int direction) {
    if (!owner.IsPart() || IsMacroOrSubcktKind(owner.DeviceKindNumber())) return status::kOk;
    const int ground = SupplyNode(owner, kAttrGroundNode, kMissingGroundNode);
    if (ground < 0) return status::kAlreadyReported;
    const int power = SupplyNode(owner, kAttrPowerNode, kMissingPowerNode);
    if (power < 0) return status::kAlreadyReported;
    const Model* io = GetIoModel(circuit_, owner);
    if (!io) return status::kAlreadyReported;
    const bool toAnalog = direction == kDrivenToAnalog;
    CircuitObject* part = toAnalog ? NewInterfacePart(owner, {'d', 'a', 'a', 'a'}, {"D", "A", "PWR", "GND"})
                                   : NewInterfacePart(owner, {'a', 'd', 'a', 'a'}, {"A", "D", "PWR", "GND"});
    if (!part) return status::kAlreadyReported;
    // The order must match the pin lists above: the driving side first, then the driven side,
    // power and ground.
    part->nodes = toAnalog ? std::vector<std::int32_t>{newIndex, mixed, power, ground}
                           : std::vector<std::int32_t>{mixed, newIndex, power, ground};
    const int level = ReadIoModelValue(circuit_, owner);
    // The subcircuit names lie in pairs by level, analog to digital first: level 1 reads entry 4
    // for that direction and entry 5 for digital to analog.
    SetPartAttribute(&circuit_.document, *part, kAttrName, TextValue(*io, 2 * level + (toAnalog ? 3 : 2)));
    // The capacitance depends on the direction: the output load when a digital output drives the
    // node, otherwise the input load.
    const InterfaceLoads loads{NumberValue(*io, toAnalog ? kIoOutputLoad : kIoInputLoad),
                               NumberValue(*io, kIoDriveHigh), NumberValue(*io, kIoDriveLow)};
    SetPartAttribute(&circuit_.document, *part, kAttrParams, exporting_ ? ExportedParams(*part, loads) : loads.Text());
    if (exporting_) {
      // The exported call names its supply nodes as the part does.
      AddSupplyLabel(owner, power, GetPartAttributeUpper(&owner, kAttrPowerNode));
      AddSupplyLabel(owner, ground, GetPartAttributeUpper(&owner, kAttrGroundNode));
    }
    return AddPowerSupply(owner, TextValue(*io, kIoPower));
  }

  // The load and drive values an interface subcircuit takes.
  struct InterfaceLoads {
    double capacitance = 0.0;
    double driveHigh = 0.0;
    double driveLow = 0.0;
    std::string Text() const { return FormatText("CAPACITANCE=%g DRVH=%g DRVL=%g", capacitance, driveHigh, driveLow); }
  };

  // In an export the call passes only the parameters its definition declares.
  std::string ExportedParams(CircuitObject& part, const InterfaceLoads& loads) {
    // Without a parameter text nothing counts as declared, and the call passes no parameters.
    const std::string declared = circuit_.SubcircuitParamsText(part).value_or("");
    std::string text;
    if (DeclaresParameter(declared, "CAPACITANCE")) text += FormatText("CAPACITANCE=%g", loads.capacitance);
    if (DeclaresParameter(declared, "DRVH")) text += FormatText(" DRVH=%g", loads.driveHigh);
    if (DeclaresParameter(declared, "DRVL")) text += FormatText(" DRVL=%g", loads.driveLow);
    // Removes the leading blank left when CAPACITANCE is not declared but a drive value is.
    return TrimSpaces(text);
  }

  // A temporary node label of a supply node at the part's scope.
  void AddSupplyLabel(const CircuitObject& owner, int index, std::string name) {
    GridText& label = *circuit_.document.NewTextObject();
    label.text = std::move(name);
    label.textFlags = kGridTextNodeLabel;
    // A label stores the node's number, so the table index is converted here.
    label.node = NumberOfIndex(index);
    label.scope = owner.scope;
    label.style.state |= kInsertedPartMark;
  }

  // Supplies are told apart by name without regard to case, across the whole run. The first owner
  // that needs one gives it its scope; later owners share it.
  int AddPowerSupply(const CircuitObject& owner, const std::string& name) {
    for (const std::string& added : supplies_)
      if (SameTextNoCase(added, name)) return status::kOk;
    supplies_.push_back(name);
    CircuitObject* part = NewInterfacePart(owner, {'a'}, {"GND"});
    if (!part) return status::kAlreadyReported;
    SetPartAttribute(&circuit_.document, *part, kAttrName, name);
    return status::kOk;
  }

  int ExpandInserted() {
    for (CircuitObject* part : inserted_) {
      const std::string name = GetPartAttributeUpper(part, kAttrName);
      const SubcircuitDefinition* definition = FindSubcircuitDefinition(circuit_, name);
      // A definition found only in the libraries is no error: the expansion is then called with a
      // null definition.
      if (!definition && !circuit_.FindSubcircuitInLibraries(name)) {
        ReportMessage("NE", part, kCantFindSubckt, name);
        return status::kAlreadyReported;
      }
      if (const int s = circuit_.ExpandSubcircuit(*part, definition)) return s;
    }
    return status::kOk;
  }

  SpiceCircuit& circuit_;
  bool exporting_;
  std::int32_t nodeCount_ = 0;
  // Holds plain pointers to the document's parts while new parts are being added, so the document
  // must not move existing objects.
  NodePartMap map_;
  // Indexed by node number, as is direction_; nodes registered during the scan have no entry.
  std::vector<int> domain_;
  std::vector<int> direction_;
  // Parts created through the document, in the order of insertion, which is also the order of
  // expansion.
  std::vector<CircuitObject*> inserted_;
  std::vector<std::string> supplies_;
};

}  // namespace

void BuildNodePartMap(NodePartMap& map, SpiceCircuit& circuit, std::int32_t nodeCount) {
  // Earlier content is dropped, and a negative count gives an empty map.
  map.nodes.assign(static_cast<std::size_t>(std::max(nodeCount, 0)), {});
  for (CircuitObject& part : circuit.document.objects) {
    if (!part.IsPart() || IsMacroOrSubcktKind(part.DeviceKindNumber())) continue;
    for (int pin = 0; pin < static_cast<int>(part.nodes.size()); ++pin) {
      const std::int32_t number = NumberOfIndex(part.nodes[static_cast<std::size_t>(pin)]);
      if (number < 0 || number >= nodeCount) continue;
      // A part with two pins on the same node is entered twice, once for each pin.
      map.nodes[static_cast<std::size_t>(number)].push_back({&part, pin});
    }
  }
}

int InsertDigitalInterfaces(SpiceCircuit& circuit) { return InterfaceInsertion(circuit).Run(); }
