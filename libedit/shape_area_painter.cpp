/*
 * Paints the shape canvas in layers: background, grid with origin mark, objects, then the
 * unfinished polygon. PaintShapeArea picks the layers from its flags, while DrawSelectionXor and
 * DrawCanvasLine draw single items on top. Each of the three saves the context, moves its window
 * origin to the scroll position and restores it at the end, so helpers work in unscrolled canvas
 * pixels. Shape units are multiplied by the zoom on the way.
 */
#include "libedit/shape_area_painter.h"

#include "circuit/shape_drawing.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_scale.h"
#include "libedit/shape_canvas_view.h"
#include "schematic/pane_context.h"
#include "shell/draw_context.h"

namespace {

constexpr int32_t kGridPixels = 8;
constexpr int32_t kCrossArm = 3;
constexpr ShapePoint kOriginMark{32, 32};
constexpr int kSelectionOptions = kDrawChooseColors | kDrawHandles;

ShapeInks CanvasInks(bool exclusiveOr) {
  ShapeInks inks;
  inks.normal = kShapeInkSlot;
  inks.selected = kShapeSelectedSlot;
  // The ghost pass goes with the exclusive-or raster operation that DrawSelectionXor sets on the
  // context.
  inks.pass = exclusiveOr ? kPassGhost : kPassNormal;
  inks.backgroundSlot = kCanvasBackgroundSlot;
  return inks;
}

DrawPoint Pixel(const ShapeCanvasView& view, ShapePoint p) {
  ScalePoint(p, 1.0, view.zoom);
  return {p.x, p.y};
}

// The first multiple of step at or before the scroll position, less nothing
// when the position already lies on one.
int32_t FirstGridLine(int32_t scroll, int32_t step) { return scroll - scroll % step; }

void DrawGrid(DrawContext& dc, const ShapeCanvasView& view) {
  // Pen 0 would vanish on a background of the same colour, so the grid then takes pen 15.
  const bool blackBackground = dc.GetColor(kCanvasBackgroundSlot) == dc.GetColor(0);
  dc.SelectPen(blackBackground ? 15 : 0);
  const int32_t right = view.scroll.x + view.canvasSize.x, bottom = view.scroll.y + view.canvasSize.y;
  if (view.zoom > 1) {
    // The crosses follow the zoom: 8 units are 32 pixels at zoom 4. With the scroll at 50 the
    // first one lies at 50 - 18 = 32, just outside the view, so its arm can still reach in.
    const int32_t step = ScaleCoordinate(kShapeGrid, 1.0, view.zoom);
    for (int32_t y = FirstGridLine(view.scroll.y, step); y <= bottom; y += step) {
      for (int32_t x = FirstGridLine(view.scroll.x, step); x <= right; x += step) {
        dc.MoveTo(x - kCrossArm, y);
        // The end point counts as not drawn; the extra pixel makes both arms three pixels long.
        dc.LineTo(x + kCrossArm + 1, y);
        dc.MoveTo(x, y - kCrossArm);
        dc.LineTo(x, y + kCrossArm + 1);
      }
    }
  }
  // The dots keep a distance of 8 canvas pixels at each zoom, matching the pixel steps of
  // SnapCanvasPoint.
  for (int32_t y = FirstGridLine(view.scroll.y, kGridPixels); y <= bottom; y += kGridPixels) {
    for (int32_t x = FirstGridLine(view.scroll.x, kGridPixels); x <= right; x += kGridPixels) {
      dc.MoveTo(x, y);
      dc.LineTo(x + 1, y);
    }
  }
}

void DrawOriginMark(DrawContext& dc, const ShapeCanvasView& view) {
  const DrawPoint o = Pixel(view, kOriginMark);
  dc.SelectPen(0);
  // An empty brush keeps the circle from covering what lies inside it; the former brush goes back
  // at the end.
  const DrawBrush kept = dc.SelectBrush(NullBrush());
  dc.Ellipse({o.x - 4, o.y - 4, o.x + 5, o.y + 5});
  dc.MoveTo(o.x, o.y - 4);
  dc.LineTo(o.x, o.y + 5);
  dc.MoveTo(o.x - 4, o.y);
  dc.LineTo(o.x + 5, o.y);
  dc.SelectBrush(kept);
}

void DrawObjects(DrawContext& dc, const ShapeCanvasView& view, ShapeAreaScene& scene, int flags) {
  CanvasShapes shapes(dc, view.zoom, false);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, shapes);
  // This writes the caller's scene: after a whole-list paint its draw range spans all objects.
  if (flags & kPaintWholeList) {
    scene.first = scene.objects->begin();
    scene.stop = scene.objects->end();
  }
  const int options = kSelectionOptions | ((flags & kPaintSkipSelected) ? kDrawSkipSelected : 0);
  DrawShapeObjectRange(drawer, scene.first, scene.stop, options, false, 0);
  // The size is tested first so that the point count is not read from a record shorter than its
  // header. A polygon with fewer than two points has no edge to show.
  if (scene.polygon.size() < kPolyHeaderSize || PolyPointCount(scene.polygon) < 2) return;
  const ShapeDrawItem item{PolyBounds(scene.polygon), scene.polygonKind, 0, scene.polygon, nullptr};
  DrawShapeObject(drawer, item, 0, 0, 0, kDrawChooseColors);
}

}  // namespace

