// Pictures written by the metafile drawing context: played back by our own
// player, rendered by libwmf's wmf2gd, and the enhanced metafile's layout;
// a circuit window's page as either kind.

#include "shell/metafile_draw_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/file_bytes.h"
#include "core/little_endian.h"
#include "schematic/cir_draw.h"
#include "schematic/emf_player.h"
#include "shell/placeable_metafile.h"
#include "schematic/window_metafile.h"
#include "schematic/wmf_player.h"
#include "shell/recording_draw_context.h"
#include "tests/core/temp_folder.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Draws a known scene into a MetafileDrawContext and checks the bytes that Finish returns in three
// ways: fields read at their offsets, playback into a RecordingDrawContext whose lines are
// compared as text, and an outside renderer whose pixels are sampled. Drawing must be complete
// before Finish, which gives Windows metafile records or a whole enhanced metafile, depending on
// the format chosen at construction. The last tests do the same for the page of a circuit view and
// for a file that cannot be written.
constexpr ColorRef kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF;

// Returns the command's standard output, or an empty string if it cannot be started. The exit
// status is dropped, so callers judge by the text.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

// The picture: a white page, a red line, a black box, a filled triangle and
// a text, each at a known place.
void DrawScene(DrawContext& dc) {
  // The page goes first because later shapes paint over it.
  dc.FillRect({0, 0, 200, 100}, RgbBrush(kWhite));
  dc.SelectPen(RgbPen(kRed, 1));
  dc.MoveTo(10, 10);
  dc.LineTo(190, 10);
  dc.FillRect({50, 30, 150, 80}, RgbBrush(kBlack));
  dc.SelectPen(RgbPen(kBlack, 1));
  dc.SelectBrush(RgbBrush(kRed));
  const DrawPoint triangle[] = {{160, 30}, {190, 30}, {175, 60}};
  dc.Polygon(triangle);
  dc.SetTextRgb(kBlack);
  dc.SetTransparentText(true);
  dc.TextOut(10, 85, "Vout");
}

// Size and units per inch exist only in the placeable header put in front here; the standard
// header that starts the records has neither.
std::string PlaceableFile(const std::string& records, int width, int height, int unitsPerInch) {
  PlaceableHeader header;
  header.right = static_cast<std::uint16_t>(width);
  header.bottom = static_cast<std::uint16_t>(height);
  header.unitsPerInch = static_cast<std::uint16_t>(unitsPerInch);
  return PlaceableHeaderBytes(header) + records;
}

// The same box serves as both rectangles, so coordinates come back as drawn, without scaling. A
// failed playback is reported, yet the lines recorded so far are still returned.
std::vector<std::string> Played(const std::string& records, const Rect& box) {
  RecordingDrawContext played;
  EXPECT_TRUE(PlayWindowsMetafile(played, records, box, box));
  return played.Lines();
}

// Compares only the start of each line, so a caller may leave out trailing details such as the
// pen.
bool Has(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(MetafileDrawContextTest, AWindowsMetafilePlaysBackWhatWasDrawn) {
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kWindows, reference, {0, 0, 200, 100});
  DrawScene(picture);
  const std::string records = picture.Finish();
  // The standard header: its size counts every 16-bit word of the records.
  ASSERT_GE(records.size(), 18u);
  EXPECT_EQ(ReadLittle(records, 6, 4) * 2, records.size());
  // The end record is three 16-bit words, a 4-byte size and a 2-byte function, so its size field
  // starts six bytes before the end.
  EXPECT_EQ(ReadLittle(records, records.size() - 6, 4), 3u) << "the end record";
  const std::vector<std::string> lines = Played(records, {0, 0, 200, 100});
  // ColorRef keeps red in the low byte while the recorder prints red first, so 0x0000FF reads as
  // #ff0000.
  for (const char* start : {"MoveTo (10,10)", "LineTo (10,10) (190,10) pen #ff0000", "Polygon (160,30) (190,30) (175,60)",
                            "TextOut (10,85) \"Vout\""})
    EXPECT_TRUE(Has(lines, start)) << start << "\n" << ::testing::PrintToString(lines);
}

