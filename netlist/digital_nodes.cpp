// BuildDigitalNodes: the split of the run's nodes into analog and digital
// ones, numbered apart.

#include <algorithm>
#include <vector>

#include "circuit/component_pins.h"
#include "circuit/node_label.h"
#include "circuit/node_labels.h"
#include "circuit/pin_geometry.h"
#include "core/status_codes.h"
#include "netlist/node_table.h"
#include "netlist/node_table_lookups.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr std::int16_t kUndecided = -1;
constexpr std::int16_t kAnalog = 0;
constexpr std::int16_t kDigital = 1;

struct FirstPin {
  const CircuitObject* part = nullptr;
  int pin = -1;
};

class Numbering {
 public:
  Numbering(SpiceCircuit& circuit, bool allAnalog) : circuit_(circuit), allAnalog_(allAnalog) {}

  void Run(bool probeMode) {
    ApplyMappings();
    IndexNumbers();
    DecideByPartPins();
    DecideBySubcircuitPins();
    for (std::size_t r = 0; r < Records().size(); ++r) Records()[r].number = newNumbers_[r];
    WriteNodeArrays(probeMode);
    NumberNodeLabels();
    circuit_.document.analogNodeCount = analogCount_;
    circuit_.document.digitalNodeCount = digitalCount_;
  }

 private:
  std::vector<NodeRecord>& Records() { return RunNodeTable().records; }

  void ApplyMappings() {
    std::vector<std::int32_t> numbers;
    for (const NodeRecord& record : Records()) numbers.push_back(record.number);
    RunNodeTable().scopeMappings.ApplyScopeMappings(numbers);
    for (std::size_t r = 0; r < numbers.size(); ++r) Records()[r].number = numbers[r];
  }

  const NodeRecord* RecordOf(const CircuitObject& part, int pin) {
    const int index = part.nodes[static_cast<std::size_t>(pin)];
    if (index < 0 || index >= static_cast<int>(Records().size())) return nullptr;
    return &Records()[static_cast<std::size_t>(index)];
  }

  // For each node number the records that carry it and its first part pin.
  void IndexNumbers() {
    std::int32_t limit = 0;
    for (const NodeRecord& record : Records()) limit = std::max(limit, record.number + 1);
    byNumber_.assign(static_cast<std::size_t>(limit), {});
    firstPins_.assign(static_cast<std::size_t>(limit), {});
    newNumbers_.assign(Records().size(), 0);
    for (std::size_t r = 0; r < Records().size(); ++r) {
      if (Records()[r].number >= 0) byNumber_[static_cast<std::size_t>(Records()[r].number)].push_back(r);
    }
    for (const CircuitObject& part : circuit_.document.objects) {
      if (!part.IsPart() || IsMacroOrSubckt(part)) continue;
      for (int pin = 0; pin < static_cast<int>(part.nodes.size()); ++pin) {
        const NodeRecord* record = RecordOf(part, pin);
        if (!record || record->number < 0) continue;
        FirstPin& first = firstPins_[static_cast<std::size_t>(record->number)];
        if (!first.part) first = {&part, pin};
      }
    }
  }

  // Gives the record, and every undecided record of its number, the domain
  // and the next number of that domain (ground keeps 0).
  void Decide(std::size_t r, std::int16_t domain) {
    NodeTable& table = RunNodeTable();
    std::int32_t number = 0;
    if (domain == kDigital) {
      number = ++digitalCount_;
      const std::string& name = Records()[r].name;
      if (name == "$D_HI") table.digitalHigh = number;
      if (name == "$D_LO") table.digitalLow = number;
      if (name == "$D_X") table.digitalUnknown = number;
    } else if (r != 0) {
      number = ++analogCount_;
    }
    const std::int32_t old = Records()[r].number;
    for (std::size_t other : byNumber_[static_cast<std::size_t>(old)]) {
      if (other != r && Records()[other].domain != kUndecided) continue;
      Records()[other].domain = domain;
      newNumbers_[other] = number;
    }
  }

