/*
 * Checks the arithmetic that places pages, previews and window pictures, and the painting of a
 * page background. Three tests pass the letter page to layout functions and compare the returned
 * edges with values worked out by hand. The last one paints into a recording context and compares
 * the calls it kept, so no real printer is needed.
 */
#include "shell/print_geometry.h"

#include <gtest/gtest.h>

#include "shell/recording_draw_context.h"
#include "tests/shell/fake_printer.h"

namespace {

TEST(PrintGeometry, OffsetsAndPreviewRectangleOfALetterPage) {
  EXPECT_EQ(GetPrintableOffsets(kLetterPage).width, 75);
  EXPECT_EQ(GetPrintableOffsets(kLetterPage).height, 75);
  // The page is 2550 x 3300, so this preview is a tenth of its size and the offset of 75 becomes
  // 7.5, rounded to 8. That gives 255 - 8 = 247 on the right; asking for the margin moves the left
  // edge in from 8 to 29.
  const Rect withMargin = GetPreviewPageRect(kLetterPage, 255, 330, true);
  EXPECT_EQ(withMargin.left, 29);
  EXPECT_EQ(withMargin.right, 247);
  const Rect plain = GetPreviewPageRect(kLetterPage, 255, 330, false);
  EXPECT_EQ(plain.left, 8);
  EXPECT_EQ(plain.top, 8);
  EXPECT_EQ(plain.bottom, 322);
}

TEST(PrintGeometry, ThePreviewControlKeepsThePaperShapeCentred) {
  // Button row down to 26: margin 30, room 740 x 520 from (30, 30).
  const Rect tall = LayOutPreviewControl(26, 800, 560, &kLetterPage);
  EXPECT_EQ(tall.bottom - tall.top, 520);
  EXPECT_EQ(tall.right - tall.left, 402);  // 520 x 2550 / 3300
  EXPECT_EQ(tall.left, 30 + (740 - 402) / 2);
  EXPECT_EQ(tall.top, 30);
  // Without a page there is no shape to keep, so the control fills the whole room.
  const Rect none = LayOutPreviewControl(26, 800, 560, nullptr);
  EXPECT_EQ(none.left, 30);
  EXPECT_EQ(none.right, 770);
  EXPECT_EQ(none.bottom, 550);
}

TEST(PrintGeometry, WindowPicturesAreStretchedShrunkAndCentred) {
  struct Case {
    const char* name;
    Rect window;
    Rect source;
    Rect dest;
  };
  // A 400 x 320 window becomes 1250 x 1000 and is centred in the printable 2400 x 3150: (2400 -
  // 1250) / 2 = 575. A 1000 x 320 window would be 3125 wide, so both sides shrink by 2400/3125 and
  // the height ends at 768. Only the part on the 1024 x 768 screen counts as source.
  const Case cases[] = {
      {"stretched by 300/96", {100, 100, 500, 420}, {100, 100, 500, 420}, {575, 1075, 1825, 2075}},
      {"too wide: fitted", {0, 0, 1000, 320}, {0, 0, 1000, 320}, {0, 1191, 2400, 1959}},
      {"partly off the screen", {-200, 600, 200, 920}, {0, 600, 200, 768}, {887, 1312, 1512, 1837}},
      {"wholly off the screen", {1100, 0, 1300, 100}, {}, {}},
  };
  for (const Case& c : cases) {
    const WindowPicturePlacement placed = PlaceWindowPicture(c.window, {1024, 768}, 96, 96, kLetterPage);
    EXPECT_EQ(placed.source.left, c.source.left) << c.name;
    EXPECT_EQ(placed.source.top, c.source.top) << c.name;
    EXPECT_EQ(placed.source.right, c.source.right) << c.name;
    EXPECT_EQ(placed.source.bottom, c.source.bottom) << c.name;
    EXPECT_EQ(placed.dest.left, c.dest.left) << c.name;
    EXPECT_EQ(placed.dest.top, c.dest.top) << c.name;
    EXPECT_EQ(placed.dest.right, c.dest.right) << c.name;
    EXPECT_EQ(placed.dest.bottom, c.dest.bottom) << c.name;
  }
}

}  // namespace

namespace {

TEST(PrintGeometry, TheBackgroundIsFilledInColourAndOutlinedWithTheBorder) {
  struct Case {
    const char* name;
    bool monochrome;
    bool border;
    std::vector<std::string> drawn;
  };
  // The fill has to come before the frame, or it would paint over the border.
  const Case cases[] = {
      {"colour", false, false, {"FillRect 7"}},
      {"colour with border", false, true, {"FillRect 7", "FrameRect 0"}},
      {"black and white", true, false, {}},
      {"black and white with border", true, true, {"FrameRect 0"}},
  };
  for (const Case& c : cases) {
    RecordingDrawContext context(kDrawPrinter, false, FixedWidthMeasurer(8, {16, 13, 3, 2, 8}), c.monochrome);
    PaintBackground(context, {0, 0, 100, 50}, 7, c.border);
    std::vector<std::string> drawn;
    for (const DrawRecord& record : context.Records())
      drawn.push_back(record.primitive + " " + std::to_string(record.brush.slot));
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
}

}  // namespace