// Functions of the records from the standard header on.
std::vector<int> Functions(const std::string& records) {
  std::vector<int> functions;
  // Records begin after the 18-byte standard header. Each starts with its size in 16-bit words,
  // doubled here to step in bytes, and has its function number four bytes in.
  for (std::size_t at = 18; at + 6 <= records.size(); at += 2 * ReadLittle(records, at, 4))
    functions.push_back(static_cast<int>(ReadLittle(records, at + 4, 2)));
  return functions;
}

TEST(MetafileDrawContextTest, AClipEndsWithTheStateThatSetItAndNoSelectedObjectIsDeleted) {
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kWindows, reference, {0, 0, 200, 100});
  picture.SelectPen(RgbPen(kBlack));
  picture.Save();
  picture.ClipToRect({0, 0, 50, 50});
  picture.SelectPen(RgbPen(kRed));
  picture.MoveTo(0, 0);
  picture.LineTo(40, 40);
  picture.Restore();
  picture.MoveTo(100, 0);
  picture.LineTo(150, 50);
  const std::string records = picture.Finish();
  const std::vector<int> f = Functions(records);
  // The record functions for saving the state, intersecting the clip with a rectangle and
  // restoring the state; find gives the first of each.
  const auto save = std::find(f.begin(), f.end(), 0x001E), clip = std::find(f.begin(), f.end(), 0x0416),
             restore = std::find(f.begin(), f.end(), 0x0127);
  ASSERT_TRUE(save != f.end() && clip != f.end() && restore != f.end());
  // The clip has to be recorded between the two, since restoring the state is what ends it for the
  // second line.
  EXPECT_LT(save, clip);
  EXPECT_LT(clip, restore);
  // Our player stops at a selection of a deleted object; the second line is
  // drawn with the pen selected before the save.
  const std::vector<std::string> lines = Played(records, {0, 0, 200, 100});
  EXPECT_TRUE(Has(lines, "LineTo (0,0) (40,40) pen #ff0000"));
  EXPECT_TRUE(Has(lines, "LineTo (100,0) (150,50) pen #000000")) << ::testing::PrintToString(lines);
}

TEST(MetafileDrawContextTest, LibwmfDrawsTheFileWhereItWasDrawn) {
  TempFolder folder;
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kWindows, reference, {0, 0, 200, 100});
  DrawScene(picture);
  const std::string wmf = folder.Path("scene.wmf"), png = folder.Path("scene.png");
  // At 72 units to the inch, 200 by 100 units are about 2.78 by 1.39 inches. The pixel size is
  // left to the renderer, so it is asked for afterwards.
  ASSERT_EQ(WriteMetafileFile(wmf, PlaceableFile(picture.Finish(), 200, 100, 72)), 0);
  ASSERT_FALSE(Output("command -v wmf2gd").empty()) << "libwmf-bin is installed by the test set-up";
  // The renderer's messages are read and dropped; if no picture was made, the size check below
  // fails.
  Output("wmf2gd -o " + png + " " + wmf + " 2>&1");
  const std::string size = Output("identify -format '%w %h' " + png);
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(size.c_str(), "%d %d", &width, &height), 2) << size;
  // A pixel at a point of the drawing, wherever the renderer's size puts it.
  auto pixel = [&](int x, int y) {
    // Scales from the 200 by 100 drawing to the picture: in one 400 pixels wide, x = 100 reads
    // column 200.
    return Output("convert " + png + " -format '%[hex:p{" + std::to_string(x * width / 200) + "," +
                  std::to_string(y * height / 100) + "}]' info:");
  };
  // Only the six colour digits are compared, in case an alpha value follows them.
  EXPECT_EQ(pixel(100, 55).substr(0, 6), "000000") << "inside the black box";
  EXPECT_EQ(pixel(20, 50).substr(0, 6), "FFFFFF") << "the page";
  // At y = 40 the triangle reaches from x = 165 to 185, so 176 keeps clear of its edges.
  EXPECT_EQ(pixel(176, 40).substr(0, 6), "FF0000") << "inside the triangle";
}

