/*
 * Works out where an AutoMacro part's box and pin stubs lie on the page, and paints them. The
 * record holds them in the part's own frame; orientation and position are applied on each call, so
 * nothing here has to be updated when the part moves. Grid units are scaled to logical ones after
 * the transform.
 */
#include "schematic/auto_macro_box.h"

#include <algorithm>

#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_object.h"
#include "circuit/orientation.h"
#include "circuit/shape_drawing.h"
#include "shell/resize_handles.h"

namespace {

constexpr int kGridUnit = 8;

ShapePoint ToPage(const CircuitObject& part, ShapePoint offset) {
  // part.x1 and part.y1 are in grid units, so scaling comes last: grid point (3, 5) becomes (24,
  // 40).
  const ShapePoint point = TransformPoint(part.orientation, offset.x, offset.y, part.x1, part.y1);
  return {kGridUnit * point.x, kGridUnit * point.y};
}

}  // namespace

PinLine GetAutoMacroPinLine(const AutoMacroPins& record, int pin) {
  const auto& stored = record.pins[static_cast<std::size_t>(pin)];
  const ShapePoint at{stored[0], stored[1]};
  // Clamping each coordinate gives the nearest point: for a box from 0 to 10 both ways, a pin at
  // (-2, 4) ends at (0, 4), and a pin inside gets a stub of no length. std::max keeps the upper
  // bound from falling below the lower one, which std::clamp doesn't allow.
  const Rect& box = record.box;
  return {at, {std::clamp(at.x, box.left, std::max(box.left, box.right)),
               std::clamp(at.y, box.top, std::max(box.top, box.bottom))}};
}

Rect GetAutoMacroBox(const CircuitObject& part, BoxUnits units) {
  if (!part.autoMacroPins) return {};
  const Rect& box = part.autoMacroPins->box;
  const ShapePoint a = TransformPoint(part.orientation, box.left, box.top, part.x1, part.y1);
  const ShapePoint b = TransformPoint(part.orientation, box.right, box.bottom, part.x1, part.y1);
  const int scale = units == BoxUnits::kLogical ? kGridUnit : 1;
  // Turning the part can swap the corners, so the edges are put in order again.
  return NormalizeRect({scale * a.x, scale * a.y, scale * b.x, scale * b.y});
}

void DrawAutoMacroBox(ShapeDrawer& drawer, const CircuitObject& part) {
  if (!part.autoMacroPins || drawer.context == nullptr) return;
  ShapeDrawContext& context = *drawer.context;
  const ShapePaint brush = context.Brush();
  // A hollow brush leaves what lies under the box visible. Other modes draw with the caller's
  // brush, and the saved one is put back at the end.
  if (drawer.mode == kDrawNormal || drawer.mode == kDrawTracking) context.SetBrush({ShapeInk::kHollow, 0});
  const Rect box = GetAutoMacroBox(part, BoxUnits::kLogical);
  context.Rectangle({box.left, box.top, box.right, box.bottom});
  const AutoMacroPins& record = *part.autoMacroPins;
  for (int pin = 0; pin < static_cast<int>(record.pins.size()); ++pin) {
    const PinLine line = GetAutoMacroPinLine(record, pin);
    context.Line(ToPage(part, line.pin), ToPage(part, line.boxEnd));
  }
  context.SetBrush(brush);
}

void NormalizeAutoMacroBox(AutoMacroPins& record) {
  // The edges are ordered before the bounds are computed; GetAutoMacroPinLine also needs them in
  // order to find the true nearest point.
  record.box = NormalizeRect(record.box);
  ComputeAutoMacroBounds(record);
}
