/*
 * Drops tree items on one another through DropItem and checks the result, the place where the item
 * lands and the selection afterwards. The two flags after source and target say whether to copy
 * instead of move, and whether to go into the target instead of beside it. kApplied means the
 * libraries changed, while kIgnored and kBeep are two kinds of refusal. Groups are addressed by
 * file slot and id, and an id is unique only within its file. The last test covers which items the
 * tree shows and with what text.
 */
#include <gtest/gtest.h>

#include <set>

#include "circuit/library_helpers.h"
#include "tests/libedit/editor_fixture.h"

namespace {

// Ids in the standard library: 0 Analog Primitives (1 Passive Components,
// 2 Active Devices, ...), 6 Waveform Sources, 8 Digital Primitives (9, ...).
constexpr int16_t kAnalog = 0, kPassive = 1, kActive = 2, kWaveform = 6, kDigital = 8, kGates = 9;

// Looks only in file slot 0 and keeps the list order, so a group moved to another file yields an
// empty result.
std::vector<std::string> PartNames(int16_t group) {
  std::vector<std::string> names;
  for (ComponentEntry& entry : ComponentFiles[0].entries) {
    if (entry.group == group) names.emplace_back(entry.name.View());
  }
  return names;
}

std::vector<std::string> ChildNames(int file, int16_t group) {
  std::vector<std::string> names;
  // The group must exist, because the pointer found is used without a check.
  for (const ComponentGroup& child : FindComponentGroupById(ComponentFiles[static_cast<std::size_t>(file)].root, group)->children)
    names.emplace_back(child.name.View());
  return names;
}

TEST_F(EditorTest, PartsDroppedOnGroups) {
  struct Case {
    const char* what;
    int16_t target;
    bool copy;
    bool into;
    DropResult result;
    int16_t landsIn;  // group of the part (or its copy) afterwards
  };
  // Beside a group means into its parent. For a top-level group that parent is the file root,
  // which takes no parts, hence the refusal; the resistor then stays in kPassive.
  const Case cases[] = {
      {"into a group with Ctrl", kActive, true, true, DropResult::kApplied, kActive},
      {"after a group with Ctrl: into its parent", kActive, true, false, DropResult::kApplied, kAnalog},
      {"after a top-level group: refused", kAnalog, true, false, DropResult::kIgnored, kPassive},
      {"onto a file root: refused", kRootGroupId, false, true, DropResult::kIgnored, kPassive},
      {"moved into a group", kActive, false, true, DropResult::kApplied, kActive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from freshly loaded libraries, since an applied drop changes the order and
    // may add a part. Entry pointers from the previous round are no longer valid after this.
    FreeComponentFiles();
    LoadComponentLibraries();
    ComponentEditor& e = Open();
    ComponentEntry* resistor = &Entry("Resistor");
    EXPECT_EQ(DropItem(e, PartItem(resistor), GroupItem(0, c.target), c.copy, c.into), c.result);
    // After an applied copy the new part is the selected one; in the other cases the resistor
    // itself is checked.
    ComponentEntry* landed = c.copy && c.result == DropResult::kApplied ? e.SelectedEntry() : resistor;
    EXPECT_EQ(landed->group, c.landsIn);
    // A part dropped on a group goes to the head of the file's whole list. Resistor is also the
    // head of the untouched library, so a refused drop is checked by the same line.
    EXPECT_EQ(ComponentFiles[0].entries.Head(), c.result == DropResult::kApplied ? landed : &Entry("Resistor"));
    // Part names are unique, so a copy gets the first free number as a suffix.
    if (c.copy && c.result == DropResult::kApplied) EXPECT_EQ(landed->name.View(), "Resistor_1");
    EXPECT_EQ(e.Modified(), c.result == DropResult::kApplied);
    Discard();
  }
}

TEST_F(EditorTest, PartsDroppedOnParts) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  ComponentEntry* npn = &Entry("NPN");
  // A part dropped on itself is refused with a beep, not silently ignored.
  EXPECT_EQ(DropItem(e, PartItem(resistor), PartItem(resistor), false, false), DropResult::kBeep);
  // Dropped on a part, the item lands directly before it in the list and takes over its group.
  ASSERT_EQ(DropItem(e, PartItem(resistor), PartItem(npn), false, false), DropResult::kApplied);
  EXPECT_EQ(resistor->next, npn);
  EXPECT_EQ(resistor->group, kActive);
  EXPECT_EQ(e.SelectedEntry(), resistor);
  ASSERT_EQ(DropItem(e, PartItem(npn), PartItem(resistor), true, false), DropResult::kApplied);
  EXPECT_EQ(e.SelectedEntry()->next, resistor);
  EXPECT_EQ(e.SelectedEntry()->name.View(), "NPN_1");
  // NPN_1 is taken by the copy made just before, so the same drop now yields NPN_2.
  EXPECT_EQ(DropItem(e, PartItem(npn), PartItem(resistor), true, false), DropResult::kApplied);
  EXPECT_EQ(e.SelectedEntry()->name.View(), "NPN_2");
}

TEST_F(EditorTest, GroupsMovedAmongTheirSiblings) {
  ComponentEditor& e = Open();
  // Down: lands after the target; up: before it.
  ASSERT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(0, 3), false, false), DropResult::kApplied);
  // The order was 1 to 5 by id. Moving 1 onto 3 places it after 3, so Passive Components becomes
  // third.
  EXPECT_EQ(ChildNames(0, kAnalog), (std::vector<std::string>{"Active Devices", "Dependent Sources",
                                                              "Passive Components", "Switches", "Macros"}));
  ASSERT_EQ(DropItem(e, GroupItem(0, 5), GroupItem(0, kActive), false, false), DropResult::kApplied);
  // Macros, id 5, moves up onto Active Devices and takes the place before it.
  EXPECT_EQ(ChildNames(0, kAnalog), (std::vector<std::string>{"Macros", "Active Devices", "Dependent Sources",
                                                              "Passive Components", "Switches"}));
  // Into: the first child; the group keeps its id and so its parts.
  ASSERT_EQ(DropItem(e, GroupItem(0, kWaveform), GroupItem(0, kGates), false, true), DropResult::kApplied);
  EXPECT_EQ(FindComponentGroupById(ComponentFiles[0].root, kWaveform)->parent->id, kGates);
  // Digital Primitives is at depth 1 and group 9 at depth 2, so the moved group goes from depth 1
  // to 3.
  EXPECT_EQ(FindComponentGroupById(ComponentFiles[0].root, kWaveform)->depth, 3);
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, kWaveform}));
  // Into its own subtree: a beep, nothing changes.
  EXPECT_EQ(DropItem(e, GroupItem(0, kDigital), GroupItem(0, kWaveform), false, true), DropResult::kBeep);
  // A part inside the dragged group counts as its own subtree and beeps. The NPN, which lies
  // outside the group dragged onto it at the end, gives kIgnored instead.
  EXPECT_EQ(DropItem(e, GroupItem(0, kDigital), PartItem(&Entry("AND2")), false, false), DropResult::kBeep);
  EXPECT_EQ(DropItem(e, GroupItem(0, kRootGroupId), GroupItem(0, kDigital), true, true), DropResult::kBeep);
  // Refusals.
  e.NewFile();
  // A file root cannot become a group in another file, whether copied or moved. No subtree is
  // involved across files, so there is no beep.
  EXPECT_EQ(DropItem(e, GroupItem(0, kRootGroupId), GroupItem(1, 0), true, true), DropResult::kIgnored);
  EXPECT_EQ(DropItem(e, GroupItem(0, kRootGroupId), GroupItem(1, 0), false, true), DropResult::kIgnored);
  // There is no place beside a root for a group, because a root has no parent group.
  EXPECT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(0, kRootGroupId), false, false), DropResult::kIgnored);
  EXPECT_EQ(DropItem(e, GroupItem(0, kPassive), PartItem(&Entry("NPN")), false, false), DropResult::kIgnored);
}

