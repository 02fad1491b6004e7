// Painting picture objects on the recording: what each pass and each kind of
// file draws, the missing-picture text and the picture dialog's OK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "schematic/bmp_file.h"
#include "schematic/graphic_object_painter.h"
#include "schematic/pane_context.h"
#include "schematic/part_picture.h"
#include "shell/picture_extensions.h"
#include "shell/metafile_draw_context.h"
#include "shell/placeable_metafile.h"
#include "schematic/window_capture.h"
#include "schematic/wmf_player.h"
#include "schematic/wrapped_text.h"
#include "shell/recording_draw_context.h"
#include "tests/core/temp_folder.h"

namespace {

// A picture from (1, 2) to (11, 7) in grid units: (8, 16)-(88, 56).
struct PictureFixture {
  // LoadPartPicture comes last because it works from the file attribute set just before it; a test
  // that changes the name later must load again. An empty name leaves the attribute unset, and
  // without a fill argument the object asks for no fill.
  explicit PictureFixture(const std::string& file, int fill = kNoColour) {
    object.kind = kGraphicObject;
    object.styleWord = kObjectPicture;
    object.x1 = 1, object.y1 = 2, object.x2 = 11, object.y2 = 7;
    object.style.colour = 4;
    object.style.fillColour = static_cast<std::uint8_t>(fill);
    object.style.weight = 1;
    if (!file.empty()) SetPartAttribute(nullptr, object, kAttrFile, file);
    LoadPartPicture(object);
  }
  // Each call paints into a new context, so the records belong to one paint and two calls can be
  // compared. They are returned by value because the context ends with the call.
  std::vector<DrawRecord> Draw(int pass, bool selected, int device = kDrawScreen) {
    RecordingDrawContext context(device);
    GraphicPaint paint;
    paint.pass = pass;
    paint.selected = selected;
    DrawGraphicObject(context, object, paint);
    return context.Records();
  }
  CircuitObject object;
};

// Red beside blue.
DrawImage TwoPixels() {
  DrawImage image;
  image.width = 2;
  image.height = 1;
  image.pixels = {0xFF0000, 0x0000FF};
  return image;
}

int CountOf(const std::vector<DrawRecord>& records, const std::string& primitive) {
  int n = 0;
  for (const DrawRecord& record : records) n += record.primitive == primitive;
  return n;
}

// Joining with one space makes a sentence that was broken at its spaces into several TextOut
// records read as one again, so the expected strings don't depend on where the lines broke.
// Without a TextOut record the result is empty.
std::string TextsOf(const std::vector<DrawRecord>& records) {
  std::string text;
  for (const DrawRecord& record : records)
    if (record.primitive == "TextOut") text += (text.empty() ? "" : " ") + record.text;
  return text;
}

TEST(PicturePainter, EmptyNameDrawsOnlyTheFillAndTheHandles) {
  PictureFixture picture("", 12);
  const std::vector<DrawRecord> plain = picture.Draw(kPassNormal, false);
  // An empty name is not treated as a missing picture: the fill in slot 12 is the sole record,
  // with no frame or text after it.
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].primitive, "Rectangle");
  EXPECT_EQ(plain[0].state.brush.slot, 12);
  const std::vector<DrawRecord> selected = picture.Draw(kPassNormal, true);
  EXPECT_GT(selected.size(), 1u) << "the handles follow";
  EXPECT_EQ(TextsOf(selected), "");
  EXPECT_EQ(CountOf(selected, "StretchImage"), 0);
}

TEST(PicturePainter, MissingFileDrawsAFrameInSlotZeroAndTheText) {
  PictureFixture picture("/no/such/x.gif");
  const std::vector<DrawRecord> records = picture.Draw(kPassNormal, false);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].primitive, "Rectangle");
  // The frame takes pen slot 0 although the object's own colour is 4.
  EXPECT_EQ(records[0].state.pen.slot, 0);
  EXPECT_EQ(records[0].state.brush.kind, BrushKind::kNull);
  EXPECT_EQ(TextsOf(records), "Missing Picture:for file /no/such/x.gif.");
}

