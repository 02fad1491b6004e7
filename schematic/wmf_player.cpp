/*
 * Walks the records of a Windows metafile and replays them on a drawing context. Play reads the
 * header, sizes the object table, then steps from record to record, setting params_ and count_
 * before Run handles each one. The parameter readers depend on those two fields, and coordinates
 * pass through the base class's mapping on their way to the context. Run's false, like a bad
 * record size, ends the playing, while what was already drawn stays.
 */
#include "schematic/wmf_player.h"

#include <cstdint>
#include <vector>

#include "core/little_endian.h"
#include "schematic/metafile_playback.h"
#include "shell/draw_context.h"

namespace {

constexpr std::size_t kStandardHeaderSize = 18;

enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRestoreDc = 0x0127,
  kSetBkMode = 0x0102,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kMoveTo = 0x0214,
  kLineTo = 0x0213,
  kRectangle = 0x041B,
  kRoundRect = 0x061C,
  kEllipse = 0x0418,
  kPolyline = 0x0325,
  kPolygon = 0x0324,
  kTextOut = 0x0521,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC,
  kCreateFont = 0x02FB,
  kCreatePalette = 0x00F7,
  kCreatePatternBrush = 0x01F9,
  kDibCreatePatternBrush = 0x0142,
  kCreateRegion = 0x06FF,
};

class Player : MetafilePlayback {
 public:
  Player(DrawContext& context, const std::string& bytes, const Rect& box, const Rect& dest)
      : MetafilePlayback(context, box, dest), bytes_(bytes) {}

  bool Play() {
    // Checked first, since the header fields at bytes 2 and 10 are read without a further test.
    if (bytes_.size() < kStandardHeaderSize) return false;
    ResizeObjects(ReadLittle(bytes_, 10, 2));
    // The header gives its size in 16-bit words: 9 means the records start at byte 18.
    std::size_t at = static_cast<std::size_t>(ReadLittle(bytes_, 2, 2)) * 2;
    while (at + 6 <= bytes_.size()) {
      // The size counts words too; widening to 64 bits keeps the doubling from wrapping.
      const std::uint64_t size = std::uint64_t{ReadLittle(bytes_, at, 4)} * 2;
      // A record must cover its own 6-byte head, or a size of 0 would never advance. Comparing
      // with the bytes left avoids a sum that could overflow.
      if (size < 6 || size > bytes_.size() - at) return false;
      params_ = at + 6;
      count_ = static_cast<std::size_t>((size - 6) / 2);
      const auto function = static_cast<std::uint16_t>(ReadLittle(bytes_, at + 4, 2));
      // The end record stops the loop with success, as does running out of bytes without one.
      if (function == kEof) return true;
      if (!Run(function)) return false;
      at += static_cast<std::size_t>(size);
    }
    return true;
  }

  // The i-th 16-bit parameter, signed; 0 past the record.
  int Param(std::size_t i) const {
    // The cast restores the sign, so 0xFFFF reads as -1. Callers that need an unsigned value, such
    // as a count or index, mask with 0xFFFF.
    return i < count_ ? static_cast<std::int16_t>(ReadLittle(bytes_, params_ + 2 * i, 2)) : 0;
  }
  ColorRef Colour(std::size_t i) const {
    // Red and green share the first word and blue is the low byte of the second: 0x2010 and 0x0030
    // give 0x302010.
    return static_cast<ColorRef>((Param(i) & 0xFFFF) | ((Param(i + 1) & 0xFF) << 16));
  }
  // A rectangle given bottom, right, top, left.
  Rect Box() const { return {X(Param(3)), Y(Param(2)), X(Param(1)), Y(Param(0))}; }
  std::vector<DrawPoint> Points() const {
    std::vector<DrawPoint> points;
    const std::size_t n = static_cast<std::size_t>(Param(0) & 0xFFFF);
    // Stops at the stated count or the record's end, whichever comes first: a count of 3 with 5
    // words yields two points.
    for (std::size_t i = 0; i < n && 2 + 2 * i < count_; ++i) points.push_back({X(Param(1 + 2 * i)), Y(Param(2 + 2 * i))});
    return points;
  }

  DrawPen Pen() const {
    // Style 5 is the null pen. Word 1 is the width; word 2, its unused y part, is why the colour
    // starts at 3.
    if (Param(0) == 5) return NullPen();
    return RgbPen(Colour(3), Width(Param(1)));
  }
  DrawBrush Brush() const { return Param(0) == 1 ? NullBrush() : RgbBrush(Colour(1)); }
  void Text() {
    const std::size_t length = static_cast<std::size_t>(Param(0) & 0xFFFF);
    const std::size_t words = (length + 1) / 2;
    // The string is padded to whole words and followed by y, then x. Length 5 takes 3 words,
    // putting y at 4 and x at 5, so fewer than 6 words draw nothing.
    if (1 + words + 1 >= count_) return;
    context_.TextOut(X(Param(2 + words)), Y(Param(1 + words)), std::string_view(bytes_).substr(params_ + 2, length));
  }

  bool Run(std::uint16_t function) {
    switch (function) {
      case kSetBkMode: context_.SetTransparentText(Param(0) == 1); return true;
      case kSetTextColor: context_.SetTextRgb(Colour(0)); return true;
      // Parameters come in reverse order of the drawing call, so y is word 0 and x is word 1.
      case kSetWindowOrg: SetWindowOrigin({Param(1), Param(0)}); return true;
      case kSetWindowExt: SetWindowExtent({Param(1), Param(0)}); return true;
      case kMoveTo: context_.MoveTo(X(Param(1)), Y(Param(0))); return true;
      case kLineTo: context_.LineTo(X(Param(1)), Y(Param(0))); return true;
      case kRectangle: context_.Rectangle(Box()); return true;
      case kRoundRect: {
        const Rect r{X(Param(5)), Y(Param(4)), X(Param(3)), Y(Param(2))};
        // Subtracting the mapped zero removes the origin, leaving the corner's width and height as
        // sizes instead of positions.
        context_.RoundRect(r, X(Param(1)) - X(0), Y(Param(0)) - Y(0));
        return true;
      }
      case kEllipse: context_.Ellipse(Box()); return true;
      case kPolyline: context_.Polyline(Points()); return true;
      case kPolygon: context_.Polygon(Points()); return true;
      case kTextOut: Text(); return true;
      case kSaveDc: SaveLevel(); return true;
      case kRestoreDc: RestoreLevels(Param(0)); return true;
      case kSelectObject: return Select(static_cast<std::size_t>(Param(0) & 0xFFFF));
      case kDeleteObject: return Delete(static_cast<std::size_t>(Param(0) & 0xFFFF));
      case kCreatePen: return Add(Pen());
      case kCreateBrush: return Add(Brush());
      case kCreateFont:
      case kCreatePalette:
      case kCreatePatternBrush:
      case kDibCreatePatternBrush:
      // Objects that are not drawn with still take a table slot, because later records name
      // objects by slot number.
      case kCreateRegion: return Add(Unused{});
      default: return true;
    }
  }

  // Held by reference: the caller's string must outlive the player.
  const std::string& bytes_;
  std::size_t params_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

bool PlayWindowsMetafile(DrawContext& context, const std::string& records, const Rect& box, const Rect& dest) {
  return Player(context, records, box, dest).Play();
}
