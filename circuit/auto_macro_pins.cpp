/*
 * Keeps the box, pin positions and common bounds of parts drawn as an AutoMacro.
 * CompleteAutoMacroPins is the guarded entry: it skips other parts, then either builds a record or
 * refreshes the bounds of the one present.
 */
#include "circuit/auto_macro_pins.h"

#include <memory>

#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/shape.h"

namespace {

constexpr int kGridUnit = 8;

bool DrawnAsAutoMacro(const CircuitObject& part) { return part.component && part.component->shape == AutoMacroShape; }

}  // namespace

void ComputeAutoMacroBounds(AutoMacroPins& record) {
  // Starting from the box means that a part without pins gets the box itself as its bounds.
  Rect bounds = record.box;
  for (const auto& pin : record.pins) {
    const int x = pin[0];
    const int y = pin[1];
    if (x < bounds.left) {
      bounds.left = x;
    } else if (x > bounds.right) {
      bounds.right = x;
    }
    if (y < bounds.top) {
      bounds.top = y;
    } else if (y > bounds.bottom) {
      bounds.bottom = y;
    }
  }
  // Box and pins stay in grid units and only the bounds are scaled, so a left edge of 2 becomes
  // 16.
  record.bounds = {bounds.left * kGridUnit, bounds.top * kGridUnit, bounds.right * kGridUnit,
                   bounds.bottom * kGridUnit};
}

void BuildAutoMacroPins(CircuitObject& part) {
  // The part must have a component, which is not tested here.
  const ComponentEntry& component = *part.component;
  auto record = std::make_unique<AutoMacroPins>();
  record->box = {component.autoRect[0], component.autoRect[1], component.autoRect[2], component.autoRect[3]};
  record->pins.reserve(component.pins.size());
  for (const ComponentPin& pin : component.pins) record->pins.push_back({pin.x, pin.y, pin.labelDx, pin.labelDy});
  ComputeAutoMacroBounds(*record);
  part.autoMacroPins = std::move(record);
}

void CompleteAutoMacroPins(CircuitObject& part) {
  if (!DrawnAsAutoMacro(part)) return;
  if (part.autoMacroPins) {
    ComputeAutoMacroBounds(*part.autoMacroPins);
  } else {
    BuildAutoMacroPins(part);
  }
}
