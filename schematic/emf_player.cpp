/*
 * Checks the header of an enhanced metafile and replays its records as calls on a drawing context.
 * Loading only reads and checks; playing checks the header again, because its bounds set up the
 * coordinate mapping. The player then walks the records in file order, with one cursor and field
 * count that the field readers share, so these readers are valid only for the current record. The
 * object table, saved levels and mapping come from the playback base class.
 */
#include "schematic/emf_player.h"

#include <cstdint>
#include <vector>

#include "core/file_bytes.h"
#include "core/legacy_text.h"
#include "core/little_endian.h"
#include "schematic/metafile_playback.h"
#include "shell/draw_context.h"

namespace {

constexpr std::size_t kHeaderSize = 88;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// The high bit of an object index marks a stock object, which has no entry in the table.
constexpr std::uint32_t kStockObject = 0x80000000;

enum Record : std::uint32_t {
  kHeader = 1,
  kPolygon = 3,
  kPolyline = 4,
  kSetWindowExt = 9,
  kSetWindowOrg = 10,
  kEof = 14,
  kSetBkMode = 18,
  kSetTextColor = 24,
  kSaveDc = 33,
  kRestoreDc = 34,
  kMoveTo = 27,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kPie = 47,
  kLineTo = 54,
  kExtCreateFont = 82,
  kExtTextOutW = 84,
  kPolygon16 = 86,
  kPolyline16 = 87,
};

class Player : MetafilePlayback {
 public:
  // The bytes are held by reference, so they must outlive the player.
  Player(DrawContext& context, const std::string& bytes, const Rect& bounds, const Rect& dest)
      : MetafilePlayback(context, bounds, dest), bytes_(bytes) {}

  bool Play() {
    // The header's 16-bit handle count at byte 56 sizes the object table before a record can use
    // it.
    ResizeObjects(ReadLittle(bytes_, 56, 2));
    std::size_t at = 0;
    while (at + 8 <= bytes_.size()) {
      const std::uint32_t type = ReadLittle(bytes_, at, 4);
      const std::uint32_t size = ReadLittle(bytes_, at + 4, 4);
      // A size below 8 would make the field count wrap around, and a size of 0 would never advance
      // the loop. Comparing with the bytes left, rather than adding to the position, avoids
      // overflow.
      if (size < 8 || size % 4 != 0 || size > bytes_.size() - at) return false;
      at_ = at + 8;
      // Counts the 32-bit fields after type and size: a record of 28 bytes has 5, numbered 0 to 4.
      count_ = (size - 8) / 4;
      if (type == kEof) return true;
      if (!Run(type)) return false;
      at += size;
    }
    // Bytes that run out without an end record still count as played.
    return true;
  }

  // The i-th 32-bit field, signed; 0 past the record.
  int Field(std::size_t i) const { return i < count_ ? static_cast<std::int32_t>(ReadLittle(bytes_, at_ + 4 * i, 4)) : 0; }
  // Two 16-bit values share one 32-bit field, so Short(10) starts at the same byte as Field(5).
  // Past the record it gives 0.
  int Short(std::size_t i) const {
    return i < 2 * count_ ? static_cast<std::int16_t>(ReadLittle(bytes_, at_ + 2 * i, 2)) : 0;
  }
  Rect Box(std::size_t i) const { return {X(Field(i)), Y(Field(i + 1)), X(Field(i + 2)), Y(Field(i + 3))}; }
  DrawPoint Point(std::size_t i) const { return {X(Field(i)), Y(Field(i + 1))}; }
  // The points after the bounds and the count: 32-bit pairs, or 16-bit ones.
  std::vector<DrawPoint> Points(bool shorts) const {
    std::vector<DrawPoint> points;
    // Fields 0 to 3 are the bounds and field 4 is the count. A count larger than the record holds
    // yields just the points present.
    const auto n = static_cast<std::size_t>(static_cast<std::uint32_t>(Field(4)));
    for (std::size_t i = 0; i < n; ++i) {
      // Both coordinates must lie inside the record. With 7 fields there are 14 shorts, so short
      // points stop at i = 2, after the pairs at 10, 11 and 12, 13.
      if (shorts ? 11 + 2 * i >= 2 * count_ : 6 + 2 * i >= count_) break;
      points.push_back(shorts ? DrawPoint{X(Short(10 + 2 * i)), Y(Short(11 + 2 * i))}
                              : DrawPoint{X(Field(5 + 2 * i)), Y(Field(6 + 2 * i))});
    }
    return points;
  }
  // Handle 0 is the metafile itself.
  bool PlaceObject(std::uint32_t index, Object object) { return index != 0 && Place(index, object); }
  bool SelectObject(std::uint32_t index) {
    return (index & kStockObject) ? SelectStock(index & ~kStockObject) : Select(index);
  }
  // The numbers are the GDI stock object indexes. One not listed leaves the current selection as
  // it is, and playing goes on.
  bool SelectStock(std::uint32_t stock) {
    switch (stock) {
      case 0: context_.SelectBrush(RgbBrush(0xFFFFFF)); break;
      case 4: context_.SelectBrush(RgbBrush(0x000000)); break;
      case 5: context_.SelectBrush(NullBrush()); break;
      case 6: context_.SelectPen(RgbPen(0xFFFFFF)); break;
      case 7: context_.SelectPen(RgbPen(0x000000)); break;
      case 8: context_.SelectPen(NullPen()); break;
      default: break;
    }
    return true;
  }
  // Deleting a stock object does nothing and succeeds, as in GDI.
  bool DeleteObject(std::uint32_t index) { return (index & kStockObject) || Delete(index); }
  DrawPen Pen() const {
    // Style 5 is PS_NULL. The width is a point in fields 2 and 3, of which only x counts, so the
    // colour comes in field 4.
    if (Field(1) == 5) return NullPen();
    return RgbPen(static_cast<ColorRef>(Field(4)) & 0xFFFFFF, Width(Field(2)));
  }
  DrawBrush Brush() const {
    // Style 1 is BS_NULL.
    if (Field(1) == 1) return NullBrush();
    return RgbBrush(static_cast<ColorRef>(Field(2)) & 0xFFFFFF);
  }
  // EMRTEXT follows the bounds, the graphics mode and the two scales; its
  // string offset counts from the record's start.
  void Text() {
    const auto chars = static_cast<std::size_t>(static_cast<std::uint32_t>(Field(9)));
    const auto offset = static_cast<std::size_t>(static_cast<std::uint32_t>(Field(10)));
    // The cursor stands after the 8 bytes of type and size, which are taken off again to reach the
    // record's start.
    const std::size_t start = at_ - 8 + offset;
    // A string that does not lie within the record is left out without stopping the playing.
    if (offset < 8 || start + 2 * chars > at_ + 4 * count_) return;
    std::string text;
    for (std::size_t i = 0; i < chars; ++i) {
      char32_t c = ReadLittle(bytes_, start + 2 * i, 2);
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars) {
        const char32_t low = ReadLittle(bytes_, start + 2 * ++i, 2);
        // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600
        // (hex).
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      }
      AppendUtf8(text, c);
    }
    context_.TextOut(X(Field(7)), Y(Field(8)), text);
  }

