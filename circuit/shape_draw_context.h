#pragma once
// What shape painting draws on, and what it asks of the schematic view while a
// run shows values on it. The window layer implements both on its drawing
// context and its circuit view; tests record the calls.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "circuit/shape_geometry.h"
#include "core/font_record.h"

class CircuitObject;

// The pens and brushes of shape painting, which the context takes from its
// colour table.
enum class ShapeInk : int32_t {
  kHollow,          // no fill (brushes only)
  kNormal,          // the colour of shape objects
  kSelected,        // the colour of selected shape objects
  kBlack,           // the frames of LEDs and seven-segment displays
  kCurrentArrow,    // the view's current-arrow colour
  kColorSlot,       // a colour-table slot (index): 0 unlit and 9 lit segments
  kDigitalLevel,    // the view's brush of a digital level (index 0 to 7)
};

struct ShapePaint {
  ShapeInk ink = ShapeInk::kNormal;
  int32_t index = 0;
  bool operator==(const ShapePaint&) const = default;
};

class ShapeDrawContext {
 public:
  virtual ~ShapeDrawContext() = default;
  // The zoom factor of device units per shape unit.
  virtual double Zoom() const = 0;
  virtual ShapePaint Pen() const = 0;
  virtual ShapePaint Brush() const = 0;
  virtual void SetPen(ShapePaint pen) = 0;
  virtual void SetBrush(ShapePaint brush) = 0;
  virtual void Line(ShapePoint from, ShapePoint to) = 0;
  virtual void Rectangle(const ShapeRect& rect) = 0;
  virtual void RoundRect(const ShapeRect& rect, int32_t cornerWidth, int32_t cornerHeight) = 0;
  virtual void Ellipse(const ShapeRect& rect) = 0;
  // Counter-clockwise on the screen from the start point's ray to the end point's.
  virtual void Arc(const ShapeRect& ellipse, ShapePoint start, ShapePoint end) = 0;
  virtual void Polygon(std::span<const ShapePoint> points) = 0;
  virtual void Polyline(std::span<const ShapePoint> points) = 0;
  // An arrow head at the end of the line.
  virtual void ArrowHead(ShapePoint from, ShapePoint to, int32_t size) = 0;
  // The rectangle a text needs with its top-left at the rectangle's.
  virtual ShapeRect MeasureText(std::string_view text, const FontSpec& font, const ShapeRect& at) = 0;
  // A transparent text in the rectangle, turned by the style bits 0x10, 0x20
  // and 0x40; scaled by the zoom when it is not 1.
  virtual void Text(const ShapeRect& rect, std::string_view text, const FontSpec& font) = 0;
};

// A value the view shows on the schematic during a run.
struct RunValueRecord {
  const CircuitObject* part = nullptr;
  uint32_t flags = 0;  // 0x08 a current; any of 0x1E0 another display
  double value = 0;
  int32_t kind = 0;    // 2 reverses the current's sense
  ShapePoint point;
};

constexpr uint32_t kValueIsCurrent = 0x08;
constexpr uint32_t kValueOtherDisplays = 0x1E0;

class ShapeDynamicView {
 public:
  virtual ~ShapeDynamicView() = default;
  // The digital state index (0 to 6, "0RF1XZ?") of the node at the part's pin.
  virtual int DigitalState(const CircuitObject& part, int pin) const = 0;
  virtual bool ShowsCurrents() const = 0;
  // The view's value records of the part, in its order.
  virtual std::vector<RunValueRecord> PartValueRecords(const CircuitObject& part) const = 0;
  // While the component editor is open current arrows are drawn unchanged.
  virtual bool ComponentEditorOpen() const = 0;
};
