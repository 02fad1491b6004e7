/*
 * Draws lines, shapes, images and text through a QPainter, and plain solid lines straight into the
 * pixels of a back buffer. A change of the selected state just raises dirty_; a drawing call then
 * runs Apply, which copies pen, brush, raster op, mapping and background to the painter and works
 * out whether lines may bypass it. Changes of the clip repeat that last decision. Filled shapes
 * pass through FilledShape, which takes a detour over a layer when fill and outline would disturb
 * each other. Font and metrics are built on demand and kept until the selected font differs.
 */
#include "platform/qt_draw_context.h"

#include <QBitmap>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Rect Normalized(const Rect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

// Up to but not including the right and bottom edges.
QRect CoveredRect(const Rect& rect) {
  // The corners may come in either order: left 10 and right 4 give x 4 and width 6, so columns 4
  // to 9 are covered.
  const Rect r = Normalized(rect);
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Apply indexes this table with the numeric value of the pen style and checks no range, so the
// entries must keep the order of PenStyle. The tables below depend on their enums likewise.
constexpr Qt::PenStyle kQtPenStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                         Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
constexpr Qt::PenCapStyle kQtCaps[] = {Qt::RoundCap, Qt::FlatCap, Qt::SquareCap};
// Indexed by the pen's cap, not by a join of its own: round caps bring round joins, the other two
// mitred ones.
constexpr Qt::PenJoinStyle kQtJoins[] = {Qt::RoundJoin, Qt::MiterJoin, Qt::MiterJoin};
constexpr Qt::BrushStyle kQtHatches[] = {Qt::HorPattern,   Qt::VerPattern, Qt::FDiagPattern,
                                         Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
constexpr QPainter::CompositionMode kQtRasterOps[] = {QPainter::CompositionMode_SourceOver,
                                                      QPainter::RasterOp_SourceXorDestination,
                                                      QPainter::RasterOp_NotDestination};

QTransform TransformOf(const ViewMapping& mapping) {
  double sx = 1;
  double sy = 1;
  if (mapping.mode == MapMode::kAnisotropic) {
    if (mapping.windowExtent.x != 0) sx = static_cast<double>(mapping.viewportExtent.x) / mapping.windowExtent.x;
    if (mapping.windowExtent.y != 0) sy = static_cast<double>(mapping.viewportExtent.y) / mapping.windowExtent.y;
  }
  // The window origin lands on the viewport origin. With extents 100 and 200, window origin 10 and
  // viewport origin 5, the scale is 2 and the shift 5 - 20 = -15, so logical 10 becomes 20 - 15 =
  // 5.
  return QTransform(sx, 0, 0, sy, mapping.viewportOrigin.x - mapping.windowOrigin.x * sx,
                    mapping.viewportOrigin.y - mapping.windowOrigin.y * sy);
}

// The angle of the ray from the ellipse's centre through a point, in
// degrees counter-clockwise on the screen from the positive x axis.
double RayAngle(const QRect& ellipse, DrawPoint point) {
  // Screen y grows downwards, hence centre minus point for y: with the centre at (50, 50), the
  // point (50, 0) lies at 90 degrees. Just the direction counts, so the point need not be on the
  // ellipse.
  const QPointF centre = QRectF(ellipse).center();
  return std::atan2(centre.y() - point.y, point.x - centre.x()) * 180 / std::numbers::pi;
}

// Start and span in Qt's sixteenths of a degree; the same ray twice is the
// whole ellipse.
std::pair<int, int> ArcAngles(const QRect& ellipse, DrawPoint start, DrawPoint end) {
  const double from = RayAngle(ellipse, start);
  double span = RayAngle(ellipse, end) - from;
  // From 90 to -90 degrees the difference is -180, which becomes a span of 180, or 2880
  // sixteenths. A difference of 0 becomes 360.
  if (span <= 0) span += 360;
  return {static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16))};
}

// Qt keeps the top byte of Format_RGB32 pixels at 0xff.
QImage ImageOf(const DrawImage& image) {
  QImage made(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(made.scanLine(y));
    for (int x = 0; x < image.width; ++x)
      line[x] = 0xff000000u | image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                          static_cast<std::size_t>(x)];
  }
  return made;
}

}  // namespace

