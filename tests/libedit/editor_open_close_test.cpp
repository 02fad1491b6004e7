/*
 * Opens and closes the component editor on a temporary copy of the program folder and checks what
 * remains in memory and on disk. A typical test opens the editor, selects a group or an entry,
 * edits it and then calls Close, whose result tells whether the editor really went away. Edits act
 * on the current selection, so a Select call comes before EditName or EditMemo. Questions are
 * answered by the fixture's dialog, with Yes unless a test presets or queues something else. To
 * see what was really written, tests read the file's bytes or free the libraries and load them
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "circuit/attribute_kind.h"
#include "circuit/component_editor_state.h"
#include "circuit/package_library.h"
#include "circuit/part_attributes.h"
#include "core/stdio_file.h"
#include "libedit/component_editor_ids.h"
#include "tests/libedit/editor_fixture.h"

namespace {

using namespace compedit;

// The path depends on the program folder that SetUp installs, so it is worked out at each call and
// not kept in a constant.
std::string Standard() { return ProgramFolderPath("Standard.cmp"); }

TEST_F(EditorTest, OpeningWithNoLibraryListedAddsTheStandardLibrary) {
  // SetUp has already loaded the libraries; freeing them gives Open an empty list to start from.
  FreeComponentFiles();
  ComponentEditor& e = Open();
  ASSERT_EQ(ComponentFiles.size(), 1u);
  EXPECT_EQ(ComponentFiles[0].path, Standard());
  EXPECT_EQ(ComponentFiles[0].root.name.View(), "Standard.cmp");
  EXPECT_EQ(ComponentFiles[0].entries.Count(), 116);
  EXPECT_EQ(e.UpdateControls()[kTotal].text, "Total Components 116");
  EXPECT_TRUE(IsComponentEditorOpen());
}

TEST_F(EditorTest, ClosingUnchangedAsksNothingAndTouchesNothing) {
  CircuitObject& part = host.Place(0, Entry("Resistor"));
  std::int64_t time = FileModificationTime(Standard());
  ComponentEditor& e = Open();
  // While the editor is open a placed part carries its entry's name as an attribute, and the
  // package list is empty. Closing must undo both, even when nothing was edited.
  EXPECT_EQ(GetPartAttribute(&part, kAttrCompTempName), "Resistor");
  EXPECT_EQ(PackageList().Count(), 0);
  EXPECT_TRUE(e.Close());
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(FileModificationTime(Standard()), time);
  EXPECT_EQ(FindPartAttribute(&part, kAttrCompTempName), nullptr);
  EXPECT_EQ(part.component, FindComponentIndexed("Resistor"));
  // Needed besides the comparison above, which two null pointers would also pass.
  EXPECT_NE(part.component, nullptr);
  EXPECT_FALSE(IsComponentEditorOpen());
  EXPECT_FALSE(host.closedChanged);
  EXPECT_GT(PackageList().Count(), 0);
}

// How the save question is answered, and what stays.
TEST_F(EditorTest, AModifiedEditorAsksToSave) {
  struct Case {
    int answer;
    bool demo;
    bool closes;
    int questions;
  };
  // The Yes case has to stay last: it writes the memo to the library file, and a later case would
  // then read "changed" from disk whatever its own answer was.
  const Case cases[] = {
      {kButtonCancel, false, false, 1},
      {kButtonNo, false, true, 1},
      {kButtonCancel, true, true, 0},  // a demo closes as No
      {kButtonYes, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Every case starts from the libraries on disk, not from what the case before left in memory.
    FreeComponentFiles();
    LoadComponentLibraries();
    dialog.SetAnswer(c.answer);
    host.demo = c.demo;
    ComponentEditor& e = Open();
    e.SelectEntry(&Entry("Resistor"));
    e.EditMemo("changed");
    // The dialog keeps its messages through the whole loop, so only the growth of the count
    // belongs to this case.
    int before = MessagesWith(13626);
    EXPECT_EQ(e.Close(), c.closes);
    EXPECT_EQ(MessagesWith(13626) - before, c.questions);
    EXPECT_EQ(IsComponentEditorOpen(), !c.closes);
    // After Cancel the editor is still open with its edit. This second Close is answered No so
    // that the memo does not reach the disk.
    dialog.SetAnswer(kButtonNo);
    if (!c.closes) EXPECT_TRUE(e.Close());
    Discard();
    FreeComponentFiles();
    LoadComponentLibraries();
    // The libraries were just read again, so this shows what was saved. It is true for the last
    // row of the table only.
    EXPECT_EQ(Entry("Resistor").memo.View() == "changed", c.answer == kButtonYes && !c.demo);
  }
}

TEST_F(EditorTest, YesWritesTheCurrentFormat) {
  ComponentEditor& e = Open();
  e.SelectEntry(&Entry("Resistor"));
  e.EditMemo("m");
  ASSERT_TRUE(e.Close());
  std::vector<uint8_t> bytes = ReadFileBytes(Standard());
  const std::vector<uint8_t> head = {0x43, 0x4D, 0x50, 0x00, 0x00, 0x00, 0x07, 0x00, 'Q', 'u', 'a', 'r', 'v', 'e', 'l'};
  // std::equal below walks the full length of head, so a shorter file has to end the test here.
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  EXPECT_TRUE(host.closedChanged);
}

TEST_F(EditorTest, TwoLibrariesSavedUnderOneNameAreRefused) {
  ComponentEditor& e = Open();
  e.NewFile();
  e.NewFile();
  // Slot 0 is the standard library; 1 and 2 are the two new files. Both become "a.cmp", and Close
  // must refuse before it writes either of them.
  for (int slot : {1, 2}) {
    e.SelectGroup(GroupRef{slot, kRootGroupId});
    e.EditName("a");
  }
  EXPECT_EQ(ComponentFiles[1].root.name.View(), "a.cmp");
  EXPECT_FALSE(e.Close());
  EXPECT_TRUE(IsComponentEditorOpen());
  EXPECT_FALSE(std::filesystem::exists(ProgramFolderPath("a.cmp")));
  EXPECT_NE(dialog.Last().text.find("a.cmp"), std::string::npos);
}

TEST_F(EditorTest, NoKeepsThePathsTheLibrariesHadAtOpening) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, kRootGroupId});
  e.EditName("renamed");
  e.NewFile();
  // No drops both changes: the new file leaves the list, and the renamed library is back under its
  // old path with its 116 components.
  dialog.SetAnswer(kButtonNo);
  ASSERT_TRUE(e.Close());
  ASSERT_EQ(ComponentFiles.size(), 1u);
  EXPECT_EQ(ComponentFiles[0].path, Standard());
  EXPECT_EQ(ComponentFiles[0].root.name.View(), "Component");
  EXPECT_FALSE(std::filesystem::exists(ProgramFolderPath("renamed.cmp")));
  EXPECT_EQ(CountAllComponents(), 116);
}

TEST_F(EditorTest, YesSavesARenamedLibraryUnderItsNewName) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, kRootGroupId});
  // Only the bare file name counts: the folder is dropped and the extension replaced, so
  // "C:\x\mine.txt" becomes "mine.cmp" in the program folder.
  e.EditName("C:\\x\\mine.txt");
  EXPECT_EQ(ComponentFiles[0].root.name.View(), "mine.cmp");
  ASSERT_TRUE(e.Close());
  EXPECT_EQ(ComponentFiles[0].path, ProgramFolderPath("mine.cmp"));
  EXPECT_TRUE(std::filesystem::exists(ProgramFolderPath("mine.cmp")));
  // The root shows the file name only while the editor is open; after closing it reads "Component"
  // again.
  EXPECT_EQ(ComponentFiles[0].root.name.View(), "Component");
}

TEST_F(EditorTest, SavingOntoAnUnlistedFileAsksFirst) {
  // The copy is made after SetUp loaded the libraries, so b.cmp exists on disk without being in
  // the list.
  std::filesystem::copy_file(Standard(), ProgramFolderPath("b.cmp"));
  std::vector<uint8_t> before = ReadFileBytes(ProgramFolderPath("b.cmp"));
  // No runs first because it must leave the file's bytes alone; the Yes pass then overwrites them.
  for (int answer : {kButtonNo, kButtonYes}) {
    SCOPED_TRACE(answer);
    ComponentEditor& e = Open();
    e.NewFile();
    e.SelectGroup(GroupRef{1, kRootGroupId});
    e.EditName("b");
    // The first answer goes to the question whether to save, the second to the one about the
    // existing file.
    dialog.Queue({kButtonYes, answer});
    int closed = e.Close();
    EXPECT_NE(dialog.Last().text.find("already exists"), std::string::npos);
    EXPECT_EQ(closed, answer == kButtonYes);
    if (answer == kButtonNo) {
      EXPECT_EQ(ReadFileBytes(ProgramFolderPath("b.cmp")), before);
      // The refused Close left the editor open. The new library is deleted and the rest given up,
      // so that the next pass can add its own in slot 1.
      e.SelectGroup(GroupRef{1, kRootGroupId});
      e.Delete();
      dialog.SetAnswer(kButtonNo);
      ASSERT_TRUE(e.Close());
    }
    Discard();
  }
  EXPECT_NE(ReadFileBytes(ProgramFolderPath("b.cmp")), before);
  EXPECT_EQ(MessagesWith(13508), 0);
}

TEST_F(EditorTest, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  ComponentEditor& e = Open();
  e.NewFile();
  e.SelectGroup(GroupRef{1, kRootGroupId});
  e.EditName("blocked");
  // A folder where the library would go: the save cannot replace it.
  std::filesystem::create_directory(ProgramFolderPath("blocked.cmp"));
  e.SelectEntry(&Entry("Resistor"));
  e.EditMemo("m");
  // Close succeeds although one library could not be written; the failure shows only as a message.
  ASSERT_TRUE(e.Close());
  EXPECT_TRUE(std::filesystem::is_directory(ProgramFolderPath("blocked.cmp")));
  bool named = false;
  // The message naming the file need not be the last one, so all of them are searched.
  for (const ComposedMessage& message : dialog.Messages()) {
    named = named || message.text.find("blocked.cmp") != std::string::npos;
  }
  EXPECT_TRUE(named);
  // Reading from disk proves that the standard library was written despite the failure of the
  // other.
  FreeComponentFiles();
  LoadComponentLibraries();
  EXPECT_EQ(Entry("Resistor").memo.View(), "m");
}

}  // namespace
