/*
 * Builds the node labels and connection points from numbered pins and formats a label's text. The
 * label array is indexed by node number up to HighestNodeNumber, and converter labels follow in an
 * unbroken run after it. Pins are visited twice, analog before digital, because a digital pin
 * needs a converter only where an analog label already exists. BuildConnectionPoints marks the
 * points that carry labels, so BuildNodeLabels has to run before it.
 */
#include "circuit/node_labels.h"

#include <string_view>
#include <utility>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_settings.h"
#include "circuit/grid_point_table.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/pin_geometry.h"
#include "core/format_number.h"
#include "core/text_edits.h"

namespace {

// Growing for index 25 gives 35 entries, which leaves nine free slots after it.
constexpr int kLabelGrowth = 10;

struct LabelBuilder {
  CircuitDocument& circuit;
  std::vector<NodeLabel>& labels;
  int sequence = 0;

  // Growing can move the storage, so a reference from an earlier call must not be used after
  // another call to Slot or AddConverter.
  NodeLabel& Slot(std::size_t index) {
    if (index >= labels.size()) labels.resize(index + kLabelGrowth);
    return labels[index];
  }

  void Fill(NodeLabel& label, std::uint8_t labelClass, std::int32_t node, const CircuitObject& part,
            const ShapePoint& anchor) {
    label.labelClass = labelClass;
    label.node = node;
    // Numbered from 1 in the order labels are filled, converters included; it is the index
    // FormatNodeLabel hands to the run's value source, and it differs from the node number.
    label.valueIndex = ++sequence;
    label.page = part.page;
    label.anchorX = anchor.x;
    label.anchorY = anchor.y;
  }

  // Keeps one converter label per node. With HighestNodeNumber at 12 the run starts at slot 13 and
  // ends at the first free slot, which is where a new label goes, so the run stays without gaps.
  void AddConverter(std::int32_t node, std::uint8_t direction, const CircuitObject& part, const ShapePoint& anchor) {
    const auto first = static_cast<std::size_t>(HighestNodeNumber) + 1;
    for (std::size_t index = first; index < labels.size() && labels[index].labelClass != kFreeLabelSlot; ++index) {
      if (labels[index].node != node) continue;
      // D to A wins over A to D whichever pin comes first; the opposite change is not made.
      if (direction == kDtoAConverter) labels[index].converter = kDtoAConverter;
      return;
    }
    std::size_t index = first;
    while (index < labels.size() && labels[index].labelClass != kFreeLabelSlot) ++index;
    NodeLabel& label = Slot(index);
    Fill(label, kDigitalLabel, node, part, anchor);
    label.converter = direction;
  }
};

template <class Each>
void ForEachNumberedPin(const CircuitDocument& circuit, bool digital, Each each) {
  for (const CircuitObject& part : circuit.objects) {
    if (part.scope != 1 || !part.IsPart() || !part.component) continue;
    for (int pin = 0; pin < part.pinCount; ++pin) {
      const std::int32_t node = part.nodes[static_cast<std::size_t>(pin)];
      if (node <= 0 || IsDigitalPin(part, pin) != digital) continue;
      // A node up to positionalNodeCount was numbered from a visible pin, which carries the label.
      // With a count of 8, a hidden pin on node 5 is skipped, while one on node 9 is visited
      // because only hidden pins reach that node.
      if (IsHiddenPin(part, pin) && node <= circuit.positionalNodeCount) continue;
      each(part, pin, node);
    }
  }
}

void CarryOffsets(std::vector<NodeLabel>& labels, const std::vector<NodeLabel>& old, int oldCount) {
  for (int i = 1; i <= oldCount && static_cast<std::size_t>(i) < old.size(); ++i) {
    const NodeLabel& moved = old[static_cast<std::size_t>(i)];
    if (moved.offsetX == 0 && moved.offsetY == 0) continue;
    for (std::size_t j = 1; j < labels.size(); ++j) {
      NodeLabel& label = labels[j];
      if (label.labelClass == kFreeLabelSlot) continue;
      // The node number must match as well as the place, so a label whose node was renumbered goes
      // back to offset zero.
      if (label.anchorX == moved.anchorX && label.anchorY == moved.anchorY && label.page == moved.page &&
          label.node == moved.node) {
        label.offsetX = moved.offsetX;
        label.offsetY = moved.offsetY;
        break;
      }
    }
  }
}

// One character of "0RF1XZ?" for the state index in bits 0-2. Kept to this
// file: the engine's DigitalStateChar reads a whole state word.
char LabelStateChar(int state) {
  constexpr std::string_view kStates = "0RF1XZ?";
  // State 11 gives 11 & 7 = 3, hence '1'. Index 7 lies past the seven characters and falls back to
  // '?'.
  const auto index = static_cast<std::size_t>(state & 7);
  return index < kStates.size() ? kStates[index] : '?';
}

}  // namespace

