#pragma once
// The rules of the font page, its face and size lists and the style combos,
// apart from the widgets: point sizes and pixel heights, the style choice of a
// font record, the style entries a family offers, what OK stores into the
// record, and which entry a style combo selects for a code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_record.h"

// Face filters of the face list; any other value lists every family.
inline constexpr int kTrueTypeFacesOnly = 0x40000;
inline constexpr int kFixedPitchFacesOnly = 0x4401;

// What the face list knows of a family.
struct FontFamilyFacts {
  bool fixedPitch = false;
  bool scalable = true;  // false: a raster family that exists in some heights only
};
bool FamilyPassesFilter(const FontFamilyFacts& family, int filter);

// The sixteen sizes every scalable family offers, in points.
inline constexpr int kStandardFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The size text of a font height: the points of |height| pixels rounded from
// twips, (twips + 10) / 20; empty when the twips come out negative.
std::string FontSizeText(int height, int pixelsPerInch);
// The pixel height of a size text in points (blanks around it allowed),
// truncated; 0 when the text is empty or no number.
int FontSizeOfText(std::string_view text, int pixelsPerInch);

// Style choices, the item data of the style combo.
inline constexpr int kStyleRegular = 64;
inline constexpr int kStyleBold = 32;
inline constexpr int kStyleItalic = 1;
inline constexpr int kStyleBoldItalic = 33;
// The choice of a record's style bits.
int StyleChoiceOfBits(int styleBits);

// What the enumeration of a family's faces found.
struct FamilyStylesFound {
  bool regular = false;
  bool bold = false;
  bool italic = false;
  bool boldItalic = false;
};
struct StyleEntry {
  std::string_view text;  // a window text held in a literal, so text.data() ends in a null
  int choice;
};
// The entries of the style combo, in the order Regular, Bold, Italic, Bold
// Italic: each when it or a regular face was found, Bold Italic when any was.
std::vector<StyleEntry> StyleEntriesOf(const FamilyStylesFound& found);
// The logical font's weight and italic of a style choice.
void ApplyStyleChoice(LogFont& font, int choice);

// OK of the font page: without effects underline and strike-out are off; the
// height is kept within -96..72; the record takes the logical font but keeps
// its colour and its own rotation bits.
void StoreFontIntoRecord(FontSpec& record, LogFont font, bool effects);
// The working copy of a record: the record with its rotation bits cleared.
FontSpec WorkingFontOf(const FontSpec& record);

// Style combo kinds and the codes of their entries in order.
enum class StyleComboKind { kLineStyles, kPatterns, kLineEnds };
inline constexpr int kSolidPatternCode = 10;
std::vector<int> StyleComboCodes(StyleComboKind kind);
// The entry a fill selects for a code: line styles and line ends by index,
// patterns by code (10 is entry 0, hatch n entry n + 1); one that does not
// exist selects the first.
int StyleComboEntryOf(StyleComboKind kind, int code);
