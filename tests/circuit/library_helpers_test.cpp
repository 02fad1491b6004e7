/*
 * Drives the lookups between component libraries, their groups, entries and shapes, and the step
 * that picks a placeable current component. The libraries, the current component and the built-in
 * entries are globals, so the fixture empties the libraries around each test, and a test fills
 * them through AddComponentFile, AddShapeFile and AddEntry before it calls a helper. Entries name
 * their group by id and their shape by pointer.
 */
#include "circuit/library_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "circuit/shape.h"
#include "circuit/shape_file.h"

namespace {

class LibraryHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    CurrentComponent = nullptr;
  }
  // CurrentComponent and the hook are reset first, since a test may leave CurrentComponent
  // pointing at an entry that freeing the component files destroys.
  void TearDown() override {
    SetShapeEditorSelectHook(nullptr);
    CurrentComponent = nullptr;
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  ComponentEntry& AddEntry(ComponentFile& file, std::string_view name, int kind, Shape* shape) {
    ComponentEntry* entry = file.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
    InitComponentEntry(*entry);
    SetComponentName(*entry, name);
    entry->kind = kind;
    if (shape != nullptr) SetComponentShape(*entry, shape);
    return *entry;
  }
};

TEST_F(LibraryHelpersTest, GroupsAndEntriesFindTheirLibrary) {
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("a.cmp"))];
  ComponentGroup* group = file.root.AddChild(true, -1);
  ComponentGroup* inner = group->AddChild(true, -1);
  ComponentEntry& entry = AddEntry(file, "R", 2, &BuiltinShape);
  entry.group = inner->id;
  EXPECT_EQ(GetGroupFile(inner), &file);
  EXPECT_EQ(GetEntryGroup(&entry), inner);
  ComponentGroup loose;
  EXPECT_EQ(GetGroupFile(&loose), nullptr);
  // The link is an id looked up among the file's groups, so an id that no group carries gives null
  // rather than a stale group.
  entry.group = 77;
  EXPECT_EQ(GetEntryGroup(&entry), nullptr);
  EXPECT_EQ(GetEntryGroup(&NotFoundComponent), nullptr);
}

TEST_F(LibraryHelpersTest, SubtreeCountsAndIdsInPreOrder) {
  ComponentGroup root;
  root.id = kRootGroupId;
  ComponentGroup* a = root.AddChild(true, -1);
  a->AddChild(true, -1);
  root.AddChild(true, -1);
  root.SetParents();
  // The count takes in the root itself: root, a, a's child and the second child make 4.
  EXPECT_EQ(root.CountSubtree(), 4);
  std::vector<int16_t> ids;
  EXPECT_EQ(root.CollectIds(ids), 4);
  EXPECT_EQ(ids, (std::vector<int16_t>{-1, 0, 1, 2}));
}

TEST_F(LibraryHelpersTest, PrivateShapeNamesAreReplacedByTheFirstPublicShape) {
  ShapeFile& shapes = ShapeFiles[static_cast<std::size_t>(AddShapeFile("a.shp"))];
  for (const char* name : {"my.private", "Resistor", "Diode"}) AssignHeapString(shapes.shapes.emplace_back().name, name);
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("a.cmp"))];
  ComponentEntry& privateShape = AddEntry(file, "X", 2, &shapes.shapes.front());
  ComponentEntry& none = AddEntry(file, "Y", 2, nullptr);
  ComponentEntry& kept = AddEntry(file, "Z", 2, &shapes.shapes.back());
  // "my.private" comes first in the library but is passed over, so the entry gets "Resistor", the
  // same answer as an entry without a shape.
  EXPECT_EQ(GetComponentShapeName(privateShape), "Resistor");
  EXPECT_EQ(GetComponentShapeName(none), "Resistor");
  EXPECT_EQ(GetComponentShapeName(kept), "Diode");
}

TEST_F(LibraryHelpersTest, WithoutShapeLibrariesTheBuiltinShapeIsTaken) {
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("a.cmp"))];
  ComponentEntry& entry = AddEntry(file, "X", 2, nullptr);
  EXPECT_EQ(GetComponentShapeName(entry), kBuiltinShapeName);
  // The name lookup also writes the shape it settled on into the entry.
  EXPECT_EQ(entry.shape, &BuiltinShape);
}

// The hook below is a lambda without captures, so it reports through a variable at namespace
// scope.
Shape* selectedShape = nullptr;

TEST_F(LibraryHelpersTest, CurrentComponentBecomesAPlaceableOne) {
  AddComponentFile("a.cmp");
  AddComponentFile("b.cmp");
  ComponentFile& first = ComponentFiles[0];
  ComponentFile& second = ComponentFiles[1];
  AddEntry(first, "SHORT", 14, &BuiltinShape);
  AddEntry(first, "NOSHAPE", 2, nullptr);
  ComponentEntry& resistor = AddEntry(second, "R", 2, &BuiltinShape);
  SetShapeEditorSelectHook([](Shape* shape) { selectedShape = shape; });

  // The search passes over SHORT for its kind and NOSHAPE for its null shape, leaves the first
  // library and stops at R in the second.
  CurrentComponent = &NotFoundComponent;
  EnsureCurrentComponent();
  EXPECT_EQ(CurrentComponent, &resistor);
  EXPECT_EQ(selectedShape, &BuiltinShape);

  ComponentEntry& automatic = AddEntry(second, "AUTO", 22, AutoMacroShape);
  CurrentComponent = &automatic;
  selectedShape = nullptr;
  EnsureCurrentComponent();
  EXPECT_EQ(CurrentComponent, &automatic);
  EXPECT_EQ(selectedShape, nullptr);  // an AutoMacro box has no shape to edit
}

TEST_F(LibraryHelpersTest, TemplateMarksAreCleared) {
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("a.cmp"))];
  AddEntry(file, "R", 2, &BuiltinShape).wizardMark = 3;
  NotFoundComponent.wizardMark = 1;
  ClearEntryTemplateMarks();
  EXPECT_EQ(file.entries.Head()->wizardMark, 0);
  EXPECT_EQ(NotFoundComponent.wizardMark, 0);
}

}  // namespace
