/*
 * Gives the pins and wires of a circuit their node numbers. UpdateCircuitNodes decides whether
 * numbering is due, and RenumberNodes carries it out on a fresh GridPointTable. There a point's id
 * is -1 when it has none, -2 or lower for a temporary group, 0 for ground and positive for a final
 * node. Wires, jumpers, ties and equal labels first join points into groups; then the visible pins
 * and after them the hidden pins turn groups into numbers. Joining must be complete before the
 * first pin is numbered, or one net could receive two numbers.
 */
#include "circuit/node_numbering.h"

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_settings.h"
#include "circuit/device_kind.h"
#include "circuit/grid_point_table.h"
#include "circuit/node_labels.h"
#include "circuit/part_attributes.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_kinds.h"
#include "circuit/pin_geometry.h"
#include "circuit/wire_normalise.h"
#include "core/char_classes.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/text_edits.h"
#include "core/text_search.h"

namespace {

// Document flags under which a circuit without a window of its own is numbered.
constexpr std::uint32_t kNumberedDocumentFlags = 0x001 | 0x002 | 0x800;

// Callers that join or ground points treat a result of 0 or less as a point missing from the table
// and skip it.
int PointIndex(const GridPointTable& table, const CircuitObject& part, int pin) {
  const ShapePoint point = GetPinPosition(&part, pin);
  return table.IndexOf(part.page, point.x, point.y);
}

void JoinPinPoints(GridPointTable& table, std::int32_t& counter, const CircuitObject& a, int pinA,
                   const CircuitObject& b, int pinB) {
  const int indexA = PointIndex(table, a, pinA);
  const int indexB = PointIndex(table, b, pinB);
  if (indexA > 0 && indexB > 0) JoinPoints(table, counter, indexA, indexB);
}

void SetGround(GridPointTable& table, int index) {
  if (index <= 0) return;
  const std::int32_t id = table.Id(index);
  if (id == -1) {
    table.SetId(index, 0);
  } else {
    // Relabelling moves the whole group to ground, not just this point. NumberPoint later returns
    // the 0 unchanged, so ground uses up no node number.
    table.Relabel(id, 0);
  }
}

bool IsOwnRecord(const CircuitObject& object) { return object.scope == 1; }

void JoinWiresJumpersAndGrounds(CircuitDocument& circuit, GridPointTable& table, std::int32_t& counter) {
  for (CircuitObject& object : circuit.objects) {
    if (!IsOwnRecord(object)) continue;
    if (object.IsWire()) {
      // Clears the number of the previous run; SetWireNodes fills it once the ids are final.
      object.wireNode = -1;
      JoinPoints(table, counter, table.IndexOf(object.page, object.x1, object.y1),
                 table.IndexOf(object.page, object.x2, object.y2));
      continue;
    }
    if (!object.IsPart() || !object.component) continue;
    const int kind = object.component->kind;
    // A jumper conducts like a wire between its first two pins.
    if (kind == kKindJumper && PinCount(*object.component) >= 2) {
      JoinPinPoints(table, counter, object, 0, object, 1);
    } else if (kind == kKindGround && PinCount(*object.component) >= 1) {
      SetGround(table, PointIndex(table, object, 0));
    }
  }
}

bool IsTie(const CircuitObject& object) {
  return IsOwnRecord(object) && object.IsPart() && object.DeviceKindNumber() == kKindTie &&
         PinCount(*object.component) >= 1;
}

void JoinTies(CircuitDocument& circuit, GridPointTable& table, std::int32_t& counter) {
  std::vector<CircuitObject*> ties;
  for (CircuitObject& object : circuit.objects) {
    if (IsTie(object)) ties.push_back(&object);
  }
  // A mark means the tie has not yet been joined. With names A, B and a, the first round joins the
  // third tie to the first and clears its mark, so the third never starts a round of its own. A
  // tie without a name attribute joins nothing.
  std::vector<bool> marked(ties.size(), true);
  for (std::size_t i = 0; i < ties.size(); ++i) {
    if (!marked[i]) continue;
    marked[i] = false;
    const Attribute* name = FindPartAttribute(ties[i], kAttrPart);
    if (!name) continue;
    for (std::size_t j = i + 1; j < ties.size(); ++j) {
      const Attribute* other = FindPartAttribute(ties[j], kAttrPart);
      if (!marked[j] || !other || !EqualsNoCase(name->value.View(), other->value.View())) continue;
      marked[j] = false;
      JoinPinPoints(table, counter, *ties[i], 0, *ties[j], 0);
    }
  }
}

// The run of letters, digits and underscores at the start, and what follows it
// after one dropped character and white space.
std::string_view TakeWord(std::string_view& rest) {
  std::size_t end = 0;
  while (end < rest.size() && (HasCharClass(rest[end], CC_LOWER | CC_UPPER) || HasCharClass(rest[end], CC_DIGIT) || rest[end] == '_')) ++end;
  const std::string_view word = rest.substr(0, end);
  // Drops the separator too: "AB.CD U1" gives "AB" and leaves "CD U1". The minimum keeps the cut
  // inside the text when the word reaches its end.
  rest.remove_prefix(std::min(end + 1, rest.size()));
  while (!rest.empty() && HasCharClass(rest.front(), CC_SPACE)) rest.remove_prefix(1);
  return word;
}

bool ListHasWord(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    while (!list.empty() && list.front() == ' ') list.remove_prefix(1);
    const std::size_t end = std::min(list.find(' '), list.size());
    // Trailing blanks leave an empty list with end at 0; without the first test an empty word
    // would match there.
    if (end > 0 && EqualsNoCase(list.substr(0, end), word)) return true;
    list.remove_prefix(end);
  }
  return false;
}

