/*
 * Finds where a macro's circuit has to connect to the circuit around it and makes a named grid
 * text for each such point. FindMacroPins runs after the chosen objects have moved into the macro,
 * so the source then holds only what stayed outside. PinFinder collects the candidates from parts
 * and wires, and AddMacroPin decides on each of them. NameMacroPins follows as a second step,
 * because a name can only be checked once all pins exist.
 */
#include "schematic/macro_pins.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "circuit/grid_points.h"
#include "circuit/grid_text_ops.h"
#include "circuit/pin_geometry.h"
#include "core/format_text.h"
#include "core/text_search.h"
#include "schematic/make_macro.h"

namespace {

bool OnBoundary(const Rect& box, ShapePoint p) {
  return p.x == box.left || p.x == box.right || p.y == box.top || p.y == box.bottom;
}

bool StrictlyInside(const Rect& box, ShapePoint p) {
  return box.left < p.x && p.x < box.right && box.top < p.y && p.y < box.bottom;
}

bool Touches(const CircuitObject& object, ShapePoint p) {
  // Any grid point of the object counts, not just its origin.
  const std::vector<ShapePoint> points = GetObjectGridPoints(object);
  return std::any_of(points.begin(), points.end(), [&](ShapePoint q) { return q.x == p.x && q.y == p.y; });
}

// Parts and wires of the page touching the point; counting stops above 1.
int CountObjectsAtPoint(const CircuitDocument& circuit, int page, ShapePoint p) {
  int count = 0;
  for (const CircuitObject& object : circuit.objects) {
    // Graphic objects make no connection and are passed over.
    if (object.page != page || object.IsGraphic() || !Touches(object, p)) continue;
    if (++count > 1) break;
  }
  return count;
}

// A macro part's pin at the point is digital.
bool DigitalPinAt(const CircuitDocument& macro, ShapePoint p) {
  for (const CircuitObject& part : macro.objects) {
    if (!part.IsPart() || !part.component) continue;
    for (int pin = 0; pin < PartPinCount(part); ++pin) {
      const ShapePoint at = GetPinPosition(&part, pin);
      if (at.x == p.x && at.y == p.y) return IsDigitalPin(part, pin);
    }
  }
  return false;
}

struct PinFinder {
  CircuitDocument& source;
  int page;
  CircuitDocument& macro;
  const Rect& box;
  MakeMacroHost& host;
  std::vector<MacroPin> pins;

  GridText* NameSource(int node) {
    // No candidate returns null and leaves the pin unnamed for NameMacroPins; the host is asked
    // only when there are two or more.
    std::vector<GridText*> names = PinNameCandidates(source, page, node);
    if (names.size() == 1) return names[0];
    if (names.empty()) return nullptr;
    CPinNameDialog dialog(std::move(names));
    return host.RunPinNameDialog(dialog);
  }

  void AddMacroPin(ShapePoint p, int node, bool digital) {
    // Two macro objects at the point are already joined inside the macro. The second test drops a
    // loose end: off the boundary with nothing of the source left there to connect to.
    if (CountObjectsAtPoint(macro, 0, p) > 1) return;
    if (CountObjectsAtPoint(source, page, p) == 0 && !OnBoundary(box, p)) return;
    GridText& pin = *macro.NewTextObject();
    pin.page = 0;
    pin.x = p.x;
    pin.y = p.y;
    if (node >= 0) {
      if (GridText* name = NameSource(node)) {
        // Deselected so that the later copying of selected grid texts does not put the same name
        // into the macro a second time.
        name->style.state &= static_cast<std::uint8_t>(~kStateSelected);
        pin.text = name->text;
      }
    }
    UpdateGridTextNodeFlag(pin);
    pins.push_back({&pin, digital});
  }

  void AddPartPins(const CircuitObject& part) {
    for (int pin = 0; pin < PartPinCount(part); ++pin) {
      const ShapePoint at = GetPinPosition(&part, pin);
      if (StrictlyInside(box, at)) continue;
      // A part whose node list is shorter than its pin count gives -1, and AddMacroPin then looks
      // for no name.
      const int node = static_cast<std::size_t>(pin) < part.nodes.size() ? part.nodes[static_cast<std::size_t>(pin)] : -1;
      AddMacroPin(at, node, IsDigitalPin(part, pin));
    }
  }

  void AddWirePin(const CircuitObject& wire) {
    const ShapePoint first{wire.x1, wire.y1};
    const ShapePoint second{wire.x2, wire.y2};
    const bool secondOn = OnBoundary(box, second);
    if (!secondOn && !OnBoundary(box, first)) return;
    const ShapePoint end = secondOn ? second : first;
    const ShapePoint other = secondOn ? first : second;
    // The pin is digital when the wire's other end meets a digital part pin or the wire itself is
    // marked digital.
    const bool digital = DigitalPinAt(macro, other) || (wire.styleWord & kWireDigital) != 0;
    AddMacroPin(end, wire.wireNode, digital);
  }
};

bool SameName(const GridText& a, const GridText& b) { return EqualsNoCase(a.text, b.text); }

}  // namespace

std::vector<MacroPin> FindMacroPins(CircuitDocument& source, int page, CircuitDocument& macro, const Rect& box,
                                    MakeMacroHost& host) {
  PinFinder finder{source, page, macro, box, host, {}};
  // The pins go into the macro's grid texts, so the object list does not change while it is
  // walked.
  for (const CircuitObject& object : macro.objects) {
    if (object.IsPart() && object.component) finder.AddPartPins(object);
    if (object.IsWire()) finder.AddWirePin(object);
  }
  // A member is not moved on return by itself; without std::move the vector would be copied.
  return std::move(finder.pins);
}

void NameMacroPins(const std::vector<MacroPin>& pins) {
  int k = 1;
  // k is captured by reference, so each call uses its current value.
  const auto numbered = [&k] { return FormatText("Pin%d", k); };
  const auto taken = [&pins](const GridText& text) {
    return std::any_of(pins.begin(), pins.end(),
                       [&](const MacroPin& other) { return other.text != &text && SameName(*other.text, text); });
  };
  for (const MacroPin& pin : pins) {
    GridText& text = *pin.text;
    if (text.text.empty()) text.text = numbered();
    // Three unnamed pins: the first takes Pin1; the second gets Pin1, finds it taken, raises k to
    // 2 and becomes Pin2; the third goes from Pin2 to Pin3. Of two pins named OUT the earlier one
    // is renamed to a numbered name, after which the later one is unique and keeps OUT.
    while (taken(text)) {
      if (text.text == numbered()) ++k;
      text.text = numbered();
    }
  }
  // AddMacroPin set the flag from the earlier text, so it is worked out again from the final
  // names.
  for (const MacroPin& pin : pins) UpdateGridTextNodeFlag(*pin.text);
}
