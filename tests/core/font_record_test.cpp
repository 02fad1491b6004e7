/*
 * Checks the compact font record, its six-byte form and its conversion to and from a logical font,
 * along with the table of face names. A FontSpec stores a face as an index into that table, so a
 * name must keep its index once added. The default height and the screen resolution are shared
 * settings, which the fixture resets after each test.
 */
#include "core/font_record.h"

#include <gtest/gtest.h>

#include "core/face_names.h"

namespace {

class FontSpecTest : public testing::Test {
 protected:
  // Faces added by a test are not removed here, so tests compare with the index they were given
  // instead of a fixed number; only "Arial" is expected at 0.
  void TearDown() override {
    SetDefaultFontHeight(0);
    SetScreenPixelsPerInch(96);
  }
};

}  // namespace

TEST_F(FontSpecTest, FaceNamesAreFoundWithoutCaseAndKeepTheirIndex) {
  EXPECT_EQ(FindOrAddFaceName("Arial"), 0);
  const int courier = FindOrAddFaceName("Courier New");
  EXPECT_GT(courier, 0);
  EXPECT_EQ(FindOrAddFaceName("arial"), 0);
  EXPECT_EQ(FindOrAddFaceName("COURIER NEW"), courier);
  EXPECT_EQ(FaceName(courier), "Courier New");
  // An index outside the table, below 0 or equal to the count, falls back to the first face.
  EXPECT_EQ(FaceName(-1), "Arial");
  EXPECT_EQ(FaceName(FaceNameCount()), "Arial");
}

// Qt lists a family that several foundries make as "Family [foundry]"; no
// other machine knows that name, so the table keeps the family alone.
TEST_F(FontSpecTest, AFaceNameKeepsItsFamilyWithoutTheFoundry) {
  // Only a bracketed part at the very end, after a space and a family name, is cut off. "[urw]"
  // alone and "Odd[Name]" therefore stay whole.
  const struct {
    const char* listed;
    const char* family;
  } cases[] = {{"Nimbus Mono PS [urw]", "Nimbus Mono PS"},
               {"Nimbus Mono PS [UKWN]", "Nimbus Mono PS"},
               {"Liberation Mono", "Liberation Mono"},
               {"[urw]", "[urw]"},
               {"Odd [Name] Face", "Odd [Name] Face"},
               {"Odd[Name]", "Odd[Name]"}};
  for (const auto& c : cases) EXPECT_EQ(FamilyWithoutFoundry(c.listed), c.family) << c.listed;
  const int face = FindOrAddFaceName("Foundry Test Face [urw]");
  EXPECT_EQ(FaceName(face), "Foundry Test Face");
  EXPECT_EQ(FindOrAddFaceName("Foundry Test Face [UKWN]"), face);
  EXPECT_EQ(FindOrAddFaceName("foundry test face"), face);
}

TEST_F(FontSpecTest, FilesFacesMapToInstalledEquivalents) {
  struct Case {
    const char* face;
    const char* installed;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"courier new", "Liberation Mono"},
               {"Times New Roman", "Liberation Serif"},
               {"MS Sans Serif", "Liberation Sans"},
               {"Some Face", "Some Face"}};
  // Names are matched without regard to case, and a face with no equivalent is returned unchanged.
  for (const Case& c : cases) EXPECT_EQ(InstalledFaceName(c.face), c.installed) << c.face;
}

TEST_F(FontSpecTest, RecordIsSixLittleEndianBytes) {
  const FontSpec spec{-13, 0x0102, kFontBold | kFontItalic, 9};
  // Height -13 is 0xFFF3, stored as f3 ff; face 0x0102 is stored as 02 01; then come one byte of
  // style bits and one of colour.
  const std::array<std::uint8_t, 6> bytes{0xf3, 0xff, 0x02, 0x01, 0x06, 0x09};
  EXPECT_EQ(FontSpecToBytes(spec), bytes);
  const FontSpec back = FontSpecFromBytes(bytes);
  EXPECT_FALSE(FontSpecsDiffer(spec, back));
}

