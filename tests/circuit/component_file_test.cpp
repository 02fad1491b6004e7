/*
 * Exercises the component libraries held in the global list ComponentFiles: finding entries by
 * name with or without an index, full and partial indexes, the group tree, moving and freeing
 * entries, and the links from entries to shapes. Each file owns its entries, while the index and
 * the shape links are plain pointers that must not outlive their targets. Because the lists are
 * global, the tests empty them before and after use.
 */
#include "circuit/component_file.h"

#include <gtest/gtest.h>

#include "circuit/component_pins.h"
#include "circuit/demo_playing.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"

namespace {

class ComponentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
  }
  void TearDown() override {
    FreeComponentFiles();
    FreeShapeLibraries();
  }

  // The file's list owns the entry; the returned pointer is only borrowed. Adding does not touch
  // the index, so the tests call BuildIndex after the last Add.
  static ComponentEntry* Add(ComponentFile& file, std::string_view name, int kind = 2) {
    ComponentEntry* entry = file.entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    SetComponentName(*entry, name);
    entry->kind = kind;
    return entry;
  }
};

TEST_F(ComponentFileTest, NotFoundComponentIsTheBlankPlaceholder) {
  EXPECT_EQ(NotFoundComponent.name.View(), "Component Not Found");
  EXPECT_EQ(NotFoundComponent.kind, 47);
  EXPECT_EQ(NotFoundComponent.shape, &BuiltinShape);
  EXPECT_EQ(NotFoundComponent.shapeName.View(), "Shape not Found");
  // The placeholder is found by its own name even with no library loaded, and naming it as the
  // entry to leave out gives nullptr.
  EXPECT_EQ(FindComponent("component not found", nullptr, false), &NotFoundComponent);
  EXPECT_EQ(FindComponent("COMPONENT NOT FOUND", &NotFoundComponent, false), nullptr);
  EXPECT_EQ(FindComponentIndexed("Component not found"), &NotFoundComponent);
  EXPECT_EQ(FindComponent("", nullptr, false), nullptr);
}

TEST_F(ComponentFileTest, ExactCaseWinsOverAnEarlierCaseBlindMatch) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  ComponentEntry* lower = Add(file, "Rx");
  ComponentEntry* upper = Add(file, "RX");
  // "RX" passes over the earlier "Rx" for the exact match. "rx" matches neither exactly and takes
  // the first one that differs only in case.
  EXPECT_EQ(FindComponent("RX", nullptr, false), upper);
  EXPECT_EQ(FindComponent("rx", nullptr, false), lower);
  EXPECT_EQ(FindComponent("RX", upper, false), lower);
}

TEST_F(ComponentFileTest, IndexHitsPassTheSameFilters) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  ComponentEntry* shortOne = Add(file, "WIRE", kShortKind);
  ComponentEntry* other = Add(file, "wire", 2);
  file.BuildIndex(-1, true);
  ComponentEntry* indexed = FindInComponentIndex(file, "Wire");
  // The two names are equal apart from case, so either may come first in the index.
  ASSERT_TRUE(indexed == shortOne || indexed == other);
  // The last argument true rejects entries of kShortKind. The exact match shortOne is therefore
  // passed over for other, and once other is left out too, nothing remains.
  EXPECT_EQ(FindComponentInFile(file, "WIRE", nullptr, true), other);
  EXPECT_EQ(FindComponentInFile(file, "WIRE", other, false), shortOne);
  EXPECT_EQ(FindComponentInFile(file, "WIRE", other, true), nullptr);
}

TEST_F(ComponentFileTest, IndexFindsNamesCaseBlindFromTheirLetter) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  for (const char* name : {"zener", "Amp", "BUF", "and2", "Buffer", "R10", "R2"}) Add(file, name);
  file.BuildIndex(-1, true);
  ASSERT_EQ(file.index.size(), 7u);
  EXPECT_EQ(file.index[0]->name.View(), "Amp");
  // In plain ASCII order BUF would come second; ignoring case puts and2 there.
  EXPECT_EQ(file.index[1]->name.View(), "and2");
  // letterTable holds the index position where each first letter begins: two names with A put B at
  // 2, and -1 marks a letter that no name begins with.
  EXPECT_EQ(file.letterTable['A'], 0);
  EXPECT_EQ(file.letterTable['B'], 2);
  EXPECT_EQ(file.letterTable['Q'], -1);
  for (const char* name : {"AMP", "buffer", "Zener", "r2"})
    EXPECT_NE(FindComponentIndexed(name), nullptr) << name;
  EXPECT_EQ(FindComponentIndexed("Q1"), nullptr);

  file.BuildIndex(-1, false);  // numbered order: R2 before R10
  auto r2 = std::find_if(file.index.begin(), file.index.end(), [](auto* e) { return e->name.View() == "R2"; });
  auto r10 = std::find_if(file.index.begin(), file.index.end(), [](auto* e) { return e->name.View() == "R10"; });
  EXPECT_LT(r2, r10);
}