  void DecideByPartPins() {
    for (std::size_t r = 0; r < Records().size(); ++r) {
      const NodeRecord& record = Records()[r];
      if (record.domain != kUndecided || record.number < 0) continue;
      const FirstPin& first = firstPins_[static_cast<std::size_t>(record.number)];
      if (!first.part) continue;
      const bool digital = !allAnalog_ && IsDigitalPin(*first.part, first.pin);
      Decide(r, digital ? kDigital : kAnalog);
    }
  }

  // The circuit's own (temporary) component behind a part's pointer; null
  // for a library component, which other circuits share.
  ComponentEntry* OwnComponent(const CircuitObject& part) {
    for (ComponentEntry& entry : circuit_.ownComponents.entries)
      if (&entry == part.component) return &entry;
    return nullptr;
  }

  // A subcircuit call's pin of type '?' (a pin of an X line) takes the letter
  // of its node's domain, so that the pin is analog or digital like its node.
  void LetterPinByDomain(const CircuitObject& part, int pin, std::int16_t domain) {
    ComponentEntry* entry = OwnComponent(part);
    if (!entry) return;
    const std::string name = GetPinName(*entry, pin);
    const std::string second(SecondPinName(*entry, pin));
    SetComponentPin(*entry, pin, domain == kDigital ? 'd' : 'a', name, second.c_str());
  }

  // Pins of subcircuit and macro calls: a '?' pin follows its node's domain;
  // a node touched only by such pins takes the domain of the pin's type.
  void DecideBySubcircuitPins() {
    for (const CircuitObject& part : circuit_.document.objects) {
      if (!part.IsPart() || !IsMacroOrSubckt(part)) continue;
      for (int pin = 0; pin < static_cast<int>(part.nodes.size()); ++pin) {
        const int index = part.nodes[static_cast<std::size_t>(pin)];
        if (index < 0 || index >= static_cast<int>(Records().size())) continue;
        const std::int16_t domain = Records()[static_cast<std::size_t>(index)].domain;
        const char type = PinTypeLetter(*part.component, pin);
        if (type == '?' && domain != kUndecided) LetterPinByDomain(part, pin, domain);
        if (domain != kUndecided) continue;
        if (type == 'd' || type == 'D') Decide(static_cast<std::size_t>(index), kDigital);
        if (type == 'a' || type == 'A') Decide(static_cast<std::size_t>(index), kAnalog);
      }
    }
  }

  void WriteNodeArrays(bool probeMode) {
    for (CircuitObject& part : circuit_.document.objects) {
      if (!part.IsPart()) continue;
      for (int pin = 0; pin < static_cast<int>(part.nodes.size()); ++pin) {
        const NodeRecord* record = RecordOf(part, pin);
        std::int32_t& node = part.nodes[static_cast<std::size_t>(pin)];
        const std::int16_t pinDomain = IsDigitalPin(part, pin) ? kDigital : kAnalog;
        if (record && record->domain == pinDomain) {
          node = record->number;
        } else {
          node = probeMode ? -1 : 0;
        }
      }
    }
  }

  // The drawing's node labels show the run's values: each label's value index
  // becomes the run number of the node its text names, in its domain.
  void NumberNodeLabels() {
    for (NodeLabel& label : circuit_.document.nodeLabels) {
      if (label.labelClass == kFreeLabelSlot) continue;
      const int domain = label.labelClass == kDigitalLabel ? kDigital : kAnalog;
      label.valueIndex = FindNodeNumber(FormatNodeLabel(label, kLabelNumber, nullptr), 1, domain);
    }
  }

  SpiceCircuit& circuit_;
  bool allAnalog_;
  std::vector<std::vector<std::size_t>> byNumber_;
  std::vector<FirstPin> firstPins_;
  std::vector<std::int32_t> newNumbers_;
  std::int32_t analogCount_ = 0;
  std::int32_t digitalCount_ = 0;
};

}  // namespace

int BuildDigitalNodes(SpiceCircuit& circuit, bool allAnalog, bool probeMode) {
  if (RunNodeTable().records.empty()) return status::kOk;
  Numbering(circuit, allAnalog).Run(probeMode);
  return status::kOk;
}
