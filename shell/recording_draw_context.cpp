/*
 * Stores each drawing call as a record and turns records into lines of text on request. Every
 * primitive goes through Add, which copies the points, the text and the whole current state, so
 * selecting another pen later does not change earlier records. Calls with a brush or flags of
 * their own correct the newest record straight after Add. DescribeDrawRecord then prints only
 * those parts of the state that a table lists for the primitive's name.
 */
#include "shell/recording_draw_context.h"

#include <string_view>

#include "core/format_text.h"

namespace {

// What a primitive draws with, and so what its line shows.
enum RecordParts : int { kPartPen = 1, kPartBrush = 2, kPartText = 4, kPartRasterOp = 8 };

// The name has to be spelled exactly as the recording method passes it to Add, because the two are
// matched as text.
struct PrimitiveParts {
  std::string_view primitive;
  int parts;
};

// A primitive without a row, such as InvertRect, ClipToRect or Save, shows no pen, brush, text or
// raster op. A new primitive that uses any of them needs a row here.
constexpr PrimitiveParts kPrimitiveParts[] = {
    {"LineTo", kPartPen | kPartRasterOp},
    {"Polyline", kPartPen | kPartRasterOp},
    {"Arc", kPartPen | kPartRasterOp},
    {"Polygon", kPartPen | kPartBrush | kPartRasterOp},
    {"Rectangle", kPartPen | kPartBrush | kPartRasterOp},
    {"RoundRect", kPartPen | kPartBrush | kPartRasterOp},
    {"Ellipse", kPartPen | kPartBrush | kPartRasterOp},
    {"Pie", kPartPen | kPartBrush | kPartRasterOp},
    {"FillRect", kPartBrush | kPartRasterOp},
    {"FrameRect", kPartBrush | kPartRasterOp},
    {"TextOut", kPartText | kPartRasterOp},
    {"DrawText", kPartText | kPartRasterOp},
    {"StretchImage", kPartRasterOp},
};

int PartsOf(std::string_view primitive) {
  for (const PrimitiveParts& row : kPrimitiveParts)
    if (row.primitive == primitive) return row.parts;
  return 0;
}

std::string RgbText(ColorRef rgb) {
  // Red is in the lowest byte, so 0x0000ff is written as #ff0000.
  return FormatText("#%02x%02x%02x", rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

// These four tables are indexed by the enum values, so their order has to follow the enums. An
// empty entry adds nothing to the line.
constexpr const char* kPenStyleNames[] = {"", " dash", " dot", " dashdot", " dashdotdot", ""};
constexpr const char* kCapNames[] = {"", " flat", " square"};
constexpr const char* kHatchNames[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
constexpr const char* kRasterOpNames[] = {"copy", "xor", "not"};

std::string PenText(const DrawPen& pen) {
  // A null pen draws nothing, so its colour, width and cap are left out.
  if (pen.style == PenStyle::kNull) return " pen null";
  std::string text = " pen " + (pen.useRgb ? RgbText(pen.rgb) : std::to_string(pen.slot));
  text += kPenStyleNames[static_cast<int>(pen.style)];
  // Width 1 goes unmentioned: a dashed pen of that width in slot 3 starts as " pen 3 dash".
  if (pen.width != 1) text += FormatText(" w%d", pen.width);
  return text + kCapNames[static_cast<int>(pen.cap)];
}

std::string BrushText(const DrawBrush& brush) {
  const std::string color = brush.useRgb ? RgbText(brush.rgb) : std::to_string(brush.slot);
  // Only hatched and solid brushes name their colour: a cross hatch in slot 4 gives " brush 4
  // cross", a solid one " brush 4".
  switch (brush.kind) {
    case BrushKind::kNull: return " brush null";
    case BrushKind::kPattern: return " brush pattern";
    case BrushKind::kHatch: return " brush " + color + " " + kHatchNames[static_cast<int>(brush.hatch)];
    case BrushKind::kSolid: break;
  }
  return " brush " + color;
}

std::string TextColorText(const DrawState& state) {
  std::string text = " text " + (state.textUseRgb ? RgbText(state.textRgb) : std::to_string(state.textSlot));
  // The background slot matters only for opaque text, so transparent text does not show it. Slot
  // 1, transparent, in a font of height 16, face 2 and style 0 gives " text 1 transparent font
  // 16/2/0".
  text += state.transparentText ? " transparent" : FormatText(" bk %d", state.backgroundSlot);
  text += FormatText(" font %d/%d/%d", state.font.height, state.font.face, state.font.style);
  return state.escapement != 0 ? text + FormatText(" esc %d", state.escapement) : text;
}

}  // namespace

std::string DescribeDrawRecord(const DrawRecord& record) {
  std::string line = record.primitive;
  for (const DrawPoint& point : record.points) line += FormatText(" (%d,%d)", point.x, point.y);
  // The two text primitives show their quotes even around an empty text, so that drawing an empty
  // string can still be seen in the line.
  if (!record.text.empty() || record.primitive == "TextOut" || record.primitive == "DrawText")
    line += " \"" + record.text + "\"";
  if (record.primitive == "DrawText") line += FormatText(" flags %d", record.flags);
  const int parts = PartsOf(record.primitive);
  if (parts & kPartPen) line += PenText(record.state.pen);
  // Taken from the record and not from its state, because FillRect and FrameRect are given a brush
  // that need not be the selected one.
  if (parts & kPartBrush) line += BrushText(record.brush);
  if (parts & kPartText) line += TextColorText(record.state);
  if (parts & kPartRasterOp) line += std::string(" rop ") + kRasterOpNames[static_cast<int>(record.state.rasterOp)];
  return line;
}

RecordingDrawContext::RecordingDrawContext(int kind, bool palette, FixedWidthMeasurer measurer, bool monochrome)
    : DrawContext(kind, palette, monochrome), measurer_(measurer) {}

std::vector<std::string> RecordingDrawContext::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(records_.size());
  for (const DrawRecord& record : records_) lines.push_back(DescribeDrawRecord(record));
  return lines;
}

void RecordingDrawContext::Add(const char* primitive, std::vector<DrawPoint> points, std::string text) {
  // The values follow the order of DrawRecord's fields. Flags start at 0 and the brush as the
  // selected one; callers that need others set them afterwards.
  records_.push_back({primitive, std::move(points), std::move(text), 0, State().brush, State()});
}

void RecordingDrawContext::AddWithBrush(const char* primitive, const Rect& rect, const DrawBrush& brush) {
  Add(primitive, {{rect.left, rect.top}, {rect.right, rect.bottom}});
  // Add has just appended the record, so back() is the right one. Its state still holds the
  // selected brush.
  records_.back().brush = brush;
}

// Rectangles are logged as two points, left top and right bottom, exactly as passed and without
// ordering the edges.
void RecordingDrawContext::ClipToRect(const Rect& r) { Add("ClipToRect", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingDrawContext::ClipToEllipse(const Rect& r) {
  Add("ClipToEllipse", {{r.left, r.top}, {r.right, r.bottom}});
}
void RecordingDrawContext::ExcludeClipRect(const Rect& r) {
  Add("ExcludeClipRect", {{r.left, r.top}, {r.right, r.bottom}});
}
void RecordingDrawContext::Polyline(std::span<const DrawPoint> points) {
  // The points are copied out of the span, so the caller's array may go away after the call.
  Add("Polyline", {points.begin(), points.end()});
}
void RecordingDrawContext::Polygon(std::span<const DrawPoint> points) {
  Add("Polygon", {points.begin(), points.end()});
}
void RecordingDrawContext::Rectangle(const Rect& r) { Add("Rectangle", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingDrawContext::RoundRect(const Rect& r, int cornerWidth, int cornerHeight) {
  // The third point is no position: it holds the width and height of the corners.
  Add("RoundRect", {{r.left, r.top}, {r.right, r.bottom}, {cornerWidth, cornerHeight}});
}
void RecordingDrawContext::Ellipse(const Rect& r) { Add("Ellipse", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingDrawContext::Arc(const Rect& r, DrawPoint start, DrawPoint end) {
  // Four points: the two corners of the ellipse's rectangle, then the start and the end. Pie uses
  // the same order.
  Add("Arc", {{r.left, r.top}, {r.right, r.bottom}, start, end});
}
void RecordingDrawContext::Pie(const Rect& r, DrawPoint start, DrawPoint end) {
  Add("Pie", {{r.left, r.top}, {r.right, r.bottom}, start, end});
}
void RecordingDrawContext::FillRect(const Rect& rect, const DrawBrush& brush) { AddWithBrush("FillRect", rect, brush); }
void RecordingDrawContext::FrameRect(const Rect& rect, const DrawBrush& brush) {
  AddWithBrush("FrameRect", rect, brush);
}
void RecordingDrawContext::InvertRect(const Rect& r) { Add("InvertRect", {{r.left, r.top}, {r.right, r.bottom}}); }
void RecordingDrawContext::StretchImage(const Rect& d, const DrawImage& image, const Rect& s) {
  // The destination's corners come first, then the source's. Of the image only its size is kept,
  // as a text such as "320x200", so two images of equal size give the same line.
  Add("StretchImage", {{d.left, d.top}, {d.right, d.bottom}, {s.left, s.top}, {s.right, s.bottom}},
      FormatText("%dx%d", image.width, image.height));
}
void RecordingDrawContext::TextOut(int x, int y, std::string_view text) { Add("TextOut", {{x, y}}, std::string(text)); }
void RecordingDrawContext::DeviceMoveTo(DrawPoint to) { Add("MoveTo", {to}); }
// Both ends are logged, so the line can be read without looking for the move before it.
void RecordingDrawContext::DeviceLineTo(DrawPoint from, DrawPoint to) { Add("LineTo", {from, to}); }
void RecordingDrawContext::DeviceDrawText(std::string_view text, const Rect& r, int flags) {
  Add("DrawText", {{r.left, r.top}, {r.right, r.bottom}}, std::string(text));
  // Add leaves the flags at 0, so they are filled in on the record it has just appended.
  records_.back().flags = flags;
}
// With no points, no text and no row in the table, this and the two below come out as their bare
// names.
void RecordingDrawContext::DeviceResetClip() { Add("ResetClip", {}); }
void RecordingDrawContext::DeviceSave() { Add("Save", {}); }
void RecordingDrawContext::DeviceRestore() { Add("Restore", {}); }