TEST_F(ComponentFileTest, PartialIndexTakesTheMarkedEntries) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  Add(file, "A")->mask = kMaskPartialIndex;
  Add(file, "B");
  Add(file, "C")->mask = kMaskPartialIndex;
  file.BuildIndex(5, true);  // a count larger than the marked entries takes only those
  ASSERT_EQ(file.index.size(), 2u);
  // B is still in entries; this lookup sees only the index.
  EXPECT_EQ(FindInComponentIndex(file, "B"), nullptr);
  EXPECT_NE(FindInComponentIndex(file, "C"), nullptr);
}

TEST_F(ComponentFileTest, EmptyListGetsNoIndexAndRemovingTheLastFileEmptiesTheList) {
  int n = AddComponentFile("/lib/a.cmp");
  EXPECT_EQ(AddComponentFile("/LIB/A.CMP"), n);
  ComponentFiles[n].BuildIndex(-1, true);
  EXPECT_TRUE(ComponentFiles[n].index.empty());
  EXPECT_EQ(ComponentFiles[n].root.name.View(), "Component");
  EXPECT_EQ(ComponentFiles[n].root.id, -1);
  RemoveComponentFile(n);
  EXPECT_TRUE(ComponentFiles.empty());
  EXPECT_EQ(FindComponent("A", nullptr, false), nullptr);
}

TEST_F(ComponentFileTest, GroupParentsFollowTheRecordsWhenTheListGrows) {
  int n = AddComponentFile("/lib/a.cmp");
  ComponentFiles[n].root.children.resize(2);
  ComponentFiles[n].root.SetParents();
  // Growing the list can move the records, and the children hold a pointer to the root inside
  // theirs, so those pointers must be set anew.
  for (int i = 0; i < 20; ++i) AddComponentFile("/lib/f" + std::to_string(i) + ".cmp");
  for (const ComponentGroup& child : ComponentFiles[n].root.children) EXPECT_EQ(child.parent, &ComponentFiles[n].root);
  EXPECT_EQ(ComponentFileIndex(&ComponentFiles[5].root), 5);
}

TEST_F(ComponentFileTest, CopyFromMovesTheEntries) {
  ComponentFile source;
  Add(source, "A");
  source.BuildIndex(-1, true);
  ComponentFile target;
  // The index points at the entries, so both leave the source together.
  target.CopyFrom(source);
  EXPECT_EQ(target.entries.Count(), 1);
  EXPECT_EQ(target.index.size(), 1u);
  EXPECT_EQ(source.entries.Count(), 0);
  EXPECT_TRUE(source.index.empty());
}

TEST_F(ComponentFileTest, TemporaryEntriesAreFreed) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  Add(file, "Keep");
  Add(file, "Tmp1")->mask = kMaskTemporary;
  Add(file, "Tmp2")->mask = kMaskTemporary;
  // Marking an entry does not count it, so the test sets the number to match the two marks.
  file.temporaryCount = 2;
  FreeComponentList(file);
  EXPECT_EQ(file.entries.Count(), 1);
  EXPECT_EQ(file.entries.Head()->name.View(), "Keep");
  EXPECT_EQ(file.temporaryCount, 0);
  EXPECT_EQ(CountAllComponents(), 1);
}

TEST_F(ComponentFileTest, RemovingAShapeFileUnlinksItsShapes) {
  ShapeFiles.clear();
  ShapeFile& shapes = ShapeFiles[AddShapeFile("/lib/a.shp")];
  Shape& shape = shapes.shapes.emplace_back();
  AssignHeapString(shape.name, "Box");
  EXPECT_EQ(FirstLibraryShape(), &shape);
  ComponentEntry* entry = Add(ComponentFiles[AddComponentFile("/lib/a.cmp")], "R");
  SetComponentShape(*entry, &shape);
  RemoveShapeFile(0);
  // The link is cleared because the shape it pointed to is gone; the name stays, so the entry
  // still tells which shape it used.
  EXPECT_EQ(entry->shape, nullptr);
  EXPECT_EQ(entry->shapeName.View(), "Box");
  EXPECT_EQ(FirstLibraryShape(), &BuiltinShape);
}

