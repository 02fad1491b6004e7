/*
 * Types values into the editor's fields and checks what the part or group keeps, then reads the
 * control record from UpdateControls to see which controls are enabled and what they show. A
 * refused value leaves the old one in place and adds one message to the dialog. UpdateControls is
 * more than a query: it can also clear a flag on the selected part. The tables run in order on
 * shared state, so a row may depend on the rows before it.
 */
#include <gtest/gtest.h>

#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/shape.h"
#include "libedit/component_editor_ids.h"
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

TEST_F(EditorTest, PartNamesAreUniqueWithoutRegardToCase) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  struct Case {
    std::string_view typed;
    std::string_view kept;
    bool refused;
  };
  // The rows build on one another: the second and third keep RESISTOR only because the first has
  // stored it.
  const Case cases[] = {
      {"RESISTOR", "RESISTOR", false},  // the same part: an exact comparison sees a change
      {"capacitor", "RESISTOR", true},  // another part's name in other letters
      {"", "RESISTOR", false},          // empty: nothing changes
      {"Res2", "Res2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages add up over the test, so each row compares the count before and after its own edit.
    int before = MessagesWith(13621);
    e.EditName(c.typed);
    EXPECT_EQ(resistor->name.View(), c.kept);
    EXPECT_EQ(MessagesWith(13621) - before, c.refused ? 1 : 0);
  }
  EXPECT_TRUE(e.Modified());
}

TEST_F(EditorTest, ALibraryRootTakesAFileName) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, kRootGroupId});
  // A root's name is reduced to a file name: folders are dropped, another extension is replaced by
  // .cmp, and .Cmp is accepted as it is. Empty text keeps the name from the previous row.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"lib", "lib.cmp"}, {"C:\\x\\y.txt", "y.cmp"}, {"a.Cmp", "a.Cmp"}, {"", "a.Cmp"}};
  for (auto [typed, kept] : cases) {
    e.EditName(typed);
    EXPECT_EQ(ComponentFiles[0].root.name.View(), kept) << typed;
  }
  // An ordinary group is not tied to a file, so the same kind of text is stored unchanged.
  e.SelectGroup(GroupRef{0, 1});
  e.EditName("any: text.txt");
  EXPECT_EQ(FindComponentGroupById(ComponentFiles[0].root, 1)->name.View(), "any: text.txt");
}

TEST_F(EditorTest, CountsTheKindCannotTakeAreRefused) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  struct Case {
    int kind;
    bool first;
    std::string_view typed;
    int message;
  };
  const Case cases[] = {
      {117, false, "40", 13624},  // a STIM takes 1 to 32 nodes
      {117, false, "0", 13624},
      {60, true, "0", 13627},     // an AND gate needs inputs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Changing the kind may reset the counts and pins, so the values to compare with are read only
    // after it.
    e.EditDefinition(c.kind);
    int16_t d1 = part->data1, d2 = part->data2;
    int before = MessagesWith(c.message);
    std::size_t pins = part->pins.size();
    if (c.first) e.EditFirstCount(c.typed);
    else e.EditSecondCount(c.typed);
    EXPECT_EQ(MessagesWith(c.message) - before, 1);
    EXPECT_EQ(part->data1, d1);
    EXPECT_EQ(part->data2, d2);
    EXPECT_EQ(part->pins.size(), pins);
  }
  // The part is still the AND gate of the last row, and here a second count it can take is stored.
  e.EditSecondCount("4");
  EXPECT_EQ(part->data2, 4);
}

TEST_F(EditorTest, ChangingShapeOrKindClearsThePins) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(22);  // Macro
  // Adds pins by hand so that there is something for the shape change to clear.
  ResizeComponentPins(*part, 2);
  e.EditShape(AutoMacroShape);
  EXPECT_EQ(part->pins.size(), 0u);
  EXPECT_EQ(part->shapeName.View(), "AutoMacro");
  ResizeComponentPins(*part, 2);
  e.EditDefinition(49);  // Subckt
  EXPECT_EQ(part->pins.size(), 0u);
  // The change of kind resets the first count as well as the pins.
  EXPECT_EQ(part->data1, 0);
}

TEST_F(EditorTest, KindsWithoutAPartNameLoseItsFlag) {
  ComponentEditor& e = Open();
  for (int kind : {14, 18, 20}) {
    ComponentEntry* part = e.AddPart(true);
    e.EditDefinition(kind);
    // Sets the flag directly on the part; the UpdateControls call that follows must both disable
    // the box and remove the bit.
    part->mask |= 0x1000;
    ControlRecord controls = e.UpdateControls();
    EXPECT_FALSE(controls[kShowPart].enabled) << kind;
    EXPECT_EQ(part->mask & 0x1000, 0) << kind;
  }
}

