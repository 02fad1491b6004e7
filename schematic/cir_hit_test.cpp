// What lies under the mouse in the circuit view: objects by their kind's
// containment rule, attribute texts, grid texts, resize handles and node
// labels.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "circuit/component_entry.h"
#include "circuit/object_kinds.h"
#include "circuit/orientation.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "schematic/cir_draw.h"
#include "shell/resize_handles.h"

namespace {

constexpr int kPictureKind = kObjectPicture;
// Measured in pane pixels, because HandleHit converts each handle to client coordinates before
// comparing; the margins in NearSegment are logical units instead.
constexpr int kHandleTolerance = 4;
// Set on every pin code, so that pin 0 still gives a nonzero result, 0 being the code for no
// handle. Pin 2 comes back as the bit with 2 in its low part.
constexpr int kPinHandleBit = 1 << 28;

// The point lies within 3 units before to 3 after (exclusive) of a point of
// the segment, walked as the system's line routine walks it.
bool NearSegment(int x1, int y1, int x2, int y2, Point p) {
  const int dx = x2 - x1, dy = y2 - y1;
  // One step per unit of the longer axis, so the walk leaves no gaps. From (0,0) to (80,40) there
  // are 80 steps, and step 3 lands on (3,2), since 1.5 rounds up. A zero-length segment still gets
  // one pass, which tests its single point without dividing by zero.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < std::max(steps, 1); ++i) {
    const int x = steps == 0 ? x1 : x1 + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
    const int y = steps == 0 ? y1 : y1 + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
    if (p.x >= x - 3 && p.x < x + 3 && p.y >= y - 3 && p.y < y + 3) return true;
  }
  return false;
}

// Adds the distances from the centre, each as a share of the half width or half height. For a box
// of 80 by 40 at the origin, (60,30) gives 0.5 + 0.5 and is inside; (60,31) gives 1.05 and is not.
bool InsideDiamond(const Rect& r, Point p) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double hw = std::abs(r.right - r.left) / 2.0, hh = std::abs(r.bottom - r.top) / 2.0;
  if (hw == 0 || hh == 0) return false;
  return std::abs(p.x - cx) / hw + std::abs(p.y - cy) / hh <= 1.0;
}

// Grid corners become logical ones in their stored order, so left may exceed right. Callers must
// sort them or treat them as the ends of a segment.
Rect Points8(const CircuitObject& o) { return {o.x1 * 8, o.y1 * 8, o.x2 * 8, o.y2 * 8}; }

