#pragma once
// Painting shape objects: one object at a time at a position and orientation,
// the objects of an unpacked list, the records of a packed shape, and a part's
// symbol. The special objects SEVEN SEGMENT, LED, SWITCH and CURRENT show the
// run's values during the dynamic display.

#include <cstdint>
#include <span>

#include "circuit/shape_draw_context.h"
#include "circuit/shape_object.h"

class CircuitObject;
class Shape;

// Drawing modes.
constexpr int kDrawNormal = 0;
constexpr int kDrawTracking = 2;  // outline while a drag is tracked
constexpr int kDrawOutline = 4;

// Drawing options.
constexpr int kDrawSkipSelected = 0x08;
constexpr int kDrawChooseColors = 0x20;
constexpr int kDrawHandles = 0x80;
constexpr int kDrawDeviceUnits = 0x100;  // no zoom scaling; embedded objects not drawn
constexpr int kDrawDynamic = 0x800;
constexpr int kDrawPartFlags = 0x920;

struct ShapeDrawer {
  int mode = kDrawNormal;
  ShapeDrawContext* context = nullptr;
  const ShapeDynamicView* view = nullptr;  // null outside the schematic
  const CircuitObject* part = nullptr;     // the part being painted
};

void InitShapeDrawContext(ShapeDrawer& drawer, int mode, ShapeDrawContext& context);

// What DrawShapeObject draws: a packed record (object null) or an object of a
// list, whose TEXT rectangle is stored on first painting.
struct ShapeDrawItem {
  ShapeRect rect;
  int16_t kind = 0;
  uint16_t flags = 0;
  std::span<const uint8_t> data;
  ShapeObject* object = nullptr;
};

void DrawShapeObject(ShapeDrawer& drawer, const ShapeDrawItem& item, int orientation, int32_t originX,
                     int32_t originY, int options);
void DrawShapeObjectAt(ShapeDrawer& drawer, ShapeObject& object, int options);
// The objects from first up to (not including) stop; with useParentFlags each
// takes the parent's flags plus its own fill bit.
void DrawShapeObjectRange(ShapeDrawer& drawer, ShapeObjectList::iterator first, ShapeObjectList::iterator stop,
                          int options, bool useParentFlags, uint16_t parentFlags);
void DrawShapeHandles(ShapeDrawContext& context, const ShapeRect& rect, int16_t kind, ShapePoint arcStart,
                      ShapePoint arcEnd);

// Draws a shape's packed records at (x, y) turned by the orientation, its
// embedded shapes placed by their own orientation (a shape that leads back
// into one being drawn is left out). 0 for a null shape or one without data.
int DrawPackedShape(ShapeDrawer& drawer, const Shape* shape, int orientation, int32_t x, int32_t y, int options);

// Paints a part's AutoMacro box; the schematic installs it.
using AutoMacroBoxPainter = void (*)(ShapeDrawer& drawer, const CircuitObject& part);
void SetAutoMacroBoxPainter(AutoMacroBoxPainter painter);
// The part's shape at 8 x its grid position with its orientation and the
// options 0x920, or its AutoMacro box (1).
int DrawPartShape(ShapeDrawer& drawer, const CircuitObject& part);
