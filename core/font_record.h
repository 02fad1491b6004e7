#pragma once
// FontSpec: the 6-byte font record that every drawn text carries and that
// circuit files and settings store; the face is an index into FaceNameTable.
// LogFont is the platform-neutral logical font a window layer creates its font
// from.

#include <array>
#include <cstdint>
#include <string>

enum FontStyleBits : std::uint8_t {
  kFontUnderline = 0x01,
  kFontItalic = 0x02,
  kFontBold = 0x04,
  kFontStrikeOut = 0x08,
  kFontRotate90 = 0x10,
  kFontRotate270 = 0x20,
  kFontRotate180 = 0x40,
};

inline constexpr std::uint8_t kNoColour = 74;

struct FontSpec {
  std::int16_t height = 0;  // logical height; 0 means DefaultFontHeight()
  std::uint16_t face = 0;   // index into FaceNameTable
  std::uint8_t style = 0;   // FontStyleBits
  std::uint8_t colour = 0;  // colour table index 0-63, kNoColour for none
};
static_assert(sizeof(FontSpec) == 6);

// The record as stored in binary files: height, face (little-endian 16 bits
// each), style, colour.
std::array<std::uint8_t, 6> FontSpecToBytes(const FontSpec& spec);
FontSpec FontSpecFromBytes(const std::array<std::uint8_t, 6>& bytes);

struct LogFont {
  int height = 0;
  int escapement = 0;  // tenths of a degree
  int weight = 0;      // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName;
};

// The height that FontSpec height 0 stands for, set at start-up from the
// preferred point size.
std::int16_t DefaultFontHeight();
void SetDefaultFontHeight(std::int16_t height);

// Vertical pixels per inch of the screen (96 until the window layer sets it).
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

// Default height, the face "Arial", no style, colour 0.
void SetDefaultFontSpec(FontSpec& spec);
bool FontSpecsDiffer(const FontSpec& a, const FontSpec& b);

void FontSpecToLogFont(const FontSpec& spec, LogFont& logFont);
// Height, face and style from the logical font; the colour is left as it is.
void LogFontToFontSpec(FontSpec& spec, const LogFont& logFont);

// -(points x pixels per inch / 72), rounded to the nearest integer.
int PointsToFontHeight(int points);
// A positive height unchanged, else -height x 72 / pixels per inch, rounded.
int FontHeightToPoints(int height);
