/*
 * Checks the editing functions for components and shapes: the order and pairing of typed pins, hit
 * tests, names for new libraries, the question about unsaved changes, use marks and object
 * selection. The plain tests work on local entries and object lists. The fixture tests work on the
 * global library lists and on ShapeEditState, which is reset around each of them. A capturing
 * dialog answers questions with a preset button and records their text, so a test can check what
 * was asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/component_editing.h"
#include "circuit/component_pins.h"
#include "circuit/shape.h"
#include "circuit/shape_editing.h"
#include "circuit/shape_kind_data.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/text_metrics.h"
#include "shape_test_support.h"
#include "temp_folder.h"

namespace {

using namespace shape_test;

// Makes one pin per letter, named by the letter and its starting index: "oiroi" gives o0, i1, r2,
// o3, i4. The names travel with the pins, so a test can see where each one went after a
// reordering.
ComponentEntry TypedEntry(int kind, std::string_view types) {
  ComponentEntry entry;
  InitComponentEntry(entry);
  entry.kind = kind;
  ResizeComponentPins(entry, static_cast<int>(types.size()));
  for (std::size_t i = 0; i < types.size(); ++i)
    SetComponentPin(entry, static_cast<int>(i), types[i], std::string(1, types[i]) + std::to_string(i), nullptr);
  return entry;
}

// Reads the pin letters back in their present order, for comparison with the string given to
// TypedEntry.
std::string Types(const ComponentEntry& entry) {
  std::string types;
  for (int i = 0; i < PinCount(entry); ++i) types += PinTypeLetter(entry, i);
  return types;
}

// For kind 121 the order is inputs, the 'r' pin, outputs, so "oiroi" becomes i1, i4, r2, o0, o3.
TEST(ComponentEditing, TypedPinsAreArrangedAndCounted) {
  ComponentEntry pindly = TypedEntry(121, "oiroi");
  ArrangeTypedPins(pindly);
  EXPECT_EQ(Types(pindly), "iiroo");
  EXPECT_EQ(GetPinName(pindly, 0), "i1");  // stable: the inputs keep their order
  EXPECT_EQ(GetPinName(pindly, 1), "i4");
  CountTypedPins(pindly);
  // Inputs are counted in data1 and outputs in data2; the 'r' pin is in neither, so five pins give
  // 2 and 2.
  EXPECT_EQ(pindly.data1, 2);
  EXPECT_EQ(pindly.data2, 2);
  ComponentEntry logic = TypedEntry(120, "oeii");
  ArrangeTypedPins(logic);
  EXPECT_EQ(Types(logic), "iiio");  // LOGICEXP keeps "i" for the unknown letter
  ComponentEntry constraint = TypedEntry(122, "iii");
  CountTypedPins(constraint);
  EXPECT_EQ(constraint.data1, 3);
  EXPECT_EQ(constraint.data2, 0);
}

// The pins lie as i0, i1, r2, o3, o4. Two inputs and the 'r' pin come before the outputs, so an
// input and its output are three places apart: 1 pairs with 4, and 3 with 0.
TEST(ComponentEditing, PinDelayPairsInputsWithOutputs) {
  ComponentEntry pindly = TypedEntry(121, "iiroo");
  CountTypedPins(pindly);
  int in = 0, out = 0;
  PinGroupIndex(pindly, 1, in, out);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 4);
  PinGroupIndex(pindly, 3, in, out);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 3);
  PinEditInfo info;
  // Asking for the output still gives the pair with its input first: i1, then o4. The 'r' pin has
  // no partner and gets a different dialog template.
  GetPinEditInfo(pindly, 4, info);
  EXPECT_EQ(info.dialogTemplate, 3113);
  EXPECT_EQ(info.name, "i1");
  EXPECT_EQ(info.secondName, "o4");
  GetPinEditInfo(pindly, 2, info);
  EXPECT_EQ(info.dialogTemplate, 3112);
  EXPECT_EQ(info.type, 'r');
  // An index of -1 stands for no existing pin and selects a third template.
  GetPinEditInfo(pindly, -1, info);
  EXPECT_EQ(info.dialogTemplate, 3114);
}

TEST(ComponentEditing, MacroPinsShowTheirHiddenNode) {
  ComponentEntry macro;
  InitComponentEntry(macro);
  macro.kind = 22;
  ResizeComponentPins(macro, 2);
  SetComponentPin(macro, 0, 'd', "IN", nullptr);
  // The last argument names a node and makes the pin hidden; null, as for pin 0, leaves it
  // visible. The node comes back as secondName.
  SetComponentPin(macro, 1, 'a', "VDD", "VCC");
  PinEditInfo info;
  GetPinEditInfo(macro, 0, info);
  EXPECT_EQ(info.dialogTemplate, 3109);
  EXPECT_EQ(info.type, 'd');
  EXPECT_FALSE(info.hidden);
  GetPinEditInfo(macro, 1, info);
  EXPECT_EQ(info.type, 'a');
  EXPECT_TRUE(info.hidden);
  EXPECT_EQ(info.secondName, "VCC");
}

// Pins are placed in grid units and hit in pixels, eight to a unit: pin 0 at (2, 1) lies at (16,
// 8), pin 1 at (48, 8). The point (19, 5) is three pixels off in both directions and still hits,
// while (21, 8) is five off and misses.
TEST(ComponentEditing, PreviewHitTests) {
  ComponentEntry entry = TypedEntry(120, "io");
  entry.pins[0].x = 2;
  entry.pins[0].y = 1;
  entry.pins[1].x = 6;
  entry.pins[1].y = 1;
  entry.pins[1].labelDx = -4;
  entry.pins[1].labelDy = -2;
  EXPECT_EQ(HitTestPin(entry, {19, 5}), 0);
  EXPECT_EQ(HitTestPin(entry, {21, 8}), -1);
  EXPECT_EQ(HitTestPin(entry, {48, 8}), 1);
  FixedWidthMeasurer measurer(5, TextMetrics{10, 8, 2, 0, 5});
  // The label offset is in pixels and fixes the left and bottom edges: 48 - 4 = 44 and 8 - 2 = 6.
  // The two characters of "o1" at 5 each make it 10 wide, and the text height of 10 puts the top
  // at -4.
  EXPECT_EQ(PinLabelRect(measurer, entry, 1), (ShapeRect{44, -4, 54, 6}));
  EXPECT_EQ(HitTestPinLabel(measurer, entry, {50, 0}), 1);
  EXPECT_EQ(HitTestPinLabel(measurer, entry, {60, 0}), -1);
}

// Gives each test empty library lists and a program folder inside a temporary one. Questions are
// answered with No unless a test sets another button.
class EditorFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    std::string commandLine;
    // ProgramFolderPath follows this call, so new library files are named inside the test's own
    // folder.
    InitProgramFolders(commandLine, folder_.Path("quarvel"));
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    ShapeEditState.changed = ShapeEditState.pending = false;
    ShapeEditState.shape = nullptr;
  }
  void TearDown() override {
    // The dialog is a member of the fixture and is destroyed with it, so the previous one has to
    // be put back first.
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
    // The pointer may lead into a shape library that was just freed.
    ShapeEditState.shape = nullptr;
    FreeShapeObjects(ShapeEditState.objects);
  }
  TempFolder folder_;
  CapturingMessageDialog dialog_{kButtonNo};
  MessageDialog* previousDialog_ = nullptr;
};

// New component libraries do not take the name given: "x" leads to new.cmp, then to new1.cmp once
// the first is listed. An empty name adds nothing and returns null.
TEST_F(EditorFilesTest, NewLibrariesAreNumberedInTheProgramFolder) {
  ComponentGroup* first = AddComponentFileToEditor("x", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name.View(), "New Group");
  ComponentGroup* second = AddComponentFileToEditor("x", 0);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(ComponentFiles.size(), 2u);
  EXPECT_EQ(ComponentFiles[0].path, ProgramFolderPath("new.cmp"));
  EXPECT_EQ(ComponentFiles[1].path, ProgramFolderPath("new1.cmp"));
  EXPECT_EQ(ComponentFiles[1].root.name.View(), ProgramFolderPath("new1.cmp"));
  EXPECT_EQ(AddComponentFileToEditor("", 0), nullptr);

  // A new file takes the path given; only a path listed already becomes a numbered one.
  AddShapeFileToEditor(ProgramFolderPath("x.shp"), 0);
  AddShapeFileToEditor(ProgramFolderPath("x.shp"), 0);
  ASSERT_EQ(ShapeFiles.size(), 2u);
  EXPECT_EQ(ShapeFiles[0].path, ProgramFolderPath("x.shp"));
  EXPECT_EQ(ShapeFiles[1].path, ProgramFolderPath("shape1.shp"));
  EXPECT_EQ(ShapeEditorFileIndex, 1);
  // A failed open returns -1 and leaves both the list and the current index as they were.
  EXPECT_EQ(AddShapeFileToEditor(folder_.Path("missing.shp"), kCommandOpenShapeFile), -1);
  EXPECT_EQ(ShapeFiles.size(), 2u);
  EXPECT_EQ(ShapeEditorFileIndex, 1);
}

TEST_F(EditorFilesTest, AnsweringNoRestoresTheLibraryFromDisk) {
  std::string path = folder_.Path("lib.shp");
  int n = AddShapeFile(path);
  for (const char* name : {"Alpha", "Beta"}) AssignHeapString(ShapeFiles[0].shapes.emplace_back().name, name);
  // The library must be on disk before the edit, because answering No reads it back from there.
  ASSERT_EQ(WriteShapeFile(ShapeFiles[0]), 0);
  ShapeEditorLoadFiles();
  EXPECT_EQ(ShapeFiles[0].savedPath, path);
  // The user renames nothing but adds an object to Beta and answers no.
  ShapeEditState.shape = &ShapeFiles[0].shapes.back();
  CreateShapeObject(ShapeEditState.objects, RectData({0, 0, 8, 8}), {0, 0}, kShapeRectangle, 0, 0);
  ShapeEditState.pending = true;
  // A result of 1 lets the caller go on, whether or not the changes were kept; 0, after Cancel,
  // holds it back.
  EXPECT_EQ(SaveShapeFileChanges(n, false), 1);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().text.rfind("Save Shape Editor changes\nfor " + path + "?", 0), 0u);
  // Restoring the library must leave the state pointing at the restored Beta, not at the shape
  // being edited before. Its data is empty again, as it was when written.
  ASSERT_NE(ShapeEditState.shape, nullptr);
  EXPECT_EQ(ShapeEditState.shape->name.View(), "Beta");
  EXPECT_TRUE(ShapeEditState.shape->data.empty());
  EXPECT_FALSE(ShapeEditState.changed);
  // Without changes nothing is asked.
  EXPECT_EQ(SaveShapeFileChanges(n, true), 1);
  EXPECT_EQ(dialog_.Messages().size(), 1u);
  // Cancel while closing stays in the editor.
  ShapeEditState.changed = true;
  // Only the changed mark is set this time, without a pending object, and that is enough for the
  // question to come up.
  dialog_.SetAnswer(kButtonCancel);
  EXPECT_EQ(SaveShapeFileChanges(n, true), 0);
}

// A shape is marked when a component uses it, as with Used, or when another shape embeds it, as
// with Inner. Outer embeds a shape but is not used itself, so it stays unmarked.
TEST_F(EditorFilesTest, MarksShowUsedAndEmbeddedShapes) {
  int n = AddShapeFile(folder_.Path("lib.shp"));
  ShapeFile& file = ShapeFiles[static_cast<std::size_t>(n)];
  for (const char* name : {"Used", "Inner", "Lone", "Outer"}) AssignHeapString(file.shapes.emplace_back().name, name);
  auto at = [&](int i) { return &*std::next(file.shapes.begin(), i); };
  std::vector<uint8_t> embedded = NewEmbeddedShapeData("Inner");
  // The reference is tied to Inner by its handle, not only by its name.
  PutInt32(embedded, kEmbeddedHandleOffset, static_cast<int32_t>(at(1)->Handle()));
  at(3)->data = Packed({{kShapeEmbedded, 0, embedded}});
  ComponentFile& components = ComponentFiles[static_cast<std::size_t>(AddComponentFile("a.cmp"))];
  ComponentEntry* entry = components.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
  InitComponentEntry(*entry);
  SetComponentShape(*entry, at(0));
  // A leftover mark, to show that marks are worked out afresh and not just added.
  at(2)->mark = 1;
  MarkShapesInUse(n);
  EXPECT_EQ((std::vector<int>{at(0)->mark, at(1)->mark, at(2)->mark, at(3)->mark}), (std::vector<int>{1, 1, 0, 0}));
}

// Later objects lie on top, so the search has to favour the end of the list. (20, 20) is on the
// diagonal line, (20, 12) is off it but within the ellipse, and (2, 38) is left to the rectangle
// alone.
TEST(ShapeEditing, TheTopmostObjectIsHit) {
  ShapeObjectList list;
  CreateShapeObject(list, RectData({0, 0, 40, 40}), {0, 0}, kShapeRectangle, 0, 0);
  CreateShapeObject(list, RectData({10, 10, 30, 30}), {0, 0}, kShapeEllipse, 0, 0);
  CreateShapeObject(list, RectData({0, 0, 40, 40}), {0, 0}, kShapeLine, 0, 0);
  int handle = -1;
  EXPECT_EQ(HitTestShapeObjects(list, {20, 20}, handle), &*std::next(list.begin(), 2));  // on the line
  EXPECT_EQ(HitTestShapeObjects(list, {20, 12}, handle), &*std::next(list.begin(), 1));  // off the line
  EXPECT_EQ(HitTestShapeObjects(list, {2, 38}, handle), &list.front());
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(HitTestShapeObjects(list, {90, 90}, handle), nullptr);

  ShapeObjectList arcs;
  CreateShapeObject(arcs, ArcData({0, 0, 16, 16}, {16, 8}, {0, 8}), {0, 0}, kShapeArc, kShapeSelected, 0);
  // The point is one pixel from the arc's end at (0, 8) in both directions, so the end handle is
  // reported rather than a plain hit.
  EXPECT_EQ(HitTestShapeObjects(arcs, {1, 9}, handle), &arcs.front());
  EXPECT_EQ(handle, kArcEndHandle);
}

TEST(ShapeEditing, RectangleSelectionAndSelectionCounts) {
  ShapeObjectList list;
  CreateShapeObject(list, RectData({0, 0, 8, 8}), {0, 0}, kShapeRectangle, 0, 0);
  CreateShapeObject(list, RectData({20, 20, 28, 28}), {0, 0}, kShapeRectangle, 0, 0);
  CreateShapeObject(list, RectData({100, 100, 108, 108}), {0, 0}, kShapeRectangle, 0, 0);
  ShapeRect band{4, 4, 24, 24};
  // The band from 4 to 24 overlaps the first two squares and misses the third. It is also an
  // output: afterwards it holds the union of the hit rectangles, widened by 2 at the left and top
  // and by 3 at the right and bottom.
  EXPECT_EQ(SelectShapeObjectsInRect(list, band, false), 2);
  ShapeRect hit = UnionRect(GetShapeObjectHitRect(list.front()), GetShapeObjectHitRect(*std::next(list.begin())));
  EXPECT_EQ(band, (ShapeRect{hit.left - 2, hit.top - 2, hit.right + 3, hit.bottom + 3}));
  ShapeRect first{0, 0, 1, 1};
  // With true the earlier selection is kept and objects hit are toggled: the first square, already
  // selected, is dropped and one remains.
  EXPECT_EQ(SelectShapeObjectsInRect(list, first, true), 1);
  EXPECT_EQ(list.front().flags & kShapeSelected, 0);
  EXPECT_EQ(CountSelectedShapeObjects(list, 0), 1);
  // With kShapeSelected the call changes the selection as well as counting it: from one of three
  // it selects all, and from all three it clears them, so the same call gives 3 and then 0.
  EXPECT_EQ(CountSelectedShapeObjects(list, kShapeSelected), 3);
  EXPECT_EQ(CountSelectedShapeObjects(list, kShapeSelected), 0);
}

}  // namespace
