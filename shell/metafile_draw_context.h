#pragma once
// A drawing context whose device is a picture: every primitive becomes a
// record of a Windows metafile (16-bit records, for a placeable .WMF file or
// the clipboard) or of an enhanced metafile (32-bit records, .EMF). The
// records carry the picture's own coordinates, those of its bounds: the
// context's mapping is applied as on a screen, except that a painter that
// sets only the window (as painters of pictures do) has it mapped onto the
// whole picture. Texts are measured as the reference context measures them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shell/draw_context.h"

enum class MetafileFormat { kWindows, kEnhanced };

class MetafileDrawContext : public DrawContext {
 public:
  // The picture covers the bounds (device units). An enhanced metafile also
  // keeps its frame in hundredths of a millimetre and its description.
  MetafileDrawContext(MetafileFormat format, DrawContext& reference, const Rect& bounds);
  ~MetafileDrawContext() override;
  MetafileDrawContext(const MetafileDrawContext&) = delete;
  MetafileDrawContext& operator=(const MetafileDrawContext&) = delete;

  // The records with their end record: a Windows metafile from its standard
  // header on, or a whole enhanced metafile of the frame and description.
  std::string Finish(const Rect& frameHundredthsMm = {}, std::string_view description = {});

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

  class Writer;

 protected:
  void DeviceMoveTo(DrawPoint to) override;
  void DeviceLineTo(DrawPoint from, DrawPoint to) override;
  void DeviceDrawText(std::string_view text, const Rect& rect, int flags) override;
  void DeviceResetClip() override {}
  void DeviceSave() override;
  void DeviceRestore() override;
  void StateChanged() override { dirty_ = true; }

 private:
  ViewMapping Mapping() const;
  DrawPoint Device(DrawPoint logical) const;
  Rect Device(const Rect& logical) const;
  int DeviceWidth(int logical) const;
  // Brings the picture's selected pen, brush, font, modes and colours up to
  // the context's state before a primitive.
  void Apply(const DrawPen& pen, const DrawBrush& brush);
  void Apply() { Apply(State().pen, State().brush); }

  DrawContext& reference_;
  Rect bounds_;
  std::unique_ptr<Writer> writer_;
  bool dirty_ = true;
};

// Hundredths of a millimetre of a pixel count at the screen's resolution.
int PixelsToHundredthsMm(int pixels, int pixelsPerInch);