CanvasShapes::CanvasShapes(DrawContext& context, double zoom, bool exclusiveOr)
    : DrawContextShapes(context, CanvasInks(exclusiveOr)), zoom_(zoom) {}

void PaintShapeArea(DrawContext& dc, const ShapeCanvasView& view, ShapeAreaScene& scene, int flags) {
  dc.Save();
  dc.SetWindowOrigin({view.scroll.x, view.scroll.y});
  if (flags & kPaintClear) {
    dc.FillRect({view.scroll.x, view.scroll.y, view.scroll.x + view.canvasSize.x, view.scroll.y + view.canvasSize.y},
                SlotBrush(kCanvasBackgroundSlot));
  }
  // A paint with 0xB0 becomes 0xB8 here, which leaves the selected objects out while they are
  // being moved.
  if (scene.movingSelection) flags ^= kPaintSkipSelected;
  if ((flags & kPaintGrid) && view.zoom >= 1) {
    DrawGrid(dc, view);
    DrawOriginMark(dc, view);
  }
  // kPaintRange is two bits and either one is enough; kPaintWholeList alone draws no objects.
  if ((flags & kPaintRange) && scene.objects != nullptr) DrawObjects(dc, view, scene, flags);
  dc.Restore();
}

// Drawing the same objects twice at the same place restores the pixels, so each call that shows
// the selection needs an equal one, with the same scroll and zoom, to remove it.
void DrawSelectionXor(DrawContext& dc, const ShapeCanvasView& view, ShapeObjectList& objects) {
  dc.Save();
  dc.SetWindowOrigin({view.scroll.x, view.scroll.y});
  dc.SetRasterOp(RasterOp::kXor);
  CanvasShapes shapes(dc, view.zoom, true);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, shapes);
  for (ShapeObject& object : objects) {
    if (object.flags & kShapeSelected) DrawShapeObjectAt(drawer, object, kDrawChooseColors);
  }
  dc.Restore();
}

void DrawCanvasLine(DrawContext& dc, const ShapeCanvasView& view, ShapePoint from, ShapePoint to, bool exclusiveOr) {
  dc.Save();
  dc.SetWindowOrigin({view.scroll.x, view.scroll.y});
  if (exclusiveOr) dc.SetRasterOp(RasterOp::kXor);
  // In exclusive-or the line takes pen 15, and a second identical call erases it.
  dc.SelectPen(exclusiveOr ? 15 : 0);
  const DrawPoint a = Pixel(view, from), b = Pixel(view, to);
  dc.MoveTo(a.x, a.y);
  dc.LineTo(b.x, b.y);
  dc.Restore();
}
