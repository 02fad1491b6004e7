/*
 * Records drawing calls as a Windows or an enhanced metafile and returns it as a byte string. The
 * context maps logical coordinates to device ones, and a Writer turns the results into records of
 * its format. Before a shape is written, Apply brings pen, brush, font and modes in the writer up
 * to date. Writer remembers what the picture holds, so unchanged state costs no record, and Save
 * and Restore keep that memory in step with the player's. Text is measured on a reference context.
 * Finish comes last, as it adds the end record and the header.
 */
#include "shell/metafile_draw_context.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "core/font_record.h"
#include "core/little_endian.h"
#include "core/legacy_text.h"
#include "shell/dib_file.h"

namespace {

// What a picture's pen, brush and font are, as the records give them.
struct MetaPen {
  // Apply casts PenStyle to this number, so the enum's order has to match the metafile's pen
  // styles 0 to 5.
  int style = 0;  // solid, dash, dot, dash-dot, dash-dot-dot, null
  int width = 0;
  ColorRef colour = 0;
  bool operator==(const MetaPen&) const = default;
};
struct MetaBrush {
  int style = 0;  // 0 solid, 1 null, 2 hatched
  ColorRef colour = 0;
  int hatch = 0;
  bool operator==(const MetaBrush&) const = default;
};
struct MetaFont {
  LogFont font;
  // Compares just the fields that the writers put into a font record, so a difference elsewhere in
  // LogFont makes no new object.
  bool operator==(const MetaFont& o) const {
    const LogFont& a = font;
    const LogFont& b = o.font;
    return a.height == b.height && a.escapement == b.escapement && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.pitchAndFamily == b.pitchAndFamily && a.faceName == b.faceName;
  }
};

// Indexes Writer's selected_. Save copies three entries by hand and selected_ starts with three -1
// values, so a new kind changes those places too.
enum ObjectKind { kPenObject, kBrushObject, kFontObject, kObjectKinds };

constexpr int kTransparent = 1, kOpaque = 2;
// GDI's binary raster operations: copy the pen, XOR it with the picture, invert the picture.
constexpr int kRopCopy = 13, kRopXor = 7, kRopNot = 6;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;

// A value is held at the limit instead of wrapping: 70000 becomes 32767, where its low 16 bits
// alone would read 4464.
int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

std::u16string EncodeUtf16(std::string_view utf8) {
  std::u16string units;
  for (char32_t c : Utf8CodePoints(utf8)) {
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      // Splits the character into a surrogate pair: U+1F600 leaves F600, which gives D83D and
      // DE00.
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return units;
}

constexpr int kCyrillicCharSet = 204;

// The 8-bit text of a metafile, in the code page of the font's character set;
// a character the page lacks becomes '?'.
std::string ToAnsi(std::string_view utf8, int charSet) {
  std::string ansi;
  for (char32_t c : Utf8CodePoints(utf8)) {
    std::string one;
    AppendUtf8(one, c);
    std::string byte;
    if (charSet == kCyrillicCharSet && EncodeWindows1251(one, byte)) ansi += byte;
    else ansi += c < 256 ? static_cast<char>(c) : '?';
  }
  return ansi;
}

}  // namespace

// The records of one of the two formats. The object table and the modes are
// kept here: an object is made, selected and the one it replaces deleted
// only when the picture's state differs from what it holds.
class MetafileDrawContext::Writer {
 public:
  explicit Writer(int firstHandle) : firstHandle_(firstHandle) {}
  virtual ~Writer() = default;

  // The pen counts as held only after its records are written. pen_ starts empty, so the first pen
  // is always made, even one equal to the default.
  void Use(const MetaPen& pen) {
    if (pen_ == pen) return;
    Replace(kPenObject, [&](int h) { CreatePen(h, pen); });
    pen_ = pen;
  }
  void Use(const MetaBrush& brush) {
    if (brush_ == brush) return;
    Replace(kBrushObject, [&](int h) { CreateBrush(h, brush); });
    brush_ = brush;
  }
  void Use(const MetaFont& font) {
    if (font_ == font) return;
    Replace(kFontObject, [&](int h) { CreateFont(h, font.font); });
    font_ = font;
  }
  // WindowsWriter picks the code page of its text by this, so the font must be in use before Text
  // is called; 0 before any font.
  int CharSet() const { return font_ ? font_->font.charSet : 0; }
  // A mode that already holds is not written again; before the first call all four are unset, so
  // all four are written.
  void Modes(int bkMode, ColorRef text, ColorRef background, int rop) {
    Mode(bkMode_, bkMode, [&] { SetBkMode(bkMode); });
    Mode(text_, static_cast<int>(text), [&] { SetTextColour(text); });
    Mode(background_, static_cast<int>(background), [&] { SetBkColour(background); });
    Mode(rop_, rop, [&] { SetRop(rop); });
  }
  // A line that starts where the last one ended needs no MoveTo: A to B and then B to C give one
  // MoveTo and two LineTo. Polylines and shapes leave the pen position alone, so only lines and
  // Restore touch position_.
  void Line(DrawPoint from, DrawPoint to) {
    if (!position_ || *position_ != from) MoveTo(from);
    LineTo(to);
    position_ = to;
  }
  // used_ never shrinks, so this is the most handles ever live at once, plus slot 0 in the
  // enhanced format.
  int Handles() const { return static_cast<int>(used_.size()) + firstHandle_; }

