#include "netlist/run_expression_circuit.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "engine/ac_analysis.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"
#include "expr/define_names.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "netlist/device_quantities.h"
#include "netlist/node_table.h"
#include "netlist/part_registration.h"

namespace {

// The pin letters of the families that name their pins, in the order of the
// part's pins (the netlist's node order).
struct PinLetters {
  uint32_t familyBit;
  std::array<std::string_view, 5> pins;
};

constexpr PinLetters kPinLetters[] = {
    {device_bits::kBipolar, {"C", "B", "E", "S"}},
    {device_bits::kMosfet, {"D", "G", "S", "B"}},
    {device_bits::kJfet, {"D", "G", "S"}},
    {device_bits::kGaAsFet, {"D", "G", "S"}},
    {device_bits::kOpAmp, {"P", "M", "E", "O", "C"}},
    {device_bits::kTransmissionLine, {"AP", "AM", "BP", "BM"}},
};

// The position among the part's pins of the pin the letters name; "1" and
// "2" are the first two pins of every part.
std::optional<std::size_t> PinPosition(uint32_t familyBit, std::string_view pins) {
  if (pins == "1") return 0;
  if (pins == "2") return 1;
  if (pins.empty()) return std::nullopt;
  for (const PinLetters& row : kPinLetters) {
    if (row.familyBit != familyBit) continue;
    const auto found = std::find(row.pins.begin(), row.pins.end(), pins);
    if (found != row.pins.end()) return static_cast<std::size_t>(found - row.pins.begin());
  }
  return std::nullopt;
}

// A built part: its terminals are the part's pin nodes, its quantities those
// of its device record. An expression compiled against the netlist that
// reads the AC current a record keeps, whatever compiles it (a curve, a goal
// or performance function, the optimizer, a device's AC expression), has the
// AC run compute those currents after its solutions, for as long as the
// records exist.
class BuiltPart : public ExpressionPart {
 public:
  BuiltPart(const CircuitObject& part, const DeviceQuantities& quantities) : part_(part), quantities_(quantities) {}
  std::string_view Name() const override { return part_.scopedName; }
  uint32_t VariableMask() const override {
    const DeviceKind* row = FindDeviceKind(part_.builtKind);
    return row ? static_cast<uint32_t>(row->variableMask) : 0;
  }
  uint32_t FamilyBit() const override { return quantities_.FamilyBit(); }
  int TerminalNode(std::string_view pins) const override {
    const std::optional<std::size_t> pin = PinPosition(FamilyBit(), pins);
    return pin && *pin < part_.nodes.size() ? part_.nodes[*pin] : -1;
  }
  DeviceQuantity Quantity(DeviceQuantityKind kind, std::string_view pins, bool ac) const override {
    const DeviceQuantity quantity = quantities_.Quantity(kind, pins, ac);
    if (quantity.form == DeviceQuantity::Form::kComplexValue) AcRun.AcDeviceCurrentsNeeded = 1;
    return quantity;
  }