TEST(MetafileDrawContextTest, AnEnhancedMetafileIsLaidOutAsItsHeaderSays) {
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kEnhanced, reference, {0, 0, 200, 100});
  DrawScene(picture);
  // The frame is in hundredths of a millimetre: 200 pixels at 96 to the inch are 200 * 2540 / 96,
  // about 5292, and 100 pixels are about 2646.
  const std::string emf = picture.Finish({0, 0, 5292, 2646}, kMetafileDescription);
  ASSERT_GE(emf.size(), 108u);
  EXPECT_EQ(ReadLittle(emf, 0, 4), 1u);
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  EXPECT_EQ(ReadLittle(emf, 48, 4), emf.size()) << "nBytes";
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ReadLittle(emf, 24 + 4 * i, 4), (std::vector<std::uint32_t>{0, 0, 5292, 2646})[i]);
  // The records, walked by their sizes, end with the end record and are as many as the header counts.
  std::size_t at = 0, count = 0;
  std::uint32_t last = 0;
  while (at + 8 <= emf.size()) {
    last = ReadLittle(emf, at, 4);
    const std::uint32_t size = ReadLittle(emf, at + 4, 4);
    // Checked before stepping on, so a bad size ends the test instead of stalling the walk or
    // reading past the end.
    ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= emf.size()) << "record at " << at;
    at += size;
    ++count;
  }
  EXPECT_EQ(at, emf.size());
  // 14 is the record type that ends an enhanced metafile.
  EXPECT_EQ(last, 14u);
  EXPECT_EQ(ReadLittle(emf, 52, 4), count) << "nRecords";
  // The description, in UTF-16 where the header says.
  const std::uint32_t chars = ReadLittle(emf, 60, 4), offset = ReadLittle(emf, 64, 4);
  // The count includes the zero characters that close the description, so it is larger than the
  // three letters read below.
  ASSERT_EQ(chars, 5u);
  std::string description;
  for (std::uint32_t i = 0; i < 3; ++i) description += static_cast<char>(ReadLittle(emf, offset + 2 * i, 2));
  EXPECT_EQ(description, "QV7");
}

TEST(MetafileDrawContextTest, AnEnhancedMetafilePlaysBackWhatWasDrawn) {
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kEnhanced, reference, {0, 0, 200, 100});
  DrawScene(picture);
  const std::string emf = picture.Finish({0, 0, 5292, 2646}, {});
  Rect bounds;
  ASSERT_TRUE(ReadEnhancedMetafileHeader(emf, bounds));
  // The header's own bounds include their last pixel, while this Rect excludes it, so the right
  // side reads 200 and not 199.
  EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}), (std::vector<int>{0, 0, 200, 100}));
  RecordingDrawContext played;
  ASSERT_TRUE(PlayEnhancedMetafile(played, emf, bounds));
  const std::vector<std::string> lines = played.Lines();
  for (const char* start : {"MoveTo (10,10)", "LineTo (10,10) (190,10) pen #ff0000", "Polygon (160,30) (190,30) (175,60)",
                            "TextOut (10,85) \"Vout\""})
    EXPECT_TRUE(Has(lines, start)) << start << "\n" << ::testing::PrintToString(lines);
  // Played onto half the size, every point halves.
  RecordingDrawContext half;
  ASSERT_TRUE(PlayEnhancedMetafile(half, emf, {0, 0, 100, 50}));
  EXPECT_TRUE(Has(half.Lines(), "LineTo (5,5) (95,5)"));
}

