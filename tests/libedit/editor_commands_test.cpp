/*
 * Runs the component editor's commands against the standard library and checks what they leave
 * behind. Commands act on the current selection, so a test picks a part or group first and then
 * looks at the global ComponentFiles list, the messages the dialog recorded and the new selection.
 * The expected values build on one another inside a test: an earlier edit, a placed part or an
 * added file decides what a later command may do. The last two tests cover merging a second
 * library through a replaced file dialog and the prompt texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "circuit/component_library_file.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape_file.h"
#include "libedit/component_editor_prompts.h"
#include "libedit/component_editor_ids.h"
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

// Id of the group that holds Resistor in the standard library, used with file slot 0.
constexpr int16_t kPassive = 1;

// Two accepted edits give two undo steps, memo then cost, so the first Undo takes back the cost
// and the second the memo.
TEST_F(EditorTest, UndoAndRedoExchangeWholeEntries) {
  ComponentEditor& e = Open();
  ComponentEntry* resistor = &Entry("Resistor");
  e.SelectEntry(resistor);
  e.EditMemo("memo");
  // The suffix k multiplies by 1000, so "2k" is stored as 2000.
  e.EditCost("2k");
  EXPECT_EQ(resistor->cost, 2000);
  e.EditFirstCount("0");  // a resistor takes no count: nothing to undo
  e.Undo();
  EXPECT_EQ(resistor->cost, 0);
  EXPECT_EQ(resistor->memo.View(), "memo");
  e.Undo();
  EXPECT_EQ(resistor->memo.View(), "");
  EXPECT_FALSE(e.CanUndo());
  e.Redo();
  e.Redo();
  EXPECT_EQ(resistor->memo.View(), "memo");
  EXPECT_EQ(resistor->cost, 2000);
  EXPECT_FALSE(e.CanRedo());
  e.Undo();
  // An edit after an Undo drops the steps that could still be redone; here that is the cost edit
  // undone just before.
  e.EditPower("5");
  EXPECT_FALSE(e.CanRedo());
  // The history belongs to the selected part. Choosing another one empties it, although the memo
  // edit could still have been undone.
  e.SelectEntry(&Entry("NPN"));
  EXPECT_FALSE(e.CanUndo());
}

// The count and the pin list must go back together: going from 3 to 5 adds pins, and a single Undo
// restores both.
TEST_F(EditorTest, AFirstCountEditIsUndone) {
  ComponentEditor& e = Open();
  ComponentEntry* gate = e.AddPart(true);
  e.EditDefinition(60);  // AND
  e.EditFirstCount("3");
  EXPECT_EQ(gate->data1, 3);
  std::size_t pins = gate->pins.size();
  e.EditFirstCount("5");
  EXPECT_GT(gate->pins.size(), pins);
  e.Undo();
  EXPECT_EQ(gate->data1, 3);
  EXPECT_EQ(gate->pins.size(), pins);
}

TEST_F(EditorTest, PasteMakesANewPartFromTheTemplate) {
  ComponentEditor& e = Open();
  ComponentEntry* npn = &Entry("NPN");
  e.SelectEntry(npn);
  // The template is taken from the selected part, so NPN is selected first. The group selected
  // next is where the paste lands.
  e.CopyTemplate();
  e.SelectGroup(GroupRef{0, kPassive});
  e.PasteTemplate();
  ComponentEntry* pasted = e.SelectedEntry();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->name.View(), "new_1");
  EXPECT_EQ(pasted->kind, npn->kind);
  EXPECT_EQ(pasted->shapeName.View(), npn->shapeName.View());
  EXPECT_EQ(pasted->group, kPassive);
  // Kind and shape come from the template, but the new part must not be marked as in use, whatever
  // the template's mask held.
  EXPECT_EQ(pasted->mask & kMaskInUse, 0);
  // Replace keeps the name and the group.
  e.SelectEntry(&Entry("Resistor"));
  e.RunCommand(kReplace);
  EXPECT_EQ(Entry("Resistor").kind, npn->kind);
  EXPECT_EQ(Entry("Resistor").group, kPassive);
  e.Undo();
  // Kind 2 is the resistor's own kind, which Replace had overwritten with that of NPN; one Undo
  // brings it back.
  EXPECT_EQ(Entry("Resistor").kind, 2);
  dialog.SetAnswer(kButtonNo);
  ASSERT_TRUE(e.Close());
  Discard();
  // The template outlives the editor that copied it: in a newly opened one, with no new copy made,
  // selecting a group is enough to enable Paste.
  ComponentEditor& again = Open();
  again.SelectGroup(GroupRef{0, kPassive});
  EXPECT_TRUE(again.CommandEnabled(kPaste));
}

TEST_F(EditorTest, NewLibrariesTakeTheFirstFreeName) {
  // Creates an empty file on disk that is not in the library list. The candidates run new.cmp,
  // new1.cmp, new2.cmp, so the second NewFile has to skip the middle one by looking at the folder
  // too.
  std::fclose(std::fopen(ProgramFolderPath("new1.cmp").c_str(), "w"));
  ComponentEditor& e = Open();
  e.NewFile();
  e.NewFile();
  ASSERT_EQ(ComponentFiles.size(), 3u);
  EXPECT_EQ(ComponentFiles[1].path, ProgramFolderPath("new.cmp"));
  EXPECT_EQ(ComponentFiles[2].path, ProgramFolderPath("new2.cmp"));
  EXPECT_EQ(ComponentFiles[2].root.name.View(), "new2.cmp");
  // A new library already contains one group, and that group is selected rather than the root.
  EXPECT_EQ(e.SelectedGroup()->name.View(), "New Group");
}

TEST_F(EditorTest, OpeningAListedFileSelectsIt) {
  ComponentEditor& e = Open();
  e.OpenFile(ProgramFolderPath("Standard.cmp"));
  EXPECT_EQ(ComponentFiles.size(), 1u);
  // Still 116 parts: opening a listed file neither adds a slot nor loads its parts a second time.
  EXPECT_EQ(ComponentFiles[0].entries.Count(), 116);
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, kRootGroupId}));
  // An unreadable file is reported and its slot removed.
  std::string bad = folder.Write("bad.cmp", "not a library");
  e.OpenFile(bad);
  EXPECT_EQ(ComponentFiles.size(), 1u);
  EXPECT_FALSE(dialog.Messages().empty());
  // Removing the failed slot must not leave the selection pointing at a file that is gone.
  EXPECT_NE(e.SelectedGroup(), nullptr);
}

TEST_F(EditorTest, DeletingPartsGroupsAndFiles) {
  // Placing the NPN in the host's circuit is what makes it a part in use, which the refusals with
  // message 13622 depend on.
  CircuitObject& placed = host.Place(0, Entry("NPN"));
  ComponentEditor& e = Open();
  e.SelectEntry(const_cast<ComponentEntry*>(placed.component));
  e.Delete();
  EXPECT_EQ(MessagesWith(13622), 1);
  EXPECT_NE(FindComponent("NPN", nullptr, false), nullptr);
  e.SelectGroup(GroupRef{0, kPassive});
  e.Delete();
  // This group is refused for a different reason: it still holds parts. The group emptied further
  // down can be deleted.
  EXPECT_EQ(MessagesWith(13623), 1);
  // The last part of a group: the item above is the group, so the one below.
  e.SelectGroup(GroupRef{0, 0});
  e.AddGroup("Lonely");
  int16_t lonely = e.SelectedGroupRef().id;
  ASSERT_NE(e.AddPart(true), nullptr);
  e.Delete();
  EXPECT_EQ(FindComponent("new_1", nullptr, false), nullptr);
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, 6}));  // Waveform Sources, below the group
  e.SelectGroup(GroupRef{0, lonely});
  e.Delete();  // the emptied group
  // Lonely was added with group 0 selected, so the selection falls back to that parent.
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, 0}));
  // A file holding a part in use is not deleted; one without is.
  e.SelectGroup(GroupRef{0, kRootGroupId});
  e.Delete();
  // The count is running over the whole test: the first 13622 came from the NPN itself, the second
  // comes from the file that contains it.
  EXPECT_EQ(MessagesWith(13622), 2);
  e.NewFile();
  e.SelectGroup(GroupRef{1, kRootGroupId});
  e.Delete();
  // A deleted file keeps its slot, with an empty path, until Close removes it. Slot numbers held
  // in a GroupRef therefore stay valid while the editor is open.
  EXPECT_TRUE(ComponentFiles[1].path.empty());
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, kRootGroupId}));
  ASSERT_TRUE(e.Close());
  EXPECT_EQ(ComponentFiles.size(), 1u);
}

TEST_F(EditorTest, SaveAsQv6WritesTheOldFormatAndChangesNothing) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  e.EditMemo("m");
  std::string path = folder.Path("old.cmp");
  EXPECT_EQ(e.SaveAsQv6(path), 0);
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  const std::vector<uint8_t> head = {0x43, 0x4D, 0x50, 0x00, 0x0F, 0x00, 0x00, 0x00};
  // Stops the test on a short file, because std::equal below reads as many bytes from the file as
  // head has.
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  EXPECT_LT(bytes.size(), ReadFileBytes(ProgramFolderPath("Standard.cmp")).size());
  // Writing the old format is an export: the library keeps its own path and stays modified, so the
  // memo edit still has to be saved in the normal way.
  EXPECT_EQ(ComponentFiles[0].path, ProgramFolderPath("Standard.cmp"));
  EXPECT_TRUE(e.Modified());
}

TEST_F(EditorTest, ClearPalettesAsksFirst) {
  ComponentEditor& e = Open();
  // With No as the answer the question is still asked once, but no mask changes and the library
  // stays unmodified.
  dialog.SetAnswer(kButtonNo);
  e.ClearPalettes();
  EXPECT_EQ(MessagesWith(13090), 1);
  EXPECT_EQ(Entry("Resistor").mask & kMaskPalette, 1);
  EXPECT_FALSE(e.Modified());
  dialog.SetAnswer(kButtonYes);
  e.ClearPalettes();
  EXPECT_EQ(Entry("Resistor").mask & kMaskPalette, 0);
  EXPECT_EQ(Entry("Resistor").mask & 0x1000, 0x1000);  // the display flags stay
  EXPECT_TRUE(e.Modified());
}

TEST_F(EditorTest, MovePartsAcrossFiles) {
  ComponentEditor& e = Open();
  e.NewFile();
  ComponentEntry* resistor = &Entry("Resistor");
  ComponentEntry* capacitor = &Entry("Capacitor");
  // A file root cannot hold parts, so the move is refused and the resistor stays where it is for
  // the next call.
  EXPECT_FALSE(e.MoveParts({resistor}, GroupRef{1, kRootGroupId}));
  ASSERT_TRUE(e.MoveParts({resistor, capacitor}, GroupRef{1, 0}));
  // Found again by name, so the checks do not rely on the old pointer surviving a move between
  // files.
  ComponentEntry* moved = FindComponent("Resistor", nullptr, false);
  EXPECT_EQ(FindComponentFile(moved), &ComponentFiles[1]);
  EXPECT_EQ(moved->group, 0);
  // 116 parts less the two moved.
  EXPECT_EQ(ComponentFiles[0].entries.Count(), 114);
  // The selection returns to the group the parts came from, not to the one they went to.
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{0, kPassive}));
}

// Names for the numbered sort: letters, a number without leading zero, maybe a letter.
std::vector<std::string> RandomNames(int count) {
  // The fixed seed gives the same names on every run, so a failure can be repeated.
  std::mt19937 random(52);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name;
    for (int n = pick(1, 3); n > 0; --n) name += static_cast<char>('A' + pick(0, 25));
    // The first digit is 1 to 9, so the same number never appears in two spellings such as R7 and
    // R07.
    name += static_cast<char>('1' + pick(0, 8));
    for (int n = pick(0, 3); n > 0; --n) name += static_cast<char>('0' + pick(0, 9));
    if (pick(0, 1)) name += static_cast<char>('A' + pick(0, 25));
    names.push_back(name);
  }
  return names;
}

// Provides the expected order from outside the program: writes one name per line, lets the sort
// command order them by version and reads the result back.
std::vector<std::string> SortedByTheSystem(const std::vector<std::string>& names, const TempFolder& folder) {
  std::string in = folder.Path("names.txt"), out = folder.Path("sorted.txt");
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  folder.Write("names.txt", text);
  // The C locale makes the order independent of the settings of the machine that runs the test.
  std::string command = "LC_ALL=C sort -V " + in + " > " + out;
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> sorted;
  std::string all = ReadFileText(out);
  // Relies on sort ending each line with a newline: the name is the text before it, and the next
  // search starts one past it.
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    sorted.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return sorted;
}

TEST_F(EditorTest, TheNumberedSortAgreesWithVersionSort) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, 0});
  e.AddGroup("Sorted");
  int16_t group = e.SelectedGroupRef().id;
  std::vector<std::string> names = RandomNames(2000);
  // RandomNames may repeat a name, while part names must be unique. std::unique drops only
  // neighbours, so the list is sorted first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<uint16_t> masks;
  for (const std::string& name : names) {
    // AddPart leaves the new part selected, so the group is chosen again to start every addition
    // from the same state.
    e.SelectGroup(GroupRef{0, group});
    ComponentEntry* part = e.AddPart(true);
    SetComponentName(*part, name);
    // Gives the parts varied masks: the low digit runs 0 to 9 over a fixed high bit, so the 14th
    // part gets 0x2003.
    part->mask = static_cast<uint16_t>(0x2000 | (masks.size() % 10));
    masks.push_back(part->mask);
  }
  // Shuffles only the input of the system sort. The parts were added in plain byte order, where
  // A10 comes before A2, so the editor's sort still has work to do.
  std::shuffle(names.begin(), names.end(), std::mt19937(1));
  e.Sort(ComponentSortSettings{});
  std::vector<std::string> sorted;
  for (ComponentEntry& entry : ComponentFiles[0].entries) {
    if (entry.group == group) sorted.emplace_back(entry.name.View());
  }
  EXPECT_EQ(sorted, SortedByTheSystem(names, folder));
  std::vector<uint16_t> after;
  for (ComponentEntry& entry : ComponentFiles[0].entries) {
    if (entry.group == group) after.push_back(entry.mask);
  }
  // Sorting moves the parts, so the masks are compared as a collection: each value must occur as
  // often as before, without checking which part carries it.
  std::sort(masks.begin(), masks.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, masks);  // no stored bit changes
}

// The expected order separates three ways to compare: by number R2 would come before R10, by bytes
// r1 would come last, and by letters without case r1 is a prefix of R10 and comes first.
TEST_F(EditorTest, ThePlainSortComparesLetters) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, 0});
  e.AddGroup("Sorted");
  for (std::string_view name : {"R2", "R10", "r1"}) SetComponentName(*e.AddPart(true), name);
  ComponentSortSettings plain;
  plain.numbered = false;
  e.Sort(plain);
  std::vector<std::string> sorted;
  // Works whether Sort leaves a part or its group selected; either one leads to the id of the
  // group.
  int16_t group = e.SelectedEntry() != nullptr ? e.SelectedEntry()->group : e.SelectedGroupRef().id;
  for (ComponentEntry& entry : ComponentFiles[0].entries) {
    if (entry.group == group) sorted.emplace_back(entry.name.View());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"r1", "R10", "R2"}));
}

}  // namespace

namespace {

// Answers "Open Component" with one path, as a user picking a file would.
class OpenAnswer : public LibraryFileDialogs {
 public:
  explicit OpenAnswer(std::string path) : path_(std::move(path)) {}
  // Ignores the suggested folder and filter but records the title, so a test can see both which
  // dialog was opened and how often.
  std::string OpenFileDialog(std::string_view, int, std::string_view title) override {
    titles.emplace_back(title);
    return path_;
  }
  std::string SaveFileDialog(std::string_view, std::string_view, int) override { return {}; }
  std::vector<std::string> titles;

 private:
  std::string path_;
};

TEST_F(EditorTest, MergeAddsTheUnknownPartsOfAnotherLibraryAndShowsTheRoot) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  EXPECT_FALSE(e.Merge());  // the headless dialog answers as a cancel
  EXPECT_FALSE(e.Modified());

  // Another library: this one with the resistor under a name nobody has.
  e.EditName("MergedResistor");
  const std::string other = folder.Path("other.cmp");
  ASSERT_EQ(e.SaveAsQv6(other), 0);
  // With the old name back, the saved copy differs from the open library in exactly one name, so a
  // merge has one part to add.
  e.EditName("Resistor");
  std::string shapes;
  ASSERT_EQ(CompanionShapeFileName(shapes, ComponentFiles[0].path), 0);
  // The saved library needs its shape file beside it under the same stem; SaveAsQv6 was given only
  // the path of the .cmp file.
  std::filesystem::copy_file(shapes, folder.Path("other.shp"));

  OpenAnswer answer(other);
  // The library dialogs keep a pointer to this local object, so it must not stay registered once
  // the test is over.
  SetLibraryFileDialogs(&answer);
  // Taken after the renames, so that the later comparisons show only what the merge did.
  const int slot = e.CurrentFileSlot();
  const int before = ComponentFiles[static_cast<std::size_t>(slot)].entries.Count();
  const int treeChanges = host.treeChanges;
  EXPECT_TRUE(e.Merge());
  EXPECT_EQ(answer.titles, std::vector<std::string>{"Open Component"});
  ComponentEntry* merged = FindComponent("MergedResistor", nullptr, false);
  ASSERT_NE(merged, nullptr);
  // The added part uses the shape the open library already has, not a second one of its own.
  EXPECT_EQ(merged->shape, Entry("Resistor").shape);
  EXPECT_EQ(ComponentFiles[static_cast<std::size_t>(slot)].entries.Count(), before + 1);
  // The resistor was selected before; a merge gives up the part selection and moves to the root of
  // the same file.
  EXPECT_EQ(e.SelectedEntry(), nullptr);
  EXPECT_EQ(e.SelectedGroupRef(), (GroupRef{slot, kRootGroupId}));
  EXPECT_GT(host.treeChanges, treeChanges);
  // Everything it holds is known now.
  EXPECT_FALSE(e.Merge());
  SetLibraryFileDialogs(nullptr);
}

}  // namespace

namespace {

TEST_F(EditorTest, PromptsNameTheSelectedPartsAttributes) {
  ComponentEditor& e = Open();
  // A null part means that only a group is selected. The kAssignName prompt takes the attribute's
  // name from the selected part, so without one the name is empty and two spaces remain in the
  // text.
  const struct {
    int control;
    const char* part;
    std::string prompt;
  } cases[] = {
      {kAssignName, "Resistor", "Copies the Name field to the MODEL attribute when the part is placed in a schematic."},
      {kAssignName, nullptr, "Copies the Name field to the  attribute when the part is placed in a schematic."},
      {kShape, "Resistor", "Shape of component. Click on the arrow for a list of shapes."},
      {kPinPane, nullptr, "Pins: Click to add pins for subckts, macros, logic expressions, pin delays, and constraints."},
      {kMerge, nullptr, "Merges the currently displayed library with one selected from the disk."},
  };
  for (const auto& c : cases) {
    if (c.part != nullptr) e.SelectEntry(&Entry(c.part));
    else e.SelectGroup(e.SelectedGroupRef());
    EXPECT_EQ(ComponentEditorPrompt(e, c.control), c.prompt) << c.control;
  }
}

}  // namespace
