// The status-bar texts of the circuit view for the point under the mouse: the
// grid point, and what lies there: a part with its gate equation, or a wire or
// node name with its node.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "analysis/analysis_kind.h"
#include "circuit/component_entry.h"
#include "circuit/device_kind.h"
#include "circuit/node_labels.h"
#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "netlist/node_table.h"
#include "schematic/cir_draw.h"
#include "schematic/run_node_values.h"
#include "shell/preference_values.h"

namespace {

enum class Gate { kNone, kBuf, kInv, kAnd, kNand, kOr, kNor, kXor, kNxor };

struct GateName {
  std::string_view name;
  Gate gate;
};
constexpr std::array<GateName, 8> kGates = {{{"BUF", Gate::kBuf},
                                            {"INV", Gate::kInv},
                                            {"AND", Gate::kAnd},
                                            {"NAND", Gate::kNand},
                                            {"OR", Gate::kOr},
                                            {"NOR", Gate::kNor},
                                            {"XOR", Gate::kXor},
                                            {"NXOR", Gate::kNxor}}};

// Drops one trailing 3, so that NAND3 is found as NAND. The comparison is exact, so lower-case
// names do not match.
Gate GateNamed(std::string_view name) {
  if (name.size() > 1 && name.back() == '3') name.remove_suffix(1);
  for (const GateName& row : kGates) {
    if (row.name == name) return row.gate;
  }
  return Gate::kNone;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A subcircuit whose memo names a gate: the word before "GATE", else the
// words for inverters, buffers and exclusive-or.
Gate GateOfMemo(std::string_view memo) {
  const std::string text = Upper(memo);
  if (const std::size_t at = text.find("GATE"); at != std::string::npos) {
    // Steps back over the spaces, then over the word. In "QUAD NAND GATE" the search finds 10, end
    // moves to 9 and start to 5, giving "NAND".
    std::size_t end = at;
    while (end > 0 && text[end - 1] == ' ') --end;
    std::size_t start = end;
    while (start > 0 && text[start - 1] != ' ') --start;
    const std::string word = text.substr(start, end - start);
    // An unknown or empty word before GATE ends the search here with no gate; the words below are
    // not tried.
    return word == "EXCLUSIVE-OR" ? Gate::kXor : GateNamed(word);
  }
  if (text.find("INVERTER") != std::string::npos) return Gate::kInv;
  if (text.find("BUFFER") != std::string::npos) return Gate::kBuf;
  if (text.find("EXCLUSIVE-OR") != std::string::npos) return Gate::kXor;
  return Gate::kNone;
}

std::string Joined(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? std::string(separator) : std::string()) + names[i];
  return out;
}

}  // namespace

// The first label in list order names the node; a node without a label is shown by its number.
std::string CCirDraw::NodeNameOf(int node) const {
  for (const GridText& text : circuit_.gridTexts) {
    if (text.IsNodeLabel() && text.node == node) return text.text;
  }
  return FormatText("%d", node);
}

// The part must have a component, which DescribeObjectAt checks before calling. An empty string
// means that no gate was recognised or no input was found. A NAND with inputs A and unlabelled
// node 5 gives "~(A & 5)".
std::string CCirDraw::GateEquation(const CircuitObject& part) const {
  const ComponentEntry& component = *part.component;
  const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
  Gate gate = kind && kind->name ? GateNamed(kind->name) : Gate::kNone;
  std::vector<int> inputs;
  if (gate != Gate::kNone) {
    // The first data1 pins are taken as the inputs, capped by the nodes the part really has.
    for (int pin = 0; pin < std::min<int>(component.data1, static_cast<int>(part.nodes.size())); ++pin) {
      inputs.push_back(part.nodes[static_cast<std::size_t>(pin)]);
    }
  } else if (part.DeviceKindNumber() == device_kind::kSubckt) {
    gate = GateOfMemo(component.memo.View());
    int left = 0;
    // The pins furthest left count as inputs. With x values -3, -3 and 3, the first two nodes are
    // taken. The minimum starts at 0, so if every pin has a positive x there are no inputs and no
    // equation.
    for (const ComponentPin& pin : component.pins) left = std::min<int>(left, pin.x);
    for (std::size_t pin = 0; pin < component.pins.size() && pin < part.nodes.size(); ++pin) {
      if (component.pins[pin].x == left) inputs.push_back(part.nodes[pin]);
    }
  }
  if (gate == Gate::kNone || inputs.empty()) return {};
  std::vector<std::string> names;
  for (int node : inputs) names.push_back(NodeNameOf(node));
  switch (gate) {
    case Gate::kBuf: return names[0];
    case Gate::kInv: return "~" + names[0];
    case Gate::kAnd: return Joined(names, " & ");
    case Gate::kNand: return "~(" + Joined(names, " & ") + ")";
    case Gate::kOr: return Joined(names, " | ");
    case Gate::kNor: return "~(" + Joined(names, " | ") + ")";
    case Gate::kXor: return Joined(names, " ^ ");
    case Gate::kNxor: return "~(" + Joined(names, " ^ ") + ")";
    default: return {};
  }
}

