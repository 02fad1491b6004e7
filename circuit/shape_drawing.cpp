/*
 * Paints shape objects through an abstract drawing context, both from editable object lists and
 * from packed shape data. DrawShapeObject is the common step: it picks colours, maps the object's
 * points by orientation, origin and zoom, draws by kind, then restores the pen and brush.
 * DrawPartShape starts from a circuit part and walks its packed shape, going down into embedded
 * shapes. The drawer carries the mode, the part and the run view, which decide how displays, LEDs,
 * switches and current arrows look.
 */
#include "circuit/shape_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/orientation.h"
#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_scale.h"

namespace {

// Index 3 in the state order "0RF1XZ?".
constexpr int kDigitalOne = 3;                // the state "1"
constexpr int32_t kPinGap = 8;                // the bubble of an inverted block pin
constexpr int kMaxEmbeddedDepth = 32;
constexpr int kArrowSize = 2;

// Null until SetAutoMacroBoxPainter is called; automatic boxes are not painted before that.
AutoMacroBoxPainter autoMacroBoxPainter = nullptr;

// Maps shape points of one object to device points.
class PointMap {
 public:
  PointMap(const ShapeDrawer& drawer, int orientation, int32_t originX, int32_t originY, int options)
      : zoom_((options & kDrawDeviceUnits) ? 1.0 : drawer.context->Zoom()),
        orientation_(orientation),
        originX_(originX),
        originY_(originY) {}

