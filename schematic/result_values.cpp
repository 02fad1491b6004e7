/*
 * Turns the operating point of a run into value labels beside the parts, and draws, refreshes,
 * hit-tests and moves them. TakeRunValues lets a Collector build one record per label, which reads
 * its number from the device's family and inherits the offset of the matching earlier record or,
 * when there are none, of a saved one. Painting stores in each record the rectangle it covered;
 * HitValue tests that rectangle and the erase pass compares the new text with it. Records point at
 * parts without owning them, so they are checked against LiveParts before a part is read.
 */
#include "schematic/result_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "analysis/operating_point_family.h"
#include "analysis/operating_point_tables.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/node_label.h"
#include "circuit/node_labels.h"
#include "circuit/orientation.h"
#include "circuit/shape.h"
#include "circuit/shape_object.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "core/format_number.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"
#include "engine/linear_devices.h"
#include "schematic/cir_draw.h"
#include "schematic/pane_context.h"
#include "schematic/run_node_values.h"
#include "schematic/pane_layout.h"
#include "shell/paint_primitives.h"
#include "schematic/sliders.h"
#include "shell/draw_context.h"
#include "shell/preference_values.h"

namespace {

constexpr int kGroundKind = 18;

// The kinds whose currents are those of their pins, in the order of their
// family's current rows.
struct PinCurrents {
  // Rows with fewer kinds are filled up with zeros. pins[i] is the pin at which the family's
  // current row i is shown.
  std::array<int, 5> kinds;
  std::array<int, 4> pins;
  int count;
};
// For kNpn, current row 0 stands at pin 1, row 1 at pin 0 and row 2 at pin 2.
constexpr PinCurrents kPinCurrents[] = {
    {{device_kind::kNpn, device_kind::kPnp}, {1, 0, 2}, 3},
    {{device_kind::kNpn4, device_kind::kPnp4}, {1, 0, 2, 3}, 4},
    {{device_kind::kPmos, device_kind::kNmos}, {1, 0, 2, 3}, 4},
    {{device_kind::kPjfet, device_kind::kNjfet, device_kind::kGaAsFet}, {1, 0, 2}, 3},
    {{device_kind::kTline}, {0, 2}, 2},
};

const PinCurrents* PinCurrentsOf(int kind) {
  for (const PinCurrents& row : kPinCurrents) {
    // Kind 0 must not match, because it would be found among the zeros that fill a short row.
    if (std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end() && kind != 0) return &row;
  }
  return nullptr;
}

// Kinds that show no current of their own: an opamp shows its condition, a
// transformer's windings are left to their own rows.
bool WithoutPartCurrent(int kind) { return kind == device_kind::kOpamp || kind == device_kind::kTransformer; }

// Where the current of a transformer's winding stands: by object 1 of the
// part's shape for the first winding, object 0 for the second; at the middle
// of the object, a little above it, beside it when the object is a vertical
// line; turned with the part and placed at it (logical units).
bool WindingAnchor(const CircuitObject& part, int object, Point& at) {
  const Shape* shape = part.component->shape;
  if (shape == nullptr || shape == AutoMacroShape) return false;
  ShapeObjectList objects;
  UnpackShapeObjects(objects, shape, {0, 0}, 0);
  // Both windings are refused if there are fewer than two objects, which also keeps the std::next
  // below within the list for object 0 or 1.
  if (objects.size() < 2) return false;
  const ShapeObject& o = *std::next(objects.begin(), object);
  // Counts shape objects, not windings: object 1 is the one that carries the first winding.
  const bool second = object == 1;
  const int orientation = part.orientation;
  const int top = std::min(o.rect.top, o.rect.bottom), bottom = std::max(o.rect.top, o.rect.bottom);
  int x = (o.rect.left + o.rect.right) / 2;
  int y = (top + bottom) / 2 - (second ? 5 : 4);
  // The shift is chosen by orientation but applied before the turn, in the shape's own
  // coordinates. For object 1 as a line at x 10 from y 0 to 16, orientation 0 gives (-22, 3),
  // while orientation 1 gives (2, 16).
  if (o.kind == kShapeLine && o.rect.left == o.rect.right) {
    if (orientation % 2 == 0) {
      x += second ? (orientation == 0 ? -32 : -16) : 8;
    } else {
      x += second ? -8 : 12;
      y = orientation == 1 || orientation == 5 ? bottom : top + 4;
    }
  }
  const ShapePoint turned = RotatePoint(orientation, x, y);
  at = {turned.x + part.x1 * kLogicalPerGrid, turned.y + part.y1 * kLogicalPerGrid};
  return true;
}

// Where a part's current label starts: the first of these attributes it has.
constexpr std::array kCurrentAnchors = {kAttrValue, kAttrModel, kAttrPart, kAttrZExp, kAttrInputExpr};

bool AttributePoint(const CircuitObject& part, int kind, Point& at) {
  // On a missing attribute the caller's point is left untouched, which lets AddPartCurrent try one
  // kind after another with the same variable.
  const Attribute* attribute = FindPartAttribute(&part, kind);
  if (attribute == nullptr) return false;
  at = {attribute->offsetX + part.x1 * kLogicalPerGrid, attribute->offsetY + part.y1 * kLogicalPerGrid};
  return true;
}

class Collector {
 public:
  // Keeps references to both arguments, so they must outlive the collector. familyOf_ points into
  // families_, which therefore must not change once the map is filled.
  Collector(const CircuitDocument& circuit, const std::vector<ValueRecord>& previous)
      : circuit_(circuit), previous_(previous), families_(OperatingPointFamilies()) {
    for (const OperatingPointFamily& family : families_) {
      for (DeviceRecord& device : family.list->As<DeviceRecord>()) familyOf_[&device] = &family;
    }
    CountAnalogPins();
  }