bool IsBlankList(std::string_view list) { return list.find_first_not_of(' ') == std::string_view::npos; }

// Joins one named pin across the parts of a kind: kind word, pin word, then a blank-separated list
// of part names. The text must have at least four characters, which the caller checks, because
// substr(4) throws on a shorter one. An unknown kind or pin makes the statement do nothing.
void ApplyTieStatement(CircuitDocument& circuit, GridPointTable& table, std::int32_t& counter,
                       std::string_view text) {
  const std::string upper = CopyUpperCase(text.substr(4));
  // The words and the list are views into upper, which therefore has to live until the loop below
  // ends.
  std::string_view rest = upper;
  while (!rest.empty() && HasCharClass(rest.front(), CC_SPACE)) rest.remove_prefix(1);
  const std::string_view kindName = TakeWord(rest);
  const std::string_view pinName = TakeWord(rest);
  const int kind = DeviceKindByName(kindName);
  if (kind < 0 || pinName.empty()) return;
  const int pin = KindPinIndexByName(kind, pinName);
  if (pin < 0) return;
  const CircuitObject* first = nullptr;
  for (CircuitObject& object : circuit.objects) {
    if (!IsOwnRecord(object) || !object.IsPart() || object.DeviceKindNumber() != kind) continue;
    if (pin >= PinCount(*object.component)) continue;
    // An empty list selects every part of the kind; otherwise the part's name must be in it.
    if (!IsBlankList(rest) && !ListHasWord(rest, GetPartAttribute(&object, kAttrPart))) continue;
    if (!first) {
      first = &object;
    } else {
      // Joining each part to the first one is enough to put all of them in one group.
      JoinPinPoints(table, counter, *first, pin, object, pin);
    }
  }
}

bool PointOnPin(const CircuitDocument& circuit, const GridText& label) {
  for (const CircuitObject& object : circuit.objects) {
    if (!IsOwnRecord(object) || !object.IsPart() || !object.component || object.page != label.page) continue;
    for (int pin = 0; pin < PinCount(*object.component); ++pin) {
      if (IsHiddenPin(object, pin)) continue;
      const ShapePoint point = GetPinPosition(&object, pin);
      if (point.x == label.x && point.y == label.y) return true;
    }
  }
  return false;
}

