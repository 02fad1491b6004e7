/*
 * Converts the compact font record to and from its six stored bytes and the platform-style font
 * description, and converts heights between points and pixels. A record holds a face index, so the
 * conversions go through the face name table. The default height and the screen resolution are
 * program-wide settings that later conversions pick up.
 */
#include "core/font_record.h"

#include <cstdlib>

#include "core/face_names.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kFallbackHeight = 12;
constexpr std::uint8_t kDefaultCharSet = 1;

std::int16_t defaultFontHeight = 0;
int screenPixelsPerInch = 96;

// a x b / c rounded half away from zero, as the platform's MulDiv rounds.
int MulDiv(int a, int b, int c) {
  // The product is formed in 64 bits so that it cannot overflow. The divisor must not be 0.
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(c) / 2;
  const long long rounded = (product >= 0) == (c > 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                      : -((std::llabs(product) + half) / std::llabs(c));
  return static_cast<int>(rounded);
}

// Angles are in tenths of a degree. If several rotation bits are set, the first test that matches
// decides.
int EscapementOfStyle(std::uint8_t style) {
  if (style & kFontRotate180) return 1800;
  if (style & kFontRotate270) return 2700;
  if (style & kFontRotate90) return 900;
  return 0;
}

}  // namespace

// Low byte first, in the order height, face, style, colour. The unsigned copy keeps the sign bits
// of a negative height: -16 is 0xFFF0 and gives F0 FF.
std::array<std::uint8_t, 6> FontSpecToBytes(const FontSpec& spec) {
  const auto height = static_cast<std::uint16_t>(spec.height);
  return {static_cast<std::uint8_t>(height & 0xff), static_cast<std::uint8_t>(height >> 8),
          static_cast<std::uint8_t>(spec.face & 0xff), static_cast<std::uint8_t>(spec.face >> 8),
          spec.style, spec.colour};
}

FontSpec FontSpecFromBytes(const std::array<std::uint8_t, 6>& bytes) {
  FontSpec spec;
  // The cast back to 16 signed bits restores the sign: F0 FF is read as 65520 and becomes -16.
  spec.height = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
  spec.face = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
  spec.style = bytes[4];
  spec.colour = bytes[5];
  return spec;
}

std::int16_t DefaultFontHeight() { return defaultFontHeight; }
void SetDefaultFontHeight(std::int16_t height) { defaultFontHeight = height; }

int ScreenPixelsPerInch() { return screenPixelsPerInch; }
void SetScreenPixelsPerInch(int pixelsPerInch) {
  // Zero or less is ignored, because FontHeightToPoints divides by this value.
  if (pixelsPerInch > 0) screenPixelsPerInch = pixelsPerInch;
}

void SetDefaultFontSpec(FontSpec& spec) {
  spec.height = defaultFontHeight;
  // The default face is entry 0 of the table, so this finds it and adds nothing.
  spec.face = static_cast<std::uint16_t>(FindOrAddFaceName(kDefaultFaceName));
  spec.style = 0;
  spec.colour = 0;
}

// Compares stored values, not looks: height 0 differs from an explicit height equal to the
// default.
bool FontSpecsDiffer(const FontSpec& a, const FontSpec& b) {
  return a.height != b.height || a.face != b.face || a.style != b.style || a.colour != b.colour;
}

void FontSpecToLogFont(const FontSpec& spec, LogFont& logFont) {
  // Starts from a fresh description so that nothing the caller left in it carries over.
  logFont = LogFont();
  logFont.weight = spec.style & kFontBold ? kBoldWeight : kNormalWeight;
  logFont.underline = spec.style & kFontUnderline;
  logFont.italic = spec.style & kFontItalic;
  logFont.strikeOut = spec.style & kFontStrikeOut;
  logFont.escapement = EscapementOfStyle(spec.style);
  logFont.faceName = FaceName(spec.face);
  // Height 0 means the default, looked up now rather than when the record was made; if that is 0
  // as well, 12 is used.
  logFont.height = spec.height != 0 ? spec.height : defaultFontHeight != 0 ? defaultFontHeight : kFallbackHeight;
  logFont.charSet = kDefaultCharSet;
}

// The style is rebuilt from nothing, so old bits are lost, while the colour of `spec` is left as
// it was. An unknown face name is added to the table.
void LogFontToFontSpec(FontSpec& spec, const LogFont& logFont) {
  std::uint8_t style = 0;
  if (logFont.weight == kBoldWeight) style |= kFontBold;
  if (logFont.underline) style |= kFontUnderline;
  if (logFont.italic) style |= kFontItalic;
  if (logFont.strikeOut) style |= kFontStrikeOut;
  if (logFont.escapement == 900) style |= kFontRotate90;
  if (logFont.escapement == 2700) style |= kFontRotate270;
  spec.style = style;
  spec.height = static_cast<std::int16_t>(logFont.height);
  spec.face = static_cast<std::uint16_t>(FindOrAddFaceName(logFont.faceName));
}

// The result is negative, which marks a height in pixels: 10 points at 96 pixels per inch give 960
// / 72, rounded to 13, so -13.
int PointsToFontHeight(int points) { return -MulDiv(points, screenPixelsPerInch, 72); }

int FontHeightToPoints(int height) {
  // A positive height is taken as points already. A negative one is converted back: -13 at 96
  // pixels per inch gives 9.75, rounded to 10.
  if (height > 0) return height;
  return MulDiv(-height, 72, screenPixelsPerInch);
}
