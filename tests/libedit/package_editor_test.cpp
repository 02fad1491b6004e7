// The package editor's model on a copy of the program folder: tabs and list,
// pin defaults and edits, the commands, and closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/component_pins.h"
#include "circuit/package_library.h"
#include "libedit/package_editor.h"
#include "tests/libedit/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace package_editor;

// Binary reading keeps the line breaks as written, which the searches for text such as "M=dip8\n"
// depend on.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Answers the editor's questions from fields that a test sets beforehand, and records what was
// asked or offered. Left unset, the fields answer with nothing chosen.
class FakePackageHost : public PackageEditorHost {
 public:
  ComponentEntry* ChooseComponent(const std::string& text) override {
    asked.push_back(text);
    return component;
  }
  std::optional<std::string> ChooseMergeFile() override { return mergeFile; }
  std::optional<std::string> AskFindText(const std::string&) override { return findText; }
  // Picks the last label, not the first, so a test can see that the editor follows the choice.
  std::optional<std::string> ChooseLabel(const std::vector<std::string>& labels) override {
    offered = labels;
    return labels.empty() ? std::nullopt : std::optional<std::string>(labels.back());
  }
  ComponentEntry* component = nullptr;
  std::optional<std::string> mergeFile;
  std::optional<std::string> findText;
  std::vector<std::string> asked;
  std::vector<std::string> offered;
};

// The package list is shared by the whole program, so it is emptied before and after a test. SetUp
// then loads it from the copied Standard.pkg, and tests that need known contents free it again.
class PackageEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ResetFolderPaths();
    FreePackageList();
    ASSERT_EQ(ReadPackageLibrary(PackageList(), nullptr), 0);
  }
  // Package records point at component entries, so they go before the base fixture is taken down.
  void TearDown() override {
    FreePackageList();
    EditorTest::TearDown();
  }
  std::string PackagePath() const { return Program() + "/Standard.pkg"; }
  // A subcircuit component of the first library, made from its header line.
  ComponentEntry& Subckt(std::string_view header) {
    // Package records keep the address of the entry returned here while further entries are added,
    // so the tests rely on entries staying where they are.
    ComponentEntry* entry = ComponentFiles.front().entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    entry->kind = 49;
    ParseMacroHeader(*entry, header);
    entry->shape = &BuiltinShape;
    return *entry;
  }
  // Puts a record straight into the shared list, past the editor and its modified state. The tests
  // do this before Open, so the editor finds the record when it builds its tabs.
  PackageRecord& Package(std::string_view master, const ComponentEntry* component) {
    PackageRecord* record = PackageList().AddNew(kPackageRecordListId);
    record->masterName.Assign(master);
    record->component = component;
    return *record;
  }
  std::vector<std::string> TabTexts(const PackageEditor& editor) {
    std::vector<std::string> texts;
    for (int tab : editor.Tabs()) texts.push_back(PackageEditor::TabText(tab));
    return texts;
  }
  FakePackageHost packageHost;
};

