/*
 * Checks that drawing calls are clipped, placed and coloured as expected, by comparing the text
 * lines a RecordingDrawContext keeps. Selecting a pen, brush, font or raster operation changes the
 * context's state without adding a line, and a later primitive writes out the parts of that state
 * it used. The context kind decides whether clipping and text follow the screen or the metafile
 * path. The 16-bit switch and the metafile clip rectangle live outside the context, so they affect
 * every context until they are set again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/font_selector.h"
#include "shell/recording_draw_context.h"

namespace {

class DrawContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateProgramPalette();
    ColorTable::Init();
  }
  // Runs after each test, even a failed one, so that neither the 16-bit box nor a leftover clip
  // rectangle cuts lines in the next test.
  void TearDown() override {
    SetSixteenBitCoordinates(false);
    SetMetafileClipRect({});
  }
};

// One row of the clipping table. Rows are filled by position, so the field order must match them.
// An empty `metafileClip` means no picture clip, and an empty `drawn` means that nothing may be
// recorded.
struct ClipCase {
  const char* name;
  int kind;
  bool sixteenBit;
  Rect metafileClip;
  int x1, y1, x2, y2;
  bool rectangle;
  std::vector<std::string> drawn;
};

TEST_F(DrawContextTest, ClippedLinesKeepToTheirBox) {
  const Rect none{};
  const Rect box{10, 10, 50, 50};
  // The 16-bit box runs from 0 to 32767 on both axes. Cut points use integer division: the rising
  // line drops 32767 * 100 / 40000 = 81 by the right edge, which gives y = 100 - 81 = 19. Lines
  // come out left to right, so the falling line given from (10,20) to (-10,0) is recorded from
  // (0,10) to (10,20). In the last row only the column x = 50 lies inside the box, and a line
  // without width is dropped.
  const std::vector<ClipCase> cases = {
      {"cut at x = 0", kDrawScreen, true, none, -100, 50, 100, 50, false,
       {"MoveTo (0,50)", "LineTo (0,50) (100,50) pen 0 rop copy"}},
      {"wholly right of 32767", kDrawScreen, true, none, 40000, 10, 50000, 20, false, {}},
      {"vertical at x = -1", kDrawScreen, true, none, -1, 10, -1, 100, false, {}},
      {"rectangle clamped", kDrawScreen, true, none, -10, -10, 40000, 20, true,
       {"Rectangle (0,0) (32767,20) pen 0 brush 15 rop copy"}},
      {"falling line cut at the left", kDrawScreen, true, none, 10, 20, -10, 0, false,
       {"MoveTo (0,10)", "LineTo (0,10) (10,20) pen 0 rop copy"}},
      {"rising line cut at the right", kDrawScreen, true, none, 0, 100, 40000, 0, false,
       {"MoveTo (0,100)", "LineTo (0,100) (32767,19) pen 0 rop copy"}},
      {"cut at the top", kDrawScreen, true, none, 10, -10, 30, 10, false,
       {"MoveTo (20,0)", "LineTo (20,0) (30,10) pen 0 rop copy"}},
      {"cut at the bottom", kDrawScreen, true, none, 0, 32757, 20, 32777, false,
       {"MoveTo (0,32757)", "LineTo (0,32757) (10,32767) pen 0 rop copy"}},
      {"picture clip replaces the 16-bit box", kDrawMetafile, true, box, 0, 30, 100, 30, false,
       {"MoveTo (10,30)", "LineTo (10,30) (50,30) pen 0 rop copy"}},
      {"picture clip on a screen does nothing", kDrawScreen, false, box, 0, 30, 100, 30, false,
       {"MoveTo (0,30)", "LineTo (0,30) (100,30) pen 0 rop copy"}},
      {"no box: drawn as given", kDrawScreen, false, none, -100, 50, 100, 50, false,
       {"MoveTo (-100,50)", "LineTo (-100,50) (100,50) pen 0 rop copy"}},
      {"narrower than a pixel after the cut", kDrawMetafile, false, box, 50, 0, 60, 40, false, {}},
  };
  for (const ClipCase& c : cases) {
    // Both settings are written for each row, since otherwise the values of the previous row would
    // still apply.
    SetSixteenBitCoordinates(c.sixteenBit);
    SetMetafileClipRect(c.metafileClip);
    RecordingDrawContext dc(c.kind);
    dc.DrawClippedLine(c.x1, c.y1, c.x2, c.y2, c.rectangle);
    EXPECT_EQ(dc.Lines(), c.drawn) << c.name;
  }
}

TEST_F(DrawContextTest, ResetClipOfAPictureEmptiesItsClipRectangle) {
  SetMetafileClipRect({10, 10, 50, 50});
  RecordingDrawContext screen(kDrawScreen);
  screen.ResetClip();
  EXPECT_EQ(MetafileClipRect().right, 50);
  // On a screen the reset is a recorded device call and leaves the shared rectangle alone. On a
  // picture it is the reverse: the rectangle becomes empty and no line is recorded.
  EXPECT_EQ(screen.Lines(), std::vector<std::string>{"ResetClip"});
  RecordingDrawContext picture(kDrawMetafile);
  picture.ResetClip();
  EXPECT_EQ(MetafileClipRect().left, MetafileClipRect().right);
  EXPECT_TRUE(picture.Lines().empty());
}

struct TextCase {
  int flags;
  const char* drawn;
};

TEST_F(DrawContextTest, PictureTextIsPlacedByItsMeasure) {
  // Eight pixels a character: "abcde" is 40 wide; a line is 16 + 2 high.
  const std::vector<TextCase> cases = {
      {0, "TextOut (100,200) \"abcde\" text 0 transparent font 0/0/0 rop copy"},
      {kTextCentre, "TextOut (130,200) \"abcde\" text 0 transparent font 0/0/0 rop copy"},
      {kTextRight, "TextOut (160,200) \"abcde\" text 0 transparent font 0/0/0 rop copy"},
      {kTextCentre | kTextVerticalCentre, "TextOut (130,206) \"abcde\" text 0 transparent font 0/0/0 rop copy"},
  };
  // The box is 100 wide and 30 high. Centring gives x = 100 + (100 - 40) / 2 = 130, right
  // alignment 200 - 40 = 160, and vertical centring y = 200 + (30 - 18) / 2 = 206.
  for (const TextCase& c : cases) {
    RecordingDrawContext dc(kDrawMetafile);
    dc.DrawText("abcde", {100, 200, 200, 230}, c.flags);
    EXPECT_EQ(dc.Lines(), std::vector<std::string>{c.drawn}) << c.flags;
    // The text is drawn transparent, but that setting must not stay on in the context afterwards.
    EXPECT_FALSE(dc.State().transparentText) << c.flags;
  }
  RecordingDrawContext screen(kDrawScreen);
  screen.DrawText("abcde", {100, 200, 200, 230}, kTextCentre);
  // A screen gets the whole box and the flags in one DrawText record, with no position worked out
  // beforehand.
  EXPECT_EQ(screen.Lines(), std::vector<std::string>{
                                "DrawText (100,200) (200,230) \"abcde\" flags 1 text 0 bk 15 font 0/0/0 rop copy"});
}

TEST_F(DrawContextTest, SlotsTakeTheFormOfTheDevice) {
  const RecordingDrawContext palette(kDrawScreen, true);
  const RecordingDrawContext trueColor(kDrawScreen, false);
  // A palette device gets a reference to the palette entry, a true colour device the RGB value
  // itself. Slots 0 to 15 give the same colour on both, as the loop checks.
  EXPECT_EQ(palette.GetColor(20), PaletteIndexColor(20));
  EXPECT_EQ(trueColor.GetColor(20), MakeColorRef(191, 147, 72));
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(palette.GetColor(slot), trueColor.GetColor(slot)) << slot;
  // A pen made from an RGB value bypasses the slot table.
  EXPECT_EQ(trueColor.PenColor(RgbPen(MakeColorRef(1, 2, 3))), MakeColorRef(1, 2, 3));
  EXPECT_EQ(trueColor.BrushColor(SlotBrush(9)), MakeColorRef(255, 0, 0));
}

TEST_F(DrawContextTest, RecordsShowWhatEachPrimitiveDrewWith) {
  RecordingDrawContext dc;
  dc.SelectPen(SlotPen(2, 3, PenStyle::kDash, PenCap::kFlat));
  dc.SelectBrush(HatchBrush(4, Hatch::kCross));
  dc.SetRasterOp(RasterOp::kXor);
  dc.Rectangle({1, 2, 3, 4});
  dc.SelectPen(NullPen());
  dc.SelectBrush(PatternBrush());
  dc.Ellipse({0, 0, 8, 8});
  dc.SelectPen(RgbPen(MakeColorRef(255, 128, 0)));
  dc.SetRasterOp(RasterOp::kCopy);
  const DrawPoint points[] = {{0, 0}, {5, 5}, {9, 0}};
  dc.Polyline(points);
  // FillRect uses the brush passed to it, so its record says null although the pattern brush is
  // still selected.
  dc.FillRect({0, 0, 4, 4}, NullBrush());
  dc.InvertRect({0, 0, 4, 4});
  dc.SetTextColor(12);
  dc.SetBkColor(7);
  // The record shows height, the second field and the flags, here -13/1/4. The last field, the
  // colour, is left out.
  dc.SelectFont({-13, 1, kFontBold, 0});
  dc.TextOut(5, 6, "x");
  // Six primitives give six lines, each with the state at the time of its call: the ellipse still
  // shows xor, while the polyline shows copy. InvertRect lists only its corners.
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{
                            "Rectangle (1,2) (3,4) pen 2 dash w3 flat brush 4 cross rop xor",
                            "Ellipse (0,0) (8,8) pen null brush pattern rop xor",
                            "Polyline (0,0) (5,5) (9,0) pen #ff8000 rop copy",
                            "FillRect (0,0) (4,4) brush null rop copy",
                            "InvertRect (0,0) (4,4)",
                            "TextOut (5,6) \"x\" text 12 bk 7 font -13/1/4 rop copy",
                        }));
}

TEST_F(DrawContextTest, EveryPrimitiveIsRecordedWithItsPoints) {
  RecordingDrawContext dc;
  dc.ClipToRect({0, 0, 50, 40});
  dc.ClipToEllipse({1, 1, 9, 9});
  dc.ExcludeClipRect({2, 2, 4, 4});
  dc.RoundRect({0, 0, 20, 10}, 6, 4);
  // Arc and Pie get the same two points in opposite order, and the records keep the order given,
  // so swapped arguments would show up.
  dc.Arc({0, 0, 20, 20}, {20, 10}, {10, 0});
  dc.Pie({0, 0, 20, 20}, {10, 0}, {20, 10});
  const DrawPoint triangle[] = {{0, 0}, {4, 0}, {2, 3}};
  dc.Polygon(triangle);
  dc.FrameRect({0, 0, 5, 5}, RgbBrush(MakeColorRef(0, 0, 255)));
  // The image has 2 x 2 = 4 pixels, and the record names it by that size after the target and
  // source corners.
  dc.StretchImage({0, 0, 8, 8}, DrawImage{2, 2, {0, 0, 0, 0}}, {0, 0, 2, 2});
  dc.ResetClip();
  // No pen or brush was selected, so the records show the defaults: pen 0, brush 15 and raster
  // operation copy.
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{
                            "ClipToRect (0,0) (50,40)",
                            "ClipToEllipse (1,1) (9,9)",
                            "ExcludeClipRect (2,2) (4,4)",
                            "RoundRect (0,0) (20,10) (6,4) pen 0 brush 15 rop copy",
                            "Arc (0,0) (20,20) (20,10) (10,0) pen 0 rop copy",
                            "Pie (0,0) (20,20) (10,0) (20,10) pen 0 brush 15 rop copy",
                            "Polygon (0,0) (4,0) (2,3) pen 0 brush 15 rop copy",
                            "FrameRect (0,0) (5,5) brush #0000ff rop copy",
                            "StretchImage (0,0) (8,8) (0,0) (2,2) \"2x2\" rop copy",
                            "ResetClip",
                        }));
}

TEST_F(DrawContextTest, RestoreTakesBackWhatSaveKept) {
  RecordingDrawContext dc;
  dc.SelectPen(SlotPen(3));
  dc.SetWindowOrigin({10, 10});
  // Save keeps pen, raster operation and mapping together. All three are changed afterwards, so a
  // Restore that missed one would fail its check.
  dc.Save();
  dc.SelectPen(SlotPen(5));
  dc.SetRasterOp(RasterOp::kNot);
  dc.SetWindowOrigin({0, 0});
  dc.Restore();
  dc.Restore();  // nothing saved: ignored
  EXPECT_EQ(dc.State().pen, SlotPen(3));
  EXPECT_EQ(dc.State().rasterOp, RasterOp::kCopy);
  EXPECT_EQ(dc.State().mapping.windowOrigin, (DrawPoint{10, 10}));
  // The surplus Restore is not recorded either, so the log holds one of each.
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"Save", "Restore"}));
}

TEST_F(DrawContextTest, MappingTurnsLogicalUnitsIntoPixels) {
  ViewMapping mapping;
  mapping.windowOrigin = {100, 100};
  mapping.windowExtent = {1000, 1000};
  mapping.viewportOrigin = {5, 200};
  mapping.viewportExtent = {100, -100};
  // Until the mode is set, the extents are ignored and only the origins count: 600 - 100 + 5 = 505
  // and 600 - 100 + 200 = 700.
  EXPECT_EQ(LogicalToDevice(mapping, {600, 600}), (DrawPoint{505, 700}));
  mapping.mode = MapMode::kAnisotropic;
  // Now the extents scale: 500 * 100 / 1000 + 5 = 55 and 500 * -100 / 1000 + 200 = 150. The
  // negative viewport extent flips the y axis.
  EXPECT_EQ(LogicalToDevice(mapping, {600, 600}), (DrawPoint{55, 150}));
  mapping.windowExtent = {0, 0};
  // A zero window extent cannot be divided by, so the mapping falls back to the plain shift of the
  // first case.
  EXPECT_EQ(LogicalToDevice(mapping, {600, 600}), (DrawPoint{505, 700}));
}

TEST_F(DrawContextTest, FontSelectorSelectsOnlyANewFontAndRestoresTheOldOne) {
  RecordingDrawContext dc;
  const FontSpec before{-10, 0, 0, 0};
  dc.SelectFont(before);
  FontSelector selector;
  selector.Select(dc, {-13, 1, kFontItalic, 3});
  selector.Select(dc, {-13, 1, kFontItalic, 9});  // only the colour differs: kept
  EXPECT_EQ(dc.State().font.colour, 3);
  selector.Select(dc, {-20, 1, kFontItalic, 3});
  EXPECT_EQ(dc.State().font.height, -20);
  // Restore goes back to the font in place before the first Select, not to the -13 font selected
  // just before the current one.
  selector.Restore(dc);
  EXPECT_FALSE(FontSpecsDiffer(dc.State().font, before));
}

}  // namespace