QtDrawContext::QtDrawContext(QPaintDevice& device, int kind) : DrawContext(kind, false, false), device_(device) {
  painter_.begin(&device_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

QtDrawContext::QtDrawContext(QImage& buffer) : QtDrawContext(static_cast<QPaintDevice&>(buffer), kDrawScreen) {
  // In another format pixels_ stays null and lines go through the painter. The pointer taken below
  // is kept, so the image must not be replaced or resized while the context lives.
  if (buffer.format() != QImage::Format_RGB32) return;
  // The painter made the pixels the buffer's own, so these writes land where
  // the painter's do.
  buffer_ = &buffer;
  pixels_ = reinterpret_cast<std::uint32_t*>(buffer.bits());
  pixelsPerLine_ = static_cast<int>(buffer.bytesPerLine() / 4);
}

QtDrawContext::QtDrawContext(QPagedPaintDevice& pages)
    : QtDrawContext(static_cast<QPaintDevice&>(pages), kDrawPrinter) {}

QtDrawContext::~QtDrawContext() {
  if (painter_.isActive()) painter_.end();
}

bool QtDrawContext::NewPage() {
  auto* pages = dynamic_cast<QPagedPaintDevice*>(&device_);
  return pages && pages->newPage();
}

const QFont& QtDrawContext::CurrentFont() const {
  // The metrics belong to the font they were measured with, so they are dropped together with it
  // and measured again at the next request.
  if (!font_ || FontSpecsDiffer(fontSpec_, State().font)) {
    fontSpec_ = State().font;
    ConstructFontFromSpec(font_, fontSpec_, kDefaultPitch);
    metrics_.reset();
  }
  return *font_;
}

const QFontMetrics& QtDrawContext::Metrics() const {
  const QFont& font = CurrentFont();
  if (!metrics_) metrics_.emplace(font, &device_);
  return *metrics_;
}

int QtDrawContext::TextWidth(std::string_view text) const {
  return text.empty() ? 0 : Metrics().horizontalAdvance(ToQString(text));
}

TextMetrics QtDrawContext::GetMetrics() const {
  const QFontMetrics& metrics = Metrics();
  return {metrics.ascent() + metrics.descent(), metrics.ascent(), metrics.descent(), metrics.leading(),
          metrics.averageCharWidth(), metrics.maxWidth()};
}

QBrush QtDrawContext::BrushOf(const DrawBrush& brush) const {
  switch (brush.kind) {
    case BrushKind::kNull: return QtNullBrush();
    // The pattern's two colours come from the selected text and background colours, not from the
    // brush passed in.
    case BrushKind::kPattern:
      return QtPatternBrush(ToQColor(State().textUseRgb ? State().textRgb : GetColor(State().textSlot)),
                            ToQColor(GetColor(State().backgroundSlot)));
    case BrushKind::kHatch: return QBrush(ToQColor(BrushColor(brush)), kQtHatches[static_cast<int>(brush.hatch)]);
    case BrushKind::kSolid: break;
  }
  return brush.useRgb ? QBrush(ToQColor(brush.rgb)) : QtSlotBrush(brush.slot);
}

void QtDrawContext::Apply() {
  if (!dirty_) return;
  dirty_ = false;
  const DrawState& state = State();
  const DrawPen& pen = state.pen;
  if (pen.style == PenStyle::kNull) {
    painter_.setPen(QtNullPen());
  } else if (!pen.useRgb && pen.style == PenStyle::kSolid && pen.width <= 1) {
    painter_.setPen(QtSlotPen(pen.slot));
  } else {
    // Width 0 and the cosmetic flag keep a thin pen at one pixel under any mapping, whereas a
    // wider pen scales: width 3 at scale 2 covers 6 pixels.
    const bool thin = pen.width <= 1;
    QPen made(ToQColor(PenColor(pen)), thin ? 0 : pen.width, kQtPenStyles[static_cast<int>(pen.style)],
              thin ? Qt::FlatCap : kQtCaps[static_cast<int>(pen.cap)], kQtJoins[static_cast<int>(pen.cap)]);
    made.setCosmetic(thin);
    painter_.setPen(made);
  }
  painter_.setBrush(BrushOf(state.brush));
  painter_.setCompositionMode(kQtRasterOps[static_cast<int>(state.rasterOp)]);
  painter_.setTransform(TransformOf(state.mapping));
  painter_.setBackground(ToQColor(GetColor(state.backgroundSlot)));
  painter_.setBackgroundMode(state.transparentText ? Qt::TransparentMode : Qt::OpaqueMode);
  UpdatePixelLines();
}

void QtDrawContext::UpdatePixelLines() {
  const DrawState& state = State();
  const DrawPen& pen = state.pen;
  // PixelLine can merely store or exclusive-or, adds an offset without scaling and knows no clip
  // but the buffer's edges. Each condition rules out a case it would draw differently from the
  // painter, so a new kind of state that affects lines needs its own condition here.
  pixelLines_ = pixels_ && pen.style == PenStyle::kSolid && (pen.width <= 1 || pen.cap == PenCap::kFlat) &&
                state.rasterOp != RasterOp::kNot && state.mapping.mode == MapMode::kText && !painter_.hasClipping();
  lineWidth_ = std::max(pen.width, 1);
  // The top byte must stay 0xff in the buffer. A copy of 0x112233 therefore writes 0xff112233,
  // while the exclusive-or operand is 0x00112233, which leaves that byte alone.
  lineColor_ = (state.rasterOp == RasterOp::kXor ? 0u : 0xff000000u) | (ToQColor(PenColor(pen)).rgb() & 0xffffffu);
  lineOffset_ = LogicalToDevice(state.mapping, {0, 0});
}

// Takes one step per pixel along the longer axis and moves along the shorter one when the error
// runs out. From (0, 0) to (5, 2) the error starts at 5 and loses 2 per step: 3, 1, -1 (move, back
// to 4), 2, 0 (move). That sets (0, 0), (1, 0), (2, 0), (3, 1) and (4, 1). Equal end points draw
// nothing.
void QtDrawContext::PixelLine(DrawPoint from, DrawPoint to) {
  int x = from.x + lineOffset_.x;
  int y = from.y + lineOffset_.y;
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const bool yMajor = std::abs(dx) < std::abs(dy);
  int& major = yMajor ? y : x;
  int& minor = yMajor ? x : y;
  const int majorStep = (yMajor ? dy : dx) < 0 ? -1 : 1;
  const int minorStep = (yMajor ? dx : dy) < 0 ? -1 : 1;
  const int steps = std::abs(yMajor ? dy : dx);
  const int minorDelta = std::abs(yMajor ? dx : dy);
  const int width = buffer_->width();
  const int height = buffer_->height();
  const bool exclusiveOr = State().rasterOp == RasterOp::kXor;
  // The last point is left out; the error term is that of DashedLine.
  // A wide line is the one-pixel line repeated across the minor axis, as a
  // wide flat-ended pen covers it: width 2 takes the row above and its own.
  const int firstOffset = -(lineWidth_ / 2);
  // Width 1 gives offsets 0 to 0, width 3 gives -1 to 1 and width 4 gives -2 to 1.
  const int lastOffset = (lineWidth_ - 1) / 2;
  int error = steps;
  for (int i = 0; i < steps; ++i) {
    for (int offset = firstOffset; offset <= lastOffset; ++offset) {
      const int px = yMajor ? x + offset : x;
      const int py = yMajor ? y : y + offset;
      // Tested per pixel, so a wide line along an edge keeps the rows that are inside.
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      std::uint32_t& pixel = pixels_[static_cast<std::ptrdiff_t>(py) * pixelsPerLine_ + px];
      pixel = exclusiveOr ? pixel ^ lineColor_ : lineColor_;
    }
    error -= minorDelta;
    if (error <= 0) {
      minor += minorStep;
      error += steps;
    }
    major += majorStep;
  }
}

void QtDrawContext::ApplyTextPen() {
  // Has to come first: Apply sets the shape pen and would replace the text colour set below.
  Apply();
  const DrawState& state = State();
  painter_.setPen(ToQColor(state.textUseRgb ? state.textRgb : GetColor(state.textSlot)));
  painter_.setFont(CurrentFont());
  dirty_ = true;  // the pen goes back before the next primitive
}

QRect QtDrawContext::ShapeRect(const Rect& rect) const {
  const QRect covered = CoveredRect(rect);
  if (State().pen.style == PenStyle::kNull) return covered;
  // Qt's one-pixel outline reaches one pixel beyond a rectangle's width: for left 0 and right 10 a
  // width of 9 puts the outline on columns 0 and 9.
  return covered.adjusted(0, 0, -1, -1);
}

// The result points into scratch_ and holds until the next call with other points.
const QPoint* QtDrawContext::ToPoints(std::span<const DrawPoint> points) {
  scratch_.resize(points.size());
  std::transform(points.begin(), points.end(), scratch_.begin(), [](DrawPoint p) { return QPoint(p.x, p.y); });
  return scratch_.data();
}

void QtDrawContext::ClipToRect(const Rect& rect) {
  Apply();
  painter_.setClipRect(CoveredRect(rect));
  UpdatePixelLines();
}

void QtDrawContext::ClipToEllipse(const Rect& rect) {
  Apply();
  painter_.setClipRegion(QRegion(CoveredRect(rect), QRegion::Ellipse));
  UpdatePixelLines();
}

void QtDrawContext::ExcludeClipRect(const Rect& rect) {
  Apply();
  // With no clip set, the region to cut from is the whole device, mapped back to logical units
  // because the painter takes clips in those.
  const QRegion current = painter_.hasClipping()
                              ? painter_.clipRegion()
                              : QRegion(painter_.transform().inverted().mapRect(
                                    QRect(0, 0, device_.width(), device_.height())));
  painter_.setClipRegion(current.subtracted(QRegion(CoveredRect(rect))));
  UpdatePixelLines();
}

void QtDrawContext::DeviceResetClip() {
  painter_.setClipping(false);
  dirty_ = true;
}

void QtDrawContext::DeviceSave() { painter_.save(); }

void QtDrawContext::DeviceRestore() {
  painter_.restore();
  // The painter is back at its values from the save, so the next Apply copies the selected state
  // again and rechecks the clip for direct lines.
  dirty_ = true;
}

void QtDrawContext::DeviceLineTo(DrawPoint from, DrawPoint to) {
  Apply();
  if (pixelLines_) return PixelLine(from, to);
  painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtDrawContext::Polyline(std::span<const DrawPoint> points) {
  Apply();
  if (pixelLines_) {
    // Each segment leaves out its end, which the next one sets as its start, so a one-pixel line
    // does not cancel its own joints under exclusive-or.
    for (std::size_t i = 1; i < points.size(); ++i) PixelLine(points[i - 1], points[i]);
    return;
  }
  painter_.drawPolyline(ToPoints(points), static_cast<int>(points.size()));
}

template <class Draw>
void QtDrawContext::FilledShape(const QRect& bounds, Draw&& draw) {
  Apply();
  const DrawState& state = State();
  // Direct drawing will do when pixels are simply overwritten or when there is no outline or no
  // fill to overlap the other.
  if (state.rasterOp == RasterOp::kCopy || state.pen.style == PenStyle::kNull ||
      state.brush.kind == BrushKind::kNull) {
    draw(painter_);
    return;
  }
  // The painter fills under the outline, which an exclusive-or or an inverting
  // pass would cancel or invert twice: the shape is first drawn whole on a
  // layer, so that every pixel it covers changes once.
  const int margin = std::max(state.pen.width, 1) + 1;
  // The bounds grow by the pen's width plus one to hold the outline, then shrink to the device,
  // which limits the layer's size.
  const QRect device = painter_.transform().mapRect(bounds.adjusted(-margin, -margin, margin, margin)) &
                       QRect(0, 0, device_.width(), device_.height());
  if (device.isEmpty()) return;
  QImage layer(device.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The raster op is not carried over, so fill and outline combine normally on the layer. The
    // inner scope ends this painter before the layer is read.
    QPainter onLayer(&layer);
    // Logical units go to device pixels first and then to the layer's corner: with device.left()
    // at 40, device column 45 is layer column 5.
    onLayer.setTransform(painter_.transform() * QTransform::fromTranslate(-device.left(), -device.top()));
    onLayer.setPen(painter_.pen());
    onLayer.setBrush(painter_.brush());
    onLayer.setBackground(painter_.background());
    onLayer.setBackgroundMode(painter_.backgroundMode());
    draw(onLayer);
  }
  painter_.save();
  // The layer is already in device pixels, so the mapping must not apply a second time. The raster
  // op set by Apply stays in force.
  painter_.resetTransform();
  if (state.rasterOp == RasterOp::kXor) {
    painter_.drawImage(device.topLeft(), layer);
  } else {
    // Inverting ignores the source colour, so the shape has to act as a clip. Intersecting keeps a
    // clip that was set before, and the restore below removes the shape's.
    painter_.setClipRegion(QRegion(QBitmap::fromImage(layer.createAlphaMask())).translated(device.topLeft()),
                           Qt::IntersectClip);
    painter_.fillRect(device, Qt::black);
  }
  painter_.restore();
}

void QtDrawContext::Polygon(std::span<const DrawPoint> points) {
  // Both calls fill scratch_ with the same number of points, so the two pointers belong to the
  // same storage. The polygon holds its own copy.
  const QPolygon polygon(QList<QPoint>(ToPoints(points), ToPoints(points) + points.size()));
  FilledShape(polygon.boundingRect(), [&](QPainter& painter) { painter.drawPolygon(polygon, Qt::OddEvenFill); });
}

void QtDrawContext::Rectangle(const Rect& rect) {
  const QRect shape = ShapeRect(rect);
  FilledShape(shape, [&](QPainter& painter) { painter.drawRect(shape); });
}

void QtDrawContext::RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) {
  const QRect shape = ShapeRect(rect);
  // The corner sizes are full widths and heights, while Qt takes radii: 12 becomes 6.
  FilledShape(shape, [&](QPainter& painter) { painter.drawRoundedRect(shape, cornerWidth / 2.0, cornerHeight / 2.0); });
}

void QtDrawContext::Ellipse(const Rect& rect) {
  const QRect shape = ShapeRect(rect);
  FilledShape(shape, [&](QPainter& painter) { painter.drawEllipse(shape); });
}

void QtDrawContext::Arc(const Rect& ellipse, DrawPoint start, DrawPoint end) {
  Apply();
  const QRect shape = ShapeRect(ellipse);
  const auto [from, span] = ArcAngles(shape, start, end);
  // An arc has no fill that could overlap its outline, so it needs no layer under any raster op.
  painter_.drawArc(shape, from, span);
}

void QtDrawContext::Pie(const Rect& ellipse, DrawPoint start, DrawPoint end) {
  const QRect shape = ShapeRect(ellipse);
  const auto [from, span] = ArcAngles(shape, start, end);
  FilledShape(shape, [&](QPainter& painter) { painter.drawPie(shape, from, span); });
}

void QtDrawContext::FillRect(const Rect& rect, const DrawBrush& brush) {
  Apply();
  painter_.fillRect(CoveredRect(rect), BrushOf(brush));
}

void QtDrawContext::FrameRect(const Rect& rect, const DrawBrush& brush) {
  Apply();
  const QRect r = CoveredRect(rect);
  if (r.isEmpty()) return;
  const QBrush fill = BrushOf(brush);
  // The four strips do not overlap, so an exclusive-or frame keeps its corners. At 4 by 3 they
  // take 4, 4, 1 and 1 pixels; a height of 1 leaves just the top strip.
  painter_.fillRect(QRect(r.left(), r.top(), r.width(), 1), fill);
  if (r.height() > 1) painter_.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), fill);
  if (r.height() > 2) {
    painter_.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), fill);
    if (r.width() > 1) painter_.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), fill);
  }
}