TEST(PicturePainter, ZeroWidthDrawsNothingNotEvenHandles) {
  PictureFixture picture("/no/such/x.gif", 12);
  // The box is squeezed after loading, so x1 and x2 are both 1. The missing file, the fill and the
  // selection would each draw something in a wider box; no records at all means that the width
  // decides before any of them.
  picture.object.x2 = picture.object.x1;
  EXPECT_TRUE(picture.Draw(kPassNormal, true).empty());
}

TEST(PicturePainter, GhostEraseAndMetafilePassesDrawThePlaceholder) {
  TempFolder folder;
  const std::string bmp = folder.File("p.bmp");
  const DrawImage image = TwoPixels();
  // WriteDibFile answers 0 on success. The test stops here otherwise, since without the file the
  // picture cases would fail for an unrelated reason.
  ASSERT_EQ(WriteDibFile(bmp, DibFromImage(image)), 0);
  struct Case {
    std::string file;
    int pass;
    int device;
    bool picture;  // the file itself is drawn
  };
  // The same bitmap is drawn as an image in the normal pass on both devices, but gives way to a
  // single placeholder record in the ghost and erase passes. The last case is a file that can't be
  // shown: on a metafile it leaves the placeholder without the missing-picture text that the
  // screen gets.
  const Case cases[] = {
      {bmp, kPassNormal, kDrawScreen, true},   {bmp, kPassGhost, kDrawScreen, false},
      {bmp, kPassErase, kDrawScreen, false},   {bmp, kPassNormal, kDrawMetafile, true},
      {"/x.gif", kPassNormal, kDrawMetafile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " pass " + std::to_string(c.pass) + " device " + std::to_string(c.device));
    PictureFixture picture(c.file);
    const std::vector<DrawRecord> records = picture.Draw(c.pass, false, c.device);
    EXPECT_EQ(CountOf(records, "StretchImage"), c.picture ? 1 : 0);
    EXPECT_EQ(TextsOf(records), "");
    if (c.picture) continue;
    ASSERT_EQ(records.size(), 1u);
    // The box (8,16)-(88,56) is drawn to (89,57), one past its far corner. The erase pass adds 3
    // on every side, giving (5,13)-(92,60), so it covers more than the placeholder that the ghost
    // pass draws.
    const int grow = c.pass == kPassErase ? 3 : 0;
    EXPECT_EQ(records[0].points[0], (DrawPoint{8 - grow, 16 - grow}));
    EXPECT_EQ(records[0].points[1], (DrawPoint{89 + grow, 57 + grow}));
  }
}

TEST(PicturePainter, BitmapsTurnOnTheScreenButNotOnPrintersOrMetafiles) {
  TempFolder folder;
  // The extension is in capitals here and in mixed case in the loading test; both must be
  // recognised as bitmaps.
  const std::string bmp = folder.File("P.BMP");
  const DrawImage image = TwoPixels();
  ASSERT_EQ(WriteDibFile(bmp, DibFromImage(image)), 0);
  PictureFixture picture(bmp);
  picture.object.orientation = 6;
  for (const int device : {kDrawScreen, kDrawPrinter, kDrawMetafile}) {
    RecordingDrawContext context(device);
    DrawGraphicObject(context, picture.object, GraphicPaint());
    const std::vector<std::string> lines = context.Lines();
    // Lines of other primitives are skipped, so without this flag a device that drew no image at
    // all would pass the loop unchecked.
    bool found = false;
    for (const std::string& line : lines) {
      if (line.rfind("StretchImage", 0) != 0) continue;
      found = true;
      // The first two points are the target box and the last two the source, the whole image of 2
      // by 1 pixels. The turn is recorded beside them and does not change the target box.
      EXPECT_EQ(line.find("(8,16) (89,57) (0,0) (2,1)") != std::string::npos, true) << line;
      EXPECT_EQ(line.find("turn 6") != std::string::npos, device == kDrawScreen) << line;
    }
    EXPECT_TRUE(found) << device;
  }
}