  // Parts are taken in list order, and that order decides which of several parts in series shows
  // their common current. The records are moved out at the end, and the pin counters are used up
  // on the way, so a collector serves for one call.
  std::vector<ValueRecord> Collect() {
    records_.reserve(previous_.size() + 20);
    for (const CircuitObject& part : circuit_.objects) {
      if (!part.IsPart() || part.scope != 1 || part.component == nullptr || part.deviceRecord == nullptr) continue;
      if (part.DeviceKindNumber() == kGroundKind) continue;
      const auto* device = static_cast<const DeviceRecord*>(part.deviceRecord);
      // Handled before the family lookup, because a transformer's record is the coupling; its
      // values come from the two inductors that it names.
      if (part.DeviceKindNumber() == device_kind::kTransformer) {
        AddTransformer(part, *static_cast<const InductorCouplingRecord*>(device));
        continue;
      }
      const auto found = familyOf_.find(device);
      if (found != familyOf_.end()) AddPart(part, *device, *found->second);
    }
    return std::move(records_);
  }

 private:
  // Counts for each node the analog pins that meet there. A node with exactly two joins its pins
  // in series, so one current flows through both and needs one label. Once that current is
  // accounted for the count is set to 0, which later parts read as a reason to hide theirs.
  void CountAnalogPins() {
    for (const CircuitObject& part : circuit_.objects) {
      if (!part.IsPart() || part.component == nullptr) continue;
      for (std::size_t pin = 0; pin < part.nodes.size(); ++pin) {
        const int node = part.nodes[pin];
        if (node < 0 || IsDigitalPin(part, static_cast<int>(pin))) continue;
        if (static_cast<std::size_t>(node) >= counters_.size()) counters_.resize(static_cast<std::size_t>(node) + 1);
        ++counters_[static_cast<std::size_t>(node)];
      }
    }
  }
  // Grows the table for a node that was not counted, which then reads 0. The reference holds until
  // the next growth.
  int& Counter(int node) {
    if (static_cast<std::size_t>(node) >= counters_.size()) counters_.resize(static_cast<std::size_t>(node) + 1);
    return counters_[static_cast<std::size_t>(node)];
  }