TEST(MetafileDrawContextTest, AnEnhancedMetafileCutShortStopsThePlayingWithoutHarm) {
  RecordingDrawContext reference;
  MetafileDrawContext picture(MetafileFormat::kEnhanced, reference, {0, 0, 200, 100});
  DrawScene(picture);
  std::string emf = picture.Finish({0, 0, 5292, 2646}, {});
  // The end record takes at least 20 bytes, so the cut falls inside it: every drawing record is
  // intact and playing must still report failure.
  emf.resize(emf.size() - 10);
  RecordingDrawContext played;
  EXPECT_FALSE(PlayEnhancedMetafile(played, emf, {0, 0, 200, 100}));
  Rect bounds;
  EXPECT_FALSE(ReadEnhancedMetafileHeader("not a metafile", bounds));
}

class CircuitPictureTest : public ShellFixture {
 protected:
  // Takes grid steps, not picture units: a wire from (2,5) to (20,5) is drawn from (16,40) to
  // (160,40).
  void AddWire(int x1, int y1, int x2, int y2) {
    CircuitObject& wire = *view.Circuit().objects.AddNew(kObjectListId);
    wire.kind = kWire;
    wire.x1 = x1;
    wire.y1 = y1;
    wire.x2 = x2;
    wire.y2 = y2;
  }
  CCirDraw view;
  RecordingDrawContext reference;
};

TEST_F(CircuitPictureTest, APageIsAPictureOfItsContentAtEightUnitsAGridStep) {
  AddWire(2, 5, 20, 5);
  const std::string wmf = CircuitWindowMetafile(view, reference, MetafileFormat::kWindows, 96, {});
  Rect box;
  std::string records;
  ASSERT_TRUE(ReadPlaceableMetafile(wmf, box, records));
  // Offset 14 follows the 4-byte key, the 2-byte handle and the four 16-bit box sides.
  EXPECT_EQ(ReadLittle(wmf, 14, 2), 96u) << "units per inch: the screen's";
  // The page's content extent, eight units a grid step.
  const Rect& grid = view.PanePage(view.GetActivePane()).contentsBounds;
  EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}),
            (std::vector<int>{8 * grid.left, 8 * grid.top, 8 * grid.right, 8 * grid.bottom}));
  // The wire's ends at 2 and 20 steps give 16 and 160, so the box is also known to enclose the
  // wire and not merely to match the page's bounds.
  EXPECT_LE(box.left, 16);
  EXPECT_GE(box.right, 160);
  const std::vector<std::string> lines = Played(records, box);
  EXPECT_TRUE(Has(lines, "LineTo (16,40) (160,40)")) << "the wire";

  const std::string emf = CircuitWindowMetafile(view, reference, MetafileFormat::kEnhanced, 96, kMetafileDescription);
  ASSERT_GE(emf.size(), 88u);
  // The frame is the same extent as a physical length; 160 units at 96 to the inch, for example,
  // are about 4233 hundredths of a millimetre.
  EXPECT_EQ(ReadLittle(emf, 32, 4), static_cast<std::uint32_t>(PixelsToHundredthsMm(box.right, 96))) << "frame right";
  EXPECT_EQ(ReadLittle(emf, 16, 4), static_cast<std::uint32_t>(box.right - 1)) << "bounds right, inclusive";
}

TEST_F(CircuitPictureTest, AnEmptyPageMakesNoPicture) {
  // The result is an empty string, not a header without drawing, so callers can test for it with
  // empty().
  EXPECT_TRUE(CircuitWindowMetafile(view, reference, MetafileFormat::kWindows, 96, {}).empty());
}

TEST(MetafileFileTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  TempFolder folder;
  EXPECT_NE(WriteMetafileFile(folder.Path("missing/dir/x.wmf"), "bytes"), 0);
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(folder.Path("missing/dir/x.wmf"), bytes));
}

}  // namespace