TEST(PicturePainter, LoadingKeepsOnlyBitmaps) {
  TempFolder folder;
  const std::string bmp = folder.File("p.Bmp");
  const DrawImage image = TwoPixels();
  ASSERT_EQ(WriteDibFile(bmp, DibFromImage(image)), 0);
  PictureFixture picture(bmp);
  ASSERT_NE(HeldBitmap(picture.object), nullptr);
  EXPECT_EQ(HeldBitmap(picture.object)->pixels, image.pixels);
  // The second load must drop the bitmap held from the first one, or the object would keep the old
  // pixels under its new name.
  SetPartAttribute(nullptr, picture.object, kAttrFile, folder.File("p.gif"));
  LoadPartPicture(picture.object);
  EXPECT_EQ(HeldBitmap(picture.object), nullptr);
}

TEST(WrappedText, BreaksAtSpacesToFitAndKeepsLongWordsWhole) {
  // Each character is 8 wide, so a width of 200 holds 25. "Missing Picture:for file" has 24
  // characters and takes 192; adding " x.gif." would make 31 characters and 248, so the last word
  // moves to a new line.
  const FixedWidthMeasurer measurer(8, {16, 13, 3, 0, 8});
  EXPECT_EQ(WrapWords(measurer, "Missing Picture:for file x.gif.", 200),
            (std::vector<std::string>{"Missing Picture:for file", "x.gif."}));
  // A width of 40 holds 5 characters and the first word has 21. It gets a line to itself, wider
  // than the limit, instead of being cut.
  EXPECT_EQ(WrapWords(measurer, "averyveryverylongword ab", 40),
            (std::vector<std::string>{"averyveryverylongword", "ab"}));
  // An empty text still gives one empty line, not an empty list.
  EXPECT_EQ(WrapWords(measurer, "", 40), (std::vector<std::string>{""}));
}

TEST(PictureExtensions, SaveProposalFollowsTheLastChosenKind) {
  // The index is shared state reached by reference and outlives the test. It is set here and put
  // back to 1 at the end so that the order of the tests doesn't matter.
  SavePictureFilterIndex() = 1;
  EXPECT_EQ(ProposedPictureName("/home/u/amp.cir"), "/home/u/amp.WMF");
  RememberPictureFilter("x.emf");
  EXPECT_EQ(ProposedPictureName("amp.cir"), "amp.EMF");
  RememberPictureFilter("x.txt");
  EXPECT_EQ(SavePictureFilterIndex(), 2) << "another extension leaves it";
  // This choice names no single kind, so the proposal falls back to WMF even though EMF was the
  // last kind chosen. Neither remembering a name nor asking for a proposal moves the index away
  // from it.
  SavePictureFilterIndex() = 4;  // "All"
  EXPECT_EQ(ProposedPictureName("amp"), "amp.WMF");
  RememberPictureFilter("y.gif");
  EXPECT_EQ(SavePictureFilterIndex(), 4);
  EXPECT_EQ(ProposedPictureName("amp.cir"), "amp.WMF");
  EXPECT_EQ(SavePictureFilterIndex(), 4);
  SavePictureFilterIndex() = 1;
}

}  // namespace

