/*
 * Merges a component library from disk into a loaded one and checks which entries, groups and
 * shapes arrive. Before each test the fixture empties the global tables ComponentFiles and
 * ShapeFiles, puts in a target library with one entry and a shape library with one shape, and
 * writes the source pair src.shp and src.cmp to a temporary folder. The tests start the merge by
 * path, then look at the global tables and, for the saved shapes, at edit.shp read back from disk.
 */
#include "circuit/component_merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "circuit/component_library_file.h"
#include "circuit/group_path.h"
#include "circuit/library_helpers.h"
#include "circuit/shape.h"
#include "circuit/shape_editor_file.h"
#include "circuit/shape_file.h"
#include "circuit/shape_object.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "shape_test_support.h"
#include "temp_folder.h"

namespace {

using namespace shape_test;

// The node is linked into the list first and filled in place, so the returned reference is the
// list's own entry and not a copy.
ComponentEntry& AddEntry(ComponentFile& file, std::string_view name, Shape* shape, int16_t group) {
  ComponentEntry* entry = file.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
  InitComponentEntry(*entry);
  SetComponentName(*entry, name);
  SetComponentMemo(*entry, "");
  entry->kind = 2;
  entry->group = group;
  SetComponentShape(*entry, shape);
  return *entry;
}

class ComponentMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous dialog is kept because dialog_ dies with the fixture; TearDown puts the old one
    // back so that the global doesn't point to a dead object.
    previousDialog_ = SetMessageDialog(&dialog_);
    InitBuiltinShape();
    InitNullComponent();
    // Both tables outlive a single test. Emptying them makes edit.shp the first shape file, which
    // the fixed index 0 below and ShapeFiles[0] in the tests rely on.
    FreeComponentFiles();
    FreeShapeLibraries();
    ShapeFile& edit = ShapeFiles[static_cast<std::size_t>(AddShapeFile(folder_.Path("edit.shp")))];
    AssignHeapString(edit.shapes.emplace_back().name, "Resistor");
    ShapeEditorFileIndex = 0;
    target_ = AddComponentFile(folder_.Path("target.cmp"));
    AddEntry(Target(), "R", &edit.shapes.front(), -1);
    // A failed ASSERT in the helper only leaves the helper, but gtest records it as fatal and then
    // skips the test body, so no test merges a half-written source.
    WriteSource();
  }
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  // Looked up by index at each call, so no reference into ComponentFiles has to survive a merge.
  ComponentFile& Target() { return ComponentFiles[static_cast<std::size_t>(target_)]; }

  // src.cmp holds R (known), NEW and NEW2 in group A\B using the shape Tri of
  // src.shp, and an AutoMacro entry in its root.
  void WriteSource() {
    ShapeFile shapes;
    InitShapeFileRecord(shapes);
    shapes.path = folder_.Path("src.shp");
    // The entries below hold the address of this local shape, so the component library has to be
    // written before this function returns.
    Shape& tri = shapes.shapes.emplace_back();
    AssignHeapString(tri.name, "Tri");
    tri.data = Packed({{kShapeLine, 0, RectData({0, 0, 16, 8})}});
    tri.bounds = {0, 0, 16, 8};
    ASSERT_EQ(WriteShapeFile(shapes), status::kOk);

    ComponentFile source;
    AssignHeapString(source.root.name, "Component");
    source.root.id = kRootGroupId;
    source.root.type = kComponentGroupType;
    ComponentGroup* a = source.root.AddChild(true, -1);
    AssignHeapString(a->name, "A");
    ComponentGroup* b = a->AddChild(true, -1);
    AssignHeapString(b->name, "B");
    AddEntry(source, "R", &tri, -1);
    // Two entries share one nested group, so the merge has to build a path of two levels and use
    // it twice.
    AddEntry(source, "NEW", &tri, b->id);
    AddEntry(source, "NEW2", &tri, b->id);
    AddEntry(source, "AUTO", AutoMacroShape, -1);
    source.path = folder_.Path("src.cmp");
    ASSERT_EQ(WriteComponentLibrary(source, kComponentLibraryVersion), status::kOk);
  }

  const ComponentEntry* Entry(std::string_view name) { return FindComponent(name, nullptr, false); }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
  int target_ = -1;
};