  void AddPart(const CircuitObject& part, const DeviceRecord& device, const OperatingPointFamily& family) {
    const int kind = part.DeviceKindNumber();
    if (const PinCurrents* pins = PinCurrentsOf(kind)) {
      // The shorter of the two lists sets the limit, so a family with fewer current rows than
      // listed pins is not read past its end.
      const int count = std::min(pins->count, static_cast<int>(family.currents.size()));
      for (int i = 0; i < count; ++i) AddPinCurrent(part, family.currents[static_cast<std::size_t>(i)].value(device), pins->pins[static_cast<std::size_t>(i)]);
    } else if (!family.currents.empty() && !WithoutPartCurrent(kind)) {
      AddPartCurrent(part, family.currents[0].value(device));
    }
    AddPowers(part, device, family);
  }

  // The powers and condition: one label at the PART attribute.
  void AddPowers(const CircuitObject& part, const DeviceRecord& device, const OperatingPointFamily& family) {
    int flags = 0;
    // Generated and dissipated power both go into the first value, and stored power into the
    // second; the flags tell ValueLabelText which prefix to write.
    double first = 0, second = 0;
    for (const OperatingPointRow& row : family.power) {
      const double value = row.value(device);
      if (row.label.starts_with("PG")) flags |= kValueGeneratedPower, first = value;
      if (row.label.starts_with("PD")) flags |= kValueDissipatedPower, first = value;
      if (row.label.starts_with("PS")) flags |= kValueStoredPower, second = value;
    }
    const int condition = family.condition ? family.condition(device) : 0;
    if (family.condition) flags |= kValueCondition;
    Point at;
    // A part without a PART attribute has no place for this label, so no record is made.
    if (flags != 0 && AttributePoint(part, kAttrPart, at)) Add(flags, first, second, condition, at, part);
  }

  void AddPartCurrent(const CircuitObject& part, double current) {
    Point at;
    // any_of stops at the first attribute found, and that call has already put its position into
    // at.
    const bool anchored = std::any_of(kCurrentAnchors.begin(), kCurrentAnchors.end(),
                                      [&](int kind) { return AttributePoint(part, kind, at); });
    bool hidden = false;
    // Each node is checked before one is cleared; in a single loop, a part with two pins on the
    // same node would hide its own current.
    for (const int node : part.nodes) hidden |= node >= 0 && Counter(node) == 0;
    for (const int node : part.nodes) {
      // Clearing happens for a hidden part too, which passes the mark along a chain: with parts
      // joined at nodes 5 and 6, the first clears 5, the second is hidden by 5 but clears 6, and
      // the third is hidden by 6. Nodes with three or more pins keep their count, as the current
      // divides there, and node 0 is left out.
      if (node > 0 && Counter(node) == 2) Counter(node) = 0;
    }
    // A hidden current still gets a record, which ValueLabelText turns into empty text.
    if (anchored) Add(kValueCurrent | (hidden ? kValueHidden : 0), current, 0, 0, at, part);
  }

  // A transformer: the current of each winding beside its half of the
  // symbol and the stored power of each at a pin (the first winding at pin 2,
  // the second at pin 0).
  void AddTransformer(const CircuitObject& part, const InductorCouplingRecord& coupling) {
    const InductorRecord* windings[2] = {coupling.First, coupling.Second};
    const int pinPairs[2][2] = {{2, 3}, {0, 1}};
    for (int w = 0; w < 2; ++w) {
      Point at;
      // The object number runs against the winding number: winding 0 stands by shape object 1 and
      // winding 1 by object 0.
      if (windings[w] != nullptr && WindingAnchor(part, 1 - w, at))
        AddWindingCurrent(*windings[w], at, part, pinPairs[w]);
    }
    // Stored powers neither read nor clear the node counters, so both are added even when the
    // winding currents are hidden.
    for (int w = 0; w < 2; ++w) {
      const auto found = windings[w] != nullptr ? familyOf_.find(windings[w]) : familyOf_.end();
      if (found == familyOf_.end()) continue;
      double stored = 0;
      for (const OperatingPointRow& row : found->second->power)
        if (row.label.starts_with("PS")) stored = row.value(*windings[w]);
      const ShapePoint p = GetPinPosition(&part, pinPairs[w][0]);
      Add(kValueStoredPower, 0, stored, 0, {p.x * kLogicalPerGrid, p.y * kLogicalPerGrid}, part);
    }
  }

