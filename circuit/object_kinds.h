#pragma once
// The graphic-object kinds, the words of a "Style" list and the names of line
// and fill patterns.

#include <cstdint>
#include <string_view>

#include "circuit/object_style.h"

// Kind codes of graphic objects, held in bits 0x0f00 of the style word.
enum GraphicObjectKind : std::uint16_t {
  kObjectLine = 0x100,
  kObjectEllipse = 0x200,
  kObjectRectangle = 0x300,
  kObjectDiamond = 0x400,
  kObjectArc = 0x500,
  kObjectPie = 0x600,
  kObjectMeasureV = 0x800,
  kObjectTag = 0x900,
  kObjectMeasureH = 0xa00,
  kObjectPicture = 0xb00,
  kObjectPoly = 0xc00,
  kObjectText = 0xf00,
};
inline constexpr std::uint16_t kObjectKindMask = 0x0f00;

// Style bits beside the kind code.
inline constexpr std::uint16_t kStyleArrowF = 0x01;
inline constexpr std::uint16_t kStyleArrow = 0x02;
inline constexpr std::uint16_t kStyleFill = 0x01;     // files up to version 5.20
inline constexpr std::uint16_t kStyleRounded = 0x02;  // Rectangle
inline constexpr std::uint16_t kStyleLocked = 0x10;
inline constexpr std::uint16_t kStyleBorder = 0x80;   // files up to version 5.20
inline constexpr std::uint16_t kStyleShowPinText = 0x8000;  // parts

// Waveform option bits of a curve row.
inline constexpr std::uint16_t kWaveOutput = 0x20;
inline constexpr std::uint16_t kWaveLinearX = 0x40;
inline constexpr std::uint16_t kWaveLinearY = 0x80;

struct ObjectKindRow {
  std::uint16_t code;
  std::string_view name;
  bool closed;  // the kind has an inside that can be filled
};

// The twelve kinds in search order.
extern const ObjectKindRow ObjectKindTable[12];

// Name of the kind in bits 0x0f00 of the style word; empty when not a kind.
std::string_view ObjectKindName(std::uint16_t styleWord);
// Kind code of a name (case-blind); 0 when the name is not a kind.
std::uint16_t ObjectKindByName(std::string_view name);
// Whether the kind of the style word has an inside.
bool IsClosedObjectKind(std::uint16_t styleWord);
// Line, MeasureV, Tag and MeasureH: the kinds that carry end points.
bool HasEndPointStyle(std::uint16_t styleWord);

// Reads a "Style" comma list: Weight2/Weight3 set the weight, a line-pattern
// name sets the pattern, a style word ORs its bit into the result; other words
// are ignored.
std::uint16_t ParseStyleWords(std::string_view list, ObjectStyle& style);
// OR of the bits of OUTPUT, LINEARX and LINEARY in the list (case-blind).
std::uint16_t ParseWaveformOptions(std::string_view list);

// "Dash", "Dot", "DashDot", "DashDotDot" for 1-4; empty for solid and others.
std::string_view LinePatternName(int pattern);
// Pattern 1-4 of a name (case-blind); -1 when none.
int LinePatternByName(std::string_view name);
// "Horizontal" ... "Diagonal Cross" for 0-5; empty for others.
std::string_view FillPatternName(int pattern);
// Pattern 0-5 of a name (case-blind); -1 when none.
int FillPatternByName(std::string_view name);
