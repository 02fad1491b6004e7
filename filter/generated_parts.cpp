/*
 * Provides the building steps that filter circuit generation combines. Parts are placed by asking
 * where their pins fall and shifting the origin to match, so the component data decides the
 * geometry. New objects are created in the CircuitDocument, and the pointers returned here refer
 * to them. The value helpers read the tables and value sets of a FilterDesign, while the remaining
 * functions search, count or convert what a circuit already holds.
 */
#include "filter/generated_parts.h"

#include <array>

#include "circuit/attribute_kind.h"
#include "circuit/component_entry.h"
#include "circuit/device_kind.h"
#include "circuit/grid_points.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "core/text_search.h"

namespace filter {

using namespace device_kind;

GridText* AddGridText(CircuitDocument& circuit, std::string_view text, ShapePoint at) {
  GridText* grid = circuit.NewTextObject();
  grid->text = text;
  grid->x = at.x, grid->y = at.y;
  UpdateGridTextNodeFlag(*grid);
  return grid;
}

namespace {

// The part keeps a pointer to the component entry, so the entry must outlive it. The position is
// left to the caller.
CircuitObject* NewPart(CircuitDocument& circuit, const ComponentEntry& component, int orientation) {
  CircuitObject* part = circuit.NewCircuitObject();
  part->kind = kPart;
  part->component = &component;
  part->orientation = static_cast<std::int16_t>(orientation);
  InitPartNodeArray(*part);
  SetDefaultPartAttributes(circuit, *part, PartDefaults{}, component);
  return part;
}

// True when q lies on the segment from a towards b, beyond a, not beyond b.
bool OnSegment(ShapePoint a, ShapePoint b, ShapePoint q) {
  // A zero cross product means the points are on one line, a positive dot product that q lies on
  // b's side, and the squared lengths that it is not past b. With a=(0,0) and b=(10,0), q=(4,0)
  // gives 0, 40 and 16<=100 and passes; q=(-4,0) gives a dot product of -40 and fails.
  const long long ux = b.x - a.x, uy = b.y - a.y, vx = q.x - a.x, vy = q.y - a.y;
  return ux * vy == uy * vx && ux * vx + uy * vy > 0 && vx * vx + vy * vy <= ux * ux + uy * uy;
}

}  // namespace

// The points must differ and lie along a direction that one of the eight orientations can follow.
CircuitObject* PlaceTwoPin(CircuitDocument& circuit, const ComponentEntry* component, ShapePoint a, ShapePoint b) {
  if (!component || component->pins.size() < 2) return nullptr;
  CircuitObject* part = NewPart(circuit, *component, 0);
  ShapePoint reached = b;
  for (int orientation = 0; orientation < 8; ++orientation) {
    part->orientation = static_cast<std::int16_t>(orientation);
    // With the origin at zero, the pin positions read next are plain offsets from it.
    part->x1 = part->y1 = 0;
    const ShapePoint p0 = GetPinPosition(part, 0), p1 = GetPinPosition(part, 1);
    // Where pin 1 lands once pin 0 sits on a. For a=(10,20), p0=(0,0) and p1=(4,0) this is
    // (14,20); with b=(16,20) the orientation fits and a wire covers x 14 to 16.
    const ShapePoint q{p1.x - p0.x + a.x, p1.y - p0.y + a.y};
    if (!OnSegment(a, b, q)) continue;
    part->x1 = a.x - p0.x, part->y1 = a.y - p0.y;
    reached = q;
    break;
  }
  // A part that ends exactly on b gets no wire, which would have zero length.
  if (!(reached == b)) {
    CircuitObject* wire = circuit.NewCircuitObject();
    wire->kind = kWire;
    wire->x1 = reached.x, wire->y1 = reached.y, wire->x2 = b.x, wire->y2 = b.y;
  }
  return part;
}

void PlaceGround(CircuitDocument& circuit, const ComponentEntry* component, ShapePoint at) {
  if (!component) return;
  constexpr int kGroundDown = 7;
  CircuitObject* ground = NewPart(circuit, *component, kGroundDown);
  ground->x1 = at.x, ground->y1 = at.y;
  if (!component->pins.empty()) {
    const ShapePoint p = GetPinPosition(ground, 0);
    // Shifts the origin by the pin's miss: if the point is (10,10) and the pin is read at (10,12),
    // y1 becomes 8. A component without pins keeps its origin on the point.
    ground->x1 += at.x - p.x, ground->y1 += at.y - p.y;
  }
}

void NamePart(CircuitDocument& circuit, CircuitObject& part, const std::string& name) {
  SetPartAttribute(&circuit, part, kAttrPart, name).flags = kAttrShowValue;
  CountPartName(circuit, part);
}

void EmptyCircuit(CircuitDocument& circuit) {
  circuit.objects.Clear();
  circuit.gridTexts.Clear();
  // Runs after the objects are cleared, so the recount finds no names.
  RecountPartNames(circuit);
  circuit.nodesStale = true;
}

// The result refers to tables and sets inside the design and is valid only while the design lives.
std::optional<ComponentValues> ValuesOfKind(const FilterDesign& design, int kind) {
  switch (kind) {
    case kResistor: return ComponentValues{design.parts.r, &design.resistors};
    case kCapacitor: return ComponentValues{design.parts.c, &design.capacitors};
    case kInductor: return ComponentValues{design.parts.l, &design.inductors};
    default: return std::nullopt;
  }
}

int RoundedValueText(const FilterDesign& design, const StandardValueSet& set, double value, std::string& text) {
  double rounded = value;
  int st = 0;
  // Zero, negative and extreme values skip the rounding and are formatted as they are, with status
  // 0.
  if (value < 1e50 && value > 1e-50) st = set.NearestValue(rounded, value);
  text = FormatCompNumber(design, rounded);
  return st;
}

const char* ToleranceModelName(int kind) {
  switch (kind) {
    case kResistor: return "RM1";
    case kCapacitor: return "CM1";
    case kInductor: return "IM1";
    default: return nullptr;
  }
}

void TurnIntoWire(CircuitObject& part) {
  // Both pins are read before anything changes, because their positions depend on the component,
  // origin and orientation overwritten below.
  const ShapePoint a = GetPinPosition(&part, 0), b = GetPinPosition(&part, 1);
  part.kind = kWire;
  part.component = nullptr;
  part.attributes.Clear();
  part.x1 = a.x, part.y1 = a.y, part.x2 = b.x, part.y2 = b.y;
  part.orientation = 0;
  part.pinCount = 0;
  part.nodes.clear();
}

bool IsSupplyOrPortName(std::string_view text) {
  for (const std::string_view name : {"VP", "VM", "IN", "OUT"})
    if (EqualsNoCase(text, name)) return true;
  return false;
}

// Gaps are reused: with N1 and N3 present, "N" gives N2. Nothing is reserved, so the text must be
// added before the next name is asked for.
std::string UniqueTextName(const CircuitDocument& circuit, std::string_view name) {
  for (int n = 1;; ++n) {
    const std::string candidate = std::string(name) + std::to_string(n);
    if (!FindGridText(circuit, candidate)) return candidate;
  }
}

// Counts points, not objects: a part with two pins on p adds 2. Grid texts are counted without
// asking the predicate.
int CountConnections(const CircuitDocument& circuit, ShapePoint p,
                     const std::function<bool(const CircuitObject&)>& counts) {
  int n = 0;
  for (const GridText& text : circuit.gridTexts) n += text.x == p.x && text.y == p.y;
  for (const CircuitObject& object : circuit.objects) {
    if (!counts(object) || !(object.IsPart() || object.IsWire())) continue;
    // A component without pins connects at its origin.
    if (object.IsPart() && object.component && object.component->pins.empty())
      n += object.x1 == p.x && object.y1 == p.y;
    for (const ShapePoint& q : GetObjectGridPoints(object)) n += q == p;
  }
  return n;
}

}  // namespace filter