TEST_F(EditorTest, GroupsCopiedToAnotherFileTakeNewIds) {
  ComponentEditor& e = Open();
  e.NewFile();  // new.cmp holds "New Group", id 0
  std::size_t parts = PartNames(kPassive).size();
  ASSERT_EQ(DropItem(e, GroupItem(0, kAnalog), GroupItem(1, 0), true, true), DropResult::kApplied);
  ComponentFile& copy = ComponentFiles[1];
  // The set drops repeated ids, so equal sizes prove that no id occurs twice.
  std::set<int16_t> ids;
  std::vector<int16_t> collected;
  copy.root.CollectIds(collected);
  ids.insert(collected.begin(), collected.end());
  EXPECT_EQ(ids.size(), collected.size());  // unique within the file
  EXPECT_EQ(collected.size(), 8u);          // root, New Group, Analog Primitives and its five
  ComponentGroup* made = e.SelectedGroup();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name.View(), "Analog Primitives");
  // New Group already has id 0 here, the same id Analog Primitives has in its own file. The copy
  // must therefore have been given another one.
  EXPECT_EQ(made->parent->id, 0);
  int copied = 0;
  for (ComponentEntry& entry : copy.entries) {
    ComponentGroup* group = GetEntryGroup(&entry);
    ASSERT_NE(group, nullptr);
    // Counts parts in the copied group or directly in one of its subgroups.
    copied += group->parent == made || group == made ? 1 : 0;
    // The originals still exist in the first file, so every copied part needs a suffix to keep
    // names unique across the files.
    EXPECT_EQ(entry.name.View().substr(entry.name.View().size() - 2), "_1");
  }
  // More than the passive parts alone, which shows that other subgroups were copied along with
  // their parts.
  EXPECT_GT(copied, static_cast<int>(parts));
  EXPECT_EQ(PartNames(kPassive).size(), parts);  // the source keeps its parts
}

