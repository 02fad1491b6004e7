/*
 * Feeds an op-amp's supply pins through matching node names instead of wires: the same text is put
 * on a battery pin and on the op-amp pin. AddOpampSupplies renumbers the nodes, checks that the
 * supply pins are free, looks for two batteries to reuse, and otherwise places a new pair on the
 * supply page. The node comparisons must all come before the first AddNodeName, because that call
 * makes the numbering stale.
 */
#include "schematic/attribute_opamp_supplies.h"

#include <algorithm>
#include <array>
#include <optional>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/demo_playing.h"
#include "circuit/grid_text_ops.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/text_search.h"
#include "netlist/device_line.h"
#include "shell/preference_values.h"

namespace {

constexpr int kBatteryKind = 1;
constexpr int kGroundKind = 18;
constexpr int kVeePin = 2;
constexpr int kVccPin = 4;
constexpr int kBatteryOrientation = 3;
constexpr int kGroundOrientation = 7;
constexpr int kSupplyY = 10;
constexpr int kLabelY = 4;
constexpr int kFirstColumnGap = 6;
constexpr int kColumnStep = 8;
constexpr int kSuppliesAdded = 809;
constexpr std::string_view kSupplyPage = "Power Supplies";

// One supply: its name stem, the model's value and the op-amp pin it feeds.
struct Supply {
  std::string_view stem;
  std::string value;
  int pin;
  std::string name;
};

// Compares node numbers, so the numbering must be current. The op-amp itself is skipped because it
// would match its own node, and objects that are not parts don't count as a connection.
bool OtherPartTouches(const CircuitDocument& circuit, const CircuitObject& opamp, int node) {
  for (const CircuitObject& part : circuit.objects) {
    if (&part == &opamp || !part.IsPart()) continue;
    for (const std::int32_t pinNode : part.nodes)
      if (pinNode == node) return true;
  }
  return false;
}

// The node-name text on a pin of a battery that holds the stem, when the
// battery's VALUE equals the supply's value (the other pin is grounded).
std::optional<std::string> ReusableName(const CircuitDocument& circuit, const Supply& supply) {
  const double wanted = ParseValue(supply.value);
  for (const CircuitObject& battery : circuit.objects) {
    if (!battery.IsPart() || battery.DeviceKindNumber() != kBatteryKind) continue;
    // The values are compared as parsed numbers, so two spellings match when they parse to exactly
    // the same double.
    if (ParseValue(GetPartAttribute(&battery, kAttrValue)) != wanted) continue;
    for (const GridText& text : circuit.gridTexts) {
      const bool onBattery = std::find(battery.nodes.begin(), battery.nodes.end(), text.node) != battery.nodes.end();
      // Node 0 is ground in SPICE. A battery between a supply node and ground touches both, and
      // the test for a positive node keeps a label on the grounded side from being taken as the
      // supply's name.
      if (text.IsNodeLabel() && text.node > 0 && onBattery && FindTextNoCase(text.text, supply.stem)) return text.text;
    }
  }
  return std::nullopt;
}

void AddNodeName(CircuitDocument& circuit, std::string_view name, int page, ShapePoint point) {
  GridText& text = *circuit.NewTextObject();
  text.text = std::string(name);
  text.page = static_cast<std::int16_t>(page);
  text.x = point.x;
  text.y = point.y;
  UpdateGridTextNodeFlag(text);
  // A new label can join nets, so node numbers read earlier no longer hold until the next update.
  circuit.nodesStale = true;
}

// Gives null when the kind has no component entry or the part can't be created, so test the result
// before using it.
CircuitObject* AddPart(CircuitDocument& circuit, int kind, int page, int x, int orientation) {
  const ComponentEntry* component = FindComponentByKind(kind);
  CircuitObject* part = component ? CreatePartAt(circuit, *component, x, kSupplyY) : nullptr;
  if (!part) return nullptr;
  part->style.state = 0;
  part->page = static_cast<std::int16_t>(page);
  part->orientation = static_cast<std::int16_t>(orientation);
  return part;
}

// The battery stands on its ground; its name goes on its upper pin, wherever
// the battery symbol has it.
void AddBattery(CircuitDocument& circuit, const Supply& supply, int page, int x) {
  // This point serves as a fallback: when no battery can be made, the name is still written at the
  // column's x and kLabelY.
  ShapePoint top{x, kLabelY};
  if (CircuitObject* battery = AddPart(circuit, kBatteryKind, page, x, kBatteryOrientation)) {
    AssignNewPartName(circuit, *battery);
    SetPartAttribute(&circuit, *battery, kAttrValue, supply.value).flags |= kAttrShowValue;
    battery->textLayoutPending = 1;
    // Read after AddPart has set the orientation, so that the position is that of the turned
    // symbol.
    top = GetPinPosition(battery, 1);
  }
  AddPart(circuit, kGroundKind, page, x, kGroundOrientation);
  AddNodeName(circuit, supply.name, page, top);
}

// One taken name is enough to reject the pair, which keeps both numbers equal: with VE1 in use,
// VC1 is passed over too and the pair becomes VC2 and VE2.
bool NameTaken(const CircuitDocument& circuit, const std::array<Supply, 2>& supplies) {
  for (const Supply& supply : supplies)
    if (FindGridText(circuit, supply.name)) return true;
  return false;
}

}  // namespace