  ShapePoint operator()(ShapePoint p) const {
    // The point is turned and moved to the origin in shape units first and scaled last, so the
    // origin is scaled by the zoom as well.
    ShapePoint mapped = TransformPoint(orientation_, p.x, p.y, originX_, originY_);
    ScalePoint(mapped, 1.0, zoom_);
    return mapped;
  }
  // Both corners mapped, kept in their order.
  ShapeRect Corners(const ShapeRect& r) const {
    ShapePoint a = (*this)({r.left, r.top}), b = (*this)({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
  }
  // Turning can swap left with right or top with bottom, so the corners are put in order again
  // after mapping.
  ShapeRect Box(const ShapeRect& r) const { return NormalizedRect(Corners(r)); }
  int32_t Length(int32_t units) const { return ScaleCoordinate(units, 1.0, zoom_); }
  int orientation() const { return orientation_; }

 private:
  double zoom_;
  int orientation_;
  int32_t originX_;
  int32_t originY_;
};

bool IsDynamic(int options) { return (options & kDrawDynamic) != 0; }
bool IsOnScreen(const ShapeDrawer& drawer) { return drawer.mode == kDrawNormal; }

// Sets pen and brush for one object. A static drawing takes the pen from the selection flag,
// except while tracking; a dynamic one keeps the caller's pen, apart from current arrows, which
// get their own colour.
void ChooseColors(ShapeDrawer& drawer, const ShapeDrawItem& item, int options) {
  if (!(options & kDrawChooseColors)) return;
  ShapeDrawContext& dc = *drawer.context;
  if (!IsDynamic(options)) {
    if (drawer.mode != kDrawTracking)
      dc.SetPen({(item.flags & kShapeSelected) ? ShapeInk::kSelected : ShapeInk::kNormal, 0});
  } else if (item.kind == kShapeCurrent && drawer.mode != kDrawTracking && drawer.mode != kDrawOutline) {
    dc.SetPen({ShapeInk::kCurrentArrow, 0});
    dc.SetBrush({ShapeInk::kCurrentArrow, 0});
    return;
  }
  bool alwaysFilled = item.kind >= kShapeCurrent && item.kind <= kShapeSevenSegment;
  // A filled object uses the pen's colour as its brush, so this has to come after the pen is set.
  dc.SetBrush(alwaysFilled || (item.flags & kShapeFilled) ? dc.Pen() : ShapePaint{ShapeInk::kHollow, 0});
}

void DrawDiamond(ShapeDrawContext& dc, const ShapeRect& r, bool filled) {
  int32_t mx = r.left + (r.right - r.left) / 2, my = r.top + (r.bottom - r.top) / 2;
  // The top point is repeated to close the polyline; the polygon closes itself and takes the first
  // four. A box 0,0,20,10 gives the points (10,0), (20,5), (10,10) and (0,5).
  const std::array<ShapePoint, 5> outline = {{{mx, r.top}, {r.right, my}, {mx, r.bottom}, {r.left, my}, {mx, r.top}}};
  if (filled) dc.Polygon(std::span(outline).first(4));
  else dc.Polyline(outline);
}

void DrawArc(ShapeDrawContext& dc, const PointMap& map, std::span<const uint8_t> data) {
  if (data.size() < kArcDataSize) return;
  ShapePoint start = map(GetPoint(data, kArcStartOffset)), end = map(GetPoint(data, kArcEndOffset));
  // Orientations 4 to 7 are mirrored, which reverses the sweep. The context draws
  // counter-clockwise, so without the swap the other part of the ellipse would appear.
  if (map.orientation() >= 4) std::swap(start, end);
  dc.Arc(map.Box(GetRect(data, 0)), start, end);
}

void DrawShapePolygon(ShapeDrawContext& dc, const PointMap& map, const ShapeDrawItem& item) {
  int count = PolyPointCount(item.data);
  std::vector<ShapePoint> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) points.push_back(map(PolyPoint(item.data, i)));
  // Keeps front() below from being called on an empty list when the polygon has no points.
  if (points.empty()) return;
  if (item.kind == kShapePolyOpen) return dc.Polyline(points);
  points.push_back(points.front());
  if (item.flags & kShapeFilled) return dc.Polygon(points);
  dc.Polyline(points);
}

// The clock wedge inside the block and the bubble in the gap before its edge.
void DrawPinLineDecoration(ShapeDrawContext& dc, const PointMap& map, ShapePoint edge, ShapePoint inward,
                           int16_t type) {
  int32_t gap = map.Length(kPinGap);
  if (type == kPinLineInv || type == kPinLineInvClock) {
    // The centre lies half a gap outside the edge, so the bubble fills the gap and touches the
    // block. With the edge at x 40, inward (1,0) and a gap of 8, the centre is at 36 and the
    // bubble runs from 32 to 40.
    ShapePoint centre{edge.x - inward.x * gap / 2, edge.y - inward.y * gap / 2};
    dc.Ellipse({centre.x - gap / 2, centre.y - gap / 2, centre.x + gap / 2, centre.y + gap / 2});
  }
  if (type == kPinLineClock || type == kPinLineInvClock) {
    // Swapping the components of an axis-aligned unit vector gives the direction along the edge.
    // The wedge opens half a gap to either side of the pin and its tip lies one gap inside the
    // block.
    ShapePoint across{inward.y, inward.x};
    int32_t half = gap / 2;
    const std::array<ShapePoint, 3> wedge = {{{edge.x - across.x * half, edge.y - across.y * half},
                                              {edge.x + inward.x * gap, edge.y + inward.y * gap},
                                              {edge.x + across.x * half, edge.y + across.y * half}}};
    dc.Polyline(wedge);
  }
}

void DrawBlockPinLine(ShapeDrawContext& dc, const PointMap& map, const ShapeRect& block, std::span<const uint8_t> data,
                      int entry, int side) {
  int16_t type = BlockPinType(data, entry);
  if (type == kPinLineNone) return;
  ShapePoint pin = map(BlockPinPoint(data, entry));
  // The test is made on the mapped block, so the choice between left/right and top/bottom edges
  // follows the block as it appears on the device.
  bool wide = IsWideBlock(block);
  ShapePoint edge = wide ? ShapePoint{pin.x, side == 0 ? block.top : block.bottom}
                         : ShapePoint{side == 0 ? block.left : block.right, pin.y};
  ShapePoint inward = wide ? ShapePoint{0, side == 0 ? 1 : -1} : ShapePoint{side == 0 ? 1 : -1, 0};
  ShapePoint end = edge;
  if (type == kPinLineInv || type == kPinLineInvClock) {
    int32_t gap = map.Length(kPinGap);
    // An inverted pin's line stops one gap short of the edge to leave room for the bubble.
    end = {edge.x - inward.x * gap, edge.y - inward.y * gap};
  }
  dc.Line(pin, end);
  DrawPinLineDecoration(dc, map, edge, inward, type);
}

void DrawBlock(ShapeDrawContext& dc, const PointMap& map, std::span<const uint8_t> data) {
  if (data.size() < kBlockHeaderSize) return;
  ShapeRect block = map.Box(BlockDataRect(data));
  dc.Rectangle(block);
  int perSide = BlockSideCount(data);
  // The entries of the first side come before those of the second: with 3 per side, 0 to 2 are on
  // side 0 (left or top) and 3 to 5 on side 1.
  for (int i = 0; i < 2 * perSide; ++i) DrawBlockPinLine(dc, map, block, data, i, i < perSide ? 0 : 1);
}

// The style bit that turns a text drawn at the orientation, and the mirrored
// rectangle it is drawn in.
void TurnText(int orientation, ShapeRect& r, FontSpec& font) {
  switch (orientation & 7) {
    case 1:
    case 7:
    case 2:
    case 6:
      // The rectangle is reflected about its right edge and keeps its size: 0,0,30,10 becomes
      // 30,0,60,10.
      r = {r.right, r.top, 2 * r.right - r.left, r.bottom};
      font.style |= (orientation == 2 || orientation == 6) ? 0x40 : 0x20;
      return;
    case 3:
    case 5:
      // Here the reflection is about the bottom edge: 0,0,30,10 becomes 0,10,30,20.
      r = {r.left, r.bottom, r.right, 2 * r.bottom - r.top};
      font.style |= 0x10;
      return;
    default:
      return;
  }
}

void DrawText(ShapeDrawer& drawer, const PointMap& map, const ShapeDrawItem& item, int options) {
  if (item.data.size() < kTextMinSize) return;
  std::array<uint8_t, 6> fontBytes{};
  std::memcpy(fontBytes.data(), item.data.data() + kTextFontOffset, fontBytes.size());
  FontSpec font = FontSpecFromBytes(fontBytes);
  const char* chars = reinterpret_cast<const char*>(item.data.data() + kTextOffset);
  // The length is bounded by the record, so a text without a terminating zero ends with the data.
  std::string_view text(chars, strnlen(chars, item.data.size() - kTextOffset));
  ShapeRect stored = GetRect(item.data, 0);
  // A rectangle of no size marks a text not measured yet. The result is written to both the
  // object's data and its rectangle, so later paints skip the measuring. Packed records have no
  // object to write to and keep their stored rectangle.
  if (stored.left == stored.right && stored.top == stored.bottom && !(options & kDrawDeviceUnits) &&
      item.object != nullptr) {
    ShapeRect at{stored.left, stored.top, stored.left, stored.top};
    stored = drawer.context->MeasureText(text, font, at);
    PutRect(item.object->data, 0, stored);
    item.object->rect = stored;
  }
  ShapeRect r = map.Box(stored);
  // Tracking and outline drawing show just the frame of the text, before any turning.
  if (drawer.mode == kDrawTracking || drawer.mode == kDrawOutline) return drawer.context->Rectangle(r);
  TurnText(map.orientation(), r, font);
  drawer.context->Text(r, text, font);
}

// Builds a bar with pointed ends around the line from a to b, first point repeated. It expects a
// to be the left or upper end. From (0,0) to (20,0) with half 2 it gives (0,0), (2,-2), (18,-2),
// (20,0), (18,2), (2,2), (0,0).
std::array<ShapePoint, 7> SegmentBar(ShapePoint a, ShapePoint b, int32_t half) {
  if (a.y == b.y) {
    return {{a, {a.x + half, a.y - half}, {b.x - half, b.y - half}, b, {b.x - half, b.y + half},
             {a.x + half, a.y + half}, a}};
  }
  return {{a, {a.x + half, a.y + half}, {b.x + half, b.y - half}, b, {b.x - half, b.y - half},
           {a.x - half, a.y + half}, a}};
}

void DrawSegmentBar(ShapeDrawContext& dc, const PointMap& map, ShapePoint a, ShapePoint b, int32_t half) {
  std::array<ShapePoint, 7> bar = SegmentBar(a, b, half);
  // The bar is built in shape units and mapped afterwards, so it turns and scales with the
  // display.
  for (ShapePoint& p : bar) p = map(p);
  dc.Polygon(bar);
}

void DrawSevenSegment(ShapeDrawer& drawer, const PointMap& map, const ShapeRect& own, int options) {
  ShapeDrawContext& dc = *drawer.context;
  if (IsOnScreen(drawer)) {
    dc.SetBrush({ShapeInk::kColorSlot, 0});
    dc.SetPen({ShapeInk::kBlack, 0});
  }
  dc.Rectangle(map.Box(own));
  if (drawer.mode == kDrawOutline) return;
  ShapeRect r = NormalizedRect(own);
  // The margin grows with the larger side but is at least 3, and half of it is the half-thickness
  // of a bar. A display of 64 by 96 has max(4, 6, 3) = 6.
  int32_t o = std::max({std::abs(r.Width()) / 16, std::abs(r.Height()) / 16, 3});
  int32_t l = r.left + o, t = r.top + o, rr = r.right - o, b = r.bottom - o, m = t + (b - t) / 2;
  // The order is the pin order: top, upper right, lower right, bottom, lower left, upper left,
  // middle. Changing it would light the wrong segments, since the index is passed to DigitalState
  // as the pin.
  const std::array<std::pair<ShapePoint, ShapePoint>, 7> bars = {{{{l, t}, {rr, t}},
                                                                   {{rr, t}, {rr, m}},
                                                                   {{rr, m}, {rr, b}},
                                                                   {{l, b}, {rr, b}},
                                                                   {{l, m}, {l, b}},
                                                                   {{l, t}, {l, m}},
                                                                   {{l, m}, {rr, m}}}};
  for (std::size_t pin = 0; pin < bars.size(); ++pin) {
    if (IsOnScreen(drawer)) {
      // Without a run, a view or a part there is no state to ask for, and all segments show as
      // lit. In modes other than normal the brush is left as it was.
      bool lit = !IsDynamic(options) || drawer.view == nullptr || drawer.part == nullptr ||
                 drawer.view->DigitalState(*drawer.part, static_cast<int>(pin)) == kDigitalOne;
      dc.SetBrush({ShapeInk::kColorSlot, lit ? 9 : 0});
    }
    DrawSegmentBar(dc, map, bars[pin].first, bars[pin].second, o / 2);
  }
}

void DrawLed(ShapeDrawer& drawer, const ShapeRect& box, int options) {
  ShapeDrawContext& dc = *drawer.context;
  dc.SetPen({ShapeInk::kBlack, 0});
  // Pin 0 sets the colour during a run; otherwise the LED is filled with the brush already chosen.
  if (IsDynamic(options) && IsOnScreen(drawer) && drawer.view != nullptr && drawer.part != nullptr)
    dc.SetBrush({ShapeInk::kDigitalLevel, drawer.view->DigitalState(*drawer.part, 0)});
  dc.RoundRect(box, 4, 4);
}

void DrawSwitch(ShapeDrawer& drawer, const PointMap& map, const ShapeRect& own) {
  ShapeDrawContext& dc = *drawer.context;
  int32_t l = own.left, t = own.top, r = own.right, b = own.bottom, w = r - l, h = b - t, m = t + h / 2;
  // Without a part the switch is drawn in its lower position.
  bool up = drawer.part != nullptr && (drawer.part->styleWord & kPartSwitchClosed);
  auto line = [&](ShapePoint from, ShapePoint to) { dc.Line(map(from), map(to)); };
  // The lever runs from the upper or lower left contact to the pivot at the right. In a box
  // 0,0,30,20 it goes from (10,0) when the closed bit is set, or from (10,20) when it is not, to
  // (20,10).
  line({l + w / 3, up ? t : b}, {r - w / 3, m});
  line({l, t}, {l + w / 3, t});
  line({r - w / 3, m}, {r, m});
  line({l, b}, {l + w / 3, b});
  int32_t tick = std::max(w / 9, h / 9);
  line({l + w / 9, t + 2}, {l + w / 9, t + 2 + tick});
  ShapePoint dot = map({l + 2 * w / 9, t + 2 + tick / 2});
  // The radii of the dot and the pivot are fixed in device units, so zooming moves them but does
  // not enlarge them.
  dc.Ellipse({dot.x - 1, dot.y - 1, dot.x + 1, dot.y + 1});
  ShapePoint pivot = map({r - w / 3, m});
  dc.Ellipse({pivot.x - 2, pivot.y - 2, pivot.x + 2, pivot.y + 2});
}

bool ChoosesNearestCurrent(int kind) {
  static constexpr int kKinds[] = {6, 7, 8, 9, 10, 15, 24, 25, 36, 38, 48};
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// The value record that decides a part's arrow; null when none.
const RunValueRecord* DecidingCurrent(const std::vector<RunValueRecord>& records, int kind, ShapePoint start,
                                      ShapePoint end) {
  // The result points into the caller's vector, which has to stay alive and unchanged while it is
  // used.
  const RunValueRecord* best = nullptr;
  int64_t bestDistance = 0;
  int taken = 0;
  for (const RunValueRecord& record : records) {
    if (!(record.flags & kValueIsCurrent)) continue;
    // Kinds outside the list take their first current record, wherever it is shown.
    if (!ChoosesNearestCurrent(kind)) return &record;
    // The distance compares the record's y with the arrow's start and its x with the arrow's end.
    // For an arrow from (10,50) to (30,50), a record at (30,52) has distance 2 and one at (10,50)
    // has 20. On a tie the earlier record stays.
    int64_t distance = std::llabs(static_cast<int64_t>(record.point.y) - start.y) +
                       std::llabs(static_cast<int64_t>(record.point.x) - end.x);
    if (best == nullptr || distance < bestDistance) {
      best = &record;
      bestDistance = distance;
    }
    // At most the first four current records compete; other kinds of records are not counted.
    if (++taken == 4) break;
  }
  return best;
}

void DrawCurrentArrow(ShapeDrawer& drawer, const PointMap& map, const ShapeRect& corners, int options) {
  // The corners arrive without normalising, because their order holds the arrow's direction.
  ShapePoint start{corners.left, corners.top}, end{corners.right, corners.bottom};
  const bool dynamic = IsDynamic(options) && drawer.view != nullptr && drawer.part != nullptr &&
                       !drawer.view->ComponentEditorOpen();
  if (dynamic) {
    if (!drawer.view->ShowsCurrents()) return;
    const ComponentEntry* component = drawer.part->component;
    std::vector<RunValueRecord> records = drawer.view->PartValueRecords(*drawer.part);
    // A part without a component passes kind -1, which is not in the list, so its first current
    // record decides.
    const RunValueRecord* record = DecidingCurrent(records, component ? component->kind : -1, start, end);
    if (record == nullptr || (record->flags & kValueOtherDisplays)) return;
    bool reversed = record->value < 0;
    // The two reversals cancel out: a value of -2 in a record of kind 2 leaves the arrow as
    // stored.
    if (record->kind == 2) reversed = !reversed;
    if (reversed) std::swap(start, end);
  }
  drawer.context->Line(start, end);
  drawer.context->ArrowHead(start, end, (options & kDrawDeviceUnits) ? kArrowSize : map.Length(kArrowSize));
}

void DrawByKind(ShapeDrawer& drawer, const PointMap& map, const ShapeDrawItem& item, int options) {
  ShapeDrawContext& dc = *drawer.context;
  // Lines and arrows need the corners in their stored order, while the closed figures take the
  // ordered box. The display and the switch get the unmapped rectangle, as they map their own
  // points.
  ShapeRect corners = map.Corners(item.rect);
  ShapeRect box = NormalizedRect(corners);
  switch (item.kind) {
    case kShapeLine: return dc.Line({corners.left, corners.top}, {corners.right, corners.bottom});
    case kShapeRectangle: return dc.Rectangle(box);
    case kShapeEllipse: return dc.Ellipse(box);
    case kShapeDiamond: return DrawDiamond(dc, box, (item.flags & kShapeFilled) != 0);
    case kShapeArc: return DrawArc(dc, map, item.data);
    case kShapeBlock: return DrawBlock(dc, map, item.data);
    case kShapeText: return DrawText(drawer, map, item, options);
    case kShapePolyClosed:
    case kShapePolyOpen: return DrawShapePolygon(dc, map, item);
    case kShapeSevenSegment: return DrawSevenSegment(drawer, map, item.rect, options);
    case kShapeLed: return DrawLed(drawer, box, options);
    case kShapeSwitch: return DrawSwitch(drawer, map, item.rect);
    case kShapeCurrent: return DrawCurrentArrow(drawer, map, corners, options);
    case kShapeEmbedded: {
      // This branch draws embedded shapes held as editable objects. Records from packed data have
      // no object and are followed in DrawPacked instead.
      if ((options & kDrawDeviceUnits) || item.object == nullptr || !item.object->embedded) return;
      ShapeObjectList& inner = item.object->embedded->objects;
      // The inner objects take the selection from the embedding object's flags, and the handle
      // option is removed so that handles appear around the whole and not on its parts.
      return DrawShapeObjectRange(drawer, inner.begin(), inner.end(), options & ~kDrawHandles, true, item.flags);
    }
    default: return;
  }
}

int32_t HandleSize(double zoom) { return zoom < 1 ? 1 : zoom <= 8 ? 2 : 3; }

// The square reaches s before the point and 2s after it: with s 2 and x 10 it runs from 8 to 14.
void Handle(ShapeDrawContext& dc, ShapePoint p, int32_t s) { dc.Rectangle({p.x - s, p.y - s, p.x + 2 * s, p.y + 2 * s}); }

int DrawPacked(ShapeDrawer& drawer, const Shape* shape, int orientation, int32_t x0, int32_t y0, int options,
               std::set<const Shape*>& open) {
  if (shape == nullptr || shape->data.empty()) return 0;
  // The set holds the shapes on the current path, so a shape that contains itself is not entered
  // again. The depth is tested before the insert, so a refused shape leaves nothing behind in the
  // set.
  if (open.size() >= kMaxEmbeddedDepth || !open.insert(shape).second) return 1;
  ForEachPackedRecord(shape->data, [&](const PackedShapeRecord& r) {
    if (r.kind != kShapeEmbedded) {
      // The first 16 bytes hold the rectangle read below, so shorter records are skipped.
      if (r.data.size() < 16) return;
      DrawShapeObject(drawer, {GetRect(r.data, 0), r.kind, r.flags, r.data, nullptr}, orientation, x0, y0, options);
      return;
    }
    if (r.data.size() < kEmbeddedDataSize) return;
    const Shape* inner = ShapeFromHandle(static_cast<uint32_t>(GetInt32(r.data, kEmbeddedHandleOffset)));
    if (inner == nullptr) return;
    int32_t x = GetInt32(r.data, 0), y = GetInt32(r.data, 4);
    int o = GetInt16(r.data, 8) & 7;
    const ShapeRect& b = inner->bounds;
    // For each inner orientation the tables give the sign and the side of the inner bounds to add,
    // so that the turned bounds begin at x, y. With bounds 0,0,20,10, orientation 1 and position
    // (100,50), x gets +bottom and y gets -left, which makes the offset (110,50).
    static constexpr int kX[8][2] = {{-1, 0}, {1, 3}, {1, 2}, {-1, 1}, {-1, 0}, {1, 3}, {1, 2}, {-1, 1}};
    static constexpr int kY[8][2] = {{-1, 1}, {-1, 0}, {1, 3}, {1, 2}, {1, 3}, {1, 2}, {-1, 1}, {-1, 0}};
    const int32_t sides[4] = {b.left, b.top, b.right, b.bottom};
    ShapePoint offset{x + kX[o][0] * sides[kX[o][1]], y + kY[o][0] * sides[kY[o][1]]};
    // The offset is in the outer shape's coordinates, so it is turned by the outer orientation
    // before it joins the origin. The inner shape is then drawn with both orientations combined.
    ShapePoint turned = RotatePoint(orientation, offset.x, offset.y);
    DrawPacked(drawer, inner, OrientationAfter(o, orientation), x0 + turned.x, y0 + turned.y, options, open);
  });
  // Leaving the path lets the same shape appear again beside this one.
  open.erase(shape);
  return 1;
}

}  // namespace

void InitShapeDrawContext(ShapeDrawer& drawer, int mode, ShapeDrawContext& context) {
  // The whole drawer is reset, so a part or view has to be set after this call.
  drawer = ShapeDrawer{};
  drawer.mode = mode;
  drawer.context = &context;
}

void DrawShapeObject(ShapeDrawer& drawer, const ShapeDrawItem& item, int orientation, int32_t originX,
                     int32_t originY, int options) {
  ShapeDrawContext& dc = *drawer.context;
  // Choosing colours and drawing some kinds change the pen and brush. They are restored before the
  // handles, which are therefore drawn with the caller's own.
  ShapePaint pen = dc.Pen(), brush = dc.Brush();
  ChooseColors(drawer, item, options);
  PointMap map(drawer, orientation, originX, originY, options);
  DrawByKind(drawer, map, item, options);
  dc.SetPen(pen);
  dc.SetBrush(brush);
  if (!(options & kDrawHandles) || !(item.flags & kShapeSelected)) return;
  ShapePoint start, end;
  if (item.kind == kShapeArc && item.data.size() >= kArcDataSize) {
    start = map(GetPoint(item.data, kArcStartOffset));
    end = map(GetPoint(item.data, kArcEndOffset));
  }
  DrawShapeHandles(dc, map.Corners(item.rect), item.kind, start, end);
}

void DrawShapeObjectAt(ShapeDrawer& drawer, ShapeObject& object, int options) {
  // Passing the object along lets a text store its measured rectangle and an embedded shape reach
  // its list.
  DrawShapeObject(drawer, {object.rect, object.kind, object.flags, object.data, &object}, 0, 0, 0, options);
}

void DrawShapeObjectRange(ShapeDrawer& drawer, ShapeObjectList::iterator first, ShapeObjectList::iterator stop,
                          int options, bool useParentFlags, uint16_t parentFlags) {
  for (auto it = first; it != stop; ++it) {
    ShapeObject& object = *it;
    // With parent flags, an object keeps its own fill bit and takes everything else, selection
    // included, from the parent.
    uint16_t flags = useParentFlags ? static_cast<uint16_t>(parentFlags | (object.flags & kShapeFilled)) : object.flags;
    if ((options & kDrawSkipSelected) && (flags & kShapeSelected)) continue;
    DrawShapeObject(drawer, {object.rect, object.kind, flags, object.data, &object}, 0, 0, 0, options);
  }
}

void DrawShapeHandles(ShapeDrawContext& dc, const ShapeRect& rect, int16_t kind, ShapePoint arcStart,
                      ShapePoint arcEnd) {
  int32_t s = HandleSize(dc.Zoom());
  // A line or an arrow has handles at its two ends, in unsorted corners, since sorting would move
  // them off a line that rises to the right.
  if (kind == kShapeLine || kind == kShapeCurrent) {
    Handle(dc, {rect.left, rect.top}, s);
    Handle(dc, {rect.right, rect.bottom}, s);
    return;
  }
  ShapeRect r = NormalizedRect(rect);
  const ShapePoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  if (kind == kShapeText) {
    for (ShapePoint p : corners) Handle(dc, p, s);
    return;
  }
  if (kind == kShapeArc) {
    // The round handles on an arc's ends are one unit larger than the square ones, and the arc
    // gets the eight square handles below as well.
    for (ShapePoint p : {arcStart, arcEnd})
      dc.Ellipse({p.x - (s + 1), p.y - (s + 1), p.x + 2 * (s + 1), p.y + 2 * (s + 1)});
  }
  int32_t mx = r.left + r.Width() / 2, my = r.top + r.Height() / 2;
  for (ShapePoint p : {ShapePoint{mx, r.top}, ShapePoint{r.right, my}, ShapePoint{mx, r.bottom}, ShapePoint{r.left, my}})
    Handle(dc, p, s);
  for (ShapePoint p : corners) Handle(dc, p, s);
}

// Each call starts with an empty path. The result is 0 when there is no shape or it has no data,
// and otherwise 1, even if some records were skipped.
int DrawPackedShape(ShapeDrawer& drawer, const Shape* shape, int orientation, int32_t x, int32_t y, int options) {
  std::set<const Shape*> open;
  return DrawPacked(drawer, shape, orientation, x, y, options, open);
}

void SetAutoMacroBoxPainter(AutoMacroBoxPainter painter) { autoMacroBoxPainter = painter; }

int DrawPartShape(ShapeDrawer& drawer, const CircuitObject& part) {
  // The pointer stays in the drawer after the call, so the part has to outlive later drawing that
  // reads it.
  drawer.part = &part;
  const Shape* shape = part.component != nullptr ? part.component->shape : nullptr;
  // The marker holds no packed data, so it has to be caught here; DrawPackedShape would draw
  // nothing and return 0.
  if (shape == AutoMacroShape) {
    if (autoMacroBoxPainter != nullptr) autoMacroBoxPainter(drawer, part);
    return 1;
  }
  // Part positions are in steps of 8 shape units: an x1 of 5 puts the origin at 40.
  return DrawPackedShape(drawer, shape, part.orientation, 8 * part.x1, 8 * part.y1, kDrawPartFlags);
}
