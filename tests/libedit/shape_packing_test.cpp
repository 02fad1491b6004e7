/*
 * Draws shapes with the editor, saves them into the program folder's Standard.shp and compares
 * what a separate Python script reads back from that file. The packed format is thus checked
 * without relying on the program's own reader, except in the last test, which reopens a shape in
 * the editor. Saving has to come before decoding, because the script sees just the file. Canvas
 * coordinates are stored with 32 taken off, so a point drawn at 40 is expected at 8.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "shape_editor_fixture.h"

namespace {

using namespace shape_cmd;


// The lines the outside decoder prints for a shape of the file.
std::vector<std::string> Decode(const std::string& file, const std::string& shape) {
  const std::string command = "python3 " + std::string(QUARVEL_SOURCE_DIR) + "/tools/decode_shape_file.py '" + file + "' '" + shape + "'";
  // The pipe is closed by pclose on every return, and unique_ptr skips the call when popen gave
  // null. The caller then gets an empty list, which fails its comparison.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> lines;
  if (!pipe) return lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ShapePackingTest : public ShapeEditorTest {
 protected:
  void SetUp() override {
    ShapeEditorTest::SetUp();
    OpenEditor();
  }
  void AddShapeNamed(const char* name) {
    // The name has to be waiting in the window before the command asks for it.
    window.names = {name};
    Editor().OnCommand(kAdd);
  }
  void SaveAndClose() {
    // Closing asks whether to save, so the answer is set first.
    messages.SetAnswer(kButtonYes);
    ASSERT_TRUE(Editor().Close());
  }
};

TEST_F(ShapePackingTest, AScriptedEditDecodesOutsideToItsKindsLengthsAndCoordinates) {
  AddShapeNamed("OUT");
  Drag(kRectangleMode, {40, 40}, {56, 52});
  Drag(kLineMode, {80, 40}, {60, 40});
  Editor().OnCommand(kClosedPolygon);
  for (ShapePoint p : std::initializer_list<ShapePoint>{{40, 80}, {60, 80}, {60, 100}}) Click(p);
  // The double click ends the polygon, which keeps the three points clicked before it.
  Editor().CanvasDoubleClick();
  window.typedText = "Hi";
  Editor().OnCommand(cmd::kShapeText);
  Click({100, 40});
  // The block's sides land on multiples of 8: x 100 and 130 are stored as 72 and 104, which is 104
  // and 136 before the 32 is taken off.
  Drag(kBlock, {100, 80}, {130, 96});
  window.included = ShapeNamed("Resistor");
  Editor().OnCommand(kIncludedShape);
  Click({40, 120});
  ASSERT_EQ(Editor().Objects().size(), 6u);
  SaveAndClose();

  const std::vector<std::string> lines = Decode(ProgramFolderPath("Standard.shp"), "OUT");
  // One header line and six objects. The assertion also guards the indexing below.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "RECTANGLE 0 16 8 8 24 20");
  EXPECT_EQ(lines[2], "LINE 0 16 48 8 28 8");
  EXPECT_EQ(lines[3], "POLY CLOSED 0 52 3 8 48 28 68 8 48 28 48 28 68");
  // The text is anchored at the point; painting widened its rectangle to the text.
  EXPECT_EQ(lines[4].rfind("TEXT 0 59 68 ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[4].substr(lines[4].size() - 3), " Hi");
  // A block 32 units wide: two lines on each side, 24 x 2 + 32 bytes.
  EXPECT_EQ(lines[5].rfind("BLOCK 0 80 4 72 48 104 64 ", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6], "INCLUDED 2 68 8 88 0 Resistor");
}

TEST_F(ShapePackingTest, AnEmptiedShapeIsStoredWithoutDataAndAVerticalLineIsOneUnitWide) {
  AddShapeNamed("EMPTY");
  Drag(kRectangleMode, {40, 40}, {56, 52});
  Editor().OnCommand(kSelectAll);
  Editor().OnCommand(kClear);
  AddShapeNamed("UPRIGHT");
  // Both ends are at x 40, so the line itself is stored from 8 to 8, but the shape's bounds reach
  // to 9.
  Drag(kLineMode, {40, 40}, {40, 60});
  SaveAndClose();
  EXPECT_EQ(Decode(ProgramFolderPath("Standard.shp"), "EMPTY"),
            (std::vector<std::string>{"shape EMPTY bounds 0 0 0 0 length 0"}));
  EXPECT_EQ(Decode(ProgramFolderPath("Standard.shp"), "UPRIGHT"),
            (std::vector<std::string>{"shape UPRIGHT bounds 8 8 9 28 length 26", "LINE 0 16 8 8 8 28"}));
}

TEST_F(ShapePackingTest, PackingWithTheShiftAndUnpackingAtTheOffsetGiveTheSameObjects) {
  AddShapeNamed("ROUND");
  Drag(kRectangleMode, {32, 32}, {48, 40});
  const ShapeRect drawn = Last().rect;
  // Selecting another shape leaves ROUND, and opening it again rebuilds its objects from the
  // packed data. The bounds start at 0, 0, since 32 less 32 is 0, while the reopened object is
  // back at its drawn place.
  Editor().SelectListEntry(0);
  Editor().OpenShape(ShapeNamed("ROUND"), 2);
  ASSERT_EQ(Editor().Objects().size(), 1u);
  EXPECT_EQ(Last().rect, drawn);
  EXPECT_EQ(ShapeNamed("ROUND")->bounds, (ShapeRect{0, 0, 16, 8}));
}

}  // namespace
