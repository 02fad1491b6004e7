#pragma once
// DrawContext: what every painter draws on, whatever the device (a window's
// back buffer, a printed page, a picture). Painters choose colours by colour
// table slot; the context turns a slot into the form its device draws with.
// The back ends supply the primitives; the rules painters rely on (clipping
// for pictures and 16-bit coordinates, text placement in pictures) live here,
// above the primitives, so every back end keeps them.
//
// Pixel rules of every back end: a line leaves out its last point; rectangles,
// round rectangles and ellipses cover up to but not including their right and
// bottom edges. Coordinates are logical; the mapping below turns them into
// device pixels.
//
// Shape painting (ShapeDrawContext) finds each of its calls here: Line is
// MoveTo and LineTo; Rectangle, RoundRect, Ellipse, Arc, Polygon and Polyline
// are the same; an arrow head is a Polygon (or three lines) of its corners;
// MeasureText is RotatedTextRect over the context's measuring; Text is
// SelectFont and TextOut. The pens and brushes it names are slots.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/font_record.h"
#include "core/rect.h"
#include "core/text_metrics.h"
#include "shell/color_table.h"

struct DrawPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DrawPoint&) const = default;
};

// What kind of device a context draws on.
enum DrawDeviceKind : int {
  kDrawScreen = 1,    // a window's back buffer
  kDrawPrinter = 2,   // a printed or previewed page
  kDrawMetafile = 5,  // a picture
};

enum class PenStyle : std::uint8_t {
  kSolid,
  kDash,
  kDot,
  kDashDot,
  kDashDotDot,
  kNull,  // draws nothing
};

enum class PenCap : std::uint8_t {
  kRound,  // round ends and joins
  kFlat,   // flat ends, mitred joins
  kSquare,
};

// A pen: a colour slot (or, with rgb set, an exact colour), a style, a width in
// logical units (0 and 1 are one pixel whatever the mapping) and its ends.
struct DrawPen {
  int slot = 0;
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  PenCap cap = PenCap::kRound;
  bool useRgb = false;
  ColorRef rgb = 0;
  bool operator==(const DrawPen&) const = default;
};

enum class BrushKind : std::uint8_t {
  kSolid,
  kHatch,
  kPattern,  // the program's 8 by 8 pattern: text colour on background colour
  kNull,     // fills nothing
};

// The hatches of hatched brushes.
enum class Hatch : std::uint8_t { kHorizontal, kVertical, kForwardDiagonal, kBackwardDiagonal, kCross, kDiagonalCross };

struct DrawBrush {
  BrushKind kind = BrushKind::kSolid;
  int slot = 0;
  Hatch hatch = Hatch::kHorizontal;
  bool useRgb = false;
  ColorRef rgb = 0;
  bool operator==(const DrawBrush&) const = default;
};

// The program's stock objects.
constexpr DrawPen NullPen() { return DrawPen{0, PenStyle::kNull, 0, PenCap::kRound, false, 0}; }
constexpr DrawBrush NullBrush() { return DrawBrush{BrushKind::kNull, 0, Hatch::kHorizontal, false, 0}; }
constexpr DrawBrush PatternBrush() { return DrawBrush{BrushKind::kPattern, 0, Hatch::kHorizontal, false, 0}; }
constexpr DrawPen SlotPen(int slot, int width = 1, PenStyle style = PenStyle::kSolid, PenCap cap = PenCap::kRound) {
  return DrawPen{slot, style, width, cap, false, 0};
}
constexpr DrawBrush SlotBrush(int slot) { return DrawBrush{BrushKind::kSolid, slot, Hatch::kHorizontal, false, 0}; }
constexpr DrawBrush HatchBrush(int slot, Hatch hatch) { return DrawBrush{BrushKind::kHatch, slot, hatch, false, 0}; }
constexpr DrawPen RgbPen(ColorRef rgb, int width = 1) {
  return DrawPen{0, PenStyle::kSolid, width, PenCap::kRound, true, rgb};
}
constexpr DrawBrush RgbBrush(ColorRef rgb) { return DrawBrush{BrushKind::kSolid, 0, Hatch::kHorizontal, true, rgb}; }

// The rows of the program's pattern brush, bit 7 leftmost.
constexpr std::uint8_t kPatternBrushRows[8] = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};

// How a primitive's pixels combine with what is there.
enum class RasterOp : std::uint8_t {
  kCopy,
  kXor,  // the pen or brush colour exclusive-or the pixel: drawing twice restores it
  kNot,  // the pixel inverted; the colour is not used
};

// Logical to device: with the anisotropic mode, device = (logical - window
// origin) x viewport extent / window extent + viewport origin; in the text mode
// the extents are not used (one logical unit is one pixel).
enum class MapMode : std::uint8_t { kText, kAnisotropic };

struct ViewMapping {
  MapMode mode = MapMode::kText;
  DrawPoint windowOrigin;
  DrawPoint windowExtent{1, 1};
  DrawPoint viewportOrigin;
  DrawPoint viewportExtent{1, 1};
  bool operator==(const ViewMapping&) const = default;
};

DrawPoint LogicalToDevice(const ViewMapping& mapping, DrawPoint point);

// DrawText flags.
enum DrawTextFlags : int {
  kTextCentre = 1,
  kTextRight = 2,
  kTextVerticalCentre = 4,
};