TEST_F(FontSpecTest, DefaultSpecAndDifferences) {
  SetDefaultFontHeight(-16);
  // Every field starts with a value other than the default, so a field left unset would show.
  FontSpec spec{5, 3, 0x7f, 40};
  SetDefaultFontSpec(spec);
  EXPECT_EQ(spec.height, -16);
  EXPECT_EQ(FaceName(spec.face), "Arial");
  EXPECT_EQ(spec.style, 0);
  EXPECT_EQ(spec.colour, 0);
  FontSpec other = spec;
  EXPECT_FALSE(FontSpecsDiffer(spec, other));
  other.colour = kNoColour;
  EXPECT_TRUE(FontSpecsDiffer(spec, other));
}

// The record's own height wins, then the default height, and 12 is used when both are 0.
TEST_F(FontSpecTest, HeightFallsBackToDefaultThenTwelve) {
  LogFont logFont;
  FontSpecToLogFont(FontSpec{}, logFont);
  EXPECT_EQ(logFont.height, 12);
  SetDefaultFontHeight(-15);
  FontSpecToLogFont(FontSpec{}, logFont);
  EXPECT_EQ(logFont.height, -15);
  FontSpecToLogFont(FontSpec{-20, 0, 0, 0}, logFont);
  EXPECT_EQ(logFont.height, -20);
}

// Escapement is in tenths of a degree, so 900 is a quarter turn. If several rotation bits are set,
// 0x40 wins over 0x20, and 0x20 over 0x10: 0x30 gives 2700 and comes back as 0x20. An escapement
// of 1800 comes back with no rotation bit.
TEST_F(FontSpecTest, StyleBitsToLogicalFontAndBack) {
  struct Case {
    std::uint8_t style;
    int weight;
    int escapement;
    bool underline;
    bool italic;
    bool strikeOut;
    std::uint8_t back;
  } cases[] = {
      {0x05, 700, 0, true, false, false, 0x05},
      {0x0a, 400, 0, false, true, true, 0x0a},
      {0x10, 400, 900, false, false, false, 0x10},
      {0x20, 400, 2700, false, false, false, 0x20},
      {0x40, 400, 1800, false, false, false, 0x00},
      {0x70, 400, 1800, false, false, false, 0x00},
      {0x30, 400, 2700, false, false, false, 0x20},
  };
  const int courier = FindOrAddFaceName("Courier New");
  for (const Case& c : cases) {
    LogFont logFont;
    FontSpecToLogFont(FontSpec{-12, static_cast<std::uint16_t>(courier), c.style, 7}, logFont);
    EXPECT_EQ(logFont.weight, c.weight) << int(c.style);
    EXPECT_EQ(logFont.escapement, c.escapement) << int(c.style);
    EXPECT_EQ(logFont.underline, c.underline) << int(c.style);
    EXPECT_EQ(logFont.italic, c.italic) << int(c.style);
    EXPECT_EQ(logFont.strikeOut, c.strikeOut) << int(c.style);
    EXPECT_EQ(logFont.faceName, "Courier New");
    // Colour starts at 33 because the conversion must leave it alone, unlike the other three
    // fields.
    FontSpec back{0, 0, 0, 33};
    LogFontToFontSpec(back, logFont);
    EXPECT_EQ(back.style, c.back) << int(c.style);
    EXPECT_EQ(back.height, -12);
    EXPECT_EQ(back.face, courier);
    EXPECT_EQ(back.colour, 33) << "the colour is not the logical font's";
  }
}

TEST_F(FontSpecTest, LogicalFontWithANewFaceAddsIt) {
  LogFont logFont;
  logFont.faceName = "Quarvel Test Face";
  FontSpec spec;
  LogFontToFontSpec(spec, logFont);
  EXPECT_EQ(FaceName(spec.face), "Quarvel Test Face");
}

// A point is 1/72 inch, so 10 points at 96 pixels per inch are 13.33 and round to 13, while 8
// points are 10.67 and round to 11. Heights from points are negative; a positive height such as 14
// passes through FontHeightToPoints unchanged.
TEST_F(FontSpecTest, PointsAndHeightsAtScreenResolution) {
  SetScreenPixelsPerInch(96);
  EXPECT_EQ(PointsToFontHeight(10), -13);
  EXPECT_EQ(PointsToFontHeight(8), -11);
  EXPECT_EQ(PointsToFontHeight(12), -16);
  EXPECT_EQ(FontHeightToPoints(-16), 12);
  EXPECT_EQ(FontHeightToPoints(-13), 10);
  EXPECT_EQ(FontHeightToPoints(14), 14);
  SetScreenPixelsPerInch(120);
  EXPECT_EQ(PointsToFontHeight(10), -17);
}