  // The picture's own state is saved with the context's, so that a clip
  // ends with the state that set it.
  void Save() {
    SaveState();
    saves_.push_back({{selected_[0], selected_[1], selected_[2]}, pen_, brush_, font_, bkMode_, text_, background_, rop_});
  }
  void Restore() {
    if (saves_.empty()) return;
    RestoreState();
    const Saved saved = saves_.back();
    saves_.pop_back();
    std::copy(saved.selected.begin(), saved.selected.end(), selected_);
    pen_ = saved.pen;
    brush_ = saved.brush;
    font_ = saved.font;
    bkMode_ = saved.bkMode;
    text_ = saved.text;
    background_ = saved.background;
    rop_ = saved.rop;
    // The player's pen position goes back as well; forgetting it makes the next line write its own
    // MoveTo.
    position_.reset();
    // Objects replaced between Save and Restore were kept alive. Once no saved state is left, each
    // handle that is used but not selected is deleted; with an outer save still open they wait for
    // that one.
    if (!saves_.empty()) return;
    for (std::size_t i = 0; i < used_.size(); ++i) {
      const int handle = static_cast<int>(i) + firstHandle_;
      if (used_[i] && std::find(std::begin(selected_), std::end(selected_), handle) == std::end(selected_)) Free(handle);
    }
  }

  virtual void Start(const Rect& bounds) = 0;
  virtual void MoveTo(DrawPoint p) = 0;
  virtual void LineTo(DrawPoint p) = 0;
  virtual void Poly(bool closed, std::span<const DrawPoint> points) = 0;
  virtual void Shape(bool ellipse, const Rect& r) = 0;
  virtual void RoundRect(const Rect& r, int w, int h) = 0;
  virtual void ArcOrPie(bool pie, const Rect& r, DrawPoint start, DrawPoint end) = 0;
  virtual void Text(DrawPoint at, std::string_view utf8, const std::vector<int>& advances) = 0;
  virtual void Clip(bool exclude, const Rect& r) = 0;
  virtual void Image(const Rect& dest, const Rect& source, const std::vector<std::uint8_t>& dib) = 0;
  virtual std::string Finish(const Rect& frame, std::string_view description) = 0;

 protected:
  virtual void CreatePen(int handle, const MetaPen& pen) = 0;
  virtual void CreateBrush(int handle, const MetaBrush& brush) = 0;
  virtual void CreateFont(int handle, const LogFont& font) = 0;
  virtual void Select(int handle) = 0;
  virtual void Delete(int handle) = 0;
  virtual void SetBkMode(int mode) = 0;
  virtual void SetTextColour(ColorRef colour) = 0;
  virtual void SetBkColour(ColorRef colour) = 0;
  virtual void SetRop(int rop) = 0;
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;

 private:
  struct Saved {
    std::array<int, kObjectKinds> selected;
    std::optional<MetaPen> pen;
    std::optional<MetaBrush> brush;
    std::optional<MetaFont> font;
    std::optional<int> bkMode, text, background, rop;
  };

