/*
 * Checks line heights and text rectangles with a measurer of 7 pixels a character, so the expected
 * numbers can be worked out by hand. The rectangle functions take left and top of the caller's
 * rectangle as the anchor and write their result into it; for rotated text, left and top can
 * change too.
 */
#include "core/text_metrics.h"

#include <gtest/gtest.h>

#include "core/font_record.h"

namespace {

// 7 pixels a character, lines 12 high with 2 of leading.
const FixedWidthMeasurer kMeasurer(7, TextMetrics{12, 10, 2, 2, 7});

}  // namespace

TEST(TextMetrics, LineHeightAddsExternalLeading) {
  EXPECT_EQ(LineHeight(kMeasurer), 14);
  EXPECT_EQ(kMeasurer.TextWidth(""), 0);
  EXPECT_EQ(kMeasurer.TextWidth("Ωμ"), 14) << "one width per character, not per byte";
}

TEST(TextMetrics, MultiLineRectangles) {
  struct Case {
    const char* text;
    int lineHeight;
    int width;
    int height;
  } cases[] = {
      {"ab\r\nabcd", 0, 4 * 7 + 5, 24},
      {"abc", 0, 21, 12},
      {"a\nbb\nc", 14, 2 * 7 + 5, 42},
      {"a\nb\rccc", 10, 3 * 7 + 5, 20},  // with a CR, LF is no break
      {"", 0, 0, 12},
  };
  for (const Case& c : cases) {
    Rect rect{10, 20, 0, 0};
    // Texts of several lines add 5 to the widest line, a single line does not: "ab\r\nabcd" gives
    // 4 * 7 + 5 = 33, "abc" just 21. A lineHeight of 0 takes the measurer's 12, without leading.
    EXPECT_EQ(MultiLineTextRect(kMeasurer, c.text, rect, c.lineHeight), c.height) << c.text;
    EXPECT_EQ(rect.right, 10 + c.width) << c.text;
    EXPECT_EQ(rect.bottom, 20 + c.height) << c.text;
  }
}

TEST(TextMetrics, MissingTextGivesAnEmptyRectangle) {
  Rect rect{10, 20, 99, 99};
  EXPECT_EQ(MultiLineTextRect(kMeasurer, std::nullopt, rect, 0), 0);
  EXPECT_EQ(rect.right, 10);
  EXPECT_EQ(rect.bottom, 20);
}

TEST(TextMetrics, RotatedRectangles) {
  // "abcd": w = 28, h = 12, anchored at (100, 200).
  struct Case {
    std::uint8_t style;
    Rect expected;
  } cases[] = {
      {0, {100, 188, 129, 200}},
      {kFontRotate180, {99, 188, 72, 200}},
      {kFontRotate90, {100, 200, 112, 171}},
      {kFontRotate270, {100, 200, 88, 229}},
      {kFontRotate180 | kFontRotate90, {99, 188, 72, 200}},
      {kFontRotate90 | kFontRotate270 | kFontBold, {100, 200, 112, 171}},
  };
  for (const Case& c : cases) {
    Rect rect{100, 200, 0, 0};
    // Unrotated, right is 100 + 28 + 1 = 129. The sides are not sorted: at 180 degrees right is
    // less than left. When several rotation bits are set, 180 wins over 90, and 90 over 270.
    RotatedTextRect(kMeasurer, "abcd", c.style, rect);
    EXPECT_EQ(rect.left, c.expected.left) << int(c.style);
    EXPECT_EQ(rect.top, c.expected.top) << int(c.style);
    EXPECT_EQ(rect.right, c.expected.right) << int(c.style);
    EXPECT_EQ(rect.bottom, c.expected.bottom) << int(c.style);
  }
}
