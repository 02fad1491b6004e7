#pragma once
// A drawing context that draws nothing and logs every primitive with its
// logical coordinates and what it was drawn with (pen, brush, text colour
// slot, font, raster op), so painters can be tested without a display. Texts
// are measured with a fixed-width measurer.

#include <string>
#include <vector>

#include "shell/draw_context.h"

struct DrawRecord {
  std::string primitive;  // "LineTo", "Rectangle", "TextOut", ...
  std::vector<DrawPoint> points;
  std::string text;
  int flags = 0;    // DrawText's flags
  DrawBrush brush;  // the brush of FillRect and FrameRect, else the selected one
  DrawState state;  // what was selected at the time
};

// One line: the primitive, its points, its text in quotes and what it used,
// e.g. "LineTo (0,50) (100,50) pen 2 rop copy" or
// "Rectangle (0,0) (10,10) pen 0 w2 flat brush null rop xor".
std::string DescribeDrawRecord(const DrawRecord& record);

class RecordingDrawContext : public DrawContext {
 public:
  explicit RecordingDrawContext(int kind = kDrawScreen, bool palette = false,
                                FixedWidthMeasurer measurer = FixedWidthMeasurer(8, {16, 13, 3, 2, 8}),
                                bool monochrome = false);

  int TextWidth(std::string_view text) const override { return measurer_.TextWidth(text); }
  TextMetrics GetMetrics() const override { return measurer_.GetMetrics(); }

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

  const std::vector<DrawRecord>& Records() const { return records_; }
  // Every record as DescribeDrawRecord gives it.
  std::vector<std::string> Lines() const;
  void Clear() { records_.clear(); }

 protected:
  void DeviceMoveTo(DrawPoint to) override;
  void DeviceLineTo(DrawPoint from, DrawPoint to) override;
  void DeviceDrawText(std::string_view text, const Rect& rect, int flags) override;
  void DeviceResetClip() override;
  void DeviceSave() override;
  void DeviceRestore() override;

 private:
  void Add(const char* primitive, std::vector<DrawPoint> points, std::string text = {});
  void AddWithBrush(const char* primitive, const Rect& rect, const DrawBrush& brush);

  FixedWidthMeasurer measurer_;
  std::vector<DrawRecord> records_;
};
