// Bounds of the circuit view's objects and texts, in logical units, with
// their caching, and the extents of pages.

#include <algorithm>

#include "circuit/component_entry.h"
#include "circuit/orientation.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "schematic/cir_draw.h"
#include "shell/recording_draw_context.h"

namespace {

// Puts the smaller coordinate of each pair first, so that margins added later move the sides
// outwards.
Rect Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The point's own coordinates become the side, with nothing added for the far edge; GetObjectRect
// and GetListBounds add that later.
void Include(Rect& rect, int x, int y) {
  rect.left = std::min(rect.left, x);
  rect.top = std::min(rect.top, y);
  rect.right = std::max(rect.right, x);
  rect.bottom = std::max(rect.bottom, y);
}

// Both corners go through Include, so the other rectangle may have its sides in either order.
void Unite(Rect& rect, const Rect& other) {
  Include(rect, other.left, other.top);
  Include(rect, other.right, other.bottom);
}

// AutoMacroShape is a marker compared by address: a part that has it takes its box from
// autoMacroPins, not from the shape's bounds.
bool HasRealShape(const CircuitObject& part) {
  return part.component != nullptr && part.component->shape != nullptr && part.component->shape != AutoMacroShape;
}

// The box comes from the pins of an automatic macro or from the turned shape, and is then widened
// to reach each pin. A part with neither gets a fixed box.
Rect PartRect(const CircuitObject& part) {
  const int px = part.x1 * kLogicalPerGrid;
  const int py = part.y1 * kLogicalPerGrid;
  Rect rect;
  if (part.component != nullptr && part.component->shape == AutoMacroShape && part.autoMacroPins) {
    // This box is in grid units and is scaled here, unlike shape bounds, which are logical
    // already.
    const Rect& box = part.autoMacroPins->box;
    rect = Normalized({px + box.left * kLogicalPerGrid, py + box.top * kLogicalPerGrid,
                       px + box.right * kLogicalPerGrid, py + box.bottom * kLogicalPerGrid});
  } else if (HasRealShape(part)) {
    // Shape records are in logical units; the painter draws them at the
    // part's position times 8 without further scaling.
    const ShapeRect& b = part.component->shape->bounds;
    // Two opposite corners are enough to turn a box, but turning can swap left with right or top
    // with bottom, hence Normalized.
    const ShapePoint a = RotatePoint(part.orientation, b.left, b.top);
    const ShapePoint c = RotatePoint(part.orientation, b.right, b.bottom);
    rect = Normalized({px + a.x, py + a.y, px + c.x, py + c.y});
  } else {
    // An automatic macro part without its pin box also ends here, as HasRealShape turns it down.
    // Pins are not looked at: the box is 100 wide and 20 high and stands on the part's position.
    return {px, py - 20, px + 100, py};
  }
  const int pins = part.component ? static_cast<int>(part.component->pins.size()) : 0;
  for (int pin = 0; pin < pins; ++pin) {
    // Pin offsets are in grid units, so they are turned first and scaled afterwards, whereas the
    // shape corners above were not scaled.
    const ShapePoint offset = PartPinOffset(part, pin);
    const ShapePoint turned = RotatePoint(part.orientation, offset.x, offset.y);
    Include(rect, px + turned.x * kLogicalPerGrid, py + turned.y * kLogicalPerGrid);
  }
  return rect;
}

// The line's weight is spread over both sides, with the half rounded down. At weight 3 a wire from
// (5, 2) to (1, 2) spans 8 to 40 by 16 and gives {7, 15, 41, 17}; at weight 1 nothing is added.
Rect SegmentRect(const CircuitObject& object) {
  const int half = object.style.weight / 2;
  const Rect r = Normalized({object.x1 * kLogicalPerGrid, object.y1 * kLogicalPerGrid, object.x2 * kLogicalPerGrid,
                             object.y2 * kLogicalPerGrid});
  return {r.left - half, r.top - half, r.right + half, r.bottom + half};
}

}  // namespace

