/*
 * Checks the rules behind a font page: heights turned into point sizes and back, the style choices
 * offered and applied, what OK stores in a font record, which families pass a filter and which
 * combo entry a code selects. The functions get the resolution and the facts about a font as
 * arguments, so no window and no shell fixture are needed. Tables of inputs and expected results
 * run in loops that add the input to the failure message, which tells the failing row.
 */
#include "shell/font_page_rules.h"

#include <gtest/gtest.h>

#include "core/face_names.h"

TEST(FontPageRules, SizeTextsAndHeightsConvertAtTheScreenResolution) {
  struct Case {
    int height;
    int pixelsPerInch;
    const char* text;
  };
  // 16 pixels at 96 dpi are 240 twips, (240 + 10) / 20 = 12 points.
  const Case cases[] = {{16, 96, "12"}, {-16, 96, "12"}, {13, 96, "10"}, {100, 120, "60"}, {0, 96, "0"}, {16, 0, ""}};
  // The sign of the height is ignored. 13 pixels at 96 dpi are 195 twips, and (195 + 10) / 20
  // gives 10. A resolution of 0 gives an empty text.
  for (const Case& c : cases) EXPECT_EQ(FontSizeText(c.height, c.pixelsPerInch), c.text) << c.height;
  struct Entry {
    const char* text;
    int pixelsPerInch;
    int height;
  };
  // Fractions of a pixel are cut off: 11 points at 96 dpi are 14.67 pixels and give 14, the same
  // as 10.5 points, which are exactly 14. Blanks around the number are allowed, but letters after
  // it make the result 0.
  const Entry entries[] = {{"12", 96, 16}, {" 12 ", 96, 16}, {"10.5", 96, 14}, {"11", 96, 14}, {"", 96, 0},
                           {"abc", 96, 0},  {"12pt", 96, 0}, {"72", 120, 120}};
  for (const Entry& e : entries) EXPECT_EQ(FontSizeOfText(e.text, e.pixelsPerInch), e.height) << e.text;
}

TEST(FontPageRules, StyleChoicesFollowTheRecordAndTheFacesFound) {
  EXPECT_EQ(StyleChoiceOfBits(0), kStyleRegular);
  EXPECT_EQ(StyleChoiceOfBits(kFontItalic | kFontUnderline), kStyleItalic);
  EXPECT_EQ(StyleChoiceOfBits(kFontBold), kStyleBold);
  EXPECT_EQ(StyleChoiceOfBits(kFontBold | kFontItalic), kStyleBoldItalic);

  // Joins the entries into one text, so that one comparison covers both the choice and its order.
  auto texts = [](const FamilyStylesFound& found) {
    std::string joined;
    for (const StyleEntry& entry : StyleEntriesOf(found)) joined += std::string(entry.text) + ";";
    return joined;
  };
  // The first flag alone brings all four styles, the second alone the two bold ones, the last only
  // its own.
  EXPECT_EQ(texts({true, false, false, false}), "Regular;Bold;Italic;Bold Italic;");
  EXPECT_EQ(texts({false, true, false, false}), "Bold;Bold Italic;");
  EXPECT_EQ(texts({false, false, false, true}), "Bold Italic;");
  EXPECT_EQ(texts({}), "");

  LogFont font;
  ApplyStyleChoice(font, kStyleBoldItalic);
  EXPECT_EQ(font.weight, 700);
  EXPECT_TRUE(font.italic);
  // Regular must take back both the weight and the slant left by the choice before it.
  ApplyStyleChoice(font, kStyleRegular);
  EXPECT_EQ(font.weight, 400);
  EXPECT_FALSE(font.italic);
}

TEST(FontPageRules, OkKeepsTheHeightInRangeTheColourAndTheRotation) {
  struct Case {
    int height;
    bool effects;
    int expectedHeight;
    int expectedStyle;
  };
  // The record is rotated 90 degrees and blue; the logical font underlined,
  // struck out and bold.
  const Case cases[] = {{100, true, 72, kFontRotate90 | kFontBold | kFontUnderline | kFontStrikeOut},
                        {-120, true, -96, kFontRotate90 | kFontBold | kFontUnderline | kFontStrikeOut},
                        {-16, false, -16, kFontRotate90 | kFontBold}};
  for (const Case& c : cases) {
    FontSpec record;
    record.colour = 12;
    // The record starts italic and the font is not, so the italic bit must go while the rotation
    // bit stays.
    record.style = kFontRotate90 | kFontItalic;
    LogFont font;
    font.height = c.height;
    font.weight = 700;
    font.underline = true;
    font.strikeOut = true;
    font.escapement = 2700;
    font.faceName = "Courier New";
    // The sign selects the limit: 100 is held at 72, but -120 at -96. With effects off, the
    // underline and strike-out of the font are not stored.
    StoreFontIntoRecord(record, font, c.effects);
    EXPECT_EQ(record.height, c.expectedHeight) << c.height;
    EXPECT_EQ(record.style, c.expectedStyle) << c.height;
    EXPECT_EQ(record.colour, 12);
    EXPECT_EQ(FaceName(record.face), "Courier New");
  }
  FontSpec rotated;
  rotated.style = kFontRotate180 | kFontRotate270 | kFontBold;
  EXPECT_EQ(WorkingFontOf(rotated).style, kFontBold);
}

TEST(FontPageRules, FiltersPassTheFamiliesTheyName) {
  // The first flag stands for fixed pitch, the second for TrueType; a filter of 0 passes even a
  // family with neither.
  const FontFamilyFacts mono{true, true};
  const FontFamilyFacts sans{false, true};
  const FontFamilyFacts raster{false, false};
  EXPECT_TRUE(FamilyPassesFilter(mono, kFixedPitchFacesOnly));
  EXPECT_FALSE(FamilyPassesFilter(sans, kFixedPitchFacesOnly));
  EXPECT_TRUE(FamilyPassesFilter(sans, kTrueTypeFacesOnly));
  EXPECT_FALSE(FamilyPassesFilter(raster, kTrueTypeFacesOnly));
  EXPECT_TRUE(FamilyPassesFilter(raster, 0));
}

TEST(FontPageRules, StyleCombosSelectTheEntryOfACode) {
  struct Case {
    StyleComboKind kind;
    int code;
    int entry;
  };
  // The solid pattern comes first in its list, so pattern code 3 stands at entry 4, while line
  // styles and line ends use the code itself as the entry. A code that is not in the list, such as
  // 9 or -1, selects entry 0.
  const Case cases[] = {
      {StyleComboKind::kPatterns, 3, 4},   {StyleComboKind::kPatterns, kSolidPatternCode, 0},
      {StyleComboKind::kPatterns, 0, 1},   {StyleComboKind::kPatterns, 9, 0},
      {StyleComboKind::kLineStyles, 4, 4}, {StyleComboKind::kLineStyles, 5, 0},
      {StyleComboKind::kLineEnds, 2, 2},   {StyleComboKind::kLineEnds, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleComboEntryOf(c.kind, c.code), c.entry) << c.code;
  EXPECT_EQ(StyleComboCodes(StyleComboKind::kPatterns), (std::vector<int>{10, 0, 1, 2, 3, 4, 5}));
}