void QtDrawContext::InvertRect(const Rect& rect) {
  Apply();
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_.fillRect(CoveredRect(rect), Qt::black);
  // Puts back the mode Apply had set, so dirty_ can stay as it is.
  painter_.setCompositionMode(kQtRasterOps[static_cast<int>(State().rasterOp)]);
}

void QtDrawContext::StretchImage(const Rect& dest, const DrawImage& image, const Rect& source) {
  // ImageOf reads width times height pixels without checking, so a 4 by 4 image with 15 pixels is
  // not drawn.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return;
  Apply();
  painter_.drawImage(CoveredRect(dest), ImageOf(image), CoveredRect(source));
}

void QtDrawContext::TextOut(int x, int y, std::string_view text) {
  ApplyTextPen();
  const int ascent = Metrics().ascent();
  const std::uint8_t style = State().font.style;
  // An escapement, in tenths of a degree, takes precedence over the rotation bits: 900 turns the
  // text by 90 degrees.
  const double degrees = State().escapement != 0 ? State().escapement / 10.0
                         : style & kFontRotate180 ? 180
                         : style & kFontRotate90  ? 90
                         : style & kFontRotate270 ? 270
                                                  : 0;
  if (degrees == 0) {
    // Qt places text by its baseline, y is the top: y 20 with an ascent of 12 draws at 32.
    painter_.drawText(x, y + ascent, ToQString(text));
    return;
  }
  // The text turns counter-clockwise about its top-left corner.
  painter_.save();
  painter_.translate(x, y);
  // Qt's positive angles turn clockwise on the screen, hence the minus sign.
  painter_.rotate(-degrees);
  painter_.drawText(0, ascent, ToQString(text));
  painter_.restore();
}

void QtDrawContext::DeviceDrawText(std::string_view text, const Rect& rect, int flags) {
  ApplyTextPen();
  int alignment = Qt::TextSingleLine;
  // Centring wins if both horizontal flags are set; with neither, the text starts at the left.
  alignment |= flags & kTextCentre ? Qt::AlignHCenter : flags & kTextRight ? Qt::AlignRight : Qt::AlignLeft;
  alignment |= flags & kTextVerticalCentre ? Qt::AlignVCenter : Qt::AlignTop;
  painter_.drawText(CoveredRect(rect), alignment, ToQString(text));
}
