#pragma once
// The drawing context on Qt: a QPainter on a window's back buffer (a QImage of
// Format_RGB32, a screen context) or on printed pages (any QPagedPaintDevice,
// a printer context). Nothing is antialiased, text neither, so slot colours
// land exactly in the buffer and exclusive-or passes drawn twice restore it.
// Mapping modes become the painter's transform.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <optional>
#include <vector>

#include "shell/draw_context.h"

class QtDrawContext : public DrawContext {
 public:
  explicit QtDrawContext(QImage& buffer);
  explicit QtDrawContext(QPagedPaintDevice& pages);
  ~QtDrawContext() override;

  // Printing: ends the page and starts the next one.
  bool NewPage();
  QPainter& Painter() { return painter_; }

  int TextWidth(std::string_view text) const override;
  TextMetrics GetMetrics() const override;

  void ClipToRect(const Rect& rect) override;
  void ClipToEllipse(const Rect& rect) override;
  void ExcludeClipRect(const Rect& rect) override;
  void Polyline(std::span<const DrawPoint> points) override;
  void Polygon(std::span<const DrawPoint> points) override;
  void Rectangle(const Rect& rect) override;
  void RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) override;
  void Ellipse(const Rect& rect) override;
  void Arc(const Rect& ellipse, DrawPoint start, DrawPoint end) override;
  void Pie(const Rect& ellipse, DrawPoint start, DrawPoint end) override;
  void FillRect(const Rect& rect, const DrawBrush& brush) override;
  void FrameRect(const Rect& rect, const DrawBrush& brush) override;
  void InvertRect(const Rect& rect) override;
  void StretchImage(const Rect& dest, const DrawImage& image, const Rect& source) override;
  void TextOut(int x, int y, std::string_view text) override;

 protected:
  void DeviceMoveTo(DrawPoint) override {}
  void DeviceLineTo(DrawPoint from, DrawPoint to) override;
  void DeviceDrawText(std::string_view text, const Rect& rect, int flags) override;
  void DeviceResetClip() override;
  void DeviceSave() override;
  void DeviceRestore() override;
  void StateChanged() override { dirty_ = true; }

 private:
  QtDrawContext(QPaintDevice& device, int kind);
  // Brings the painter up to the selected pen, brush, raster op, mapping and
  // background.
  void Apply();
  const QFont& CurrentFont() const;
  const QFontMetrics& Metrics() const;
  QBrush BrushOf(const DrawBrush& brush) const;
  // The shape's rectangle: with a pen its outline ends one pixel inside the
  // right and bottom edges, without one the fill does.
  QRect ShapeRect(const Rect& rect) const;
  void ApplyTextPen();
  // Draws a filled shape within the bounds (logical) with the painter.
  template <class Draw>
  void FilledShape(const QRect& bounds, Draw&& draw);
  // Solid lines of one pixel, or wide with flat ends, go straight into the
  // back buffer when nothing but a translation and the buffer's edges stands
  // between them and the pixels: the stepping of the devices the geometry was
  // made for, and far faster than a painter call per line.
  void UpdatePixelLines();
  void PixelLine(DrawPoint from, DrawPoint to);
  const QPoint* ToPoints(std::span<const DrawPoint> points);

  QPaintDevice& device_;
  QImage* buffer_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int pixelsPerLine_ = 0;
  bool pixelLines_ = false;
  int lineWidth_ = 1;
  std::uint32_t lineColor_ = 0;
  DrawPoint lineOffset_;
  QPainter painter_;
  bool dirty_ = true;
  std::vector<QPoint> scratch_;
  mutable FontSpec fontSpec_;
  mutable std::optional<QFont> font_;
  mutable std::optional<QFontMetrics> metrics_;
};