// A context that has been set takes precedence. Otherwise a recording context is made on first use
// and kept, so texts can be measured without a window.
DrawContext& CCirDraw::MeasureContext() {
  if (measureContext_) return *measureContext_;
  if (!standInMeasure_) standInMeasure_ = std::make_unique<RecordingDrawContext>();
  return *standInMeasure_;
}

// The height includes the font's external leading, so it is the distance from line to line. The
// former font is selected again because the context is shared with other measurements.
MeasuredText CCirDraw::MeasureAttributeText(const FontSpec& font, std::string_view text) {
  DrawContext& measure = MeasureContext();
  const FontSpec kept = measure.SelectFont(font);
  const TextMetrics metrics = measure.GetMetrics();
  const MeasuredText size{measure.TextWidth(text), metrics.height + metrics.externalLeading};
  measure.SelectFont(kept);
  return size;
}

// Returns the cached rectangle until boundsPending is set. Code that moves, turns or reshapes an
// object must set that flag, or callers go on getting the old place. Attribute texts are not part
// of this rectangle.
Rect CCirDraw::GetObjectRect(CircuitObject& object) {
  if (object.boundsPending == 0) return object.bounds;
  Rect rect = object.IsPart() ? PartRect(object) : SegmentRect(object);
  rect = Normalized(rect);
  // The margin is one unit larger on the right and bottom: {7, 15, 41, 17} is stored as {5, 13,
  // 44, 20}.
  object.bounds = {rect.left - 2, rect.top - 2, rect.right + 3, rect.bottom + 3};
  object.boundsPending = 0;
  return object.bounds;
}

// Measures on every call and stores the result in the attribute; whether a stored rectangle can be
// reused is decided in GetListBounds. With neither name nor value shown, the result is a rectangle
// without size at the attribute's position.
Rect CCirDraw::GetAttributeRect(const CircuitObject& object, Attribute& attribute) {
  const std::uint16_t show = attribute.flags & (kAttrShowName | kAttrShowValue);
  const std::string text = show != 0 ? FormatAttributeText(attribute, show) : std::string();
  Rect rect{object.x1 * kLogicalPerGrid + attribute.offsetX, object.y1 * kLogicalPerGrid + attribute.offsetY, 0, 0};
  rect.right = rect.left;
  rect.bottom = rect.top;
  if (!text.empty()) {
    DrawContext& measure = MeasureContext();
    const FontSpec kept = measure.SelectFont(attribute.font);
    MultiLineTextRect(measure, text, rect, 0);
    measure.SelectFont(kept);
  }
  attribute.textRect = rect;
  return rect;
}

Rect CCirDraw::GetGridTextRect(const GridText& text) {
  // A formula text is shown without its leading '=' and with the result behind it: "=a+b" with the
  // value 5 is measured as "a+b=5".
  const std::string shown =
      text.shownValue.empty() || text.text.empty() ? text.text : text.text.substr(1) + "=" + text.shownValue;
  Rect rect{text.x * kLogicalPerGrid, text.y * kLogicalPerGrid, text.x * kLogicalPerGrid, text.y * kLogicalPerGrid};
  DrawContext& measure = MeasureContext();
  const FontSpec kept = measure.SelectFont(text.font);
  RotatedTextRect(measure, shown, text.font.style, rect);
  measure.SelectFont(kept);
  // The sides must be in order before the selection margin is added, as a margin on swapped sides
  // would shrink the rectangle.
  rect = Normalized(rect);
  if (text.Selected()) rect = {rect.left - 6, rect.top - 6, rect.right + 7, rect.bottom + 7};
  return rect;
}

// Nothing is measured here. GetListBounds measures the texts of an object again when it next takes
// it in, and clears the flag then.
void CCirDraw::MarkAttributeLayout() {
  for (CircuitObject& object : circuit_.objects) object.textLayoutPending = 1;
}