TEST_F(EditorTest, GroupsMovedToAnotherFileLeaveTheirFile) {
  ComponentEditor& e = Open();
  e.NewFile();
  std::vector<std::string> passive = PartNames(kPassive);
  ASSERT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(1, 0), false, true), DropResult::kApplied);
  EXPECT_TRUE(PartNames(kPassive).empty());
  EXPECT_EQ(FindComponentGroupById(ComponentFiles[0].root, kPassive), nullptr);
  // A move keeps the part names without a suffix, because no original stays behind.
  EXPECT_NE(FindComponent("Resistor", nullptr, false), nullptr);
  EXPECT_EQ(FindComponentFile(FindComponent("Resistor", nullptr, false)), &ComponentFiles[1]);
}

TEST_F(EditorTest, FileRootsDroppedOnFileRootsReorderTheLibraries) {
  ComponentEditor& e = Open();
  e.NewFile();
  e.NewFile();
  std::string a = ComponentFiles[0].path, b = ComponentFiles[1].path, c = ComponentFiles[2].path;
  // Libraries can be reordered but not duplicated: the copy flag makes the same drop a refusal.
  EXPECT_EQ(DropItem(e, GroupItem(0, kRootGroupId), GroupItem(2, kRootGroupId), true, false), DropResult::kIgnored);
  ASSERT_EQ(DropItem(e, GroupItem(0, kRootGroupId), GroupItem(2, kRootGroupId), false, false), DropResult::kApplied);
  // Moving slot 0 down onto slot 2 places it after the target, and the two others shift up: a, b,
  // c becomes b, c, a.
  EXPECT_EQ(ComponentFiles[0].path, b);
  EXPECT_EQ(ComponentFiles[1].path, c);
  EXPECT_EQ(ComponentFiles[2].path, a);
  // The selection follows the library to its new slot.
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{2, kRootGroupId}));
  ASSERT_EQ(DropItem(e, GroupItem(2, kRootGroupId), GroupItem(0, kRootGroupId), false, false), DropResult::kApplied);
  EXPECT_EQ(ComponentFiles[0].path, a);
  // The root is stored inside its ComponentFile, so reordering changes its address. The children's
  // parent pointers have to be set to the new one.
  EXPECT_EQ(ComponentFiles[0].root.parent, nullptr);
  EXPECT_EQ(ComponentFiles[0].root.children[0].parent, &ComponentFiles[0].root);
}

TEST_F(EditorTest, DropsStopAtTwelveLevels) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, kWaveform});
  // AddGroup selects the group it made, so each round nests one deeper: from depth 1, eleven
  // rounds reach 12.
  for (int level = 2; level <= 12; ++level) e.AddGroup("deep");
  int16_t deepest = e.SelectedGroupRef().id;
  EXPECT_EQ(e.SelectedGroup()->depth, 12);
  // The dropped group would be at depth 13, and copying is held to the same limit as moving.
  EXPECT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(0, deepest), false, true), DropResult::kIgnored);
  EXPECT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(0, deepest), true, true), DropResult::kIgnored);
  // A subtree two levels high does not fit under depth 11 either.
  int16_t parent = FindComponentGroupById(ComponentFiles[0].root, deepest)->parent->id;
  EXPECT_EQ(DropItem(e, GroupItem(0, kAnalog), GroupItem(0, parent), false, true), DropResult::kIgnored);
  // Passive Components has no subgroups, so under depth 11 it ends at exactly 12, the deepest
  // level allowed.
  EXPECT_EQ(DropItem(e, GroupItem(0, kPassive), GroupItem(0, parent), false, true), DropResult::kApplied);
}

TEST_F(EditorTest, TreeItemsAndTheirTexts) {
  ComponentEditor& e = Open();
  // The counts are taken once and passed in; they stay right because no part is added or removed
  // below.
  GroupEntryCounts counts = CountGroupEntries(ComponentFiles[0]);
  EXPECT_EQ(TreeItemText(GroupItem(0, kRootGroupId), counts), "Standard.cmp (116)");
  ComponentEntry* resistor = &Entry("Resistor");
  EXPECT_EQ(TreeItemText(PartItem(resistor), counts), "Resistor");
  // A part with the built-in shape is marked as unfinished in the tree, although its own name is
  // unchanged.
  SetComponentShape(*resistor, &BuiltinShape);
  EXPECT_EQ(TreeItemText(PartItem(resistor), counts), "Resistor [Needs Work]");
  ComponentEntry* npn = &Entry("NPN");
  SetComponentMemo(*npn, "should check for RIGHT shape");
  EXPECT_EQ(TreeItemText(PartItem(npn), counts), "NPN [should check for RIGHT shape]");
  EXPECT_EQ(TreeItemDescription(GroupItem(0, kPassive)), "Group=Passive Components");
  EXPECT_EQ(TreeItemDescription(GroupItem(0, kRootGroupId)), "File=Standard.cmp");
  // Collapsed groups show no parts; the selected part's group is open.
  std::vector<TreeItemRef> items = VisibleTreeItems(nullptr);
  // Without a selected part only the root of the single library is visible.
  EXPECT_EQ(items.size(), 1u);
  items = VisibleTreeItems(npn);
  EXPECT_NE(std::find(items.begin(), items.end(), PartItem(npn)), items.end());
  // Opening the NPN's group leaves the resistor's group collapsed.
  EXPECT_EQ(std::find(items.begin(), items.end(), PartItem(resistor)), items.end());
  (void)e;
}

}  // namespace
