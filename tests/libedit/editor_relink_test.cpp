/*
 * Checks that placed parts point at the right library entry once the editor has closed. Parts in
 * two circuits, on the clipboard and in an undo step are tied to an entry before the editor opens;
 * the entry is then renamed or moved, and the pointers are compared after Close. When the changes
 * are saved, the parts follow the entry itself. When they are given up, the libraries are read
 * again and the parts are matched by name. One test does the same for the pin table that an auto
 * macro part holds.
 */
#include <gtest/gtest.h>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/component_pins.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "tests/libedit/editor_fixture.h"

namespace {

// A file with one group, for moves across files.
int AddSecondFile(ComponentEditor& e) {
  e.NewFile();
  // The new file is appended, so the last index is its slot.
  return static_cast<int>(ComponentFiles.size()) - 1;
}

// The host's lists own these parts; the pointers are good as long as those lists keep them.
struct Placed {
  CircuitObject* first;
  CircuitObject* second;
  CircuitObject* clipped;
  CircuitObject* undone;
};

Placed PlaceEverywhere(FakeEditorHost& host, const ComponentEntry& entry) {
  return {&host.Place(0, entry), &host.Place(1, entry), &host.Clip(entry), &host.InUndoStep(entry)};
}

// Also checks that the temporary name attribute is gone from each part, the clipboard and undo
// ones included.
void ExpectAll(const Placed& placed, const ComponentEntry* entry) {
  for (CircuitObject* part : {placed.first, placed.second, placed.clipped, placed.undone}) {
    EXPECT_EQ(part->component, entry);
    EXPECT_EQ(FindPartAttribute(part, kAttrCompTempName), nullptr);
  }
}

TEST_F(EditorTest, ARenamedPartIsFollowedWhenSaved) {
  Placed placed = PlaceEverywhere(host, Entry("Resistor"));
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  e.EditName("MyResistor");
  ASSERT_TRUE(e.Close());
  // After a save the entry object lives on, so the pointer taken before Close can still be
  // compared.
  ExpectAll(placed, resistor);
  EXPECT_EQ(resistor->name.View(), "MyResistor");
}

TEST_F(EditorTest, APartMovedToAnotherFileIsFollowedWhenSaved) {
  Placed placed = PlaceEverywhere(host, Entry("Capacitor"));
  ComponentEditor& e = Open();
  int second = AddSecondFile(e);
  ComponentEntry* capacitor = &Entry("Capacitor");
  ASSERT_EQ(DropItem(e, PartItem(capacitor), GroupItem(second, 0), false, true), DropResult::kApplied);
  // Moving to another file creates a new entry, which the editor selects. From here on the old
  // pointer no longer stands for the component.
  ComponentEntry* moved = e.SelectedEntry();
  ASSERT_NE(moved, capacitor);
  EXPECT_EQ(FindComponentFile(moved), &ComponentFiles[static_cast<std::size_t>(second)]);
  ASSERT_TRUE(e.Close());
  ExpectAll(placed, moved);
  EXPECT_EQ(moved->name.View(), "Capacitor");
}

TEST_F(EditorTest, AfterNoPartsAreFoundByTheirNamesAgain) {
  Placed placed = PlaceEverywhere(host, Entry("Resistor"));
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  e.EditName("Other");
  dialog.SetAnswer(kButtonNo);
  ASSERT_TRUE(e.Close());
  // No replaces the entries by freshly read ones, so the expected entry must be looked up after
  // Close.
  ComponentEntry* reread = FindComponent("Resistor", nullptr, true);
  ASSERT_NE(reread, nullptr);
  ExpectAll(placed, reread);
  EXPECT_EQ(FindComponent("Other", nullptr, true), nullptr);
  EXPECT_EQ(CurrentComponent != nullptr && FindComponentFile(CurrentComponent) != nullptr, true);
}

TEST_F(EditorTest, AnAutoMacroPartKeepsThePinsBothTablesHold) {
  ComponentEditor& first = Open();
  ComponentEntry* part = first.AddPart(true);
  ASSERT_NE(part, nullptr);
  part->kind = 22;  // Macro
  SetComponentShape(*part, AutoMacroShape);
  ResizeComponentPins(*part, 3);
  for (int i = 0; i < 3; ++i) {
    SetComponentPin(*part, i, 'a', "P" + std::to_string(i), nullptr);
    part->pins[static_cast<std::size_t>(i)].x = 0;
    part->pins[static_cast<std::size_t>(i)].y = static_cast<int16_t>(i);
  }
  ASSERT_TRUE(first.Close());
  // The part is saved with three pins first; a second editor then changes the pin count under a
  // part already placed.
  Discard();

  ComponentEntry& macro = Entry(part->name.View());
  CircuitObject& placed = host.Place(0, macro);
  BuildAutoMacroPins(placed);
  // These values mark the pin and the box, so a table rebuilt from scratch would show below.
  placed.autoMacroPins->pins[1] = {5, 6, 7, 8};
  placed.autoMacroPins->box = {1, 2, 3, 4};
  ComponentEditor& e = Open();
  e.SelectEntry(&macro);
  ResizeComponentPins(macro, 2);
  // The pins were resized directly on the entry, behind the editor's back. Without this call Close
  // would have no change to act on.
  e.SetModified();
  ASSERT_TRUE(e.Close());
  ASSERT_NE(placed.autoMacroPins, nullptr);
  // The table shrinks from three pins to two. Pin 1 exists in both, so it keeps {5, 6, 7, 8}, and
  // the box is kept too.
  ASSERT_EQ(placed.autoMacroPins->pins.size(), 2u);
  EXPECT_EQ(placed.autoMacroPins->pins[1], (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(placed.autoMacroPins->box.left, 1);
}

TEST_F(EditorTest, AfterNoTheLibrariesAreThoseOnDisk) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  e.EditPalette(3);
  ComponentEntry* added = e.AddPart(true);
  e.EditPalette(3);
  ASSERT_NE(added, nullptr);
  dialog.SetAnswer(kButtonNo);
  ASSERT_TRUE(e.Close());
  EXPECT_EQ(FindComponent(added == nullptr ? "" : "new_1", nullptr, false), nullptr);
  // The entry read from disk holds palette 1, not the 3 set above.
  EXPECT_EQ(Entry("Resistor").mask & kMaskPalette, 1);
  EXPECT_NE(CurrentComponent, nullptr);
  EXPECT_NE(FindComponentFile(CurrentComponent), nullptr);
}

}  // namespace