  template <class Make>
  void Replace(ObjectKind kind, Make make) {
    // The new object is made and selected before the old one goes, because a selected object must
    // not be deleted. With pen 0, brush 1 and font 2, a new pen takes 3 and frees 0, and the next
    // brush takes 0.
    const int handle = FreeHandle();
    make(handle);
    Select(handle);
    // A saved state may select the old object again: it lives until then.
    if (const int old = selected_[kind]; old >= 0 && saves_.empty()) Free(old);
    selected_[kind] = handle;
  }
  void Free(int handle) {
    Delete(handle);
    used_[static_cast<std::size_t>(handle - firstHandle_)] = false;
  }
  // Gives the lowest free slot, growing the table when none is free. A Windows metafile's create
  // records name no handle: the player uses its lowest free slot, so another choice here would
  // make Select hit the wrong object.
  int FreeHandle() {
    auto free = std::find(used_.begin(), used_.end(), false);
    if (free == used_.end()) free = used_.insert(used_.end(), false);
    *free = true;
    return static_cast<int>(free - used_.begin()) + firstHandle_;
  }
  template <class Set>
  static void Mode(std::optional<int>& held, int wanted, Set set) {
    if (held == wanted) return;
    held = wanted;
    set();
  }

  int firstHandle_;
  std::vector<bool> used_;
  // -1 means that no object of this kind was selected yet, so there is none to free.
  int selected_[kObjectKinds] = {-1, -1, -1};
  std::optional<MetaPen> pen_;
  std::optional<MetaBrush> brush_;
  std::optional<MetaFont> font_;
  std::optional<int> bkMode_, text_, background_, rop_;
  std::optional<DrawPoint> position_;
  std::vector<Saved> saves_;
};

namespace {

// Windows metafile records: a size in 16-bit words, a function, and 16-bit
// parameters, the last coordinate pair of a call first.
class WindowsWriter : public MetafileDrawContext::Writer {
 public:
  WindowsWriter() : Writer(0) {}

  // The window is the picture's bounds in device units, so a player can scale it to its own size.
  // Text hangs from its top left point, and with align 0 it leaves the pen position alone.
  void Start(const Rect& bounds) override {
    Record(0x020B, {bounds.top, bounds.left});                                  // SetWindowOrg
    Record(0x020C, {bounds.bottom - bounds.top, bounds.right - bounds.left});   // SetWindowExt
    Record(0x012E, {0});                                                        // SetTextAlign: top left
  }
  void MoveTo(DrawPoint p) override { Record(0x0214, {p.y, p.x}); }
  void LineTo(DrawPoint p) override { Record(0x0213, {p.y, p.x}); }
  // Here the points run from first to last with x before y, unlike the calls whose parameters run
  // backwards.
  void Poly(bool closed, std::span<const DrawPoint> points) override {
    std::vector<int> params{static_cast<int>(points.size())};
    for (DrawPoint p : points) params.insert(params.end(), {p.x, p.y});
    Record(closed ? 0x0324 : 0x0325, params);
  }
  void Shape(bool ellipse, const Rect& r) override { Record(ellipse ? 0x0418 : 0x041B, {r.bottom, r.right, r.top, r.left}); }
  void RoundRect(const Rect& r, int w, int h) override { Record(0x061C, {h, w, r.bottom, r.right, r.top, r.left}); }
  void ArcOrPie(bool pie, const Rect& r, DrawPoint s, DrawPoint e) override {
    Record(pie ? 0x081A : 0x0817, {e.y, e.x, s.y, s.x, r.bottom, r.right, r.top, r.left});
  }
  void Text(DrawPoint at, std::string_view utf8, const std::vector<int>&) override {
    std::string ansi = ToAnsi(utf8, CharSet());
    // The count is taken before the padding: "abc" gives 3, then the words 6261 and 0063 in hex.
    std::vector<int> params{static_cast<int>(ansi.size())};
    if (ansi.size() % 2) ansi += '\0';
    for (std::size_t i = 0; i < ansi.size(); i += 2)
      params.push_back(static_cast<std::uint8_t>(ansi[i]) | static_cast<std::uint8_t>(ansi[i + 1]) << 8);
    params.insert(params.end(), {at.y, at.x});
    Record(0x0521, params);
  }
  void Clip(bool exclude, const Rect& r) override { Record(exclude ? 0x0415 : 0x0416, {r.bottom, r.right, r.top, r.left}); }
  void Image(const Rect& d, const Rect& s, const std::vector<std::uint8_t>& dib) override {
    // The raster operation is a 32-bit value, low word first; then come the colour use 0, the
    // source's size and corner, and the target's.
    std::vector<int> params{static_cast<int>(kSourceCopy & 0xFFFF), static_cast<int>(kSourceCopy >> 16), 0,
                            s.bottom - s.top, s.right - s.left, s.top, s.left,
                            d.bottom - d.top, d.right - d.left, d.top, d.left};
    if (dib.size() % 2) return;  // a packed DIB is always of whole words
    for (std::size_t i = 0; i < dib.size(); i += 2) params.push_back(dib[i] | dib[i + 1] << 8);
    Record(0x0F43, params);
  }
  // Call once, since it appends the end record to records_. The frame and description have no
  // place in this format. The file size is in words and includes the 18-byte header: a picture
  // with nothing drawn has records of 5, 5, 4 and 3 words, so 17 + 9 = 26.
  std::string Finish(const Rect&, std::string_view) override {
    Record(0x0000, {});
    std::string header;
    AppendLittle(header, 1, 2);                 // in memory
    AppendLittle(header, 9, 2);                 // header words
    AppendLittle(header, 0x0300, 2);            // version
    AppendLittle(header, static_cast<std::uint32_t>((18 + records_.size()) / 2), 4);
    AppendLittle(header, static_cast<std::uint32_t>(Handles()), 2);
    AppendLittle(header, largest_, 4);
    AppendLittle(header, 0, 2);
    return header + records_;
  }