TEST_F(PackageEditorTest, AnEmptyLibraryShowsNoTabAndNoPackage) {
  FreePackageList();
  PackageEditor editor(packageHost);
  editor.Open();
  EXPECT_TRUE(editor.Tabs().empty());
  EXPECT_TRUE(editor.Rows().empty());
  EXPECT_EQ(editor.Current(), nullptr);
  EXPECT_EQ(editor.TotalText(), "Total Parts 0");
  // Pin rows are checked for being hidden, not for being absent.
  for (const PackagePinRow& row : editor.PinRows()) EXPECT_FALSE(row.visible);
  // With no current package both commands do nothing. The editor stays unmodified, so Close has no
  // reason to ask.
  editor.Delete();
  editor.Duplicate();
  EXPECT_FALSE(editor.Modified());
  EXPECT_TRUE(editor.Close());
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(PackageEditorTest, TabsGoByTheLabelsFirstCharacter) {
  FreePackageList();
  Package("TO92", &Subckt(".SUBCKT 2N_X A B"));
  Package("DIP", &Subckt(".SUBCKT 74X A B"));
  Package("SO8", &Subckt(".SUBCKT _LOW A B"));
  Package("SO8", &Subckt(".SUBCKT $DOLLAR A B"));
  Package("SO8", &Subckt(".SUBCKT OPAMP A B"));
  PackageEditor editor(packageHost);
  editor.Open();
  // Two labels start with 2 and 7 and one with O, which gives three tabs. "_LOW" and "$DOLLAR"
  // start with neither a digit nor a letter and share the tab "other", which comes last.
  EXPECT_EQ(TabTexts(editor), (std::vector<std::string>{"2", "7", "O", "other"}));
  editor.SelectTab(3);
  ASSERT_EQ(editor.Rows().size(), 2u);
  // "_LOW" comes before "$DOLLAR" although "$" has the lower character code, so the rows are not
  // in plain character order.
  EXPECT_EQ(FormatPackageLabel(*editor.Rows()[0]), "_LOW SO8");
  // Selecting a tab also makes its first row the current package.
  EXPECT_EQ(editor.Current(), editor.Rows()[0]);
  editor.SelectTab(2);
  EXPECT_EQ(FormatPackageLabel(*editor.Current()), "OPAMP SO8");
}

TEST_F(PackageEditorTest, SectionedPinsGetLettersAndConnectionsByDefault) {
  struct Case {
    const char* header;
    int pins;
    std::string letters;
  };
  // With n component pins, package pin i gets connection i % n and the section letter number i /
  // n. Fourteen pins over five give five A, five B and four C. With one component pin the letter
  // changes at each pin, reaches Z at pin 26 and stays there for pins 27 to 30.
  for (const Case& c : {Case{".SUBCKT GATE5 A B C D E", 14, "AAAAABBBBBCCCC"},
                        Case{".SUBCKT ONE A", 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZZZZZ"}}) {
    packageHost.component = &Subckt(c.header);
    PackageEditor editor(packageHost);
    editor.Open();
    // Add takes its component from the host, set just above, and makes the new package current.
    editor.Add(true);
    PackageRecord& record = *editor.Current();
    EXPECT_EQ(record.pinCount, 0) << "a sectioned package starts without pins";
    editor.EditPinCount(std::to_string(c.pins));
    std::string letters;
    for (const PackagePin& pin : record.pins) letters += pin.section;
    EXPECT_EQ(letters, c.letters) << c.header;
    const int n = PinCount(*packageHost.component);
    for (int i = 0; i < c.pins; ++i) {
      EXPECT_EQ(record.pins[static_cast<std::size_t>(i)].connection, i % n);
      // The default pad names are the pin numbers counted from 1, while connections count from 0.
      EXPECT_EQ(record.pins[static_cast<std::size_t>(i)].pcbName.View(), std::to_string(i + 1));
    }
    EXPECT_EQ(editor.ScrollMaximum(), c.pins - kVisiblePins);
    // A position past the end is cut to the maximum, so the last pins fill the visible rows.
    editor.Scroll(100);
    EXPECT_EQ(editor.ScrollPosition(), c.pins - kVisiblePins);
    EXPECT_EQ(editor.PinRows()[0].label, "Pin " + std::to_string(c.pins - kVisiblePins + 1));
    // "NC#", the last connection item, makes the pin common to all sections.
    editor.Scroll(0);
    // The row is a copy of what the editor showed at that moment, so it is fetched again after the
    // edit. With the list scrolled to 0, row 1 is pins[1].
    PackagePinRow row = editor.PinRows()[1];
    ASSERT_EQ(row.connections.back(), "NC#");
    editor.EditConnection(1, static_cast<int>(row.connections.size()) - 1);
    EXPECT_EQ(record.pins[1].connection, kPackagePinNotConnected);
    EXPECT_EQ(record.pins[1].section, '*');
    row = editor.PinRows()[1];
    // The section "*" is the first item of the section list, and the choice is locked while the
    // pin is common. The neighbouring pin keeps its own choice.
    EXPECT_EQ(row.sectionItem, 0);
    EXPECT_FALSE(row.sectionEnabled);
    EXPECT_TRUE(editor.PinRows()[0].sectionEnabled);
    // Takes the package out of the shared list, so the next case does not find it there.
    editor.Delete();
  }
}

TEST_F(PackageEditorTest, NamesWithBlanksOrCommasAreRefusedAndCaseChangesCount) {
  packageHost.component = &Subckt(".SUBCKT PAIR A B");
  PackageEditor editor(packageHost);
  editor.Open();
  editor.Add(false);
  PackageRecord& record = *editor.Current();
  // Without sections the package starts with one pin per component pin, connected in order.
  ASSERT_EQ(record.pinCount, 2);
  EXPECT_EQ(record.pins[1].connection, 1);
  EXPECT_TRUE(editor.EditMaster("dip8"));
  // Saving here gives the refusals below an unmodified state to be checked against.
  ASSERT_TRUE(editor.Close());  // saves
  EXPECT_NE(Read(PackagePath()).find("M=dip8\n"), std::string::npos);
  for (const char* refused : {"DIP 14", "DIP,14"}) {
    const std::size_t messages = dialog.Messages().size();
    EXPECT_FALSE(editor.EditMaster(refused));
    EXPECT_FALSE(editor.EditFormat(kPackageProtel, refused));
    EXPECT_FALSE(editor.EditPad(0, refused));
    // Master name, format name and pad refuse with one message apiece, hence three more for either
    // text.
    EXPECT_EQ(dialog.Messages().size(), messages + 3);
  }
  EXPECT_EQ(record.masterName.View(), "dip8");
  EXPECT_FALSE(editor.Modified());
  // The saved name differs from this one by case alone, so a comparison that ignores case would
  // lose the edit.
  EXPECT_TRUE(editor.EditMaster("DIP8"));
  EXPECT_TRUE(editor.Modified()) << "a change of case is a change";
  EXPECT_TRUE(editor.EditPad(1, "07"));
  dialog.SetAnswer(kButtonYes);
  ASSERT_TRUE(editor.Close());
  const std::string written = Read(PackagePath());
  EXPECT_NE(written.find("M=DIP8\n"), std::string::npos) << written;
  // The pad name is kept as text: "07" does not become 7.
  EXPECT_NE(written.find("P1=1,07\n"), std::string::npos) << written;
}

TEST_F(PackageEditorTest, MergeOfTheFileItselfAddsNothingAndNoRestores) {
  PackageEditor editor(packageHost);
  editor.Open();
  const int count = PackageList().Count();
  // Two packages are deleted further down, and one must still be left after that.
  ASSERT_GT(count, 2);
  packageHost.mergeFile = PackagePath();
  editor.Merge();
  // The file holds the same packages as the list, so the merge finds nothing new and does not mark
  // the editor as modified.
  EXPECT_EQ(PackageList().Count(), count);
  EXPECT_FALSE(editor.Modified());
  editor.Delete();
  editor.Delete();
  // Delete works on the shared list at once, not on a private copy that waits for the save.
  EXPECT_EQ(PackageList().Count(), count - 2);
  const std::string before = Read(PackagePath());
  dialog.Queue({kButtonNo});
  EXPECT_TRUE(editor.Close());
  // No closes the editor and brings both deleted packages back into the shared list, while the
  // file stays as it was.
  EXPECT_EQ(PackageList().Count(), count);
  EXPECT_EQ(Read(PackagePath()), before);
}

TEST_F(PackageEditorTest, ClosingUnchangedWritesNothingAndCancelStays) {
  // The time is compared as well as the text, because a rewrite with the same bytes would change
  // the time alone.
  const auto time = fs::last_write_time(PackagePath());
  const std::string before = Read(PackagePath());
  {
    PackageEditor editor(packageHost);
    editor.Open();
    EXPECT_TRUE(editor.Close());
  }
  EXPECT_EQ(fs::last_write_time(PackagePath()), time);
  EXPECT_TRUE(dialog.Messages().empty());
  PackageEditor editor(packageHost);
  editor.Open();
  editor.Delete();
  dialog.Queue({kButtonCancel});
  // False tells the caller to keep the dialog open. The file must not have been touched by then.
  EXPECT_FALSE(editor.Close());
  EXPECT_EQ(Read(PackagePath()), before);
}

TEST_F(PackageEditorTest, AFailedSaveIsReportedAndTheDialogStays) {
  PackageEditor editor(packageHost);
  editor.Open();
  editor.Delete();
  // A folder where the file would go: the write cannot replace it.
  fs::remove(PackagePath());
  // The entry inside keeps the folder from being removed or replaced like an empty one.
  fs::create_directories(PackagePath() + "/inside");
  dialog.Queue({kButtonYes});
  EXPECT_FALSE(editor.Close());
  // The first message is the question answered with Yes, and the report of the failed write
  // follows it.
  ASSERT_GE(dialog.Messages().size(), 2u);
  EXPECT_NE(MessageAndRows(dialog.Last()).find("Standard.pkg"), std::string::npos) << MessageAndRows(dialog.Last());
  EXPECT_TRUE(fs::is_directory(PackagePath() + "/inside"));
  // The edits still count as unsaved, so a later Close can try again.
  EXPECT_TRUE(editor.Modified());
}

TEST_F(PackageEditorTest, WarnsAboutPackagesWithoutComponent) {
  // The function takes the list as an argument, so this test builds its own and leaves the shared
  // one alone.
  PackageEditList list;
  std::string expected;
  for (int i = 0; i < 12; ++i) {
    PackageRecord* record = list.AddNew(kPackageRecordListId);
    record->masterName.Assign("P" + std::to_string(i));
    // The record has no component pointer, just the kept name, which the warning uses both in the
    // package's label and as the missing component.
    record->keptComponentName = HeapString("GONE" + std::to_string(i));
    // Ten packages are written out. The other two are covered by the "<more.....>" line and by the
    // total of 12.
    if (i < 10)
      expected += (i ? "\n" : "") + std::string("Warning a Package GONE") + std::to_string(i) + " P" +
                  std::to_string(i) + " uses Component GONE" + std::to_string(i) + " which does not exist.";
  }
  EXPECT_EQ(PackageEditor::MissingComponentWarnings(list), expected + "\n<more.....>\n\nTotal warnings 12");
  list.Clear();
  // A package without a master name is shown with "No name", and a single warning comes without a
  // total line.
  list.AddNew(kPackageRecordListId)->keptComponentName = HeapString("X");
  EXPECT_EQ(PackageEditor::MissingComponentWarnings(list),
            "Warning a Package X No name uses Component X which does not exist.");
}

TEST_F(PackageEditorTest, FindTakesAnExactLabelOrOneOfThePatternMatches) {
  FreePackageList();
  ComponentEntry& a = Subckt(".SUBCKT QA A B");
  Package("SO8", &a);
  Package("DIP8", &a);
  Package("TO92", &Subckt(".SUBCKT ZB A B"));
  PackageEditor editor(packageHost);
  editor.Open();
  // The text equals a whole label apart from case, so the editor goes there and switches to the
  // tab Z.
  packageHost.findText = "zb to92";
  editor.Find();
  EXPECT_EQ(FormatPackageLabel(*editor.Current()), "ZB TO92");
  EXPECT_EQ(PackageEditor::TabText(editor.Tabs()[static_cast<std::size_t>(editor.SelectedTab())]), "Z");
  packageHost.findText = "QA*";
  editor.Find();
  // The pattern matches two labels, which are offered in sorted order although SO8 was added
  // first. The fake host takes the last one.
  EXPECT_EQ(packageHost.offered, (std::vector<std::string>{"QA DIP8", "QA SO8"}));
  EXPECT_EQ(FormatPackageLabel(*editor.Current()), "QA SO8");
  packageHost.findText = "NONE";
  editor.Find();
  EXPECT_EQ(dialog.Last().code, 15049);
  EXPECT_EQ(dialog.Last().text, "No items found.\n");
}

TEST_F(PackageEditorTest, OptionalPinsComeFromTheSubcktLine) {
  // A name ends at its "=", and the list ends at "PARAMS:", so D is not taken for a pin.
  EXPECT_EQ(OptionalPinNames(".SUBCKT 74X00 A B Y OPTIONAL: DPWR=$G_DPWR DGND=$G_DGND PARAMS: D=1"),
            (std::vector<std::string>{"DPWR", "DGND"}));
  // Here OPTIONAL is a parameter's name without the colon, so it does not start a list of pins.
  EXPECT_TRUE(OptionalPinNames(".SUBCKT X A B PARAMS: OPTIONAL=1").empty());
  EXPECT_TRUE(OptionalPinNames(".SUBCKT X A B").empty());
}

TEST_F(PackageEditorTest, DuplicateCopiesThePackageForAnotherComponent) {
  FreePackageList();
  ComponentEntry& three = Subckt(".SUBCKT THREE A B C");
  PackageRecord& source = Package("SOT", &three);
  source.sectionFlag = 1;
  SetPackagePinCount(source, 3);
  // The braces give the name, the connection and the section. Connection 2 is the third pin of
  // THREE, which the component of the copy lacks.
  source.pins[2] = {{}, 2, 'B'};
  source.pins[2].pcbName.Assign("VCC");
  source.pins[1] = {{}, kPackagePinNotConnected, '*'};
  source.formatNames[kPackageProtel] = HeapString("SOT23");
  packageHost.component = &Subckt(".SUBCKT TWO A B");
  PackageEditor editor(packageHost);
  editor.Open();
  editor.Duplicate();
  PackageRecord& copy = *editor.Current();
  ASSERT_NE(&copy, &source);
  EXPECT_EQ(copy.component, packageHost.component);
  EXPECT_EQ(copy.formatNames[kPackageProtel].View(), "SOT23");
  EXPECT_EQ(copy.sectionFlag, 1);
  ASSERT_EQ(copy.pinCount, 3);
  // A connection beyond the new component's pins falls back to 0, while the pin's section and pad
  // name are kept. The common pin is not a pin index and is carried over unchanged.
  EXPECT_EQ(copy.pins[2].connection, 0) << "pin 2 of a two-pin component does not exist";
  EXPECT_EQ(copy.pins[2].section, 'B');
  EXPECT_EQ(copy.pins[2].pcbName.View(), "VCC");
  EXPECT_EQ(copy.pins[1].connection, kPackagePinNotConnected);
  // Both components start with T, so the copy joins the source under the same tab.
  EXPECT_EQ(TabTexts(editor), (std::vector<std::string>{"T"}));
  EXPECT_EQ(editor.Rows().size(), 2u);
}

}  // namespace
