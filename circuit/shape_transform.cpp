/*
 * Turns and mirrors drawing objects by one operation code: the low two bits count quarter turns
 * and bit 4 then negates y. A list is transformed object by object: the object's centre is turned
 * about the common pivot, and the object is then turned in place about that new centre. Kinds that
 * keep points in their data have those mapped as well, while the rest just get a new rectangle.
 * Embedded shapes pass the same pivot down to their own objects, so the contents keep their place
 * within the whole.
 */
#include "circuit/shape_transform.h"

#include <cmath>
#include <utility>

#include "circuit/orientation.h"
#include "circuit/shape_kind_data.h"

namespace {

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

ShapeCentre TurnAbout(ShapeCentre point, int op, ShapeCentre pivot) {
  double vx = point.x - pivot.x;
  double vy = point.y - pivot.y;
  // RotatePoint on doubles: turn (vx, vy) the same way as an integer offset.
  double tx = vx, ty = vy;
  switch (op & 3) {
    case 1: tx = -vy; ty = vx; break;
    case 2: tx = -vx; ty = -vy; break;
    case 3: tx = vy; ty = -vx; break;
    default: break;
  }
  if (op & 4) ty = -ty;
  return {pivot.x + tx, pivot.y + ty};
}

// A point that lay at offset (dx, dy) from the old centre, turned and placed
// about the new one.
ShapePoint PlaceTurned(ShapeCentre newCentre, int op, double dx, double dy) {
  ShapeCentre p = TurnAbout({newCentre.x + dx, newCentre.y + dy}, op, newCentre);
  return {Round(p.x), Round(p.y)};
}

// A line's direction lies in the signs of its width and height, so the turned offset is kept
// signed and the rectangle is not normalised.
void TransformLine(ShapeObject& object, int op, ShapeCentre newCentre) {
  const ShapeRect& r = object.rect;
  ShapePoint d = RotatePoint(op, r.Width(), r.Height());
  int32_t left = Round(newCentre.x - d.x / 2.0);
  int32_t top = Round(newCentre.y - d.y / 2.0);
  object.rect = {left, top, left + d.x, top + d.y};
}

// Start and end are absolute points, so they are taken relative to the old centre and set down
// about the new one. Data shorter than an arc's leaves the object untouched.
void TransformArc(ShapeObject& object, int op, ShapeCentre newCentre) {
  if (object.data.size() < kArcDataSize) return;
  ShapeRect ellipse = object.rect;
  ShapeCentre old = RectCentre(ellipse);
  ShapeRect q = TransformedRect(ellipse, op, newCentre);
  ShapePoint start = GetPoint(object.data, kArcStartOffset);
  ShapePoint end = GetPoint(object.data, kArcEndOffset);
  ShapePoint newStart = PlaceTurned(newCentre, op, start.x - old.x, start.y - old.y);
  ShapePoint newEnd = PlaceTurned(newCentre, op, end.x - old.x, end.y - old.y);
  // A mirror reverses the sweep; the arc is drawn from start to end.
  if (op == 4 || op == 6) std::swap(newStart, newEnd);
  PutRect(object.data, 0, q);
  PutPoint(object.data, kArcStartOffset, newStart);
  PutPoint(object.data, kArcEndOffset, newEnd);
  object.rect = NormalizedRect(q);
}

// The points are mapped from the old rectangle to the new one, so the object's rectangle is
// replaced only after the loop.
void TransformPoly(ShapeObject& object, int op, ShapeCentre newCentre) {
  ShapeRect r = object.rect;
  ShapeRect q = TransformedRect(r, op, newCentre);
  int count = PolyPointCount(object.data);
  for (int i = 0; i < count; ++i) SetPolyPoint(object.data, i, MapPointToRect(PolyPoint(object.data, i), r, q, op));
  SetPolyRect(object.data, q);
  object.rect = q;
}

// Works on the block rectangle, not the wider object rectangle. The order matters: BlockRect
// derives the object's rectangle from the new block rectangle and pin points, and ReorderBlockPins
// judges wide on the new rectangle.
void TransformBlock(ShapeObject& object, int op, ShapeCentre newCentre) {
  ShapeRect r = ShapeObjectRect(object);
  ShapeRect q = TransformedRect(r, op, newCentre);
  SetBlockDataRect(object.data, q);
  int entries = 2 * BlockSideCount(object.data);
  for (int i = 0; i < entries; ++i)
    SetBlockPinPoint(object.data, i, MapPointToRect(BlockPinPoint(object.data, i), r, q, op));
  BlockRect(object);
  ReorderBlockPins(object.data, op);
}

// Entries 0 to side - 1 form one side and the next side entries the other. With side 3, reversed
// swaps 0-5, 1-4 and 2-3; otherwise 0-3, 1-4 and 2-5.
void ExchangeSides(std::span<uint8_t> block, int side, bool reversed) {
  for (int i = 0; i < side; ++i) SwapBlockEntries(block, i, side + (reversed ? side - 1 - i : i));
}

void ReverseSides(std::span<uint8_t> block, int side) {
  for (int first : {0, side}) {
    for (int i = 0; i < side / 2; ++i) SwapBlockEntries(block, first + i, first + side - 1 - i);
  }
}

}  // namespace

