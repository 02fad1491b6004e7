/*
 * Turns font specs into QFonts and checks the face, size, style and measurements that result, then
 * the screen resolution and the desktop colour slots. Expected names and sizes depend on the
 * machine: the Liberation fonts must be installed and the screen must report 96 dots an inch.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <string>

#include "core/face_names.h"
#include "platform/desktop_colors.h"
#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"
#include "platform/qt_text_measurer.h"

namespace {

FontSpec SpecOfFace(const char* face, std::int16_t height = -13, std::uint8_t style = 0) {
  // A spec holds a number for its face and not the name, so the name is looked up, or added,
  // first.
  return {height, static_cast<std::uint16_t>(FindOrAddFaceName(face)), style, 0};
}

TEST(QtFontTest, StoredFacesResolveToLiberationFaces) {
  const struct {
    const char* face;
    const char* installed;
  } cases[] = {{"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "Liberation Sans"}};
  for (const auto& c : cases) {
    QFont font;
    CreateFontFromSpec(font, SpecOfFace(c.face), kDefaultPitch);
    // QFontInfo reports the font really in use, while the QFont itself would only repeat the
    // request.
    EXPECT_EQ(QFontInfo(font).family().toStdString(), c.installed) << c.face;
  }
}

TEST(QtFontTest, FontsTakeTheSpecsHeightAndStyle) {
  std::optional<QFont> font;
  ConstructFontFromSpec(font, SpecOfFace("Arial", -13, kFontBold | kFontItalic | kFontUnderline), kDefaultPitch);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize(), 13);
  EXPECT_TRUE(font->bold());
  EXPECT_TRUE(font->italic());
  EXPECT_TRUE(font->underline());
  EXPECT_FALSE(font->strikeOut());
  EXPECT_EQ(font->styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
  QFont cell;
  // A positive height means the whole cell, ascent plus descent, whereas the negative one above
  // gave the character size in pixels.
  CreateFontFromSpec(cell, SpecOfFace("Arial", 40), kFamilySwiss);
  const QFontMetrics metrics(cell);
  EXPECT_NEAR(metrics.ascent() + metrics.descent(), 40, 1);
}

TEST(QtFontTest, AFixedPitchFaceMeasuresEveryCharacterAlike) {
  QFont font;
  CreateFontFromSpec(font, SpecOfFace("Courier New", -16), kFixedPitch | kFamilyModern);
  const QtTextMeasurer measurer(font);
  EXPECT_EQ(measurer.TextWidth("iii"), measurer.TextWidth("WWW"));
  EXPECT_GT(measurer.TextWidth("iii"), 0);
  EXPECT_EQ(measurer.TextWidth(""), 0);
  const TextMetrics metrics = measurer.GetMetrics();
  EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
  EXPECT_GT(metrics.ascent, metrics.descent);
}

TEST(QtFontTest, PointSizesConvertAtTheScreensResolution) {
  // Deliberately not the screen's value, so the 96 below must come from the screen.
  SetScreenPixelsPerInch(120);
  TakeScreenResolution();  // the offscreen screen has 96 dots an inch
  EXPECT_EQ(ScreenPixelsPerInch(), 96);
  // 10 points * 96 / 72 = 13.3, rounded to 13; the minus sign marks a character height.
  EXPECT_EQ(PointsToFontHeight(10), -13);
}

TEST(QtFontTest, DesktopColourSlotsFollowThePalette) {
  CreateProgramPalette();
  ColorTable::Init();
  FollowDesktopColors();
  const QPalette original = QApplication::palette();
  QPalette changed = original;
  changed.setColor(QPalette::Button, QColor(10, 20, 30));
  QApplication::setPalette(changed);
  EXPECT_EQ(ColorTable::Slot(69).rgb, MakeColorRef(10, 20, 30));
  EXPECT_EQ(ColorTable::Slot(65).rgb, MakeColorRef(10, 20, 30));
  EXPECT_EQ(QtSlotBrush(69).color(), QColor(10, 20, 30));
  EXPECT_EQ(QtSlotPen(69).color(), QColor(10, 20, 30));
  // The palette belongs to the whole application, so it is put back, and the slot has to follow
  // this change as well.
  QApplication::setPalette(original);
  EXPECT_EQ(ColorTable::Slot(69).rgb, DesktopColors(original).buttonFace);
}

}  // namespace
