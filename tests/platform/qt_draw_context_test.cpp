/*
 * Draws through QtDrawContext into small white images, and once into a PDF, then compares exact
 * pixels or the extracted text with what the calls should leave. A context normally lives in an
 * inner block, so its painting has ended before the final result is read. The fixture sets up the
 * shared palette and colour table first, because slot pens, slot brushes and the expected colours
 * all depend on them. RowText turns one row into a readable pattern, and PixelsOf gives the extent
 * of a colour where single pixels would depend too much on the font or the curve.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/qt_draw_context.h"
#include "platform/qt_slot_pens.h"
#include "shell/dashed_line.h"

namespace {

// Format_RGB32 has no transparency and pixel() reports alpha 0xff, so results compare directly
// with the opaque values of qRgb and SlotPixel.
QImage WhiteBuffer(int width, int height) {
  QImage buffer(width, height, QImage::Format_RGB32);
  buffer.fill(Qt::white);
  return buffer;
}

// Reads the live colour table instead of fixed values, so an expectation follows the palette in
// force when it is evaluated.
QRgb SlotPixel(int slot) { return ToQColor(ColorTable::Slot(slot).rgb).rgb(); }

// The row as '#' for pixels of the colour and '.' for others.
std::string RowText(const QImage& image, int y, int from, int to, QRgb color) {
  std::string text;
  // The range is half open: 0 to 10 gives ten characters, and the first stands for x = from. A '.'
  // means any other colour, not necessarily white.
  for (int x = from; x < to; ++x) text += image.pixel(x, y) == color ? '#' : '.';
  return text;
}

class QtDrawContextTest : public ::testing::Test {
 protected:
  // The palette and the slots are shared by the whole process and one test edits them, so both are
  // made anew before each test.
  void SetUp() override {
    CreateProgramPalette();
    ColorTable::Init();
    }
};

TEST_F(QtDrawContextTest, SlotColoursLandExactlyInTheBuffer) {
  QImage buffer = WhiteBuffer(160, 10);
  {
    QtDrawContext dc(buffer);
    // Each slot takes ten columns: slot 3 fills x 30 to 39, and column 35 in its middle is sampled
    // below.
    for (int slot = 0; slot < 16; ++slot) dc.FillRect({slot * 10, 0, slot * 10 + 10, 10}, SlotBrush(slot));
  }
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(buffer.pixel(slot * 10 + 5, 5), SlotPixel(slot)) << slot;
}

TEST_F(QtDrawContextTest, SlotPensFollowAPaletteEdit) {
  PaletteSnapshot snapshot;
  // The new entry is checked after the commit, in the slot pen and brush as well as in a drawn
  // pixel, so a cached pen that kept the old colour would fail.
  BeginPaletteEdit(snapshot);
  SetPaletteEntry(30, MakeColorRef(1, 2, 3));
  CommitPaletteEdit();
  EXPECT_EQ(QtSlotPen(30).color(), QColor(1, 2, 3));
  EXPECT_EQ(QtSlotBrush(30).color(), QColor(1, 2, 3));
  QImage buffer = WhiteBuffer(4, 4);
  {
    QtDrawContext dc(buffer);
    dc.FillRect({0, 0, 4, 4}, SlotBrush(30));
  }
  EXPECT_EQ(buffer.pixel(1, 1), qRgb(1, 2, 3));
  // Puts the default palette back, and the rebuild carries it into the slots; the last check reads
  // it through the slot pen.
  CreateProgramPalette();
  RebuildPaletteSlots();
  EXPECT_EQ(QtSlotPen(30).color(), ToQColor(DefaultPaletteColor(30)));
}

TEST_F(QtDrawContextTest, ShapesLeaveOutTheirLastPointAndTheirRightAndBottomEdges) {
  QImage buffer = WhiteBuffer(40, 40);
  {
    QtDrawContext dc(buffer);
    dc.SelectPen(SlotPen(0));
    dc.MoveTo(2, 1);
    // The end point is left out: from 2 to 8 the line paints x 2 to 7, six pixels.
    dc.LineTo(8, 1);
    dc.SelectBrush(SlotBrush(9));
    // The outline takes the outermost pixels inside the bounds, columns 2 and 7 and rows 4 and 9,
    // which leaves columns 3 to 6 to the brush.
    dc.Rectangle({2, 4, 8, 10});
    dc.SelectPen(NullPen());
    // Without a pen the brush reaches the same edges itself: columns 12 to 17, down to row 9.
    dc.Rectangle({12, 4, 18, 10});
    dc.FillRect({22, 4, 28, 10}, SlotBrush(12));
    dc.Ellipse({2, 20, 12, 30});
  }
  const QRgb black = SlotPixel(0);
  EXPECT_EQ(RowText(buffer, 1, 0, 10, black), "..######..");
  EXPECT_EQ(RowText(buffer, 4, 0, 10, black), "..######..");
  EXPECT_EQ(RowText(buffer, 9, 0, 10, black), "..######..");
  EXPECT_EQ(RowText(buffer, 10, 0, 10, black), "..........");
  EXPECT_EQ(RowText(buffer, 6, 0, 10, black), "..#....#..");
  EXPECT_EQ(RowText(buffer, 6, 0, 10, SlotPixel(9)), "...####...");
  EXPECT_EQ(RowText(buffer, 9, 10, 20, SlotPixel(9)), "..######..");
  EXPECT_EQ(RowText(buffer, 10, 10, 20, SlotPixel(9)), "..........");
  EXPECT_EQ(RowText(buffer, 4, 20, 30, SlotPixel(12)), "..######..");
  // Column 12 is the ellipse's right bound and column 1 lies just left of it. Neither may take the
  // fill, on any row from the one above the shape to its bottom bound.
  for (int y = 19; y <= 30; ++y) {
    EXPECT_NE(buffer.pixel(12, y), SlotPixel(9)) << y;
    EXPECT_NE(buffer.pixel(1, y), SlotPixel(9)) << y;
  }
  EXPECT_EQ(buffer.pixel(7, 25), SlotPixel(9));
}

TEST_F(QtDrawContextTest, ExclusiveOrDrawnTwiceRestoresTheBuffer) {
  QImage buffer = WhiteBuffer(64, 64);
  {
    QtDrawContext dc(buffer);
    // Sixteen stripes, four pixels wide, from slots 16 to 31, so that the shapes cross varied
    // colours and not just white.
    for (int slot = 0; slot < 16; ++slot) dc.FillRect({slot * 4, 0, slot * 4 + 4, 64}, SlotBrush(slot + 16));
  }
  // QByteArray copies the bytes given to this constructor, so later drawing into the buffer leaves
  // this record alone.
  const QByteArray before(reinterpret_cast<const char*>(buffer.constBits()), buffer.sizeInBytes());
  QImage once;
  // Each pass opens its own context and selects mode, pen and brush again, so both draw exactly
  // the same. A value such as 0xff becomes 0xf0 after an exclusive-or with 0x0f, and 0xff again
  // after the second.
  for (int pass = 0; pass < 2; ++pass) {
    QtDrawContext dc(buffer);
    dc.SetRasterOp(RasterOp::kXor);
    dc.SelectPen(SlotPen(12, 3));
    dc.SelectBrush(SlotBrush(9));
    dc.Rectangle({5, 5, 40, 30});
    dc.MoveTo(0, 63);
    dc.LineTo(63, 2);
    dc.SelectBrush(NullBrush());
    dc.Ellipse({10, 20, 60, 60});
    dc.InvertRect({30, 30, 50, 50});
    // Keeps the state after the first pass. Without it, a context that drew nothing would pass the
    // test, since the buffer would match its earlier bytes anyway.
    if (pass == 0) once = buffer.copy();
  }
  const QByteArray after(reinterpret_cast<const char*>(buffer.constBits()), buffer.sizeInBytes());
  EXPECT_NE(QByteArray(reinterpret_cast<const char*>(once.constBits()), once.sizeInBytes()), before);
  EXPECT_EQ(after, before);
}

TEST_F(QtDrawContextTest, ExclusiveOrShapesChangeEachPixelOnce) {
  QImage buffer = WhiteBuffer(40, 40);
  {
    QtDrawContext dc(buffer);
    // In this mode outline and fill must not share a pixel: white with blue and then red applied
    // becomes 0xff00ff00, which is neither expected colour and fails the scan at the end.
    dc.SetRasterOp(RasterOp::kXor);
    dc.SelectPen(SlotPen(12));
    dc.SelectBrush(SlotBrush(9));
    dc.Rectangle({2, 2, 10, 10});
    const DrawPoint corners[] = {{15, 2}, {25, 2}, {25, 12}, {15, 12}};
    // Three sides, not closed. Row 2 holds x 15 to 25; row 12 is drawn back from 25 and ends at
    // 16, because the last point (15, 12) is left out.
    dc.Polyline(corners);
    dc.SelectPen(SlotPen(12, 3));
    dc.Ellipse({2, 15, 30, 38});
    // Counter-clockwise from the right to the top, this is the upper-right quarter about (29, 8),
    // so it stays clear of the polyline's side at x = 25.
    dc.Pie({20, 2, 38, 14}, {38, 8}, {29, 2});
  }
  const QRgb outline = 0xffffff00;  // white exclusive-or blue
  const QRgb fill = 0xff00ffff;     // white exclusive-or red
  EXPECT_EQ(RowText(buffer, 2, 0, 12, outline), "..########..");
  EXPECT_EQ(RowText(buffer, 5, 0, 12, outline), "..#......#..");
  EXPECT_EQ(RowText(buffer, 5, 0, 12, fill), "...######...");
  // The polyline's corners are drawn once and its last point not at all.
  EXPECT_EQ(RowText(buffer, 2, 14, 27, outline), ".###########.");
  EXPECT_EQ(RowText(buffer, 12, 14, 27, outline), "..##########.");
  // White is allowed for the pixels no shape touched.
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x)
      ASSERT_TRUE(buffer.pixel(x, y) == outline || buffer.pixel(x, y) == fill || buffer.pixel(x, y) == 0xffffffff)
          << x << "," << y;
}

// A dash-dot line (style 3) in slot 2 through the points, one LineTo each.
void DrawDashDot(QImage& buffer, int width, std::initializer_list<DrawPoint> points) {
  QtDrawContext dc(buffer);
  DashedLine line;
  dc.SelectPen(line.CreatePen(dc, false, width, 3, 2));
  // The points go to the one DashedLine and not straight to dc, which lets the pattern run on
  // across the joints. There must be at least one point, since the first is read unconditionally.
  line.MoveTo(points.begin()->x, points.begin()->y);
  for (auto p = points.begin() + 1; p != points.end(); ++p) line.LineTo(p->x, p->y);
}

TEST_F(QtDrawContextTest, ADashedPolylineIsOneContinuousPattern) {
  QImage whole = WhiteBuffer(80, 40);
  QImage pieces = WhiteBuffer(80, 40);
  QImage thin = WhiteBuffer(80, 4);
  DrawDashDot(whole, 2, {{4, 4}, {64, 34}});
  // The inner points lie on the same straight line, so a pattern that restarted at a joint would
  // make this image differ from the single stroke.
  DrawDashDot(pieces, 2, {{4, 4}, {24, 14}, {44, 24}, {64, 34}});
  // The joint at x = 20 falls on the third pixel of the dash that starts at 18. A restart there
  // would lengthen that dash and shift all that follows.
  DrawDashDot(thin, 1, {{0, 1}, {20, 1}, {30, 1}});
  EXPECT_EQ(pieces, whole);
  // Two blank images would be equal as well, so the stroke must have left a mark.
  EXPECT_NE(whole, WhiteBuffer(80, 40));
  // Dash 3, gap 1, dot 1, gap 1, from x = 0 to x = 29.
  EXPECT_EQ(RowText(thin, 1, 0, 32, SlotPixel(2)), "###.#.###.#.###.#.###.#.###.#...");
  // A wide flat-ended dash covers the row above the line and its own.
  QImage wide = WhiteBuffer(20, 4);
  // At width 2 the pattern doubles to dash 6, gap 2, dot 2, gap 2. The second dash starts at x =
  // 12, and the line's end at 16 cuts it to four pixels.
  DrawDashDot(wide, 2, {{0, 2}, {16, 2}});
  EXPECT_EQ(RowText(wide, 0, 0, 16, SlotPixel(2)), "................");
  EXPECT_EQ(RowText(wide, 1, 0, 16, SlotPixel(2)), "######..##..####");
  EXPECT_EQ(RowText(wide, 2, 0, 16, SlotPixel(2)), "######..##..####");
  EXPECT_EQ(RowText(wide, 3, 0, 16, SlotPixel(2)), "................");
}

TEST_F(QtDrawContextTest, MappingClipsAndRestoreAct) {
  QImage buffer = WhiteBuffer(60, 60);
  {
    QtDrawContext dc(buffer);
    dc.Save();
    dc.SetMapMode(MapMode::kAnisotropic);
    dc.SetWindowExtent({100, 100});
    // A viewport of 200 over a window of 100 makes each logical unit two pixels, so 5 to 10
    // becomes 10 up to, but not including, 20.
    dc.SetViewportExtent({200, 200});
    dc.SetViewportOrigin({0, 0});
    dc.FillRect({5, 5, 10, 10}, SlotBrush(9));  // pixels 10-19
    // Brings back the mapping saved above, so the clip and fill coordinates below are plain pixels
    // again.
    dc.Restore();
    dc.ClipToRect({30, 30, 50, 50});
    // The clip is now a ring. On row 40 it leaves x 30 to 34 and 45 to 49, which is all the fill
    // of the whole buffer may colour there.
    dc.ExcludeClipRect({35, 35, 45, 45});
    dc.FillRect({0, 0, 60, 60}, SlotBrush(12));
    dc.ResetClip();
    // This corner lies outside the ring, so it is painted only if the clip is really gone.
    dc.FillRect({0, 55, 5, 60}, SlotBrush(10));
  }
  EXPECT_EQ(RowText(buffer, 15, 0, 25, SlotPixel(9)), "..........##########.....");
  EXPECT_EQ(RowText(buffer, 40, 25, 55, SlotPixel(12)), ".....#####..........#####.....");
  EXPECT_EQ(buffer.pixel(40, 31), SlotPixel(12));
  EXPECT_EQ(buffer.pixel(2, 57), SlotPixel(10));
}

TEST_F(QtDrawContextTest, TextIsDrawnInExactColours) {
  QImage buffer = WhiteBuffer(200, 60);
  {
    QtDrawContext dc(buffer);
    dc.SelectFont({-16, 0, kFontBold, 0});
    dc.SetTextColor(4);
    dc.SetBkColor(11);
    dc.TextOut(5, 5, "Quarvel");
    // From here on the ground between the letters is kept, so the second text must leave (101, 31)
    // white, whereas the first one painted its box in slot 11.
    dc.SetTransparentText(true);
    dc.DrawText("Quarvel", {100, 30, 200, 60}, kTextCentre | kTextVerticalCentre);
  }
  int text = 0;
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x) {
      const QRgb pixel = buffer.pixel(x, y);
      // Only the text colour, the background colour and the buffer's white may occur. Anti-aliased
      // letter edges would blend them and fail here.
      ASSERT_TRUE(pixel == SlotPixel(4) || pixel == SlotPixel(11) || pixel == SlotPixel(15)) << x << "," << y;
      text += pixel == SlotPixel(4);
    }
  // A buffer without any letters would pass the colour check too, so a fair number of text pixels
  // is required.
  EXPECT_GT(text, 40);
  EXPECT_EQ(buffer.pixel(5, 5), SlotPixel(11));  // the opaque background of the first text
  EXPECT_EQ(buffer.pixel(101, 31), SlotPixel(15));
}

// The smallest rectangle around the pixels of a colour (right and bottom
// outside).
QRect PixelsOf(const QImage& image, QRgb color) {
  // A default QRect is empty, and uniting it with another gives the other, so the first hit sets
  // the box. Hits at (3, 2) and (5, 4) give QRect(3, 2, 3, 3), whose right() is 5. Without a hit
  // the result stays empty.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(QtDrawContextTest, ArcsRunCounterClockwiseFromStartToEnd) {
  QImage arc = WhiteBuffer(50, 50);
  QImage pie = WhiteBuffer(50, 50);
  {
    QtDrawContext dc(arc);
    // The bounds span pixels 0 to 40, so the centre is (20, 20) and only the upper-right quarter
    // may be drawn. The limits of 19 and 21 below allow one pixel either way.
    dc.Arc({0, 0, 41, 41}, {40, 20}, {20, 0});  // from the right to the top
  }
  {
    QtDrawContext dc(pie);
    dc.SelectPen(NullPen());
    dc.SelectBrush(SlotBrush(9));
    // With start and end swapped the same direction covers the other three quarters. The four
    // samples take one point in each quarter, and only (30, 10) must stay unfilled.
    dc.Pie({0, 0, 41, 41}, {20, 0}, {40, 20});  // from the top round to the right
  }
  const QRect quarter = PixelsOf(arc, SlotPixel(0));
  EXPECT_GE(quarter.left(), 19);
  EXPECT_LE(quarter.bottom(), 21);
  EXPECT_EQ(pie.pixel(10, 10), SlotPixel(9));
  EXPECT_EQ(pie.pixel(10, 30), SlotPixel(9));
  EXPECT_EQ(pie.pixel(30, 30), SlotPixel(9));
  EXPECT_NE(pie.pixel(30, 10), SlotPixel(9));
}

TEST_F(QtDrawContextTest, ImagesStretchAndPatternsUseTheTextColours) {
  QImage buffer = WhiteBuffer(40, 20);
  {
    QtDrawContext dc(buffer);
    // Pixels are 0xRRGGBB, row by row from the top. Each one covers 5 x 5 of the target, so (7, 2)
    // shows the second, green, and (2, 7) the third, blue.
    const DrawImage image{2, 2, {0xff0000, 0x00ff00, 0x0000ff, 0x000000}, {}, 0};
    dc.StretchImage({0, 0, 10, 10}, image, {0, 0, 2, 2});
    dc.SetTextColor(4);
    dc.SetBkColor(14);
    dc.FillRect({20, 0, 36, 16}, PatternBrush());
  }
  EXPECT_EQ(buffer.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(buffer.pixel(7, 2), qRgb(0, 255, 0));
  EXPECT_EQ(buffer.pixel(2, 7), qRgb(0, 0, 255));
  EXPECT_EQ(buffer.pixel(7, 7), qRgb(0, 0, 0));
  EXPECT_EQ(buffer.pixel(10, 5), qRgb(255, 255, 255));
  // The two colours together reach all four sides of the filled square and appear nowhere outside
  // it. The next check makes sure the text colour is spread across the square and not confined to
  // one side.
  EXPECT_EQ(PixelsOf(buffer, SlotPixel(4)) | PixelsOf(buffer, SlotPixel(14)), QRect(20, 0, 16, 16));
  EXPECT_GT(PixelsOf(buffer, SlotPixel(4)).width(), 10);
}

TEST_F(QtDrawContextTest, RotatedTextTurnsAboutItsAnchor) {
  // The anchor is the corner where the unrotated text starts, at its top left. From there the text
  // runs right and below for 0, up for 90 degrees, left and above for 180, and down on the left
  // side for 270.
  const struct {
    std::uint8_t style;
    bool aboveAnchor;
    bool rightOfAnchor;
  } cases[] = {{0, false, true}, {kFontRotate90, true, true}, {kFontRotate180, true, false},
               {kFontRotate270, false, false}};
  for (const auto& c : cases) {
    QImage buffer = WhiteBuffer(200, 200);
    {
      QtDrawContext dc(buffer);
      dc.SetTransparentText(true);
      dc.SelectFont({-16, 0, c.style, 0});
      dc.TextOut(100, 100, "Quarvel");
    }
    const QRect text = PixelsOf(buffer, SlotPixel(0));
    // An empty box would make the position checks below meaningless, so the test stops here.
    ASSERT_FALSE(text.isEmpty()) << int(c.style);
    EXPECT_EQ(text.bottom() < 100, c.aboveAnchor) << int(c.style);
    EXPECT_EQ(text.left() >= 100, c.rightOfAnchor) << int(c.style);
    // A quarter turn makes the word taller than wide; a half turn leaves it wider than tall.
    const bool upright = c.style == 0 || c.style == kFontRotate180;
    EXPECT_EQ(text.width() > text.height(), upright) << int(c.style);
  }
}

TEST_F(QtDrawContextTest, PrintedPagesCarryTheirText) {
  QTemporaryDir folder;
  const QString path = folder.filePath("page.pdf");
  {
    QPdfWriter writer(path);
    // Declared after the writer, the context is destroyed first, which ends the painting while the
    // writer still exists. Both are gone before the file is read.
    QtDrawContext dc(writer);
    EXPECT_EQ(dc.GetDeviceKind(), kDrawPrinter);
    dc.SelectFont({-200, 0, 0, 0});
    dc.DrawText("First page", {100, 100, 5000, 600}, 0);
    dc.MoveTo(100, 700);
    dc.LineTo(4000, 700);
    EXPECT_TRUE(dc.NewPage());
    dc.DrawText("Second page", {100, 100, 5000, 600}, 0);
  }
  QProcess pdftotext;
  // The dash sends the text to standard output. The pdftotext program must be installed, or the
  // wait below fails.
  pdftotext.start("pdftotext", {path, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(10000));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(text.contains("First page")) << text.toStdString();
  EXPECT_TRUE(text.contains("Second page")) << text.toStdString();
  // pdftotext ends each page with a form feed, so two of them mean two pages.
  EXPECT_EQ(text.count(QChar('\f')), 2);
}

}  // namespace

// A 2 x 1 image (red, blue) stretched into 20 x 20: where the red half lands
// for each orientation code; 4-7 draw as 0-3.
TEST_F(QtDrawContextTest, ImagesTurnByTheirOrientationCode) {
  struct Case {
    int orientation;
    int x, y;  // a pixel that is red
    int bx, by;  // a pixel that is blue
  };
  // Codes 0 to 3 put red at the left, top, right and bottom; 6 must match 2, and 5 must match 1.
  // The coordinates 2 and 17 lie well inside the halves 0 to 9 and 10 to 19.
  const Case cases[] = {{0, 2, 10, 17, 10}, {1, 10, 2, 10, 17}, {2, 17, 10, 2, 10},
                        {3, 10, 17, 10, 2}, {6, 17, 10, 2, 10}, {5, 10, 2, 10, 17}};
  for (const Case& c : cases) {
    QImage buffer = WhiteBuffer(20, 20);
    {
      QtDrawContext dc(buffer);
      DrawImage image;
      image.width = 2;
      image.height = 1;
      image.pixels = {0xFF0000, 0x0000FF};
      image.orientation = c.orientation;
      dc.StretchImage({0, 0, 20, 20}, image, {0, 0, 2, 1});
    }
    EXPECT_EQ(buffer.pixel(c.x, c.y), qRgb(255, 0, 0)) << c.orientation;
    EXPECT_EQ(buffer.pixel(c.bx, c.by), qRgb(0, 0, 255)) << c.orientation;
  }
}

TEST_F(QtDrawContextTest, MaskedPixelsLeaveTheBackground) {
  QImage buffer = WhiteBuffer(20, 10);
  {
    QtDrawContext dc(buffer);
    DrawImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = {0x000000, 0x00FF00};
    // One entry for each pixel, where 1 leaves the pixel out: the black one on the left keeps the
    // white ground, and the green one on the right is painted.
    image.mask = {1, 0};
    dc.StretchImage({0, 0, 20, 10}, image, {0, 0, 2, 1});
  }
  EXPECT_EQ(buffer.pixel(4, 5), qRgb(255, 255, 255));
  EXPECT_EQ(buffer.pixel(15, 5), qRgb(0, 255, 0));
}