 protected:
  void CreatePen(int, const MetaPen& pen) override {
    Record(0x02FA, {pen.style, pen.width, 0, Low(pen.colour), High(pen.colour)});
  }
  void CreateBrush(int, const MetaBrush& brush) override {
    Record(0x02FC, {brush.style, Low(brush.colour), High(brush.colour), brush.hatch});
  }
  void CreateFont(int, const LogFont& font) override {
    // Five 16-bit numbers, eight bytes and a 32-byte face name make 50 bytes, or 25 parameters.
    // The name is cut to 31 bytes so that a zero ends it.
    std::string bytes;
    for (int v : {font.height, 0, font.escapement, font.escapement, font.weight}) AppendLittle(bytes, static_cast<std::uint32_t>(v), 2);
    for (int v : {int{font.italic}, int{font.underline}, int{font.strikeOut}, int{font.charSet}, 0, 0, 0, int{font.pitchAndFamily}})
      bytes += static_cast<char>(v);
    std::string face = font.faceName.substr(0, 31);
    face.resize(32, '\0');
    bytes += face;
    std::vector<int> params;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
      params.push_back(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    Record(0x02FB, params);
  }
  void Select(int handle) override { Record(0x012D, {handle}); }
  void Delete(int handle) override { Record(0x01F0, {handle}); }
  void SetBkMode(int mode) override { Record(0x0102, {mode}); }
  void SetTextColour(ColorRef c) override { Record(0x0209, {Low(c), High(c)}); }
  void SetBkColour(ColorRef c) override { Record(0x0201, {Low(c), High(c)}); }
  void SetRop(int rop) override { Record(0x0104, {rop}); }
  void SaveState() override { Record(0x001E, {}); }
  // -1 asks for the state saved last; written in 16 bits it is FFFF.
  void RestoreState() override { Record(0x0127, {-1}); }

 private:
  // A colour is split over two words: 00FF8040 gives 8040 and 00FF. The top byte is dropped.
  static int Low(ColorRef c) { return static_cast<int>(c & 0xFFFF); }
  static int High(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
  // Three words stand before the parameters: two for the size, one for the function. largest_ goes
  // into the header, where a player can read how big a buffer it needs.
  void Record(int function, const std::vector<int>& params) {
    const auto words = static_cast<std::uint32_t>(3 + params.size());
    largest_ = std::max(largest_, words);
    AppendLittle(records_, words, 4);
    AppendLittle(records_, static_cast<std::uint32_t>(function), 2);
    for (int p : params) AppendLittle(records_, static_cast<std::uint32_t>(p) & 0xFFFF, 2);
  }
  void Record(int function, std::initializer_list<int> params) { Record(function, std::vector<int>(params)); }

  std::string records_;
  std::uint32_t largest_ = 3;
};

// Enhanced metafile records: a type and a size in bytes, then 32-bit fields.
class EnhancedWriter : public MetafileDrawContext::Writer {
 public:
  EnhancedWriter() : Writer(1) {}  // handle 0 is the metafile itself

  void Start(const Rect& bounds) override {
    bounds_ = bounds;
    Record(22, {0});  // SetTextAlign: top left
  }
  void MoveTo(DrawPoint p) override { Record(27, {p.x, p.y}); }
  void LineTo(DrawPoint p) override { Record(54, {p.x, p.y}); }
  void Poly(bool closed, std::span<const DrawPoint> points) override {
    const Rect b = BoundsOf(points);
    std::vector<int> fields{b.left, b.top, b.right, b.bottom, static_cast<int>(points.size())};
    for (DrawPoint p : points) fields.insert(fields.end(), {p.x, p.y});
    Record(closed ? 3 : 4, fields);
  }
  void Shape(bool ellipse, const Rect& r) override { Record(ellipse ? 42 : 43, {r.left, r.top, r.right, r.bottom}); }
  void RoundRect(const Rect& r, int w, int h) override { Record(44, {r.left, r.top, r.right, r.bottom, w, h}); }
  void ArcOrPie(bool pie, const Rect& r, DrawPoint s, DrawPoint e) override {
    Record(pie ? 47 : 45, {r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y});
  }
  void Text(DrawPoint at, std::string_view utf8, const std::vector<int>& advances) override {
    const std::u16string text = EncodeUtf16(utf8);
    const int n = static_cast<int>(text.size());
    int width = 0;
    for (int a : advances) width += a;
    constexpr int kFixed = 76;  // the record's fields before the string
    // The string is padded to a multiple of four: 3 characters take 6 bytes and fill 8, so the
    // advances start at 76 + 8 = 84.
    const int stringBytes = (2 * n + 3) / 4 * 4;
    std::string body;
    for (int v : {at.x, at.y, at.x + width, at.y + 1, 1}) AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    for (int i = 0; i < 2; ++i) AppendFloat(body, 1.0f);
    for (int v : {at.x, at.y, n, kFixed, 0, 0, 0, -1, -1, kFixed + stringBytes}) AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    for (char16_t c : text) AppendLittle(body, c, 2);
    // kFixed counts the 8 bytes of type and size, which RawRecord adds, so the body is 8 shorter.
    body.resize(static_cast<std::size_t>(kFixed - 8 + stringBytes), '\0');
    // One advance for each UTF-16 unit, 0 for a missing one, keeps the record as long as its
    // offsets promise.
    for (int i = 0; i < n; ++i)
      AppendLittle(body, static_cast<std::uint32_t>(i < static_cast<int>(advances.size()) ? advances[static_cast<std::size_t>(i)] : 0), 4);
    RawRecord(84, body);
  }
  void Clip(bool exclude, const Rect& r) override { Record(exclude ? 29 : 30, {r.left, r.top, r.right, r.bottom}); }
  void Image(const Rect& d, const Rect& s, const std::vector<std::uint8_t>& dib) override {
    // Offsets count from the record's start: 80 bytes of fields, the 40-byte bitmap header, then
    // the pixels at 120. This holds for bitmaps without a colour table.
    constexpr int kFixed = 80, kInfo = 40;
    const int bits = static_cast<int>(dib.size()) - kInfo;
    if (bits < 0) return;
    std::string body;
    for (int v : {d.left, d.top, d.right, d.bottom, d.left, d.top, s.left, s.top, s.right - s.left, s.bottom - s.top,
                  kFixed, kInfo, kFixed + kInfo, bits, 0, static_cast<int>(kSourceCopy), d.right - d.left, d.bottom - d.top})
      AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    body.append(dib.begin(), dib.end());
    RawRecord(81, body);
  }
  std::string Finish(const Rect& frame, std::string_view description) override {
    // The end record goes in first, so that records_.size() and count_ include it below.
    Record(14, {0, 16, 20});  // EOF: no palette
    std::u16string text = EncodeUtf16(description);
    if (!text.empty()) text.append(2, u'\0');
    std::string header;
    constexpr int kHeaderBytes = 88;
    const int descriptionBytes = (2 * static_cast<int>(text.size()) + 3) / 4 * 4;
    const int headerSize = kHeaderBytes + descriptionBytes;
    // The bounds include their last pixel, so right and bottom lose one; the frame is passed on as
    // given, in hundredths of a millimetre.
    for (int v : {1, headerSize, bounds_.left, bounds_.top, bounds_.right - 1, bounds_.bottom - 1, frame.left, frame.top,
                  frame.right, frame.bottom})
      AppendLittle(header, static_cast<std::uint32_t>(v), 4);
    AppendLittle(header, 0x464D4520, 4);  // " EMF"
    AppendLittle(header, 0x10000, 4);
    AppendLittle(header, static_cast<std::uint32_t>(headerSize + static_cast<int>(records_.size())), 4);
    AppendLittle(header, static_cast<std::uint32_t>(count_ + 1), 4);
    AppendLittle(header, static_cast<std::uint32_t>(Handles()), 2);
    AppendLittle(header, 0, 2);
    for (int v : {static_cast<int>(text.size()), text.empty() ? 0 : kHeaderBytes, 0, kReferencePixels[0],
                  kReferencePixels[1], kReferenceMm[0], kReferenceMm[1]})
      AppendLittle(header, static_cast<std::uint32_t>(v), 4);
    for (char16_t c : text) AppendLittle(header, c, 2);
    header.resize(static_cast<std::size_t>(headerSize), '\0');
    return header + records_;
  }

 protected:
  void CreatePen(int h, const MetaPen& pen) override { Record(38, {h, pen.style, pen.width, 0, static_cast<int>(pen.colour)}); }
  void CreateBrush(int h, const MetaBrush& b) override { Record(39, {h, b.style, static_cast<int>(b.colour), b.hatch}); }
  void CreateFont(int h, const LogFont& font) override {
    std::string body;
    for (int v : {h, font.height, 0, font.escapement, font.escapement, font.weight}) AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    for (int v : {int{font.italic}, int{font.underline}, int{font.strikeOut}, int{font.charSet}, 0, 0, 0, int{font.pitchAndFamily}})
      body += static_cast<char>(v);
    std::u16string face = EncodeUtf16(font.faceName).substr(0, 31);
    face.resize(32, u'\0');
    for (char16_t c : face) AppendLittle(body, c, 2);
    RawRecord(82, body);
  }
  void Select(int h) override { Record(37, {h}); }
  void Delete(int h) override { Record(40, {h}); }
  void SetBkMode(int mode) override { Record(18, {mode}); }
  void SetTextColour(ColorRef c) override { Record(24, {static_cast<int>(c)}); }
  void SetBkColour(ColorRef c) override { Record(25, {static_cast<int>(c)}); }
  void SetRop(int rop) override { Record(20, {rop}); }
  void SaveState() override { Record(33, {}); }
  void RestoreState() override { Record(34, {-1}); }

 private:
  // A reference device of 96 pixels an inch.
  static constexpr int kReferencePixels[2] = {1920, 1080};
  // 1920 pixels over 508 mm, at 25.4 mm an inch, give 96 per inch; the height of 285.75 mm is
  // rounded up.
  static constexpr int kReferenceMm[2] = {508, 286};

  static void AppendFloat(std::string& bytes, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittle(bytes, bits, 4);
  }
  static Rect BoundsOf(std::span<const DrawPoint> points) {
    if (points.empty()) return {};
    Rect b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (DrawPoint p : points) b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    return b;
  }
  // The size includes the 8 bytes of type and size. Each enhanced record but the header passes
  // through here, so count_ stays right for Finish.
  void RawRecord(int type, const std::string& body) {
    AppendLittle(records_, static_cast<std::uint32_t>(type), 4);
    AppendLittle(records_, static_cast<std::uint32_t>(8 + body.size()), 4);
    records_ += body;
    ++count_;
  }
  void Record(int type, std::initializer_list<int> fields) {
    std::string body;
    for (int v : fields) AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    RawRecord(type, body);
  }
  void Record(int type, const std::vector<int>& fields) {
    std::string body;
    for (int v : fields) AppendLittle(body, static_cast<std::uint32_t>(v), 4);
    RawRecord(type, body);
  }

  Rect bounds_;
  std::string records_;
  int count_ = 0;
};

}  // namespace

// The writer starts at once, so its setup records stand before any drawing. The reference context
// is kept by reference and must outlive this one.
MetafileDrawContext::MetafileDrawContext(MetafileFormat format, DrawContext& reference, const Rect& bounds)
    : DrawContext(kDrawMetafile, false, false), reference_(reference), bounds_(bounds) {
  if (format == MetafileFormat::kWindows) writer_ = std::make_unique<WindowsWriter>();
  else writer_ = std::make_unique<EnhancedWriter>();
  writer_->Start(bounds);
}

// Written here, where Writer is a complete type: destroying the unique_ptr needs that.
MetafileDrawContext::~MetafileDrawContext() = default;

std::string MetafileDrawContext::Finish(const Rect& frameHundredthsMm, std::string_view description) {
  return writer_->Finish(frameHundredthsMm, description);
}

// A metafile has no device to measure on. The font is selected each time, since the reference may
// hold another one by now.
int MetafileDrawContext::TextWidth(std::string_view text) const {
  reference_.SelectFont(State().font);
  return reference_.TextWidth(text);
}

TextMetrics MetafileDrawContext::GetMetrics() const {
  reference_.SelectFont(State().font);
  return reference_.GetMetrics();
}

// A viewport never set (its extent is the default 1 by 1) is the picture.
ViewMapping MetafileDrawContext::Mapping() const {
  ViewMapping m = State().mapping;
  if (m.mode == MapMode::kAnisotropic && m.viewportExtent == DrawPoint{1, 1}) {
    m.viewportOrigin = {bounds_.left, bounds_.top};
    m.viewportExtent = {bounds_.right - bounds_.left, bounds_.bottom - bounds_.top};
  }
  return m;
}

// Within the 16-bit coordinates a Windows metafile holds.
DrawPoint MetafileDrawContext::Device(DrawPoint logical) const {
  const DrawPoint p = LogicalToDevice(Mapping(), logical);
  return {Clamp16(p.x), Clamp16(p.y)};
}

// Both corners are mapped as points, so a size comes from two mapped positions and neighbouring
// rectangles share their edge.
Rect MetafileDrawContext::Device(const Rect& logical) const {
  const DrawPoint a = Device(DrawPoint{logical.left, logical.top});
  const DrawPoint b = Device(DrawPoint{logical.right, logical.bottom});
  return {a.x, a.y, b.x, b.y};
}

// Widths up to 1 become 0, the thinnest pen at any scale. Others scale with the x extents: width
// 10 with a window of 200 and a viewport of 400 gives 20. A zero window extent returns the width
// unscaled, which avoids a division by zero.
int MetafileDrawContext::DeviceWidth(int logical) const {
  const ViewMapping m = Mapping();
  if (logical <= 1 || m.mode != MapMode::kAnisotropic || m.windowExtent.x == 0) return logical <= 1 ? 0 : logical;
  return std::abs(logical * m.viewportExtent.x / m.windowExtent.x);
}

void MetafileDrawContext::Apply(const DrawPen& pen, const DrawBrush& brush) {
  const DrawState& s = State();
  MetaPen metaPen{static_cast<int>(pen.style), pen.style == PenStyle::kNull ? 0 : DeviceWidth(pen.width), PenColor(pen)};
  MetaBrush metaBrush;
  switch (brush.kind) {
    case BrushKind::kNull: metaBrush = {1, 0, 0}; break;
    case BrushKind::kHatch: metaBrush = {2, BrushColor(brush), static_cast<int>(brush.hatch)}; break;
    // The program's diagonal pattern, in the text colour.
    case BrushKind::kPattern: metaBrush = {2, s.textUseRgb ? s.textRgb : GetColor(s.textSlot), 2}; break;
    case BrushKind::kSolid: metaBrush = {0, BrushColor(brush), 0}; break;
  }
  MetaFont font;
  FontSpecToLogFont(s.font, font.font);
  // An angle set on the context wins over the font's own; 0 leaves the font's.
  if (s.escapement != 0) font.font.escapement = s.escapement;
  // Indexed by RasterOp, so the order must follow that enum: copy, XOR, NOT.
  static constexpr int kRops[] = {kRopCopy, kRopXor, kRopNot};
  writer_->Use(metaPen);
  writer_->Use(metaBrush);
  writer_->Use(font);
  writer_->Modes(s.transparentText ? kTransparent : kOpaque, s.textUseRgb ? s.textRgb : GetColor(s.textSlot),
                 GetColor(s.backgroundSlot), kRops[static_cast<int>(s.rasterOp)]);
  dirty_ = false;
}

void MetafileDrawContext::ClipToRect(const Rect& rect) { writer_->Clip(false, Device(rect)); }
// A picture keeps the ellipse's box: its records have no elliptic clip.
void MetafileDrawContext::ClipToEllipse(const Rect& rect) { writer_->Clip(false, Device(rect)); }
void MetafileDrawContext::ExcludeClipRect(const Rect& rect) { writer_->Clip(true, Device(rect)); }

void MetafileDrawContext::Polyline(std::span<const DrawPoint> points) {
  Apply();
  std::vector<DrawPoint> device;
  for (DrawPoint p : points) device.push_back(Device(p));
  writer_->Poly(false, device);
}

void MetafileDrawContext::Polygon(std::span<const DrawPoint> points) {
  Apply();
  std::vector<DrawPoint> device;
  for (DrawPoint p : points) device.push_back(Device(p));
  writer_->Poly(true, device);
}

void MetafileDrawContext::Rectangle(const Rect& rect) {
  Apply();
  writer_->Shape(false, Device(rect));
}

void MetafileDrawContext::RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) {
  Apply();
  // The corner is measured by mapping a point that far inside the rectangle and subtracting the
  // mapped edge, which scales it like the rectangle and leaves out the origin.
  const DrawPoint corner = Device(DrawPoint{rect.left + cornerWidth, rect.top + cornerHeight});
  const Rect r = Device(rect);
  writer_->RoundRect(r, corner.x - r.left, corner.y - r.top);
}

void MetafileDrawContext::Ellipse(const Rect& rect) {
  Apply();
  writer_->Shape(true, Device(rect));
}

void MetafileDrawContext::Arc(const Rect& ellipse, DrawPoint start, DrawPoint end) {
  Apply();
  writer_->ArcOrPie(false, Device(ellipse), Device(start), Device(end));
}

void MetafileDrawContext::Pie(const Rect& ellipse, DrawPoint start, DrawPoint end) {
  Apply();
  writer_->ArcOrPie(true, Device(ellipse), Device(start), Device(end));
}

// A rectangle without its outline covers one unit less each way: it is
// widened so that the fill reaches the rectangle's right and bottom edges.
void MetafileDrawContext::FillRect(const Rect& rect, const DrawBrush& brush) {
  Apply(NullPen(), brush);
  const Rect r = Device(rect);
  // A fill from 10 to 20 is written as 10 to 21.
  writer_->Shape(false, {r.left, r.top, r.right + 1, r.bottom + 1});
}

void MetafileDrawContext::FrameRect(const Rect& rect, const DrawBrush& brush) {
  // The brush's colour moves to a pen, from its slot or as an RGB value; the null brush leaves the
  // inside as it is.
  DrawPen pen = SlotPen(brush.slot);
  pen.useRgb = brush.useRgb;
  pen.rgb = brush.rgb;
  Apply(pen, NullBrush());
  writer_->Shape(false, Device(rect));
}

void MetafileDrawContext::InvertRect(const Rect& rect) {
  // FillRect reads the raster operation through Apply, so it is set first and put back after. NOT
  // looks only at the picture, so slot 0 could be any colour.
  const RasterOp was = SetRasterOp(RasterOp::kNot);
  FillRect(rect, SlotBrush(0));
  SetRasterOp(was);
}

void MetafileDrawContext::StretchImage(const Rect& dest, const DrawImage& image, const Rect& source) {
  if (image.width <= 0 || image.height <= 0) return;
  Apply();
  // Only the target is mapped; the source stays in image pixels.
  writer_->Image(Device(dest), source, DibFromImage(image));
}

void MetafileDrawContext::TextOut(int x, int y, std::string_view text) {
  Apply();
  reference_.SelectFont(State().font);
  // One entry for each UTF-16 unit: "A" and U+1F600 give three, the last of them 0.
  std::vector<int> advances;
  for (char32_t c : Utf8CodePoints(text)) {
    std::string one;
    AppendUtf8(one, c);
    const int width = reference_.TextWidth(one);
    advances.push_back(width);
    if (c > 0xFFFF) advances.push_back(0);  // the second half of its pair
  }
  writer_->Text(Device(DrawPoint{x, y}), text, advances);
}

void MetafileDrawContext::DeviceSave() { writer_->Save(); }

void MetafileDrawContext::DeviceRestore() {
  writer_->Restore();
  // The writer's remembered objects and modes have gone back to those of the save, so the context
  // is told that its state changed.
  StateChanged();
}

// The pen moves in the picture with the line that starts there.
void MetafileDrawContext::DeviceMoveTo(DrawPoint) {}

void MetafileDrawContext::DeviceLineTo(DrawPoint from, DrawPoint to) {
  Apply();
  writer_->Line(Device(from), Device(to));
}

// The last argument is not used: the text starts at the rectangle's top left and is not wrapped to
// its width.
void MetafileDrawContext::DeviceDrawText(std::string_view text, const Rect& rect, int) { TextOut(rect.left, rect.top, text); }

// An inch is 2540 hundredths of a millimetre, and half the divisor rounds to the nearest: 1920
// pixels at 96 give 50800. The product is 64 bits wide, since above about 845,000 pixels it no
// longer fits a 32-bit int. Zero or negative resolutions give 0.
int PixelsToHundredthsMm(int pixels, int pixelsPerInch) {
  return pixelsPerInch <= 0 ? 0 : static_cast<int>((static_cast<long long>(pixels) * 2540 + pixelsPerInch / 2) / pixelsPerInch);
}