// Right and bottom are exclusive, so an empty or reversed rectangle contains nothing.
bool ContainsLogical(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

bool CCirDraw::ObjectContainsPoint(const CircuitObject& object, Point p) const {
  // The bounds limit every rule below, so a point outside them misses even when it is close to an
  // edge.
  if (!ContainsLogical(object.bounds, p)) return false;
  if (object.IsPart()) return true;
  const Rect r = Points8(object);
  const int kind = object.styleWord & kObjectKindMask;
  if (object.IsWire() || kind == kObjectLine) {
    // The bounds test has already settled a level or upright wire; only slanting wires and graphic
    // lines need the walk.
    if (object.IsWire() && (r.left == r.right || r.top == r.bottom)) return true;
    return NearSegment(r.left, r.top, r.right, r.bottom, p);
  }
  if (kind == kObjectRectangle) {
    if (object.style.fillColour != kNoColour) return true;
    // Without a fill only the border counts, so the inside stays open to other objects. With edges
    // at 80 and 160, x hits below 84 or above 156.
    const int l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
    const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    return p.x < l + 4 || p.x > rt - 4 || p.y < t + 4 || p.y > b - 4;
  }
  if (kind == kObjectDiamond) {
    if (object.style.fillColour != kNoColour) return InsideDiamond(r, p);
    const int mx = r.left + (r.right - r.left) / 2, my = r.top + (r.bottom - r.top) / 2;
    return NearSegment(mx, r.top, r.right, my, p) || NearSegment(r.right, my, mx, r.bottom, p) ||
           NearSegment(mx, r.bottom, r.left, my, p) || NearSegment(r.left, my, mx, r.top, p);
  }
  return true;
}

// Returns 0 for no handle, which is also the answer for an unselected object. The point is
// relative to the view and is made relative to the pane here.
int CCirDraw::HandleHit(const CircuitObject& object, int pane, Point client) {
  if (!object.Selected()) return 0;
  const Point pixel = ToPaneClient(client, pane);
  auto toPixel = [&](int gx, int gy) { return GridToClient({gx, gy}, pane); };
  if (object.IsPart()) {
    if (object.component == nullptr || object.component->shape != AutoMacroShape || !object.autoMacroPins) return 0;
    const Rect& box = object.autoMacroPins->box;
    const ShapePoint a = RotatePoint(object.orientation, box.left, box.top);
    // Rotation can swap which corner is left or top, hence the NormalizeRect before the handles
    // are tested.
    const ShapePoint b = RotatePoint(object.orientation, box.right, box.bottom);
    const Point p1 = toPixel(object.x1 + a.x, object.y1 + a.y), p2 = toPixel(object.x1 + b.x, object.y1 + b.y);
    if (const int code = HitTestResizeHandle(NormalizeRect({p1.x, p1.y, p2.x, p2.y}), pixel, kHandleTolerance, kAllHandles)) {
      return code;
    }
    // Pins come after the box, so a box handle wins where the two overlap.
    for (int pin = 0; pin < static_cast<int>(object.autoMacroPins->pins.size()); ++pin) {
      const ShapePoint at = GetPinPosition(&object, pin);
      const Point p = toPixel(at.x, at.y);
      if (PointNear(p.x, p.y, pixel, kHandleTolerance)) return kPinHandleBit | pin;
    }
    return 0;
  }
  const Point p1 = toPixel(object.x1, object.y1), p2 = toPixel(object.x2, object.y2);
  const int kind = object.styleWord & kObjectKindMask;
  // Wires and lines offer only the handles of bits 0 and 7, diamonds those of bits 1, 3, 4 and 6.
  const int mask = object.IsWire() || kind == kObjectLine ? 0x81 : kind == kObjectDiamond ? 0x5A : kAllHandles;
  return HitTestResizeHandle({p1.x, p1.y, p2.x, p2.y}, pixel, kHandleTolerance, mask);
}

// The first matching text in list order wins, whereas among object bodies the last one does.
GridText* CCirDraw::GridTextAt(Point logical, int page, int flags) {
  for (GridText& text : circuit_.gridTexts) {
    if (text.page != page || text.scope != 1 || text.text.empty()) continue;
    if ((flags & 2) != 0 && !text.Selected()) continue;
    if (ContainsLogical(GetGridTextRect(text), logical)) return &text;
  }
  return nullptr;
}

// Flag 1 admits attribute texts, 2 limits hits to selected items, 4 leaves out graphics, 8 keeps
// only parts and 0x10 only wires. The result points into the circuit's own records, and an
// attribute hit also changes the view's current part and attribute.
CCirDraw::ObjectHit CCirDraw::HitTestObject(Point client, int flags, bool handlesWanted) {
  ObjectHit hit;
  const int pane = PaneFromPoint(client);
  if (pane < 0 || IsTextPane(pane)) return hit;
  const Point logical = ClientToLogical(ToPaneClient(client, pane), pane);
  const int page = GetPanePage(pane);
  const bool inRegion = region.left >= 0 && logical.x >= region.left * 8 && logical.x <= region.right * 8 &&
                        logical.y >= region.top * 8 && logical.y <= region.bottom * 8;
  // The first pass looks at pictures alone and returns if one is hit, so a picture wins over other
  // objects and grid texts wherever it lies in the list.
  for (int pass = 0; pass < 2; ++pass) {
    for (CircuitObject& object : circuit_.objects) {
      if (object.page != page || object.scope != 1) continue;
      const bool picture = object.IsGraphic() && (object.styleWord & kObjectKindMask) == kPictureKind;
      if (pass == 0 && !picture) continue;
      GetObjectRect(object);
      if (handlesWanted) {
        if (const int code = HandleHit(object, pane, client)) hit = {&object, nullptr, nullptr, &object.style.state, true, code};
        continue;
      }
      if ((flags & 2) != 0 && !object.Selected() && &object != currentPart) continue;
      if ((flags & 1) != 0 && Shows(kShowAttributeText) && !inRegion) {
        for (Attribute& attribute : object.attributes) {
          if ((attribute.flags & (kAttrShowName | kAttrShowValue)) == 0) continue;
          if (!ContainsLogical(attribute.textRect, logical)) continue;
          currentPart = &object;
          // The state is reset only when another attribute is hit, so hitting the same one again
          // keeps it.
          if (currentAttribute != &attribute) currentAttributeState = 0;
          currentAttribute = &attribute;
          return {&object, nullptr, &attribute, &currentAttributeState, false, 0};
        }
      }
      if (object.IsPart() && object.component == nullptr) continue;
      // These filters follow the attribute test, so the attribute texts of a filtered-out object
      // can still be hit.
      if (((flags & 0x10) != 0 && !object.IsWire()) || ((flags & 4) != 0 && object.IsGraphic()) ||
          ((flags & 8) != 0 && !object.IsPart())) {
        continue;
      }
      // The loop goes on after a hit, so the last matching object in the list wins.
      if (const int code = HandleHit(object, pane, client)) {
        hit = {&object, nullptr, nullptr, &object.style.state, true, code};
      } else if (ObjectContainsPoint(object, logical)) {
        hit = {&object, nullptr, nullptr, &object.style.state, false, 0};
      }
    }
    if (pass == 0 && hit.object) return hit;
  }
  if (Shows(kShowGridText) && !handlesWanted) {
    // Tested last, so a grid text replaces a hit on a non-picture object.
    if (GridText* text = GridTextAt(logical, page, flags)) hit = {nullptr, text, nullptr, &text->style.state, false, 0};
  }
  return hit;
}

// Labels count from 1, which leaves 0 free to mean that none was hit.
int CCirDraw::NodeLabelAtPoint(Point logical, int page) const {
  if (!Shows(kShowNodeNumbers | kShowNodeValues)) return 0;
  for (int label = 1; label <= circuit_.labelCount && label < static_cast<int>(circuit_.nodeLabels.size()); ++label) {
    const NodeLabel& node = circuit_.nodeLabels[static_cast<std::size_t>(label)];
    if (node.page == page && ContainsLogical(node.drawn, logical)) return label;
  }
  return 0;
}

void CCirDraw::MoveNodeLabel(int label, Point logical) {
  if (label <= 0 || label >= static_cast<int>(circuit_.nodeLabels.size())) return;
  NodeLabel& node = circuit_.nodeLabels[static_cast<std::size_t>(label)];
  // The position is kept as a distance from the anchor, which is in grid units and must be scaled
  // first.
  node.offsetX = logical.x - node.anchorX * kLogicalPerGrid;
  node.offsetY = logical.y - node.anchorY * kLogicalPerGrid;
  Redraw(kRedrawWholeDocument | kRedrawPaint);
}