ShapeCentre RectCentre(const ShapeRect& rect) { return {(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0}; }

ShapeCentre TransformShapePoint(const ShapeRect& rect, int op, ShapeCentre pivot) {
  return TurnAbout(RectCentre(rect), op, pivot);
}

// Only the first corner is rounded and the size is added to it, so rounding cannot change the
// size. {0, 0, 10, 4} turned by op 1 about (5, 2) becomes {3, -3, 7, 7}.
ShapeRect TransformedRect(const ShapeRect& old, int op, ShapeCentre centre) {
  int32_t w = old.Width();
  int32_t h = old.Height();
  if (op & 1) std::swap(w, h);
  int32_t left = Round(centre.x - w / 2.0);
  int32_t top = Round(centre.y - h / 2.0);
  return {left, top, left + w, top + h};
}

ShapePoint MapPointToRect(ShapePoint point, const ShapeRect& from, const ShapeRect& to, int op) {
  // The corner of the target that the source's top-left corner lands on.
  ShapePoint corner = RotatePoint(op, -1, -1);
  ShapePoint anchor{corner.x < 0 ? to.left : to.right, corner.y < 0 ? to.top : to.bottom};
  // Integer offsets from a matching corner avoid rounding. For op 1 from {0, 0, 10, 4} to {3, -3,
  // 7, 7} the anchor is (7, -3), and (10, 0) has offset (0, 10), giving (7, 7).
  ShapePoint d = RotatePoint(op, point.x - from.left, point.y - from.top);
  return {anchor.x + d.x, anchor.y + d.y};
}

void ReorderBlockPins(std::span<uint8_t> block, int op) {
  int side = BlockSideCount(block);
  bool wide = IsWideBlock(BlockDataRect(block));
  switch (op & 7) {
    case 2:
    case 5: ExchangeSides(block, side, true); break;
    case 3:
    case 4:
      if (wide) ExchangeSides(block, side, false);
      else ReverseSides(block, side);
      break;
    case 1:
    case 6:
      if (wide) ReverseSides(block, side);
      else ExchangeSides(block, side, false);
      break;
    default: break;
  }
}

void TransformShapeObject(ShapeObject& object, int op, ShapeCentre newCentre) {
  switch (object.kind) {
    case kShapeLine:
    case kShapeCurrent: TransformLine(object, op, newCentre); break;
    case kShapeArc: TransformArc(object, op, newCentre); break;
    case kShapePolyClosed:
    case kShapePolyOpen: TransformPoly(object, op, newCentre); break;
    case kShapeBlock: TransformBlock(object, op, newCentre); break;
    default: SetShapeObjectRect(TransformedRect(ShapeObjectRect(object), op, newCentre), object); break;
  }
}

void TransformEmbeddedShape(ShapeObject& object, int op, int options, ShapeCentre pivot) {
  if (!object.embedded) return;
  // kTransformAll is forced because the inner objects must follow their container whatever their
  // own selection flags say.
  TransformShapeObjects(object.embedded->objects, op, options | kTransformAll, pivot);
  if (options & kTransformOrientation)
    object.embedded->orientation = static_cast<int16_t>(OrientationAfter(object.embedded->orientation, op));
}

void TransformShapeObjects(ShapeObjectList& list, int op, int options, ShapeCentre pivot) {
  for (ShapeObject& object : list) {
    if (!(options & kTransformAll) && !(object.flags & kShapeSelected)) continue;
    if (object.kind == kShapeEmbedded) TransformEmbeddedShape(object, op, options, pivot);
    TransformShapeObject(object, op, TransformShapePoint(ShapeObjectRect(object), op, pivot));
  }
}