bool AddOpampSupplies(CircuitDocument& circuit, CircuitObject& opamp, const OpampSupplyValues& values,
                      const SupplyPageFinder& supplyPage) {
  // The checks below compare node numbers, so the nodes are marked stale and renumbered before
  // anything is read from them.
  circuit.nodesStale = true;
  UpdateCircuitNodes(circuit, true);
  // Pin numbers index the node list directly, so pin 4 needs at least five entries.
  if (static_cast<int>(opamp.nodes.size()) <= kVccPin) return false;
  if (OtherPartTouches(circuit, opamp, opamp.nodes[kVeePin]) || OtherPartTouches(circuit, opamp, opamp.nodes[kVccPin]))
    return false;
  std::array<Supply, 2> supplies{Supply{"VC", values.vcc, kVccPin, "VC"}, Supply{"VE", values.vee, kVeePin, "VE"}};
  const std::optional<std::string> reusedVcc = ReusableName(circuit, supplies[0]);
  const std::optional<std::string> reusedVee = ReusableName(circuit, supplies[1]);
  // Reuse is all or nothing. If a battery fits for VC but none for VE, both are made new.
  const bool reuse = reusedVcc && reusedVee;
  int page = -1;
  int x = 0;
  if (reuse) {
    supplies[0].name = *reusedVcc;
    supplies[1].name = *reusedVee;
  } else {
    page = supplyPage(kSupplyPage);
    // Checked before the page is indexed below; no battery or label has been added at this point.
    if (page < 0 || page >= static_cast<int>(circuit.pages.size())) return false;
    // New columns start to the right of what the page already holds: with contents ending at 40,
    // the VC battery stands at 46 and the VE battery at 54.
    x = circuit.pages[static_cast<std::size_t>(page)].contentsBounds.right + kFirstColumnGap;
    if (!DemoPlaying) ReportMessage("CE", &Prefs().opampPowerWarning, kSuppliesAdded);
    // The bare names VC and VE are tried first. A number is added when one of them is taken,
    // giving VC1 and VE1, then VC2 and VE2, until both are free.
    for (int n = 1; NameTaken(circuit, supplies); ++n)
      for (Supply& supply : supplies) supply.name = FormatText("%s%d", supply.stem, n);
  }
  for (const Supply& supply : supplies) {
    if (!reuse) {
      AddBattery(circuit, supply, page, x);
      x += kColumnStep;
    }
    // Done for reused and new supplies alike, since this label is what ties the op-amp's pin to
    // the battery's node.
    AddNodeName(circuit, supply.name, opamp.page, GetPinPosition(&opamp, supply.pin));
  }
  circuit.MarkModified();
  return true;
}