// While an analysis is active the names come from the run's node table; otherwise they come from
// the labels in the drawing, after the node number.
std::string CCirDraw::NodeDescription(int node, bool digital) const {
  if (CurrentAnalysisKind != kNoAnalysis) {
    std::string text = " Node=";
    for (const NodeRecord& record : RunNodeTable().records) {
      // The domain must match as well as the number, so that an analog record is not named for a
      // digital node of the same number, or the reverse.
      if (record.number == node && (record.domain == kDigitalDomain) == digital) text += " " + record.name;
    }
    return text;
  }
  std::string text = " Node= " + FormatText("%d", node);
  std::vector<std::string> names;
  for (const GridText& grid : circuit_.gridTexts) {
    // Repeated labels are listed once: two VCC labels on node 4 give " Node= 4 VCC".
    if (grid.IsNodeLabel() && grid.node == node && std::find(names.begin(), names.end(), grid.text) == names.end()) {
      names.push_back(grid.text);
    }
  }
  for (const std::string& name : names) text += " " + name;
  return text;
}

// False means that the point is in no drawing pane, and both strings are then empty. Over a bare
// spot the result is true, with the grid text filled and the description empty.
bool CCirDraw::DescribeObjectAt(Point client, std::string& grid, std::string& description) {
  grid.clear();
  description.clear();
  const int pane = PaneFromPoint(client);
  if (pane < 0 || IsTextPane(pane)) return false;
  const Point at = ClientToGrid(ToPaneClient(client, pane), pane);
  grid = FormatText("Grid %d,%d", at.x, at.y);
  // Bit 1 is not set, so attribute texts are passed over and hovering leaves the current part and
  // attribute as they were.
  const ObjectHit hit = HitTestObject(client, 0x20, false);
  // A part without nodes gets no description. The component test guards the uses below and the
  // dereference in GateEquation.
  if (hit.object && hit.object->IsPart() && hit.object->component && !hit.object->nodes.empty()) {
    const CircuitObject& part = *hit.object;
    const std::string_view memo = part.component->memo.View();
    if (!memo.empty()) description += std::string(memo) + ":";
    description += std::string(GetPartAttribute(&part, kAttrPart)) + " " + std::string(part.component->name.View()) + " ";
    description += GateEquation(part);
    description += ValueRecordHoverText(valueRecords, part, Prefs().nodeVoltageFormat);
  } else if (hit.object && hit.object->IsWire() && hit.object->wireNode >= 0) {
    // Negative node numbers were ruled out above, so a wire with no node yet shows only the grid
    // point.
    const int node = hit.object->wireNode;
    const bool digital = (hit.object->styleWord & kWireDigital) != 0;
    for (const NodeLabel& label : circuit_.nodeLabels) {
      // Free slots are skipped whatever node they still hold, and the break after the first match
      // keeps the value from appearing twice.
      if (label.labelClass == kFreeLabelSlot || label.node != node) continue;
      // During an analysis the label's value is the run's, not the stored one.
      const NodeValueSource* run = RunNodeValuesDuringAnalysis();
      description += std::string(digital ? " State=" : " Voltage=") + FormatNodeLabel(label, kLabelValue, run);
      break;
    }
    description += NodeDescription(node, digital);
  } else if (hit.text && hit.text->IsNodeLabel() && hit.text->node >= 0) {
    description = NodeDescription(hit.text->node);
  }
  return true;
}