  // A winding's current, shown only when neither of its nodes had its
  // current shown already.
  void AddWindingCurrent(const InductorRecord& winding, Point at, const CircuitObject& part, const int (&pins)[2]) {
    const auto found = familyOf_.find(&winding);
    if (found == familyOf_.end() || found->second->currents.empty()) return;
    bool hidden = false;
    for (const int pin : pins) {
      // Leaves before a counter is touched, so a winding with a missing pin does not hide the
      // current of a neighbour.
      if (static_cast<std::size_t>(pin) >= part.nodes.size()) return;
      const int node = part.nodes[static_cast<std::size_t>(pin)];
      hidden |= node >= 0 && Counter(node) == 0;
    }
    for (const int pin : pins) {
      const int node = part.nodes[static_cast<std::size_t>(pin)];
      if (node > 0 && Counter(node) == 2) Counter(node) = 0;
    }
    Add(kValueCurrent | (hidden ? kValueHidden : 0), found->second->currents[0].value(winding), 0, 0, at, part);
  }

  void AddPinCurrent(const CircuitObject& part, double current, int pin) {
    if (static_cast<std::size_t>(pin) >= part.nodes.size()) return;
    const int node = part.nodes[static_cast<std::size_t>(pin)];
    // A pin current depends on its own node alone, unlike a part current, which is hidden if one
    // of its nodes has count 0. Here node 0 never hides it.
    const bool hidden = node > 0 && Counter(node) == 0;
    if (node > 0 && Counter(node) == 2) Counter(node) = 0;
    const ShapePoint p = GetPinPosition(&part, pin);
    Add(kValueCurrent | (hidden ? kValueHidden : 0), current, 0, 0,
        {p.x * kLogicalPerGrid, p.y * kLogicalPerGrid}, part);
  }

  void Add(int flags, double first, double second, int condition, Point at, const CircuitObject& part) {
    // The part's own switches go into the flags here, so ValueLabelText can decide from the record
    // without reading the part.
    if (part.showPower == 0 && (flags & 0x07) != 0) flags |= kValuePowerOff;
    if (part.showCurrent == 0 && (flags & kValueCurrent) != 0) flags |= kValueCurrentOff;
    if (part.showCondition == 0 && (flags & kValueCondition) != 0) flags |= kValueConditionOff;
    ValueRecord record;
    record.flags = flags;
    record.firstValue = first;
    record.secondValue = second;
    record.condition = condition;
    record.anchorX = at.x;
    record.anchorY = at.y;
    record.part = &part;
    // Must come before push_back, because TakePlace takes the present size of records_ as the
    // index this record will get.
    TakePlace(record);
    records_.push_back(record);
  }

  // The kind bits that name a label across collections (not the hidden ones).
  static bool SameLabel(const ValueRecord& a, const ValueRecord& b) {
    constexpr int kKindBits = 0x1f;
    // Compares the part pointers without following them, so an earlier record may name a part that
    // no longer exists.
    return a.part == b.part && (a.flags & kKindBits) == (b.flags & kKindBits);
  }

