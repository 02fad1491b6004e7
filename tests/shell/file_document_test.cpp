/*
 * Checks how a document gets its name, is saved and is closed with a question, how untitled names
 * are numbered and how help statements are looked up. A small document class replaces the file
 * write and the Save As question, so the save tests write no circuit file. The tests drive it
 * through its public calls, then read back its title, its modified mark, the recent files list and
 * the messages the fixture's dialog has collected. An answer has to be set on that dialog before
 * the call that asks.
 */
#include <gtest/gtest.h>

#include "core/composed_message.h"
#include "shell/file_document.h"
#include "shell/help_statements.h"
#include "shell/preference_values.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"

namespace {

class TestDocument : public FileDocument {
 public:
  TestDocument() : FileDocument(true) {}
  void Name(std::string_view path) { SetTitle(path); }
  int saves = 0;
  int saveResult = 0;
  bool chooseName = true;

 protected:
  int SaveToFile(const std::string&) override {
    ++saves;
    return saveResult;
  }
  bool QuerySaveAsPath(std::string& path) override {
    if (chooseName) path = "/data/chosen.cir";
    return chooseName;
  }
};

class FileDocumentTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    InstallRecentFilesList();
    // A fresh list for each test, so that the entry at index 0 comes from the test's own save.
    RecentFilesList() = RecentList(kRecentFileCount, "FILE_");
  }
};

TEST_F(FileDocumentTest, SavingAnUntitledDocumentAsksForAName) {
  TestDocument doc;
  doc.SetModified(true);
  doc.chooseName = false;
  // A refused name question makes Save return 15055 and leaves the document untitled and modified.
  EXPECT_EQ(doc.Save(), 15055);
  EXPECT_TRUE(doc.IsUntitled());
  EXPECT_TRUE(doc.IsModified());
  doc.chooseName = true;
  EXPECT_EQ(doc.Save(), 0);
  EXPECT_FALSE(doc.IsUntitled());
  EXPECT_EQ(doc.Title(), "/data/chosen.cir");
  EXPECT_EQ(RecentFilesList().Name(0), "/data/chosen.cir");
  doc.saveResult = 15007;
  // The write's own code 15007 does not reach the caller: the failure is shown in a message and
  // comes back as 15055.
  EXPECT_EQ(doc.Save(), 15055);
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

// The window hears of every new name, and only of new names: a failed Save
// As keeps the old one, a Save under the same name changes nothing.
TEST_F(FileDocumentTest, TheWatcherHearsOfEachNewName) {
  TestDocument doc;
  std::vector<std::string> heard;
  doc.WatchTitle([&] { heard.push_back(doc.Title()); });
  doc.Name("circuit1.cir");
  // Save As takes the fixed name /data/chosen.cir, which is heard; the Save after it keeps that
  // name and is not.
  EXPECT_EQ(doc.SaveAs(), 0);
  EXPECT_EQ(doc.Save(), 0);
  doc.saveResult = 15007;
  doc.Name("/data/other.cir");
  EXPECT_EQ(doc.SaveAs(), 15055);
  EXPECT_EQ(doc.Title(), "/data/other.cir") << "a failed write keeps the name";
  EXPECT_EQ(heard, (std::vector<std::string>{"circuit1.cir", "/data/chosen.cir", "/data/other.cir"}));
}

TEST_F(FileDocumentTest, YesToAllSavesTheOthersWithoutAsking) {
  std::array<TestDocument, 3> docs;
  for (TestDocument& doc : docs) {
    doc.Name("/data/d.cir");
    doc.SetModified(true);
  }
  dialog.SetAnswer(kButtonYesToAll);
  int answer = 0;
  // One answer variable goes through the three calls: the first asks, the other two save without a
  // question. False means that the close was not cancelled.
  for (TestDocument& doc : docs) EXPECT_FALSE(doc.CloseWithQuestion(answer, 3));
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text, "Save changes in 'd.cir'?\n");
  // The low four bits of the style hold the button set: closing three documents gives 6, closing
  // one in the next test gives 3.
  EXPECT_EQ(dialog.Last().style & 0x0f, 6);
  for (TestDocument& doc : docs) {
    EXPECT_EQ(doc.saves, 1);
    EXPECT_FALSE(doc.IsModified());
  }
}

TEST_F(FileDocumentTest, CancelAndTheFileWarning) {
  TestDocument doc;
  doc.Name("/data/d.cir");
  doc.SetModified(true);
  dialog.SetAnswer(kButtonCancel);
  int answer = 0;
  EXPECT_TRUE(doc.CloseWithQuestion(answer, 1));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(dialog.Last().style & 0x0f, 3);
  // With the warning off the question still comes, without its box.
  Prefs().fileWarning = 0;
  dialog.SetAnswer(kButtonNo);
  answer = 0;
  EXPECT_FALSE(doc.CloseWithQuestion(answer, 1));
  EXPECT_EQ(dialog.Messages().size(), 2u);
  EXPECT_EQ(dialog.Last().showAgain, nullptr);
  EXPECT_EQ(doc.saves, 0);
  // No writes nothing but still clears the modified mark; only WasEverModified remembers the
  // change.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.WasEverModified());
}

TEST_F(FileDocumentTest, UntitledNamesCountPerKind) {
  ResetUntitledCounters(1);
  EXPECT_EQ(MakeUntitledName(1), folder.Path("data/circuit1.cir"));
  EXPECT_EQ(MakeUntitledName(1), folder.Path("data/circuit2.cir"));
  // Each kind has its own count, so the first .ckt name gets 1 although two .cir names were made
  // before.
  EXPECT_EQ(MakeUntitledName(2), folder.Path("data/circuit1.ckt"));
  EXPECT_EQ(MakeUntitledName(3), folder.Path("library/lib1.lbr"));
  EXPECT_EQ(MakeUntitledName(4), "");
  ResetUntitledCounters(1);
  EXPECT_EQ(MakeUntitledName(1), folder.Path("data/circuit1.cir"));
  ResetUntitledCounters(0);
  // The number follows the two names made before the restart, so it is 3 and not 2.
  EXPECT_EQ(MakeUntitledName(1), folder.Path("data/circuit3.cir"));
}

TEST(HelpStatements, FilesByName) {
  HelpStatementTable table;
  table.AddStatement(".HELP amp  \"amp help.hlp\" ");
  table.AddStatement(".help Filter filter.hlp");
  table.AddStatement(".HELPER x \"y\"");
  EXPECT_EQ(table.FindHelpFile("AMP"), "amp help.hlp");
  // The search ignores case, but the warning shows the name as the statement spelled it.
  EXPECT_EQ(table.FindHelpFile("filter"), "Warning Missing Quotes on .help command for 'Filter'.");
  EXPECT_EQ(table.FindHelpFile("x"), "");
  EXPECT_EQ(LookupHelpContext(10864), 6132);
  EXPECT_EQ(LookupHelpContext(15022), 0);
}

}  // namespace