// An image to stretch into a rectangle: rows of 0xRRGGBB pixels, top first.
struct DrawImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// What a context draws with at a moment; Save and Restore keep a stack of it.
struct DrawState {
  DrawPen pen;
  DrawBrush brush{BrushKind::kSolid, 15, Hatch::kHorizontal, false, 0};
  RasterOp rasterOp = RasterOp::kCopy;
  int textSlot = 0;
  bool textUseRgb = false;
  ColorRef textRgb = 0;
  int backgroundSlot = 15;
  bool transparentText = false;
  FontSpec font;
  // Tenths of a degree counter-clockwise that TextOut turns its text by
  // about the text's top-left corner; 0 leaves it to the font's rotation bits.
  int escapement = 0;
  ViewMapping mapping;
  DrawPoint position;
};

class DrawContext : public TextMeasurer {
 public:
  DrawContext(int kind, bool palette, bool monochrome) : kind_(kind), palette_(palette), monochrome_(monochrome) {}
  ~DrawContext() override = default;

  int GetDeviceKind() const { return kind_; }
  bool IsPaletteDevice() const { return palette_; }
  bool IsMonochrome() const { return monochrome_; }
  // The slot's colour in the form this device draws with.
  ColorRef GetColor(int slot) const;
  // A pen's or brush's colour in that form.
  ColorRef PenColor(const DrawPen& pen) const;
  ColorRef BrushColor(const DrawBrush& brush) const;

  // Each returns what was selected before.
  DrawPen SelectPen(const DrawPen& pen);
  DrawPen SelectPen(int slot) { return SelectPen(SlotPen(slot)); }
  DrawBrush SelectBrush(const DrawBrush& brush);
  DrawBrush SelectBrush(int slot) { return SelectBrush(SlotBrush(slot)); }
  RasterOp SetRasterOp(RasterOp op);
  void SetTextColor(int slot);
  void SetTextRgb(ColorRef rgb);
  void SetBkColor(int slot);
  // Transparent text leaves the background under the glyphs.
  bool SetTransparentText(bool transparent);
  // The font texts are drawn and measured in; its rotation bits turn the text.
  FontSpec SelectFont(const FontSpec& font);
  // Returns the escapement before.
  int SetTextEscapement(int tenths);
  const DrawState& State() const { return state_; }

  void SetMapMode(MapMode mode);
  void SetWindowOrigin(DrawPoint origin);
  void SetWindowExtent(DrawPoint extent);
  void SetViewportOrigin(DrawPoint origin);
  void SetViewportExtent(DrawPoint extent);

  // Keeps everything selected, the mapping and the clip region, until Restore.
  void Save();
  void Restore();

  // The clip region: a rectangle, an ellipse's disc, less excluded rectangles.
  // ClipToRect replaces the region; ResetClip removes it (for a picture it
  // empties the picture clip rectangle instead).
  virtual void ClipToRect(const Rect& rect) = 0;
  virtual void ClipToEllipse(const Rect& rect) = 0;
  virtual void ExcludeClipRect(const Rect& rect) = 0;
  void ResetClip();

  // Lines with the current pen, from the current position.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  virtual void Polyline(std::span<const DrawPoint> points) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void Polygon(std::span<const DrawPoint> points) = 0;
  virtual void Rectangle(const Rect& rect) = 0;
  virtual void RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) = 0;
  virtual void Ellipse(const Rect& rect) = 0;
  // Counter-clockwise from the ray through start to the ray through end.
  virtual void Arc(const Rect& ellipse, DrawPoint start, DrawPoint end) = 0;
  virtual void Pie(const Rect& ellipse, DrawPoint start, DrawPoint end) = 0;
  // With a brush, without the pen.
  virtual void FillRect(const Rect& rect, const DrawBrush& brush) = 0;
  // A one-unit frame in the brush's colour.
  virtual void FrameRect(const Rect& rect, const DrawBrush& brush) = 0;
  // Inverts the pixels whatever the raster op.
  virtual void InvertRect(const Rect& rect) = 0;
  virtual void StretchImage(const Rect& dest, const DrawImage& image, const Rect& source) = 0;
  // The text with its top-left at (x, y), in the text colour, over the
  // background colour unless text is transparent.
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  // A line, or with rectangle set the rectangle of those corners, after the
  // clipping that pictures and 16-bit coordinates need.
  void DrawClippedLine(int x1, int y1, int x2, int y2, bool rectangle = false);
  // A single line of text aligned in the rectangle by DrawTextFlags.
  void DrawText(std::string_view text, const Rect& rect, int flags);

 protected:
  virtual void DeviceMoveTo(DrawPoint to) = 0;
  virtual void DeviceLineTo(DrawPoint from, DrawPoint to) = 0;
  // The platform's own aligned text, for devices other than pictures.
  virtual void DeviceDrawText(std::string_view text, const Rect& rect, int flags) = 0;
  virtual void DeviceResetClip() = 0;
  virtual void DeviceSave() = 0;
  virtual void DeviceRestore() = 0;
  // The state changed in what a back end has to apply.
  virtual void StateChanged() {}

 private:
  template <class T>
  T Change(T& field, T value) {
    T old = std::exchange(field, value);
    StateChanged();
    return old;
  }

  int kind_;
  bool palette_;
  bool monochrome_;
  DrawState state_;
  std::vector<DrawState> saved_;
};

// The program-wide clip state of pictures: the rectangle painters set instead
// of a clip region when they draw into a picture (empty means none).
const Rect& MetafileClipRect();
void SetMetafileClipRect(const Rect& rect);
// While set, DrawClippedLine keeps lines within 0..32767 in both axes, as the
// 16-bit coordinates of some graphics devices need. Off on this platform.
bool SixteenBitCoordinates();
void SetSixteenBitCoordinates(bool on);