TEST_F(EditorTest, TheAssignNameBoxNamesTheKindsAttribute) {
  ComponentEditor& e = Open();
  struct Case {
    std::string_view part;
    std::string_view text;
    bool enabled;
  };
  const Case cases[] = {
      {"NPN", "Assign Component Name to MODEL.", true},
      {"Ground", "", false},
  };
  // The attribute depends on the part's kind. Ground has none, so its box is empty and disabled.
  for (const Case& c : cases) {
    e.SelectEntry(&Entry(c.part));
    ControlRecord controls = e.UpdateControls();
    EXPECT_EQ(controls[kAssignName].text, c.text) << c.part;
    EXPECT_EQ(controls[kAssignName].enabled, c.enabled) << c.part;
  }
  ComponentEntry* part = e.AddPart(true);
  // Changes the kind of one part step by step; the text has to follow without the part being
  // selected again.
  const std::pair<int, std::string_view> kinds[] = {
      {22, "Assign Component Name to FILE."}, {49, "Assign Component Name to NAME."}, {60, "Assign Component Name to TIMING MODEL."}};
  for (auto [kind, text] : kinds) {
    e.EditDefinition(kind);
    EXPECT_EQ(e.UpdateControls()[kAssignName].text, text) << kind;
  }
  EXPECT_EQ(part->kind, 60);
}

TEST_F(EditorTest, TheToolBarFollowsTheSelection) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  // E part, G group, R root, T template held, depth of the group.
  struct Case {
    const char* what;
    bool part;
    int16_t group;  // id when no part
    bool copyFirst;
    std::vector<int> enabled;
    std::vector<int> disabled;
  };
  // The rows that copy come last, because a template stays held once it is taken and would enable
  // Paste in the rows that expect it to be off.
  const Case cases[] = {
      {"root", false, kRootGroupId, false, {kDelete, kAddGroup, kClearPalettes, kMerge, kSaveAsQv6, kInfo},
       {kMoveParts, kCopy, kPaste, kReplace, kAddPart, kAddPartWizard, kImportWizard, kZoomIn, kZoomOut, kUndo, kRedo}},
      {"group", false, 1, false, {kDelete, kMoveParts, kAddPart, kAddPartWizard, kImportWizard, kAddGroup, kInfo},
       {kCopy, kPaste, kReplace, kZoomIn, kZoomOut}},
      {"part", true, 0, false, {kDelete, kMoveParts, kCopy, kAddPart, kZoomIn, kZoomOut, kClearPalettes},
       {kPaste, kReplace, kAddGroup, kUndo, kRedo}},
      {"part with template", true, 0, true, {kPaste, kReplace}, {kAddGroup}},
      {"root with template", false, kRootGroupId, true, {kSaveAsQv6}, {kPaste, kReplace}},
      {"group with template", false, 1, true, {kPaste}, {kReplace}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // CopyTemplate needs a selected part, so the resistor is chosen first even for the rows that
    // then test a group or the root.
    e.SelectEntry(resistor);
    if (c.copyFirst) e.CopyTemplate();
    if (c.part) e.SelectEntry(resistor);
    else e.SelectGroup(GroupRef{0, c.group});
    ControlRecord controls = e.UpdateControls();
    for (int id : c.enabled) EXPECT_TRUE(controls[id].enabled) << id;
    for (int id : c.disabled) EXPECT_FALSE(controls[id].enabled) << id;
  }
}

TEST_F(EditorTest, AddGroupStopsTwelveLevelsDown) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, kRootGroupId});
  // Each new group becomes the selected one, so round 12 still adds below depth 11. After it the
  // selection is at depth 12 and the command is off.
  for (int depth = 1; depth <= 12; ++depth) {
    EXPECT_TRUE(e.CommandEnabled(kAddGroup)) << depth;
    e.AddGroup("g");
  }
  EXPECT_EQ(e.SelectedGroup()->depth, 12);
  EXPECT_FALSE(e.CommandEnabled(kAddGroup));
}

TEST_F(EditorTest, LogicExpressionCountsAreShownAndReadOnly) {
  ComponentEditor& e = Open();
  ComponentEntry* part = e.AddPart(true);
  e.EditDefinition(120);
  // SetComponentPin fills pins by index, so the list gets its size first.
  ResizeComponentPins(*part, 3);
  SetComponentPin(*part, 0, 'i', "A", nullptr);
  SetComponentPin(*part, 1, 'i', "B", nullptr);
  SetComponentPin(*part, 2, 'o', "Y", nullptr);
  ControlRecord controls = e.UpdateControls();
  // For this kind the counts come from the pins: two of type i and one of type o give "(2,1)".
  // Both numbers share the first box, which is why it is read-only and the second is hidden.
  EXPECT_EQ(controls[kFirstCount].text, "(2,1)");
  EXPECT_EQ(controls[kFirstCountLabel].text, "Pins");
  EXPECT_TRUE(controls[kFirstCount].readOnly);
  EXPECT_FALSE(controls[kSecondCount].visible);
}

}  // namespace