TEST_F(ComponentMergeTest, NewComponentsKeepTheirGroupPathAndTheirShapes) {
  ComponentGroup* shown = MergeComponentLibraryFile(Target(), folder_.Path("src.cmp"));
  EXPECT_EQ(shown, &Target().root);
  // R is known by name and isn't added again: 1 entry before, plus NEW, NEW2 and AUTO, gives 4.
  EXPECT_EQ(Target().entries.Count(), 4);
  const ComponentEntry* added = Entry("NEW");
  ASSERT_NE(added, nullptr);
  std::string path;
  BuildGroupPath(*GetEntryGroup(added), path);
  EXPECT_EQ(path, "A\\B");
  EXPECT_EQ(Entry("NEW2")->group, added->group);
  // The entry was written with group -1 and comes back in the root group.
  EXPECT_EQ(Entry("AUTO")->group, kRootGroupId);
  EXPECT_EQ(Entry("AUTO")->shape, AutoMacroShape);

  // The shape moved once into the shape editor's library and both use it.
  ASSERT_EQ(ShapeFiles[0].shapes.size(), 2u);
  Shape& moved = ShapeFiles[0].shapes.back();
  EXPECT_EQ(moved.name.View(), "Tri");
  EXPECT_EQ(moved.bounds, (ShapeRect{0, 0, 16, 8}));
  EXPECT_EQ(moved.data, Packed({{kShapeLine, 0, RectData({0, 0, 16, 8})}}));
  EXPECT_EQ(added->shape, &moved);
  EXPECT_EQ(Entry("NEW2")->shape, &moved);

  // The merge saved the shape editor's library.
  ShapeFile reread;
  InitShapeFileRecord(reread);
  ASSERT_EQ(ReadShapeFile(reread, folder_.Path("edit.shp"), true), status::kOk);
  EXPECT_EQ(reread.shapes.size(), 2u);
}

TEST_F(ComponentMergeTest, MergingALibraryIntoItselfAddsNothing) {
  ASSERT_NE(MergeComponentLibraryFile(Target(), folder_.Path("src.cmp")), nullptr);
  // The second merge finds the names already present and returns nullptr. Entries stay at 4 and
  // groups at 3: the root, A and B.
  EXPECT_EQ(MergeComponentLibraryFile(Target(), folder_.Path("src.cmp")), nullptr);
  EXPECT_EQ(Target().entries.Count(), 4);
  EXPECT_EQ(Target().root.CountSubtree(), 3);
}

TEST_F(ComponentMergeTest, OtherExtensionsMergeNothing) {
  EXPECT_EQ(MergeComponentLibraryFile(Target(), folder_.Path("src.txt")), nullptr);
  EXPECT_EQ(Target().entries.Count(), 1);
}

TEST_F(ComponentMergeTest, EmbeddedRecordsOfAMovedShapeLinkToLoadedShapes) {
  Shape loose;
  AssignHeapString(loose.name, "Outer");
  // The zero fill ends the name: only the 8 letters of Resistor are copied, without a terminator.
  std::vector<uint8_t> embedded(68, 0);
  std::memcpy(embedded.data() + 16, "Resistor", 8);
  loose.data = Packed({{kShapeEmbedded, 0, embedded}});
  Shape* moved = CopyShapeIntoCurrentFile(loose);
  ASSERT_NE(moved, nullptr);
  // The packed data is moved and not copied, so the source shape is left empty and can't be used
  // for drawing afterwards.
  EXPECT_TRUE(loose.data.empty());
  // The handle is read at byte 22 of the moved data. It must lead to the first loaded shape, which
  // carries the name written into the embedded record.
  EXPECT_EQ(ShapeFromHandle(static_cast<uint32_t>(GetInt32(moved->data, 2 + 8 + 12))), &ShapeFiles[0].shapes.front());
}

}  // namespace