TEST_F(ComponentFileTest, DisplayNameAndDefinitionDifferences) {
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  ComponentEntry* a = Add(file, "AMP", 22);
  SetComponentMemo(*a, "op amp");
  EXPECT_EQ(ComponentDisplayName(a), "AMP:op amp");
  EXPECT_EQ(ComponentDisplayName(nullptr), "");
  SetComponentShape(*a, AutoMacroShape);
  EXPECT_EQ(a->shapeName.View(), "AutoMacro");
  ResizeComponentPins(*a, 2);
  SetComponentPin(*a, 0, 'a', "IN", nullptr);
  SetComponentPin(*a, 1, 'a', "OUT", "N9");
  ComponentEntry b;
  // b takes a's definition, and each later copy undoes the previous change so that one difference
  // is tested at a time: a second pin name, a pin position, then the shape.
  CopyComponentEntry(b, *a, false);
  EXPECT_EQ(ComponentDefinitionDiffers(b, *a), 0);
  SetComponentPin(b, 1, 'a', "OUT", "N8");
  EXPECT_EQ(ComponentDefinitionDiffers(b, *a), 1);
  CopyComponentEntry(b, *a, true);
  b.pins[0].x = 3;
  EXPECT_EQ(ComponentDefinitionDiffers(b, *a), 1);
  CopyComponentEntry(b, *a, true);
  b.shape = nullptr;
  EXPECT_EQ(ComponentDefinitionDiffers(*a, b), 1);
}

}  // namespace

namespace {

TEST(WarnMissingShapes, ListsTheFirstSixEntriesWithoutAShape) {
  CapturingMessageDialog dialog;
  // The dialog lives on this test's stack, so the previous one must be restored before the test
  // returns.
  MessageDialog* previous = SetMessageDialog(&dialog);
  InitBuiltinShape();
  FreeComponentFiles();
  FreeShapeLibraries();
  ShapeFile& shapes = ShapeFiles[AddShapeFile("/lib/a.shp")];
  AssignHeapString(shapes.shapes.emplace_back().name, "Box");
  ComponentFile& file = ComponentFiles[AddComponentFile("/lib/a.cmp")];
  for (int i = 0; i < 8; ++i) {
    ComponentEntry* entry = file.entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    SetComponentName(*entry, MakeNumberedName("C", i));
    // C0 asks for "box", which matches Box without regard to case and is linked, so C1 to C7 lack
    // a shape. The warning stops after six of them, at C6.
    AssignHeapString(entry->shapeName, i == 0 ? "box" : "Gone");
  }
  WarnMissingShapes();
  EXPECT_EQ(file.entries.Head()->shape, &shapes.shapes.front());
  ASSERT_EQ(dialog.Messages().size(), 1u);
  const std::string& text = dialog.Last().text;
  EXPECT_NE(text.find("Warning a Component C1 uses shape Gone which does not exist.\n"), std::string::npos);
  EXPECT_NE(text.find("C6 uses"), std::string::npos);
  EXPECT_EQ(text.find("C7 uses"), std::string::npos);

  DemoPlaying = true;
  WarnMissingShapes();
  DemoPlaying = false;
  // While DemoPlaying is set no second warning appears, although the same shapes are still absent.
  EXPECT_EQ(dialog.Messages().size(), 1u);

  EXPECT_EQ(FindComponentFile(file.entries.Tail()), &file);
  EXPECT_EQ(FindComponentFile(&NotFoundComponent), nullptr);
  file.entries.Head()->mask = kMaskWritten | kMaskTemporary;
  ClearComponentMarks();
  // Only the written mark goes; kMaskTemporary must survive, because it tells which entries are to
  // be freed.
  EXPECT_EQ(file.entries.Head()->mask, kMaskTemporary);
  EXPECT_EQ(MakeNumberedName("new_", 10), "new_10");
  SetMessageDialog(previous);
  FreeComponentFiles();
  FreeShapeLibraries();
}

}  // namespace