void BuildNodeLabels(CircuitDocument& circuit) {
  std::vector<NodeLabel> old = std::move(circuit.nodeLabels);
  const int oldCount = circuit.labelCount;
  std::vector<NodeLabel> labels(static_cast<std::size_t>(HighestNodeNumber) + kLabelGrowth);
  LabelBuilder builder{circuit, labels};
  // The first pin met on a node places its label; later pins find the slot taken and change
  // nothing.
  ForEachNumberedPin(circuit, false, [&](const CircuitObject& part, int pin, std::int32_t node) {
    NodeLabel& label = builder.Slot(static_cast<std::size_t>(node));
    if (label.labelClass == kFreeLabelSlot) builder.Fill(label, kAnalogLabel, node, part, GetPinPosition(&part, pin));
  });
  ForEachNumberedPin(circuit, true, [&](const CircuitObject& part, int pin, std::int32_t node) {
    NodeLabel& own = builder.Slot(static_cast<std::size_t>(node));
    const ShapePoint anchor = GetPinPosition(&part, pin);
    // Converters are made only for pins of digital primitives on analog nodes. Macro and
    // subcircuit pins just label a node that has no label yet.
    if (own.labelClass != kAnalogLabel || IsMacroOrSubckt(part)) {
      if (own.labelClass == kFreeLabelSlot) builder.Fill(own, kDigitalLabel, node, part, anchor);
      return;
    }
    // Input pins come first in pin order. An analog node feeding an input needs A to D, and any
    // other pin drives the node and needs D to A.
    const std::uint8_t direction = pin < InputPinCount(*part.component) ? kAtoDConverter : kDtoAConverter;
    builder.AddConverter(node, direction, part, anchor);
  });
  circuit.labelCount = builder.sequence;
  circuit.analogNodeCount = builder.sequence;
  circuit.digitalNodeCount = 0;
  CarryOffsets(labels, old, oldCount);
  circuit.nodeLabels = std::move(labels);
}

void BuildConnectionPoints(CircuitDocument& circuit, const GridPointTable& table) {
  std::vector<ConnectionPoint> points;
  points.reserve(static_cast<std::size_t>(table.Count()) + static_cast<std::size_t>(circuit.gridTexts.Count()));
  for (int index = 1; index <= table.Count(); ++index) {
    const GridPointKey& key = table.KeyOf(index);
    ConnectionPoint point;
    point.x = key.x;
    point.y = key.y;
    point.page = static_cast<std::int16_t>(key.page);
    point.kind = table.EndCount(index) >= 3 ? kPointJunction : kPointPlain;
    points.push_back(point);
  }
  for (GridText& text : circuit.gridTexts) {
    // Replaces the 0 or 1 that label joining left here as a working mark; -1 now means the text is
    // attached to no point.
    text.node = -1;
    if (!text.IsNodeLabel()) continue;
    const std::int32_t id = table.PointNodeChecked(text.page, text.x, text.y);
    if (id == -1) continue;
    text.node = id;
    ConnectionPoint point;
    point.x = text.x;
    point.y = text.y;
    point.page = text.page;
    point.kind = kPointNodeLabel;
    points.push_back(point);
  }
  if (circuit.hasWindow) {
    for (ConnectionPoint& point : points) {
      for (int i = 1; i <= circuit.labelCount && static_cast<std::size_t>(i) < circuit.nodeLabels.size(); ++i) {
        const NodeLabel& label = circuit.nodeLabels[static_cast<std::size_t>(i)];
        if (label.anchorX == point.x && label.anchorY == point.y) point.labelHere = 1;
      }
    }
  }
  circuit.connectionPoints = std::move(points);
}

void AppendConverterSuffix(std::string& text, int converter) {
  text += converter == kDtoAConverter ? "$DTOA" : "$ATOD";
}

std::string FormatNodeLabel(const NodeLabel& label, int flags, const NodeValueSource* run) {
  std::string text;
  if ((flags & kLabelNumber) != 0) {
    text = std::to_string(label.node);
    if (label.converter != kNoConverter) AppendConverterSuffix(text, label.converter);
  }
  // A valueIndex below 0 belongs to a slot that was not filled, so no value is shown. With both
  // flags, node 7 with a D to A converter in state 3 reads "7$DTOA:1".
  if ((flags & kLabelValue) == 0 || label.valueIndex < 0) return text;
  if ((flags & kLabelNumber) != 0) text += ':';
  if (label.labelClass == kDigitalLabel) {
    const int state = run ? run->DigitalState(label.valueIndex) : static_cast<int>(label.storedValue);
    text += LabelStateChar(state);
    return text;
  }
  const double value = run ? run->AnalogValue(label.valueIndex) : label.storedValue;
  std::string number;
  const CircuitSettings& settings = GlobalCircuitSettings();
  FormatNumber(number, value, settings.numberDigits, settings.numberStyle, 0);
  TrimSpaces(number);
  text += number;
  return text;
}
