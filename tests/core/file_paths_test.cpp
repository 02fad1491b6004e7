/*
 * Checks how names are turned into full paths with the program's folder lists, using real files in
 * a temporary folder. The fixture sets the data and library lists before each test.
 * ResolveFilePath must find an existing file, while CompleteFilePath and MakeFullPath also give a
 * place to a name that does not exist yet.
 */
#include "core/file_paths.h"

#include <gtest/gtest.h>

#include "core/program_folders.h"
#include "tests/core/temp_folder.h"

namespace {

class FilePathsTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder is listed without a final slash and one with it, so both spellings are exercised.
    SetFolderList(kDataFolders, temp.Folder("first") + ";" + temp.Folder("second") + "/");
    SetFolderList(kLibraryFolders, temp.Folder("library") + "/");
  }
  // The lists outlive the fixture, so they are emptied before the temporary folder they name goes
  // away.
  void TearDown() override {
    for (int kind : {kDataFolders, kLibraryFolders, kPictureFolders}) SetFolderList(kind, "");
  }
  TempFolder temp;
};

}  // namespace

TEST_F(FilePathsTest, BareNameIsFoundInTheSecondFolderOfTheList) {
  const std::string file = temp.Write("second/amp.cir");
  std::string path = " amp.cir ";
  EXPECT_EQ(ResolveFilePath(path, kDataFolders), 0);
  EXPECT_EQ(path, file);
}

TEST_F(FilePathsTest, MissingBareNameGivesErrnoCodeAndStaysBare) {
  std::string path = "nowhere.cir";
  // 16002 is the errno base 16000 plus ENOENT, which is 2.
  EXPECT_EQ(ResolveFilePath(path, kDataFolders), 16002);
  EXPECT_EQ(path, "nowhere.cir");
}

TEST_F(FilePathsTest, NameIsFoundWithoutRegardToCaseAndKeepsTheDiskCase) {
  const std::string file = temp.Write("second/AMP.CIR");
  std::string bare = "amp.cir";
  EXPECT_EQ(ResolveFilePath(bare, kDataFolders), 0);
  EXPECT_EQ(bare, file);
  // Folder names are matched without regard to case too, so "SECOND" becomes "second".
  std::string full = temp.File("SECOND/Amp.Cir");
  EXPECT_EQ(ResolveFilePath(full, kDataFolders), 0);
  EXPECT_EQ(full, file);
}

TEST_F(FilePathsTest, StoredWindowsPathWithFolderIsConvertedAndNormalized) {
  const std::string file = temp.Write("library/opamp.lib");
  // Backslashes and the "first\.." step must both be gone from the result.
  std::string path = temp.File("first\\..\\library\\opamp.lib");
  EXPECT_EQ(ResolveFilePath(path, kDataFolders), 0);
  EXPECT_EQ(path, file);
}

TEST_F(FilePathsTest, CompleteFilePathPutsAnUnknownNameInTheFirstFolder) {
  std::string path = "new.cir";
  EXPECT_EQ(CompleteFilePath(path, kDataFolders), 0);
  EXPECT_EQ(path, temp.File("first/new.cir"));
  const std::string file = temp.Write("second/old.cir");
  path = "old.cir";
  CompleteFilePath(path, kDataFolders);
  EXPECT_EQ(path, file);
}

TEST_F(FilePathsTest, MakeFullPathGivesABareNameTheFirstFolder) {
  std::string path = "x.cir";
  EXPECT_EQ(MakeFullPath(path, kLibraryFolders), 0);
  EXPECT_EQ(path, temp.File("library/x.cir"));
  // A name of blanks alone, with no folder listed, leaves nothing to build a path from.
  std::string empty = "  ";
  SetFolderList(kLibraryFolders, "");
  EXPECT_EQ(MakeFullPath(empty, kLibraryFolders), 16002);
}

TEST_F(FilePathsTest, PutFileInFolderReplacesTheFolder) {
  std::string path = "C:\\OLD\\pic.bmp";
  PutFileInFolder(path, kLibraryFolders);
  EXPECT_EQ(path, temp.File("library/pic.bmp"));
  std::string unchanged = "/keep/pic.bmp";
  // The picture list is empty here, so the path keeps its own folder.
  PutFileInFolder(unchanged, kPictureFolders);
  EXPECT_EQ(unchanged, "/keep/pic.bmp");
}

TEST_F(FilePathsTest, CircuitPathNeedsACircuitExtension) {
  const std::string file = temp.Write("library/AMP.MAC");
  std::string result;
  EXPECT_EQ(MakeCircuitPath(result, "AMP"), 0);
  EXPECT_EQ(result, file);
  EXPECT_EQ(MakeCircuitPath(result, "AMP.TXT"), 12517);
  // No amp.cir was written, yet the call succeeds: a circuit extension is enough, the file need
  // not exist.
  EXPECT_EQ(MakeCircuitPath(result, "amp.cir"), 0);
}

TEST_F(FilePathsTest, CheckFileExistsGivesTheErrnoCode) {
  EXPECT_EQ(CheckFileExists(temp.Write("here.txt")), 0);
  EXPECT_EQ(CheckFileExists(temp.File("gone.txt")), 16002);
  // A file used as a folder gives ENOTDIR, 20 on Linux, and so 16020.
  EXPECT_EQ(CheckFileExists(temp.Write("here.txt") + "/below"), 16020);
}