  // Only selecting, deleting or placing an object can fail here; a type without a case counts as
  // done.
  bool Run(std::uint32_t type) {
    switch (type) {
      case kHeader: return true;
      case kSetWindowOrg: SetWindowOrigin({Field(0), Field(1)}); return true;
      case kSetWindowExt: SetWindowExtent({Field(0), Field(1)}); return true;
      case kSetBkMode: context_.SetTransparentText(Field(0) == 1); return true;
      case kSetTextColor: context_.SetTextRgb(static_cast<ColorRef>(Field(0)) & 0xFFFFFF); return true;
      case kMoveTo: context_.MoveTo(X(Field(0)), Y(Field(1))); return true;
      case kLineTo: context_.LineTo(X(Field(0)), Y(Field(1))); return true;
      case kPolyline: context_.Polyline(Points(false)); return true;
      case kPolygon: context_.Polygon(Points(false)); return true;
      case kPolyline16: context_.Polyline(Points(true)); return true;
      case kPolygon16: context_.Polygon(Points(true)); return true;
      case kRectangle: context_.Rectangle(Box(0)); return true;
      case kEllipse: context_.Ellipse(Box(0)); return true;
      // The corner size is a length, not a position, so the mapped origin is subtracted to leave
      // only the scaling.
      case kRoundRect: context_.RoundRect(Box(0), X(Field(4)) - X(0), Y(Field(5)) - Y(0)); return true;
      case kArc: context_.Arc(Box(0), Point(4), Point(6)); return true;
      case kPie: context_.Pie(Box(0), Point(4), Point(6)); return true;
      case kExtTextOutW: Text(); return true;
      case kSaveDc: SaveLevel(); return true;
      case kRestoreDc: RestoreLevels(Field(0)); return true;
      case kSelectObject: return SelectObject(static_cast<std::uint32_t>(Field(0)));
      case kDeleteObject: return DeleteObject(static_cast<std::uint32_t>(Field(0)));
      case kCreatePen: return PlaceObject(static_cast<std::uint32_t>(Field(0)), Pen());
      case kCreateBrush: return PlaceObject(static_cast<std::uint32_t>(Field(0)), Brush());
      // Fonts are not built, but the handle still gets an entry in the table, as the file's
      // numbering expects.
      case kExtCreateFont: return PlaceObject(static_cast<std::uint32_t>(Field(0)), Unused{});
      default: return true;
    }
  }

  const std::string& bytes_;
  std::size_t at_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

bool ReadEnhancedMetafileHeader(const std::string& bytes, Rect& bounds) {
  bounds = Rect();
  // The length test comes first, so the reads at 0 and 40 stay inside the bytes.
  if (bytes.size() < kHeaderSize || ReadLittle(bytes, 0, 4) != kHeader || ReadLittle(bytes, 40, 4) != kSignature)
    return false;
  const std::uint32_t size = ReadLittle(bytes, 4, 4);
  if (size < kHeaderSize || size > bytes.size()) return false;
  // Fields are widened to 64 bits so that adding 1 to the largest int, or subtracting opposite
  // extremes, cannot overflow before the range check.
  auto field = [&](std::size_t at) { return std::int64_t{static_cast<std::int32_t>(ReadLittle(bytes, at, 4))}; };
  // Bounds whose size a drawing's coordinates cannot hold are no picture's.
  const std::int64_t left = field(8), top = field(12), right = field(16) + 1, bottom = field(20) + 1;
  constexpr std::int64_t kLargest = 1 << 28;
  for (std::int64_t v : {left, top, right, bottom, right - left, bottom - top})
    if (v < -kLargest || v > kLargest) return false;
  bounds = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  return true;
}

bool LoadEnhancedMetafile(std::string_view fileName, std::string& bytes, Rect& bounds) {
  // When the file cannot be read, the bounds keep their old value; when the header is refused,
  // they are reset and the bytes stay filled.
  return ReadFileBytes(fileName, bytes) && ReadEnhancedMetafileHeader(bytes, bounds);
}

bool PlayEnhancedMetafile(DrawContext& context, const std::string& bytes, const Rect& dest) {
  Rect bounds;
  if (!ReadEnhancedMetafileHeader(bytes, bounds)) return false;
  // A false result from here can leave the records before the bad one already drawn.
  return Player(context, bytes, bounds, dest).Play();
}
