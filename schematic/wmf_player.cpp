#include "schematic/wmf_player.h"

#include <cstdint>
#include <variant>
#include <vector>

#include "core/little_endian.h"
#include "shell/draw_context.h"

namespace {

constexpr std::size_t kStandardHeaderSize = 18;

enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRestoreDc = 0x0127,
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

// An object we do not draw with still takes its place in the table.
struct Unused {};
using MetafileObject = std::variant<Unused, DrawPen, DrawBrush>;

class Player {
 public:
  Player(DrawContext& context, const std::string& bytes, const Rect& box, const Rect& dest)
      : context_(context), bytes_(bytes), dest_(dest),
        origin_{box.left, box.top}, extent_{box.right - box.left, box.bottom - box.top} {}

  // The caller's context gets back every level the records saved.
  bool Play() {
    const bool played = PlayRecords();
    RestoreLevels(-depth_);
    return played;
  }

 private:
  bool PlayRecords() {
    if (bytes_.size() < kStandardHeaderSize) return false;
    objects_.resize(ReadLittle(bytes_, 10, 2));
    used_.assign(objects_.size(), false);
    std::size_t at = static_cast<std::size_t>(ReadLittle(bytes_, 2, 2)) * 2;
    while (at + 6 <= bytes_.size()) {
      const std::uint64_t size = std::uint64_t{ReadLittle(bytes_, at, 4)} * 2;
      if (size < 6 || size > bytes_.size() - at) return false;
      params_ = at + 6;
      count_ = static_cast<std::size_t>((size - 6) / 2);
      const auto function = static_cast<std::uint16_t>(ReadLittle(bytes_, at + 4, 2));
      if (function == kEof) return true;
      if (!Run(function)) return false;
      at += static_cast<std::size_t>(size);
    }
    return true;
  }

  // The i-th 16-bit parameter, signed; 0 past the record.
  int Param(std::size_t i) const {
    return i < count_ ? static_cast<std::int16_t>(ReadLittle(bytes_, params_ + 2 * i, 2)) : 0;
  }
  ColorRef Colour(std::size_t i) const {
    return static_cast<ColorRef>((Param(i) & 0xFFFF) | ((Param(i + 1) & 0xFF) << 16));
  }
  int X(int x) const { return extent_.x == 0 ? dest_.left : dest_.left + (x - origin_.x) * (dest_.right - dest_.left) / extent_.x; }
  int Y(int y) const { return extent_.y == 0 ? dest_.top : dest_.top + (y - origin_.y) * (dest_.bottom - dest_.top) / extent_.y; }
  // A rectangle given bottom, right, top, left.
  Rect Box() const { return {X(Param(3)), Y(Param(2)), X(Param(1)), Y(Param(0))}; }
  std::vector<DrawPoint> Points() const {
    std::vector<DrawPoint> points;
    const std::size_t n = static_cast<std::size_t>(Param(0) & 0xFFFF);
    for (std::size_t i = 0; i < n && 2 + 2 * i < count_; ++i) points.push_back({X(Param(1 + 2 * i)), Y(Param(2 + 2 * i))});
    return points;
  }

  // The object takes the lowest free place; a full table stops the playing.
  bool Add(MetafileObject object) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (used_[i]) continue;
      used_[i] = true;
      objects_[i] = object;
      return true;
    }
    return false;
  }
  bool Select(std::size_t index) {
    if (index >= objects_.size() || !used_[index]) return false;
    if (const auto* pen = std::get_if<DrawPen>(&objects_[index])) context_.SelectPen(*pen);
    if (const auto* brush = std::get_if<DrawBrush>(&objects_[index])) context_.SelectBrush(*brush);
    return true;
  }
  bool Delete(std::size_t index) {
    if (index >= objects_.size() || !used_[index]) return false;
    used_[index] = false;
    objects_[index] = Unused{};
    return true;
  }
  DrawPen Pen() const {
    if (Param(0) == 5) return NullPen();
    const int width = extent_.x == 0 ? 1 : Param(1) * (dest_.right - dest_.left) / extent_.x;
    return RgbPen(Colour(3), width < 1 ? 1 : width);
  }
  DrawBrush Brush() const { return Param(0) == 1 ? NullBrush() : RgbBrush(Colour(1)); }
  void Text() {
    const std::size_t length = static_cast<std::size_t>(Param(0) & 0xFFFF);
    const std::size_t words = (length + 1) / 2;
    if (1 + words + 1 >= count_) return;
    context_.TextOut(X(Param(2 + words)), Y(Param(1 + words)), std::string_view(bytes_).substr(params_ + 2, length));
  }

  // A saved state comes back with the levels it counts back (-1 the last);
  // a level never saved is not restored.
  void SaveLevel() {
    context_.Save();
    ++depth_;
  }
  void RestoreLevels(int relative) {
    for (int n = relative < 0 ? -relative : 0; n > 0 && depth_ > 0; --n, --depth_) context_.Restore();
  }

  bool Run(std::uint16_t function) {
    switch (function) {
      case kSetWindowOrg: origin_ = {Param(1), Param(0)}; return true;
      case kSetWindowExt: extent_ = {Param(1), Param(0)}; return true;
      case kMoveTo: context_.MoveTo(X(Param(1)), Y(Param(0))); return true;
      case kLineTo: context_.LineTo(X(Param(1)), Y(Param(0))); return true;
      case kRectangle: context_.Rectangle(Box()); return true;
      case kRoundRect: {
        const Rect r{X(Param(5)), Y(Param(4)), X(Param(3)), Y(Param(2))};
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
      case kCreateRegion: return Add(Unused{});
      default: return true;
    }
  }

  DrawContext& context_;
  const std::string& bytes_;
  Rect dest_;
  DrawPoint origin_;
  DrawPoint extent_;
  std::vector<MetafileObject> objects_;
  std::vector<bool> used_;
  int depth_ = 0;
  std::size_t params_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

bool PlayWindowsMetafile(DrawContext& context, const std::string& records, const Rect& box, const Rect& dest) {
  return Player(context, records, box, dest).Play();
}