// The work is put off to GetObjectRect, which computes each object once when it is next asked for.
void CCirDraw::MarkBoundsStale() {
  for (CircuitObject& object : circuit_.objects) object.boundsPending = 1;
}

// Bit 1 of the flags limits the search to selected records. The flags are also passed on, since
// GetListBounds tests a bit of its own.
bool CCirDraw::GetObjectsBounds(Rect& grid, Rect* logical, int flags, int page) {
  const bool selectedOnly = (flags & 1) != 0;
  const auto takes = [&](std::int16_t recordPage, bool selected) {
    return recordPage == page && (!selectedOnly || selected);
  };
  return GetListBounds(circuit_.objects, circuit_.gridTexts, takes, grid, logical, flags);
}

// Page and selection do not matter here, but records whose scope is not 1 are still left out.
bool CCirDraw::GetClipboardBounds(LinkedList<CircuitObject>& objects, const LinkedList<GridText>& texts,
                                  Rect& grid) {
  return GetListBounds(objects, texts, [](std::int16_t, bool) { return true; }, grid, nullptr, 0);
}

bool CCirDraw::GetListBounds(LinkedList<CircuitObject>& objects, const LinkedList<GridText>& texts,
                             const std::function<bool(std::int16_t page, bool selected)>& takes, Rect& grid,
                             Rect* logical, int flags) {
  Rect all{30000, 30000, -30000, -30000};
  bool found = false;
  auto widen = [&](Rect r) {
    // Only texts get this extra 6 percent on the right: one 200 wide grows by 12, and one narrower
    // than 17 by nothing. The rectangle is a copy, so the cached textRect keeps its size.
    if ((flags & 0x2000) != 0) r.right += (r.right - r.left) * 6 / 100;
    Unite(all, r);
    found = true;
  };
  for (CircuitObject& object : objects) {
    if (object.scope != 1 || !takes(object.page, object.Selected())) continue;
    Unite(all, GetObjectRect(object));
    found = true;
    for (Attribute& attribute : object.attributes) {
      // An empty rectangle is measured again even when no layout is pending. A hidden attribute
      // stays empty, so it is left out of the bounds.
      if (object.textLayoutPending != 0 || IsEmptyRect(attribute.textRect)) GetAttributeRect(object, attribute);
      if (!IsEmptyRect(attribute.textRect)) widen(attribute.textRect);
    }
    // Cleared only after the loop, since the one flag covers all attributes of the object.
    object.textLayoutPending = 0;
  }
  for (const GridText& text : texts) {
    if (text.scope != 1 || !takes(text.page, text.Selected())) continue;
    widen(GetGridTextRect(text));
  }
  if (!found) {
    grid = {};
    if (logical) *logical = {};
    return false;
  }
  if (logical) *logical = all;
  // Right and bottom are one past the grid unit that holds the edge: logical 5 to 44 becomes 0 to
  // 6.
  grid = {all.left / kLogicalPerGrid, all.top / kLogicalPerGrid, all.right / kLogicalPerGrid + 1,
          all.bottom / kLogicalPerGrid + 1};
  return true;
}

void CCirDraw::UpdatePageExtent(int page) {
  if (page < 0 || page >= static_cast<int>(circuit_.pages.size())) return;
  Rect extent;
  // The flags 32 contain neither the selection bit nor the text widening, so the whole page
  // counts. The result can be ignored, because a page without records yields a zero rectangle,
  // which is stored like any other.
  GetObjectsBounds(extent, nullptr, 32, page);
  Rect& stored = circuit_.pages[static_cast<std::size_t>(page)].contentsBounds;
  if (extent.left == stored.left && extent.top == stored.top && extent.right == stored.right &&
      extent.bottom == stored.bottom) {
    return;
  }
  stored = extent;
  // Reached only when the extent differs, so an edit inside the old extent keeps the printed page
  // counts.
  extentsChanged = true;
  printPagesAcross = printPagesDown = 0;
}
