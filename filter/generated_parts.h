#pragma once
// The small steps of building a filter circuit: texts and parts placed by
// their own pins, component values rounded and written, open parts removed
// and shorted ones turned into wires, and the connections at a grid point.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "circuit/circuit_document.h"
#include "circuit/shape_geometry.h"
#include "filter/filter_design.h"

struct ComponentEntry;

namespace filter {

GridText* AddGridText(CircuitDocument& circuit, std::string_view text, ShapePoint at);

// A two-pin part with pin 0 at `a` and pin 1 toward `b` (on one line with
// it); a wire closes what the part does not reach. Null without component.
CircuitObject* PlaceTwoPin(CircuitDocument& circuit, const ComponentEntry* component, ShapePoint a, ShapePoint b);
void PlaceGround(CircuitDocument& circuit, const ComponentEntry* component, ShapePoint at);
// The PART attribute, shown, and the name counted.
void NamePart(CircuitDocument& circuit, CircuitObject& part, const std::string& name);
// Parts, wires and grid texts go; the part-name counters start again.
void EmptyCircuit(CircuitDocument& circuit);

// The value tables and the value set of a resistor, capacitor or inductor.
struct ComponentValues {
  std::span<const StageArray> table;
  const StandardValueSet* set = nullptr;
};
// None for other kinds.
std::optional<ComponentValues> ValuesOfKind(const FilterDesign& design, int kind);
// The value rounded by the set in Format Comp; open and shorted parts keep
// their marks. 0, or 15055 after 13649 (the nearest value is written then).
int RoundedValueText(const FilterDesign& design, const StandardValueSet& set, double value, std::string& text);
// "RM1", "CM1", "IM1", null for other kinds.
const char* ToleranceModelName(int kind);
// The part becomes a wire from its pin 0 to its pin 1.
void TurnIntoWire(CircuitObject& part);

// "VP", "VM", "IN" or "OUT", any case.
bool IsSupplyOrPortName(std::string_view text);
// The name followed by the first number 1, 2, ... that no grid text has.
std::string UniqueTextName(const CircuitDocument& circuit, std::string_view name);

// Grid texts at the point, and the pin and wire points there of the objects
// that `counts` accepts.
int CountConnections(const CircuitDocument& circuit, ShapePoint p,
                     const std::function<bool(const CircuitObject&)>& counts);

}  // namespace filter