namespace {

// A 100 x 80 client area at (500, 400) on a 1280 x 1024 work area.
CaptureGeometry Geometry() {
  CaptureGeometry g;
  g.client = {0, 0, 100, 80};
  g.trimScrollBars = true;
  g.scrollBarWidth = g.scrollBarHeight = 17;
  g.screenOrigin = {500, 400};
  g.workArea = {0, 0, 1280, 1024};
  return g;
}

TEST(WindowCapture, WholeWindowRegionAndTheWorkArea) {
  struct Case {
    const char* what;
    Rect region;
    Point origin;
    bool taken;
    Rect source;
  };
  // An empty region means the whole window less its scroll bars: 100 - 17 + 1 = 84 and 80 - 17 + 1
  // = 64. A given region is cut at the client area instead, so 150 becomes 100 and not 84. The
  // work area then cuts what lies off the screen: an origin of -30 moves the left edge to 30, and
  // an origin of 1250 leaves 1280 - 1250 = 30 columns.
  const Case cases[] = {
      {"whole window less the scroll bars", {}, {500, 400}, true, {0, 0, 84, 64}},
      {"the region box", {10, 20, 31, 41}, {500, 400}, true, {10, 20, 31, 41}},
      {"a region past the client area", {90, 70, 150, 150}, {500, 400}, true, {90, 70, 100, 80}},
      {"a region right of the client area", {120, 10, 150, 20}, {500, 400}, false, {}},
      {"a window partly left of and above the screen", {}, {-30, -10}, true, {30, 10, 84, 64}},
      {"a window past the screen's right edge", {}, {1250, 0}, true, {0, 0, 30, 64}},
      {"a window off the screen", {}, {1300, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureGeometry g = Geometry();
    g.region = c.region;
    g.screenOrigin = c.origin;
    Rect source;
    ASSERT_EQ(CaptureSourceRect(g, source), c.taken);
    // When nothing is left to capture, the answer is false and the rectangle is not looked at.
    if (!c.taken) continue;
    EXPECT_EQ(std::vector<int>({source.left, source.top, source.right, source.bottom}),
              std::vector<int>({c.source.left, c.source.top, c.source.right, c.source.bottom}));
  }
}

}  // namespace

namespace {

// A metafile record: its size in words, the function and 16-bit parameters.
std::string Record(std::uint16_t function, std::vector<int> params) {
  std::string bytes;
  // The size counts itself (two words) and the function (one word), so a record without parameters
  // is 3 words and a rectangle with four is 7.
  const std::uint32_t words = 3 + static_cast<std::uint32_t>(params.size());
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(words >> (8 * i));
  bytes += static_cast<char>(function);
  bytes += static_cast<char>(function >> 8);
  // Metafile records list their parameters last to first. A rectangle is therefore passed as
  // bottom, right, top, left and a line's end as y, x: {50, 100} ends at (100, 50).
  for (const int p : params) {
    bytes += static_cast<char>(p);
    bytes += static_cast<char>(p >> 8);
  }
  return bytes;
}

// The standard header for the records and a table of two objects, then the
// records and the end record.
std::string Metafile(const std::string& body) {
  const std::string all = body + Record(0, {});
  std::string header;
  // The total is in words and includes the 9-word header. The red rectangle's records take 56
  // bytes and the end record 6, so 31 words follow the header and the field says 40, split into a
  // low and a high half.
  const std::uint32_t words = 9 + static_cast<std::uint32_t>(all.size() / 2);
  const int fields[] = {1, 9, 0x300, static_cast<int>(words & 0xFFFF), static_cast<int>(words >> 16), 2, 0, 0, 0};
  for (const int f : fields) {
    header += static_cast<char>(f);
    header += static_cast<char>(f >> 8);
  }
  return header + all;
}

// A red brush selected, a rectangle over the left half of the box
// (0, 0)-(100, 50) and a line across it.
const std::string kRedRectangle = Record(0x02FC, {0, 0x00FF, 0, 0}) + Record(0x012D, {0}) +
                                  Record(0x041B, {50, 50, 0, 0}) + Record(0x0214, {0, 0}) +
                                  Record(0x0213, {50, 100});

TEST(WindowsMetafile, PlaysItsRecordsOntoTheRectangle) {
  RecordingDrawContext context;
  // The 100 by 50 box is doubled onto 200 by 100 at (100,200), so the rectangle's corner (50,50)
  // lands on (200,300) and the line's end (100,50) on (300,300). Creating and selecting the brush
  // leave no lines of their own.
  ASSERT_TRUE(PlayWindowsMetafile(context, Metafile(kRedRectangle), {0, 0, 100, 50}, {100, 200, 300, 300}));
  const std::vector<std::string> lines = context.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Rectangle (100,200) (200,300)", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("brush #ff0000"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("MoveTo (100,200)", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("LineTo (100,200) (300,300)", 0), 0u) << lines[2];
}

TEST(WindowsMetafile, BadRecordsStopThePlaying) {
  struct Case {
    const char* what;
    std::string body;
  };
  // Each body ends with a valid rectangle after the bad record. An empty recording therefore shows
  // that playing stopped there and did not just skip the record.
  const Case cases[] = {
      {"an object index past the table", Record(0x012D, {7}) + Record(0x041B, {50, 50, 0, 0})},
      {"a deleted object", Record(0x02FC, {0, 0xFF, 0, 0}) + Record(0x01F0, {0}) + Record(0x012D, {0}) +
                                Record(0x041B, {50, 50, 0, 0})},
      {"a third object in a table of two", Record(0x02FC, {0, 0, 0, 0}) + Record(0x02FC, {0, 0, 0, 0}) +
                                                Record(0x02FC, {0, 0, 0, 0}) + Record(0x041B, {50, 50, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDrawContext context;
    EXPECT_FALSE(PlayWindowsMetafile(context, Metafile(c.body), {0, 0, 100, 50}, {0, 0, 100, 50}));
    EXPECT_TRUE(context.Records().empty());
  }
  std::string cut = Metafile(kRedRectangle);
  // The offset passes the 18-byte header, the 14-byte brush record and the 8-byte select record,
  // and hits the low byte of the rectangle's size. Only 20 words remain from there, so a claim of
  // 100 runs past the end.
  cut[18 + 14 + 8] = 100;  // the rectangle record says 100 words
  RecordingDrawContext context;
  EXPECT_FALSE(PlayWindowsMetafile(context, cut, {0, 0, 100, 50}, {0, 0, 100, 50}));
  EXPECT_TRUE(context.Records().empty());
}

TEST(PicturePainter, MetafilesOfBothKindsDrawTheirRecordsAndBrokenOnesAreMissing) {
  TempFolder folder;
  PlaceableHeader header;
  header.right = 100;
  header.bottom = 50;
  // The placeable header goes in front of the standard one and carries the picture's bounds, here
  // the same 100 by 50 box the records are drawn in.
  folder.Write("p.wmf", PlaceableHeaderBytes(header) + Metafile(kRedRectangle));
  PictureFixture wmf(folder.File("p.wmf"));
  const std::vector<DrawRecord> records = wmf.Draw(kPassNormal, false);
  EXPECT_EQ(CountOf(records, "LineTo"), 1);
  EXPECT_EQ(TextsOf(records), "");
  folder.Write("bad.wmf", std::string(40, 'x'));
  PictureFixture bad(folder.File("bad.wmf"));
  EXPECT_EQ(TextsOf(bad.Draw(kPassNormal, false)), "Missing Picture:for file " + folder.File("bad.wmf") + ".");
  // The extension picks the reader but does not vouch for the content: a file that exists and
  // can't be played is reported with the same text as an absent one.
  folder.Write("zero.emf", std::string(100, '\0'));
  PictureFixture zero(folder.File("zero.emf"));
  EXPECT_EQ(TextsOf(zero.Draw(kPassNormal, false)), "Missing Picture:for file " + folder.File("zero.emf") + ".");
  // An enhanced metafile of one line, written by our own back end.
  RecordingDrawContext reference;
  // The picture is written to the file by Finish, after the drawing calls, and read back through
  // the painter, so this covers writer and player together.
  MetafileDrawContext picture(MetafileFormat::kEnhanced, reference, {0, 0, 100, 50});
  picture.SelectPen(RgbPen(0x0000FF));
  picture.MoveTo(0, 25);
  picture.LineTo(100, 25);
  folder.Write("p.emf", picture.Finish({0, 0, 2646, 1323}, {}));
  PictureFixture emf(folder.File("p.emf"));
  const std::vector<DrawRecord> played = emf.Draw(kPassNormal, false);
  EXPECT_EQ(CountOf(played, "LineTo"), 1);
  EXPECT_EQ(TextsOf(played), "");
}

}  // namespace
