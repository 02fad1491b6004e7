// The real program in a program folder that was copied elsewhere, settings
// file and all, as a user copies or installs it after it has run once: its
// batch runs write only inside the copy, and a folder the user chose stays as
// chosen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/circuit/program_folder_copy.h"
#include "tests/circuit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramName = "quarvel";
constexpr const char* kCircuit =
    "RC low-pass\nV1 IN 0 AC 1\nR1 IN OUT 1k\nC1 OUT 0 1n\n.AC DEC 10 10 100MEG\n.PRINT AC VDB(OUT)\n.END\n";
// Named so that nothing else the suite runs writes a file of this name.
constexpr const char* kCircuitName = "moved_program_amp";

// Every file below a folder but the program with its bytes and the time it was
// last written (a run that writes the same bytes again has still written there).
using FolderFiles = std::map<std::string, std::string>;
FolderFiles FilesBelow(const fs::path& folder) {
  FolderFiles files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path() == folder / kProgramName) continue;
    const auto written = entry.last_write_time().time_since_epoch().count();
    files[entry.path().lexically_relative(folder).string()] = std::to_string(written) + "\n" + ReadFileText(entry.path());
  }
  return files;
}

// The names of the files that are new, changed or gone.
std::string ChangedFiles(const FolderFiles& before, const FolderFiles& after) {
  std::string changed;
  for (const auto& [name, file] : after)
    if (!before.contains(name) || before.at(name) != file) changed += name + " ";
  for (const auto& [name, file] : before)
    if (!after.contains(name)) changed += name + " ";
  return changed;
}

// The program file into a program folder: a hard link, as the program takes
// its folder from the path it was started by (a copy where no link can be made).
void PutProgram(const fs::path& folder) {
  std::error_code error;
  fs::create_hard_link(QUARVEL_PROGRAM_FILE, folder / kProgramName, error);
  if (error) fs::copy_file(QUARVEL_PROGRAM_FILE, folder / kProgramName);
}

class MovedProgramFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, first_.string());
    fs::create_directories(first_ / "data");
    PutProgram(first_);
    fs::create_directories(home_);
    folder_.Write("work/" + std::string(kCircuitName) + ".ckt", kCircuit);
    folder_.Write("work/run.bat", std::string(kCircuitName) + ".ckt /A\n");
    ASSERT_EQ(RunBatch(first_), 0);
    ASSERT_TRUE(fs::exists(first_ / "qvrl.dat")) << "the first run writes the settings";
  }

  // `quarvel @run.bat` started from the program folder, in the work folder,
  // without a display and with a home of the test's own; its exit code.
  int RunBatch(const fs::path& program) const {
    const std::string command = "cd '" + work_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME='" +
                                home_.string() + "' '" + (program / kProgramName).string() + "' @run.bat >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The first folder copied as a user copies it, its settings and data files
  // with it.
  void CopyFirstToMoved() const {
    fs::create_directories(moved_);
    for (const fs::directory_entry& entry : fs::directory_iterator(first_))
      if (entry.path().filename() != kProgramName) fs::copy(entry.path(), moved_ / entry.path().filename(), fs::copy_options::recursive);
    PutProgram(moved_);
    fs::remove(moved_ / "data" / (std::string(kCircuitName) + ".ANO"));
  }

  // Runs the batch in the moved folder and checks that the first folder, the
  // build's program folder and the home stay as they were.
  void RunMovedAndCheckNothingOutsideChanged() const {
    const FolderFiles before = FilesBelow(first_);
    ASSERT_EQ(RunBatch(moved_), 0);
    EXPECT_EQ(ChangedFiles(before, FilesBelow(first_)), "") << "the run wrote into the folder it was copied from";
    for (const fs::path& folder : {fs::path(QUARVEL_PROGRAM_DIR), fs::path(QUARVEL_PROGRAM_DIR) / "data"})
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().stem(), kCircuitName) << entry.path();
    EXPECT_TRUE(fs::is_empty(home_)) << "the run wrote into the home folder";
  }

  std::string Log() const { return ReadFileText((work_ / "run.DOC").string()); }

  TempFolder folder_;
  const fs::path first_ = folder_.Path("first");
  const fs::path moved_ = folder_.Path("moved");
  const fs::path work_ = folder_.Path("work");
  const fs::path home_ = folder_.Path("home");
};

}  // namespace

TEST_F(MovedProgramFolderTest, ABatchWritesOnlyInsideTheCopy) {
  CopyFirstToMoved();
  RunMovedAndCheckNothingOutsideChanged();
  const fs::path output = moved_ / "data" / (std::string(kCircuitName) + ".ANO");
  EXPECT_TRUE(fs::exists(output));
  EXPECT_NE(Log().find("Output file " + output.string()), std::string::npos) << Log();
  const std::string settings = ReadFileText((moved_ / "qvrl.dat").string());
  EXPECT_EQ(settings.find(first_.string()), std::string::npos) << "the settings name the folder copied from";
}

TEST_F(MovedProgramFolderTest, AFolderTheUserChoseStaysAsChosen) {
  const std::string chosen = folder_.Folder("circuits") + "/";
  const std::string settings = ReadFileText((first_ / "qvrl.dat").string());
  folder_.Write("first/qvrl.dat", std::regex_replace(settings, std::regex("\nQVRLDATA=[^\n]*"), "\nQVRLDATA=" + chosen));
  CopyFirstToMoved();
  RunMovedAndCheckNothingOutsideChanged();
  EXPECT_TRUE(fs::exists(chosen + kCircuitName + ".ANO"));
  EXPECT_FALSE(fs::exists(moved_ / "data" / (std::string(kCircuitName) + ".ANO")));
  EXPECT_NE(ReadFileText((moved_ / "qvrl.dat").string()).find("\nQVRLDATA=" + chosen + "\n"), std::string::npos);
}