void ApplyTiesAndLabels(CircuitDocument& circuit, GridPointTable& table, std::int32_t& counter) {
  for (const GridText& text : circuit.gridTexts) {
    if (text.text.size() >= 4 && EqualsNoCase(std::string_view(text.text).substr(0, 4), ".TIE")) {
      ApplyTieStatement(circuit, table, counter, text.text);
    }
  }
  std::vector<GridText*> attached;
  for (GridText& text : circuit.gridTexts) {
    text.node = 0;
    if (!text.IsNodeLabel()) continue;
    // Pins receive ids only later, in NumberPartPins, so a label on a pin with no wire may still
    // find -1 here; PointOnPin catches that case.
    if (table.PointNodeChecked(text.page, text.x, text.y) != -1 || PointOnPin(circuit, text)) {
      // node serves as a mark during the joining: 1 for an attached label not yet joined to an
      // earlier one, 0 for the rest.
      text.node = 1;
      attached.push_back(&text);
    }
  }
  for (std::size_t i = 0; i < attached.size(); ++i) {
    if (attached[i]->node != 1) continue;
    for (std::size_t j = i + 1; j < attached.size(); ++j) {
      if (attached[j]->node != 1 || !EqualsNoCase(attached[i]->text, attached[j]->text)) continue;
      attached[j]->node = 0;
      const int indexA = table.IndexOf(attached[i]->page, attached[i]->x, attached[i]->y);
      const int indexB = table.IndexOf(attached[j]->page, attached[j]->x, attached[j]->y);
      if (indexA > 0 && indexB > 0) JoinPoints(table, counter, indexA, indexB);
    }
  }
}

// The node of a point for a pin: a new number for a point without id or with a
// temporary one, else its id.
std::int32_t NumberPoint(GridPointTable& table, int index, std::int32_t& nodeCounter) {
  const std::int32_t id = table.Id(index);
  if (id == -1) {
    table.SetId(index, ++nodeCounter);
    return nodeCounter;
  }
  // The whole group takes the number, so the net's other pins find it: with the counter at 3,
  // group -5 becomes 4, and the next pin on it gets 4 from the last return.
  if (id <= -2) {
    table.Relabel(id, ++nodeCounter);
    return nodeCounter;
  }
  return id;
}

// Numbers rise in object order and then pin order, so reordering objects changes them. Hidden pins
// are left for NumberHiddenPins, since they have no place of their own to look up.
void NumberPartPins(CircuitDocument& circuit, GridPointTable& table, std::int32_t& nodeCounter) {
  for (CircuitObject& object : circuit.objects) {
    if (!IsOwnRecord(object) || !object.IsPart() || PartPinCount(object) == 0) continue;
    AllocPartNodeArray(object, PinCount(*object.component));
    for (int pin = 0; pin < object.pinCount; ++pin) {
      if (IsHiddenPin(object, pin)) continue;
      object.nodes[static_cast<std::size_t>(pin)] = NumberPoint(table, PointIndex(table, object, pin), nodeCounter);
      // Must follow the counter, because BuildNodeLabels sizes its array from it and places
      // converter labels after it.
      HighestNodeNumber = nodeCounter;
    }
  }
}

const GridText* FindNodeLabel(const CircuitDocument& circuit, std::string_view name) {
  for (const GridText& text : circuit.gridTexts) {
    if (text.IsNodeLabel() && EqualsNoCase(text.text, name)) return &text;
  }
  return nullptr;
}

// Finds a hidden pin's node through the first node label with the pin's name. It needs the node
// arrays that NumberPartPins allocates and the ids it sets.
void NumberHiddenPins(CircuitDocument& circuit, GridPointTable& table, std::int32_t& nodeCounter) {
  for (CircuitObject& object : circuit.objects) {
    if (!IsOwnRecord(object) || !object.IsPart() || PartPinCount(object) == 0) continue;
    for (int pin = 0; pin < object.pinCount; ++pin) {
      if (!IsHiddenPin(object, pin)) continue;
      const std::string name(SecondPinName(*object.component, pin));
      const GridText* label = FindNodeLabel(circuit, name);
      const int index = label ? table.IndexOf(label->page, label->x, label->y) : 0;
      std::int32_t& node = object.nodes[static_cast<std::size_t>(pin)];
      // No id means that neither a join nor a visible pin reached the label. The pin gets node 0
      // and the name and part are recorded; a later miss replaces an earlier one, so the last
      // remains.
      if (table.Id(index) == -1) {
        circuit.missingHiddenNode = MissingHiddenNode{name, &object};
        node = 0;
        continue;
      }
      // A label on wires that touch no visible pin still has a temporary id and gets a new number
      // here, above positionalNodeCount.
      node = NumberPoint(table, index, nodeCounter);
      HighestNodeNumber = nodeCounter;
    }
  }
}