 private:
  const CircuitObject& part_;
  DeviceQuantities quantities_;
};

// The part of that scoped name among the built devices: once the build is
// over its part-name index is emptied, but every device record still names
// the part it was made from while the netlist exists.
const CircuitObject* FindBuiltPart(std::string_view scopedName) {
  for (DeviceList DeviceLists::* list : kDeviceListTable)
    for (const DeviceRecord* record = (Devices.*list).Records.Head(); record != nullptr; record = record->next)
      if (record->Part != nullptr && record->Part->scopedName == scopedName) return record->Part;
  return nullptr;
}

class NetlistCircuit : public ExpressionCircuit {
 public:
  // Analog and digital nodes are numbered apart: a name is found only in the
  // domain its function reads.
  std::optional<int> FindNode(std::string_view name, int scope, bool digital) const override {
    if (name == "0") return digital ? std::nullopt : std::optional<int>(0);
    int index = NameHash(ScopedName(name, scope));
    if (index < 0) index = NameHash(ScopedName(name, 1));
    if (index < 0) return std::nullopt;
    const NodeRecord& record = RunNodeTable().records[static_cast<std::size_t>(index)];
    if ((record.domain == kDigitalDomain) != digital) return std::nullopt;
    return record.number;
  }
  int NodeCount(bool digital) const override { return digital ? Digital.NodeCount : Engine.NodeCount; }
  std::string NodeName(int node) const override {
    for (const NodeRecord& record : RunNodeTable().records)
      if (record.number == node) return record.name;
    return std::to_string(node);
  }
  // Found afresh at every read: the vectors are sized again when devices
  // are added after the build.
  RealValueRef NodeValue(int row) const override { return RealValueRef::Entry(Engine.Solution, row); }
  // The state word of a digital node; the state arrays keep their place for
  // the whole run.
  const uint16_t* DigitalState(int node) const override {
    if (node <= 0 || static_cast<std::size_t>(node) >= Digital.NodeState.size()) return nullptr;
    return reinterpret_cast<const uint16_t*>(&Digital.NodeState[static_cast<std::size_t>(node)]);
  }
  const ExpressionPart* FindPartByName(std::string_view name, int scope) const override {
    const std::string scoped = ScopedName(name, scope);
    const CircuitObject* part = FindPartByScopedName(scoped);
    if (!part) part = FindBuiltPart(scoped);
    if (!part) return nullptr;
    if (const ExpressionPart* built = Known(*part)) return built;
    return Add(*part, DeviceQuantities(static_cast<const DeviceRecord*>(part->deviceRecord)));
  }
  // The parts of the list's records; internal devices have none.
  void DevicesOfFamily(uint32_t familyBit, std::vector<const ExpressionPart*>& parts) const override {
    const DeviceList* list = SearchedDeviceList(familyBit);
    if (!list) return;
    for (const DeviceRecord& record : list->Records) {
      if (record.Part == nullptr) continue;
      const ExpressionPart* built = Known(*record.Part);
      parts.push_back(built ? built : Add(*record.Part, DeviceQuantities(record, *list)));
    }
  }

  void Forget() {
    byName_.clear();
    parts_.clear();
  }

 private:
  const ExpressionPart* Known(const CircuitObject& part) const {
    const auto found = byName_.find(part.scopedName);
    return found == byName_.end() ? nullptr : found->second;
  }
  const ExpressionPart* Add(const CircuitObject& part, const DeviceQuantities& quantities) const {
    const BuiltPart& built = parts_.emplace_back(part, quantities);
    byName_.emplace(part.scopedName, &built);
    return &built;
  }

  // The parts handed out so far; a deque keeps them in place as it grows.
  mutable std::deque<BuiltPart> parts_;
  mutable std::unordered_map<std::string, const BuiltPart*> byName_;
};

// The run the device expressions are compiled for.
class BuildRun : public ExpressionRun {
 public:
  bool AnalysisActive() const override { return true; }
  bool RunDataExist() const override { return true; }
  int AnalysisKind() const override { return kind; }
  int kind = 0;
};

BuildRun& Run() {
  static BuildRun run;
  return run;
}

NetlistCircuit& Circuit() {
  static NetlistCircuit circuit;
  return circuit;
}

}  // namespace

ExpressionCircuit& RunExpressionCircuit() { return Circuit(); }

RunExpressionCircuitScope::RunExpressionCircuitScope(int analysisKind)
    : previous_(CurrentExpressionCircuit()), previousRun_(&CurrentExpressionRun()) {
  SetExpressionCircuit(&Circuit());
  Run().kind = analysisKind;
  SetExpressionRun(&Run());
}

RunExpressionCircuitScope::~RunExpressionCircuitScope() {
  Circuit().Forget();
  SetExpressionCircuit(previous_);
  SetExpressionRun(previousRun_);
}
