#include "schematic/graphic_object_painter.h"

#include <cstdlib>

#include "circuit/circuit_object.h"
#include "circuit/object_kinds.h"
#include "schematic/paint_primitives.h"
#include "schematic/pane_context.h"
#include "schematic/picture_painter.h"

namespace {

constexpr int kArrowSize = 4;

PenStyle PenStyleOf(int pattern) {
  constexpr PenStyle kStyles[] = {PenStyle::kSolid, PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot,
                                  PenStyle::kDashDotDot};
  return pattern >= 0 && pattern < 5 ? kStyles[pattern] : PenStyle::kSolid;
}

// The colours of one paint of the object.
struct Inks {
  int line = kNoColour;
  int fill = kNoColour;
};

Inks InksOf(int line, int fill, const GraphicPaint& paint) {
  Inks inks{line, fill};
  auto map = [&](int& slot) {
    if (slot == kNoColour) return;
    if (paint.selected && paint.pass == kPassNormal) {
      slot = paint.selectionSlot;
    } else if (paint.monochromeSlot >= 0) {
      slot = paint.monochromeSlot;
    }
  };
  map(inks.line);
  map(inks.fill);
  return inks;
}

// Selects the object's pen and brush for the pass; the destructor puts the
// kept ones back.
class ObjectInk {
 public:
  ObjectInk(DrawContext& context, const CircuitObject& object, const Inks& inks, const GraphicPaint& paint)
      : context_(context), pen_(context.State().pen), brush_(context.State().brush) {
    const int pattern = object.style.fillPattern;
    if (inks.fill == kNoColour || paint.pass == kPassGhost) {
      context.SelectBrush(NullBrush());
    } else if (paint.pass == kPassNormal) {
      context.SelectBrush(pattern == kSolidFillPattern || pattern > 5 ? SlotBrush(inks.fill)
                                                                        : HatchBrush(inks.fill, static_cast<Hatch>(pattern)));
    }
    if (paint.pass == kPassGhost) return;
    if (inks.line == kNoColour) {
      if (paint.pass == kPassNormal) context.SelectPen(NullPen());
      return;
    }
    const int width = ScalePenWidth(context, object.style.weight, true);
    const int slot = paint.pass == kPassErase ? paint.backgroundSlot : inks.line;
    const PenStyle style = paint.pass == kPassErase ? PenStyle::kSolid : PenStyleOf(object.style.linePattern);
    context.SelectPen(SlotPen(slot, width, style));
  }
  ~ObjectInk() {
    context_.SelectPen(pen_);
    context_.SelectBrush(brush_);
  }
  ObjectInk(const ObjectInk&) = delete;
  ObjectInk& operator=(const ObjectInk&) = delete;

 private:
  DrawContext& context_;
  DrawPen pen_;
  DrawBrush brush_;
};

void DrawLineKind(DrawContext& context, const CircuitObject& object, const Rect& p) {
  context.MoveTo(p.left, p.top);
  context.LineTo(p.right, p.bottom);
  if ((object.styleWord & (kStyleArrowF | kStyleArrow)) != 0) {
    DrawArrowHead(context, {p.left, p.top}, {p.right, p.bottom}, (object.styleWord & kStyleArrowF) != 0, kArrowSize);
  }
}

void DrawDiamond(DrawContext& context, const Rect& p, bool outlineOnly) {
  const int mx = p.left + (p.right - p.left) / 2;
  const int my = p.top + (p.bottom - p.top) / 2;
  const DrawPoint points[] = {{mx, p.top}, {p.right, my}, {mx, p.bottom}, {p.left, my}, {mx, p.top}};
  if (!outlineOnly) {
    context.Polygon(points);
    return;
  }
  context.MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < 5; ++i) context.LineTo(points[i].x, points[i].y);
}

// A quarter of an ellipse from the second point to the first.
Rect QuarterEllipse(const Rect& p, int grow) {
  const int b = std::abs(p.right - p.left);
  const int c = std::abs(p.bottom - p.top);
  int e = 0, f = 0;
  if (p.right >= p.left && p.bottom >= p.top) {
    e = p.left - b, f = p.top;
  } else if (p.right >= p.left) {
    e = p.left, f = p.bottom;
  } else if (p.bottom < p.top) {
    e = p.right, f = p.bottom - c;
  } else {
    e = p.right - b, f = p.top - c;
  }
  return {e, f, e + 2 * b + grow, f + 2 * c + grow};
}

}  // namespace

void DrawObjectRectangle(DrawContext& context, const CircuitObject& object, const Rect& r, int line, int fill,
                         const GraphicPaint& paint) {
  ObjectInk ink(context, object, InksOf(line, fill, paint), paint);
  context.Rectangle({r.left, r.top, r.right + 1, r.bottom + 1});
}

void DrawGraphicObject(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint) {
  const int kind = object.styleWord & kObjectKindMask;
  if (kind == kObjectPicture) {
    DrawPicture(context, object, paint);
    return;
  }
  const Rect p{object.x1 * 8, object.y1 * 8, object.x2 * 8, object.y2 * 8};
  Inks inks = InksOf(object.style.colour, object.style.fillColour, paint);
  int mask = 0xF0FF;
  {
    if (kind == kObjectLine) inks.fill = inks.line;
    ObjectInk ink(context, object, inks, paint);
    switch (kind) {
      case kObjectLine:
        DrawLineKind(context, object, p);
        mask = paint.pass == kPassGhost ? 0 : 0x81;
        break;
      case kObjectEllipse: context.Ellipse({p.left, p.top, p.right + 1, p.bottom + 1}); break;
      case kObjectRectangle:
        if ((object.styleWord & kStyleRounded) != 0) {
          context.RoundRect({p.left, p.top, p.right + 1, p.bottom + 1}, 24, 24);
        } else {
          context.Rectangle({p.left, p.top, p.right + 1, p.bottom + 1});
        }
        break;
      case kObjectDiamond:
        DrawDiamond(context, p, inks.fill == kNoColour || paint.pass == kPassGhost);
        mask = 0x5A;
        break;
      case kObjectArc: context.Arc(QuarterEllipse(p, 0), {p.right, p.bottom}, {p.left, p.top}); break;
      case kObjectPie: context.Pie(QuarterEllipse(p, 1), {p.right, p.bottom}, {p.left, p.top}); break;
      default: return;
    }
  }
  if (paint.selected && mask != 0) {
    DrawShapeInRect(context, p, 2, paint.selectionSlot, mask, paint.pass, paint.backgroundSlot);
  }
}
