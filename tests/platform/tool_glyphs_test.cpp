/*
 * Checks the toolbar pictures: the strips that hold them, the image each table row yields and the
 * drawing of user-defined glyphs. The strip test compares sizes and counts with a fixed list,
 * while the button test walks the button table and collects images to find blanks and look-alikes.
 * Ink is measured by alpha alone, so a black pixel counts as much as a coloured one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <set>
#include <utility>

#include "platform/tool_glyph_strips.h"
#include "platform/tool_glyphs.h"
#include "shell/tool_button_table.h"

namespace {

int InkedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
  }
  return count;
}

bool IsUserButtonRow(const ToolButtonDef& def) {
  return def.command >= kFirstUserButtonCommand && def.command < kFirstUserButtonCommand + kUserButtonCount;
}

}  // namespace

TEST(ToolGlyphs, EveryStripHasItsGlyphCount) {
  const std::map<int, int> expected = {{600, 18}, {609, 11}, {610, 5},  {611, 4},  {612, 13}, {613, 24},
                                       {614, 11}, {615, 10}, {616, 14}, {617, 18}, {619, 15}, {17306, 12}};
  std::map<int, int> counts;
  for (const GlyphStrip& strip : GlyphStrips()) {
    counts[strip.bitmap] = strip.glyphCount;
    const QImage image(strip.xpm);
    // Glyphs lie side by side, 16 pixels each, so the 18 glyphs of strip 600 need an image of 288
    // by 15.
    EXPECT_EQ(image.size(), QSize(16 * strip.glyphCount, 15)) << strip.bitmap;
  }
  EXPECT_EQ(counts, expected);
}

// Buttons that name the same glyph share it; every other pair of buttons
// shows two different pictures, and none is blank.
TEST(ToolGlyphs, EveryButtonShowsAPictureOfItsOwn) {
  std::map<std::pair<int, int>, std::string_view> owners;
  std::map<QByteArray, std::string_view> pictures;
  for (int row = 0; row < static_cast<int>(ToolButtonTable().size()); ++row) {
    const ToolButtonDef& def = ToolButtonTable()[static_cast<std::size_t>(row)];
    // The first row with a given bitmap and glyph claims the pair; a later row with the same pair
    // fails to insert and is skipped, or its picture would be reported as a look-alike.
    if (IsUserButtonRow(def) || !owners.emplace(std::pair(def.bitmap, def.glyph), def.key).second) continue;
    const QImage image = ButtonGlyphImage(row);
    ASSERT_EQ(image.size(), QSize(16, 15)) << def.key;
    EXPECT_GE(InkedPixels(image), 12) << def.key << " is (nearly) blank";
    const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    const auto [same, fresh] = pictures.emplace(bytes, def.key);
    EXPECT_TRUE(fresh) << def.key << " looks like " << same->second;
  }
}

TEST(ToolGlyphs, AUserButtonDrawsTheLowSixteenBitsOfItsRows) {
  ButtonGlyph glyph{};
  glyph[0] = 0x10001;  // bit 16 lies outside the glyph
  // Bit 15 is the rightmost column and element 14 the bottom row; with bit 0 of element 0 that
  // makes exactly two inked pixels.
  glyph[14] = 0x8000;
  const QImage image = UserGlyphImage(glyph);
  EXPECT_EQ(InkedPixels(image), 2);
  EXPECT_NE(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_NE(qAlpha(image.pixel(15, 14)), 0);
}
