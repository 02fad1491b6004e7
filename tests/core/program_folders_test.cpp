/*
 * Checks how the program, root and writable folders are derived from the command line and the
 * program's path, and how folder lists are stored, walked and searched. InitProgramFolders has to
 * come first: it fixes these folders for the whole process, and ResetFolderPaths then builds the
 * default lists from them. Since the state is global, the fixture clears it after each test.
 */
#include "core/program_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/core/temp_folder.h"

namespace {

class ProgramFoldersTest : public testing::Test {
 protected:
  void TearDown() override {
    FreeProgramFolders();
    // FreeProgramFolders is followed by emptying the three lists that can be set, so that no list
    // reaches the next test.
    for (int kind : {kDataFolders, kLibraryFolders, kPictureFolders}) SetFolderList(kind, "");
  }
};

}  // namespace

TEST_F(ProgramFoldersTest, RootOptionIsCutOutOfTheCommandLine) {
  std::string commandLine = "/ROOT:/srv/work/ file.cir";
  InitProgramFolders(commandLine, "/opt/quarvel/bin/quarvel");
  EXPECT_EQ(ProgramFolder(), "/opt/quarvel/bin");
  EXPECT_EQ(RootFolder(), "/srv/work");
  // The option is cut out up to the blank that ends it. The blank itself stays, and the root loses
  // its closing slash.
  EXPECT_EQ(commandLine, " file.cir");
}

TEST_F(ProgramFoldersTest, StoredBackslashRootIsConverted) {
  std::string commandLine = "a.cir /ROOT:D:\\WORK\\";
  InitProgramFolders(commandLine, "/opt/q/quarvel");
  // Backslashes become slashes, and the closing one is dropped as well.
  EXPECT_EQ(RootFolder(), "D:/WORK");
  EXPECT_EQ(commandLine, "a.cir ");
}

TEST_F(ProgramFoldersTest, RootIsTheProgramFolderWithoutOption) {
  std::string commandLine = "a.cir";
  InitProgramFolders(commandLine, "/opt/q/quarvel");
  EXPECT_EQ(RootFolder(), "/opt/q");
  EXPECT_EQ(ProgramFolderPath("help.qv7"), "/opt/q/help.qv7");
  EXPECT_EQ(RootFolderPath("user.san"), "/opt/q/user.san");
  EXPECT_EQ(commandLine, "a.cir");
}

TEST_F(ProgramFoldersTest, DefaultListsLieInTheProgramFolder) {
  std::string commandLine;
  InitProgramFolders(commandLine, "/opt/q/quarvel");
  // The defaults depend on the program folder, so this call must follow InitProgramFolders.
  ResetFolderPaths();
  EXPECT_EQ(GetFolderList(kDataFolders), "/opt/q/data/");
  EXPECT_EQ(GetFolderList(kLibraryFolders), "/opt/q/library/");
  EXPECT_EQ(GetFolderList(kPictureFolders), "/opt/q/data/");
  EXPECT_EQ(GetFolderList(kProgramFolderList), "/opt/q");
}

// The settings file names the program folder's own folders relative to it, so
// that a copy of the folder uses its own; other folders stay as chosen.
TEST_F(ProgramFoldersTest, TheSettingsFileNamesTheProgramFoldersOwnFoldersRelatively) {
  std::string commandLine;
  InitProgramFolders(commandLine, "/opt/q/quarvel");
  // The folder /opt/qq shares its first characters with /opt/q but lies outside it, so the
  // comparison has to stop at a folder boundary. The program folder itself becomes "./", because
  // an empty entry would be lost.
  const struct {
    const char* inMemory;
    const char* inFile;
  } cases[] = {
      {"/opt/q/data/", "data/"},
      {"/opt/q/library/", "library/"},
      {"/opt/q/Standard.shp", "Standard.shp"},
      {"/opt/q/", "./"},
      {"/opt/q/data/;/home/me/circuits/;/opt/q/more/", "data/;/home/me/circuits/;more/"},
      {"/opt/qq/data/", "/opt/qq/data/"},
      {"/srv/data/", "/srv/data/"},
      {"", ""},
  };
  // Both directions are checked with the same pair, so what is written to the file must read back
  // to the same list.
  for (const auto& c : cases) {
    EXPECT_EQ(FolderListForSettingsFile(c.inMemory), c.inFile) << c.inMemory;
    EXPECT_EQ(FolderListFromSettingsFile(c.inFile), c.inMemory) << c.inFile;
  }
  // What files of other programs and older versions hold is read as it stands.
  EXPECT_EQ(FolderListFromSettingsFile("C:\\QV\\DATA\\;;\\\\server\\lib"), "C:\\QV\\DATA\\;;\\\\server\\lib");
}

TEST_F(ProgramFoldersTest, FirstFolderAndListWalk) {
  // The list holds an empty entry and a closing semicolon; the walk passes over both and yields
  // two folders, with their closing slashes left as they were.
  SetFolderList(kLibraryFolders, "/a/lib/;;/b/lib;");
  EXPECT_EQ(GetFirstFolder(kLibraryFolders), "/a/lib/");
  std::string folder;
  auto rest = NextListFolder(GetFolderList(kLibraryFolders), folder);
  ASSERT_TRUE(rest);
  EXPECT_EQ(folder, "/a/lib/");
  rest = NextListFolder(*rest, folder);
  ASSERT_TRUE(rest);
  EXPECT_EQ(folder, "/b/lib");
  // No value is returned once the rest of the list has no folder left, which is what ends a
  // caller's loop.
  EXPECT_FALSE(NextListFolder(*rest, folder));
}

TEST_F(ProgramFoldersTest, FirstMissingFolderOfAList) {
  TempFolder temp;
  const std::string present = temp.Folder("present");
  std::string missing;
  EXPECT_EQ(FindFirstMissingFolder("/;" + present + ";" + temp.File("none") + ";" + temp.File("other"), missing), 0);
  EXPECT_EQ(missing, temp.File("none"));
  // With nothing missing the result is 1 and the name is cleared, so the one found by the call
  // before does not linger.
  EXPECT_EQ(FindFirstMissingFolder("/;" + present, missing), 1);
  EXPECT_EQ(missing, "");
}

TEST_F(ProgramFoldersTest, AReadOnlyProgramFolderSendsWrittenFilesToTheUserFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
  TempFolder temp;
  const std::string program = temp.Folder("program");
  std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // InitProgramFolders reads this variable and decides on the writable folder at once. The
  // variable can therefore be removed again before the checks.
  setenv("XDG_DATA_HOME", temp.File("share").c_str(), 1);
  std::string commandLine;
  InitProgramFolders(commandLine, program + "/quarvel");
  unsetenv("XDG_DATA_HOME");
  // Write access is given back because entries in a folder without it cannot be deleted during
  // cleanup.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  EXPECT_EQ(WritableFolder(), temp.File("share") + "/quarvel");
  EXPECT_EQ(RootFolder(), WritableFolder());
  EXPECT_EQ(ProgramFolder(), program);
  EXPECT_TRUE(std::filesystem::is_directory(WritableFolder()));
  ResetFolderPaths();
  EXPECT_EQ(GetFolderList(kDataFolders), WritableFolder() + "/data/");
  // Only the data list moves to the user folder; the library is still looked for beside the
  // program.
  EXPECT_EQ(GetFolderList(kLibraryFolders), program + "/library/");
}
