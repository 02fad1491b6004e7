/*
 * Exercises the program-wide list of recently opened files: its order, its bounds, and its way
 * into and out of the preferences file. Tests either add names to the list directly or go through
 * AddRecentFile, which reaches it only while it is installed. Size() gives the number of slots,
 * not of names, and an empty slot reads as an empty name.
 */
#include <gtest/gtest.h>

#include "circuit/demo_playing.h"
#include "core/recent_files.h"
#include "core/section_file.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"

namespace {

class RecentFilesListTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The list outlives a test, so each one starts from a new empty list.
    RecentFilesList() = RecentList(kRecentFileCount, "FILE_");
  }
};

TEST_F(RecentFilesListTest, AnEqualNameMovesToTheFront) {
  RecentList& list = RecentFilesList();
  list.Add("A.CIR");
  list.Add("b.cir");
  list.Add("a.cir");
  EXPECT_EQ(list.Name(0), "a.cir");
  EXPECT_EQ(list.Name(1), "b.cir");
  EXPECT_TRUE(list.Name(2).empty());
}

TEST_F(RecentFilesListTest, AFullListDropsTheOldest) {
  RecentList& list = RecentFilesList();
  for (int i = 1; i <= 9; ++i) list.Add("c" + std::to_string(i) + ".cir");
  EXPECT_EQ(list.Size(), 8);
  EXPECT_EQ(list.Name(0), "c9.cir");
  EXPECT_EQ(list.Name(7), "c2.cir");
}

TEST_F(RecentFilesListTest, AfterClearNothingIsAdded) {
  RecentList& list = RecentFilesList();
  list.Add("x.cir");
  list.Clear();
  // Clear takes the slots away too, so there is no room left for this name.
  list.Add("y.cir");
  EXPECT_EQ(list.Size(), 0);
  EXPECT_TRUE(list.Name(0).empty());
  EXPECT_TRUE(list.Name(-1).empty());
}

TEST_F(RecentFilesListTest, SizesAndNumbersOutsideTheListAreBounded) {
  // Max=20 is cut to 16, and the numbers 17 and 0 fall outside 1 to 16 and are dropped. FILE_12
  // lands at index 11, and file_1 matches despite its case. Saving keeps the numbers and skips
  // empty slots.
  WriteText("qvrl.dat",
            "[Main]\nFileType=QVRL.DAT\n[Last Loaded Files]\nMax=20\nFILE_17=far.cir\nFILE_0=zero.cir\n"
            "FILE_12=twelve.cir\nfile_1=one.cir\n");
  LoadPreferences();
  const RecentList& list = RecentFilesList();
  EXPECT_EQ(list.Size(), 16);
  EXPECT_EQ(list.Name(0), "one.cir");
  EXPECT_EQ(list.Name(11), "twelve.cir");
  EXPECT_TRUE(list.Name(15).empty());
  ASSERT_EQ(SavePreferences(), 0);
  EXPECT_NE(FileText("qvrl.dat").find("[Last Loaded Files]\nMax=16\nFILE_1=one.cir\nFILE_12=twelve.cir\n\n"),
            std::string::npos);
}

TEST_F(RecentFilesListTest, OpenedFilesEnterUnlessABatchOrDemoRuns) {
  InstallRecentFilesList();
  AddRecentFile("/data/one.cir");
  BatchMode = kBatchNormal;
  AddRecentFile("/data/batch.cir");
  BatchMode = 0;
  DemoPlaying = true;
  AddRecentFile("/data/demo.cir");
  DemoPlaying = false;
  SetRecentFileList(nullptr);
  EXPECT_EQ(RecentFilesList().Name(0), "/data/one.cir");
  EXPECT_TRUE(RecentFilesList().Name(1).empty());
}

}  // namespace
