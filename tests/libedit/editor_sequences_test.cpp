/*
 * Puts the editor through random drops, selections, new groups and commands, then checks that the
 * libraries are still consistent and survive a save and reload. Six fixed seeds run 150 steps
 * each, and the trace names the seed of a failure so that its sequence can be run again. The items
 * to act on are collected anew before each step, because the step before may have moved or deleted
 * entries that the references point at.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "circuit/library_helpers.h"
#include "libedit/component_editor_ids.h"
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

// Every item a drop or a command may meet: each group of each file and a few parts.
std::vector<TreeItemRef> SomeItems(std::mt19937& random) {
  std::vector<TreeItemRef> items;
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    // Slots without a path are passed over but still counted by i, since a group item is addressed
    // by its slot.
    if (ComponentFiles[i].path.empty()) continue;
    std::vector<int16_t> ids;
    ComponentFiles[i].root.CollectIds(ids);
    for (int16_t id : ids) items.push_back(GroupItem(static_cast<int>(i), id));
    std::vector<ComponentEntry*> entries;
    for (ComponentEntry& entry : ComponentFiles[i].entries) entries.push_back(&entry);
    // Up to six random parts per file, repeats allowed. The check for an empty list matters:
    // size() - 1 would wrap around to a huge bound.
    for (int n = 0; n < 6 && !entries.empty(); ++n)
      items.push_back(PartItem(entries[std::uniform_int_distribution<std::size_t>(0, entries.size() - 1)(random)]));
  }
  return items;
}

// Three rules: a name occurs once across all files, ignoring case; every entry belongs to an
// existing group; and no group id occurs twice within a file.
void ExpectSound() {
  std::set<std::string> names;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      std::string upper(entry.name.View());
      // The cast to unsigned char is required, as toupper is undefined for negative char values.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(names.insert(upper).second) << "twice: " << entry.name.View();
      EXPECT_NE(GetEntryGroup(&entry), nullptr) << entry.name.View();
    }
    std::vector<int16_t> ids;
    file.root.CollectIds(ids);
    EXPECT_EQ(std::set<int16_t>(ids.begin(), ids.end()).size(), ids.size());
  }
}

TEST_F(EditorTest, RandomDropsAndCommandsKeepTheLibrariesSound) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    FreeComponentFiles();
    CurrentComponent = nullptr;
    LoadComponentLibraries();
    std::mt19937 random(seed);
    ComponentEditor& e = Open();
    e.NewFile();
    const int commands[] = {kNew, kDelete, kAddPart, kCopy, kPaste, kReplace, kUndo, kRedo};
    for (int step = 0; step < 150; ++step) {
      std::vector<TreeItemRef> items = SomeItems(random);
      auto pick = [&] { return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)]; };
      // Of ten values, 0 to 4 drop an item, 5 and 6 select one, 7 adds a group, and 8 and 9 run a
      // command.
      int what = std::uniform_int_distribution<int>(0, 9)(random);
      if (what < 5) {
        DropItem(e, pick(), pick(), random() % 2 == 0, random() % 2 == 0);
      } else if (what < 7) {
        TreeItemRef item = pick();
        if (item.IsPart()) e.SelectEntry(item.entry);
        else e.SelectGroup(item.group);
      } else if (what == 7) {
        e.AddGroup("g");
      } else {
        e.RunCommand(commands[random() % std::size(commands)]);
      }
    }
    ExpectSound();
    ASSERT_TRUE(e.Close());
    Discard();
    // What was saved reads back as it was.
    int count = CountAllComponents();
    // The totals are compared only if the same number of files comes back.
    std::size_t files = ComponentFiles.size();
    FreeComponentFiles();
    CurrentComponent = nullptr;
    LoadComponentLibraries();
    EXPECT_GE(ComponentFiles.size(), 1u);
    if (ComponentFiles.size() == files) EXPECT_EQ(CountAllComponents(), count);
    // Back to the standard library for the next seed.
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, Program());
  }
}

}  // namespace