void SetWireNodes(CircuitDocument& circuit, const GridPointTable& table) {
  for (CircuitObject& object : circuit.objects) {
    if (IsOwnRecord(object) && object.IsWire()) {
      // Both ends were joined at the start, so the first end speaks for the whole wire.
      object.wireNode = table.PointNodeChecked(object.page, object.x1, object.y1);
    }
  }
}

}  // namespace

int KindPinIndexByName(int kind, std::string_view name) {
  const DeviceKind* row = FindDeviceKind(kind);
  if (!row || row->pinCount <= 0) return -1;
  // Kinds with these pinNameId values are not searched by name. For the others the names are
  // consecutive messages: with pinNameId 500, pin 2 is message 502.
  switch (row->pinNameId) {
    case kPinNamesLettered:
    case kPinNamesDigital:
    case kPinNamesStored:
    case kPinNamesAdc:
    case kPinNamesDac:
      return -1;
    default:
      break;
  }
  for (int pin = 0; pin < row->pinCount; ++pin) {
    if (EqualsNoCase(FindMessageText(row->pinNameId + pin), name)) return pin;
  }
  return -1;
}

int RenumberNodes(CircuitDocument& circuit) {
  ShowStatusText("Processing nodes.");
  std::int32_t counter = -1;
  std::int32_t nodeCounter = 0;
  HighestNodeNumber = 0;
  GridPointTable table;
  table.Build(circuit);
  JoinWiresJumpersAndGrounds(circuit, table, counter);
  JoinTies(circuit, table, counter);
  ApplyTiesAndLabels(circuit, table, counter);
  NumberPartPins(circuit, table, nodeCounter);
  // Taken between the two pin passes, so it separates nodes with a visible pin from those reached
  // only by hidden pins; the label pass depends on that border.
  circuit.positionalNodeCount = HighestNodeNumber;
  circuit.missingHiddenNode.reset();
  NumberHiddenPins(circuit, table, nodeCounter);
  SetWireNodes(circuit, table);
  BuildNodeLabels(circuit);
  BuildConnectionPoints(circuit, table);
  ShowStatusText("");
  return status::kOk;
}

int UpdateCircuitNodes(CircuitDocument& circuit, bool force) {
  if (!circuit.hasWindow && (circuit.documentFlags & kNumberedDocumentFlags) == 0) return status::kOk;
  const bool shown = (circuit.viewOptions & (kViewNodeNumbers | kViewNodeValues)) != 0;
  const bool small = circuit.objects.Count() < GlobalCircuitSettings().nodesRecalculationThreshold;
  // Without force, numbering runs only while analysisKind is -1, and then only if node numbers or
  // values are shown or the circuit has fewer objects than the threshold.
  const bool wanted = force || (circuit.analysisKind == -1 && (shown || small));
  if (!wanted) {
    // Outdated labels and points are dropped so that they are not drawn. nodesStale stays set, so
    // the next call that wants numbers rebuilds them.
    if (circuit.analysisKind == -1 && circuit.nodesStale) {
      circuit.nodeLabels.clear();
      circuit.labelCount = 0;
      circuit.connectionPoints.clear();
    }
    return status::kOk;
  }
  // Normalising can change the wires, so it comes before numbering and marks the nodes stale.
  if (circuit.wireNormalisePending != kNormaliseNone) {
    NormaliseWires(circuit, nullptr, circuit.wireNormalisePending == kNormaliseOldCircuit);
    circuit.wireNormalisePending = kNormaliseNone;
    circuit.nodesStale = true;
  }
  // This holds for a forced call too: force overrides the display and size conditions, not the
  // stale test.
  if (!circuit.nodesStale) return status::kOk;
  circuit.nodesStale = false;
  const int status = RenumberNodes(circuit);
  // A failed run is marked stale again so that the next call retries.
  if (status != status::kOk) circuit.nodesStale = true;
  return status;
}