  void TakePlace(ValueRecord& record) const {
    const std::size_t index = records_.size();
    // The same index is tried first because a part can have several labels of one kind, such as
    // the three pin currents of a kNpn, which SameLabel cannot tell apart. While the parts stay
    // the same, each label finds its own predecessor this way.
    if (index < previous_.size() && SameLabel(previous_[index], record)) {
      record.offsetX = previous_[index].offsetX;
      record.offsetY = previous_[index].offsetY;
      record.drawn = previous_[index].drawn;
      record.directionMark = previous_[index].directionMark;
      return;
    }
    // Once the indexes have shifted, the first earlier label of the same part and kind gives its
    // offset. Its drawn rectangle is not taken over.
    for (const ValueRecord& old : previous_) {
      if (!SameLabel(old, record)) continue;
      record.offsetX = old.offsetX;
      record.offsetY = old.offsetY;
      record.directionMark = old.directionMark;
      return;
    }
  }

  const CircuitDocument& circuit_;
  const std::vector<ValueRecord>& previous_;
  std::vector<OperatingPointFamily> families_;
  std::unordered_map<const DeviceRecord*, const OperatingPointFamily*> familyOf_;
  std::vector<int> counters_;
  std::vector<ValueRecord> records_;
};

// The saved offsets as labels of the circuit's parts.
std::vector<ValueRecord> SavedPlaces(const CircuitDocument& circuit) {
  std::vector<ValueRecord> places;
  for (const ConditionOffset& saved : circuit.conditionOffsets) {
    ValueRecord record;
    record.part = FindPartNamed(circuit, saved.part);
    // Saved offsets are tied to parts by name, and one whose part is gone is skipped. As unmoved
    // labels are not saved either, the indexes here need not agree with the new records, and the
    // search in TakePlace then finds the match.
    if (record.part == nullptr) continue;
    record.flags = saved.flags;
    record.anchorX = saved.anchorX;
    record.anchorY = saved.anchorY;
    record.offsetX = saved.offsetX;
    record.offsetY = saved.offsetY;
    places.push_back(record);
  }
  return places;
}

std::string Number(double value, const NumberFormat& format) {
  std::string text;
  FormatNumber(text, value, format.digits, format.style, 0);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // For the text "  1.5 " the first and last characters kept are at 2 and 4, which gives a length
  // of 3.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AddLine(std::string& text, std::string_view line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

Rect Inflated(const Rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool Meets(const Rect& a, const Rect& b) {
  // Edges count as part of a rectangle, so two that merely touch also meet.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int LineHeightOf(DrawContext& dc) {
  const TextMetrics metrics = dc.GetMetrics();
  return metrics.height + metrics.externalLeading;
}

// The label's rectangle: at its point, as wide as its widest line plus 4.
Rect LabelRect(DrawContext& dc, const ValueRecord& record, const std::string& text) {
  int width = 0, lines = 0;
  std::string_view rest = text;
  while (true) {
    const std::size_t end = rest.find("\r\n");
    // On the last line end is npos, and substr then takes all that remains. Empty text thus still
    // counts as one line.
    width = std::max(width, dc.TextWidth(rest.substr(0, end)));
    ++lines;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  const int x = record.anchorX + record.offsetX, y = record.anchorY + record.offsetY;
  // With a line height of 14, two lines of which the wider measures 40 give a rectangle 44 wide
  // and 30 high.
  return {x, y, x + width + 4, y + lines * LineHeightOf(dc) + 2};
}

const FontSpec& LabelFont(const CircuitDocument& circuit, const ValueRecord& record) {
  return (record.flags & kValueCurrent) != 0 ? circuit.appearance.currentFont : circuit.appearance.powerConditionFont;
}

// The parts of the circuit: an edit or an undo may have taken away a part
// that a label of the last run names.
std::unordered_set<const CircuitObject*> LiveParts(const CircuitDocument& circuit) {
  std::unordered_set<const CircuitObject*> parts;
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsPart()) parts.insert(&object);
  }
  return parts;
}

// The label of a record on the pane's page with its text; false when it
// shows nothing there.
bool LabelOnPage(const CCirDraw& view, const std::unordered_set<const CircuitObject*>& live,
                 const ValueRecord& record, int page, std::string& text) {
  // The live test has to come first, since the page is read through the record's part pointer.
  if (!live.contains(record.part) || record.part->page != page) return false;
  text = ValueLabelText(record, DisplaysOf(view), Prefs().nodeVoltageFormat);
  return !text.empty();
}

// 1 for a current of 0 or more, 0 for a negative one.
int DirectionOf(const ValueRecord& record) { return record.firstValue >= 0 ? 1 : 0; }

void DrawLabel(PaneContext& pc, const CircuitDocument& circuit, ValueRecord& record, const std::string& text) {
  if ((record.flags & kValueCurrent) != 0) record.directionMark = DirectionOf(record);
  DrawContext& dc = *pc.context;
  const FontSpec& font = LabelFont(circuit, record);
  // Selected before LabelRect is called, which measures with the font that the context holds at
  // the time.
  const FontSpec kept = dc.SelectFont(font);
  const Rect r = LabelRect(dc, record, text);
  // Stored even when the clip keeps the label from being painted, because hit tests and the next
  // refresh rely on it.
  record.drawn = r;
  if (pc.IntersectsClip(r)) {
    const int ink = pc.Ink(record.part->Selected() ? pc.selectionSlot : font.colour);
    const DrawBrush keptBrush = dc.SelectBrush(pc.pass == kPassGhost ? NullBrush() : SlotBrush(pc.backgroundSlot));
    const DrawPen keptPen = dc.SelectPen(ink);
    dc.Rectangle(r);
    dc.SetTextColor(ink);
    DrawTextLines(dc, {r.left + 2, r.top + 1, r.right - 2, r.bottom - 1}, text, 0, font.style);
    dc.SelectPen(keptPen);
    dc.SelectBrush(keptBrush);
  }
  dc.SelectFont(kept);
}

}  // namespace

std::vector<ValueRecord> CollectResultValues(const CircuitDocument& circuit, const std::vector<ValueRecord>& previous) {
  if (previous.empty()) {
    // Needs a named variable: the collector keeps a reference to the list and still reads it
    // during Collect.
    const std::vector<ValueRecord> saved = SavedPlaces(circuit);
    return Collector(circuit, saved).Collect();
  }
  return Collector(circuit, previous).Collect();
}

void TakeRunValues(CCirDraw& view) {
  CircuitDocument& document = view.Circuit();
  // The old records are read to the end before the assignment replaces them, so passing the same
  // list as source and target works.
  view.valueRecords = CollectResultValues(document, view.valueRecords);
  // The value displays may be switched on now.
  view.resultsShown = true;
  const NodeValueSource* run = RunNodeValuesDuringAnalysis();
  // Without a source of run values the node labels keep the values stored before.
  if (run == nullptr) return;
  for (NodeLabel& label : document.nodeLabels) {
    if (label.valueIndex < 0) continue;
    label.storedValue = label.labelClass == kDigitalLabel ? run->DigitalState(label.valueIndex)
                                                          : run->AnalogValue(label.valueIndex);
  }
}

// Empty text is how a label says that it shows nothing: it is then neither drawn nor hit, and a
// refresh erases its old place.
std::string ValueLabelText(const ValueRecord& record, ValueDisplays displays, const NumberFormat& format) {
  const int flags = record.flags;
  if ((flags & kValueHidden) != 0) return {};
  std::string text;
  if ((flags & kValueCurrent) != 0) {
    // The text gives the size without the sign, so -0.002 and 0.002 read alike; the direction is
    // kept apart in directionMark.
    if ((flags & kValueCurrentOff) == 0 && displays.currents) text = Number(std::fabs(record.firstValue), format);
    return text;
  }
  if (displays.powers && (flags & kValuePowerOff) == 0) {
    // A power of exactly 0 writes no line, so a label may end up with its condition alone or with
    // no text at all.
    if ((flags & kValueGeneratedPower) != 0 && record.firstValue != 0) AddLine(text, "pg=" + Number(record.firstValue, format));
    if ((flags & kValueDissipatedPower) != 0 && record.firstValue != 0) AddLine(text, "pd=" + Number(record.firstValue, format));
    if ((flags & kValueStoredPower) != 0 && record.secondValue != 0) AddLine(text, "ps=" + Number(record.secondValue, format));
  }
  if (displays.conditions && (flags & kValueCondition) != 0 && (flags & kValueConditionOff) == 0) {
    const std::string name = ConditionName(record.condition);
    if (!name.empty()) AddLine(text, name);
  }
  return text;
}

void KeepConditionOffsets(CircuitDocument& circuit, const std::vector<ValueRecord>& records) {
  circuit.conditionOffsets.clear();
  const auto live = LiveParts(circuit);
  for (const ValueRecord& record : records) {
    // An offset of 0 is what a new record starts from, so leaving it out loses nothing when the
    // list is read back.
    if (!live.contains(record.part) || (record.offsetX == 0 && record.offsetY == 0)) continue;
    const std::string_view name = GetPartAttribute(record.part, kAttrPart);
    if (name.empty()) continue;
    // The flags are saved along with the name because SameLabel needs the kind of label as well as
    // its part.
    circuit.conditionOffsets.push_back(
        {std::string(name), record.flags, record.anchorX, record.anchorY, record.offsetX, record.offsetY});
  }
}

// Returns the areas to fill with background before the new text is drawn, and updates stored. If a
// label keeps its row and does not begin further left, the strips that the new text leaves
// uncovered are enough, which avoids blanking the whole label at each update.
std::vector<Rect> RefreshValueBackground(const Rect& fresh, Rect& stored, const Rect& clip, bool textEmpty) {
  if (!Meets(fresh, clip)) {
    stored = {};
    return {};
  }
  std::vector<Rect> erased;
  const bool sameRow = fresh.top == stored.top && fresh.bottom == stored.bottom;
  // When the text shrinks from {0, 0, 60, 14} to {0, 0, 40, 14}, the one area filled is {39, -1,
  // 61, 15}. When it grows to the right nothing is filled here, as the new rectangle covers the
  // old one.
  if (sameRow && fresh.left >= stored.left && !textEmpty) {
    if (fresh.left > stored.left) {
      const Rect left = Inflated({stored.left, fresh.top, fresh.left, fresh.bottom}, 1);
      erased.push_back({left.left, left.top, left.right + 8, left.bottom});
    }
    const int from = fresh.left > stored.left ? fresh.right - 8 : fresh.right;
    if (fresh.right < stored.right) erased.push_back(Inflated({from, fresh.top, stored.right, fresh.bottom}, 1));
  } else {
    // A label that has become empty arrives with its old rectangle as fresh, so its whole place is
    // cleared.
    erased.push_back(Inflated(fresh, 1));
  }
  stored = {std::min(fresh.left, stored.left), fresh.top, std::min(fresh.right, stored.right), fresh.bottom};
  return erased;
}

ValueDisplays DisplaysOf(const CCirDraw& view) { return {view.showCurrents, view.showPowers, view.showConditions}; }

namespace {

// The erase pass of a refresh in place: of each label on the pane's page the
// part of its old place that its new text does not cover is filled with the
// background; a current whose sign changed first erases its part's shape, so
// that the arrow of the old direction goes.
void RefreshLabels(CCirDraw& view, PaneContext& pc) {
  const ValueDisplays displays = DisplaysOf(view);
  if (!displays.Any()) return;
  DrawContext& dc = *pc.context;
  const auto live = LiveParts(view.Circuit());
  for (ValueRecord& record : view.valueRecords) {
    if (!live.contains(record.part) || record.part->page != pc.page) continue;
    const std::string text = ValueLabelText(record, displays, Prefs().nodeVoltageFormat);
    if ((record.flags & kValueCurrent) != 0 && !text.empty() && DirectionOf(record) != record.directionMark) {
      // The mark reads kDirectionErasing just while the shape is erased. Setting the new direction
      // right afterwards means that the next refresh with the same sign leaves the shape alone.
      record.directionMark = kDirectionErasing;
      view.ErasePartShape(pc, *record.part);
      record.directionMark = DirectionOf(record);
    }
    // With no text now and no rectangle from before, there is nothing to erase.
    if (text.empty() && IsEmptyRect(record.drawn)) continue;
    const FontSpec kept = dc.SelectFont(LabelFont(view.Circuit(), record));
    const Rect fresh = text.empty() ? record.drawn : LabelRect(dc, record, text);
    for (const Rect& r : RefreshValueBackground(fresh, record.drawn, pc.clip, text.empty()))
      dc.FillRect(r, SlotBrush(pc.backgroundSlot));
    dc.SelectFont(kept);
  }
}

}  // namespace

void ResultValuePainter::PaintValues(CCirDraw& view, PaneContext& pc) {
  // A refresh in place replaces the normal work of the erase pass; the new texts follow when the
  // normal pass calls DrawLabel.
  if (pc.pass == kPassErase && view.valueRefresh) return RefreshLabels(view, pc);
  if (pc.pass != kPassNormal) return;
  // Drawn before the test of the displays, so sliders appear even with currents, powers and
  // conditions switched off.
  DrawSliders(view, pc);
  if (!DisplaysOf(view).Any()) return;
  std::string text;
  const auto live = LiveParts(view.Circuit());
  for (ValueRecord& record : view.valueRecords) {
    if (LabelOnPage(view, live, record, pc.page, text)) DrawLabel(pc, view.Circuit(), record, text);
  }
}

int ResultValuePainter::HitValue(CCirDraw& view, Point client) {
  const int pane = view.PaneFromPoint(client);
  if (pane < 0 || view.IsTextPane(pane) || !DisplaysOf(view).Any()) return -1;
  const Point at = view.ClientToLogical(view.ToPaneClient(client, pane), pane);
  const int page = view.GetPanePage(pane);
  std::string text;
  const auto live = LiveParts(view.Circuit());
  // Runs backwards because labels are painted in list order: where two overlap, the later one lies
  // on top and is the one hit.
  for (int index = static_cast<int>(view.valueRecords.size()) - 1; index >= 0; --index) {
    const ValueRecord& record = view.valueRecords[static_cast<std::size_t>(index)];
    if (LabelOnPage(view, live, record, page, text) && RectContains(record.drawn, at.x, at.y)) return index;
  }
  return -1;
}

void ResultValuePainter::MoveValue(CCirDraw& view, int index, Point client) {
  const int pane = view.PaneFromPoint(client);
  if (pane < 0 || index < 0 || index >= static_cast<int>(view.valueRecords.size()) || !DisplaysOf(view).Any()) return;
  const Point at = view.ClientToLogical(view.ToPaneClient(client, pane), pane);
  ValueRecord& record = view.valueRecords[static_cast<std::size_t>(index)];
  // The label's top-left corner goes to the pointer: with an anchor at 100 and the pointer at 130,
  // the offset is 30. Being relative to the anchor, it can be applied again to the records of the
  // next run.
  record.offsetX = at.x - record.anchorX;
  record.offsetY = at.y - record.anchorY;
  // Copies the offsets into the document with each move, so the saved list agrees with the labels
  // on screen.
  KeepConditionOffsets(view.Circuit(), view.valueRecords);
  for (int p = 0; p < kPaneCount; ++p) {
    if (view.IsPaneVisible(p)) view.InvalidatePane(p, true);
  }
}

bool ResultValuePainter::StartSliderAt(CCirDraw& view, Point client) {
  // A miss stores null, and MoveSlider calls after it do nothing until a start succeeds.
  slidPart_ = SliderPartAt(view, client);
  if (slidPart_ == nullptr) return false;
  // The slider goes to the pressed point at once, without waiting for the first mouse move.
  MoveSlider(view, client);
  return true;
}

void ResultValuePainter::MoveSlider(CCirDraw& view, Point client) {
  if (slidPart_ != nullptr) SetSliderFromClient(view, *const_cast<CircuitObject*>(slidPart_), client);
}
