// The tests' copy of the build's program folder, which other tests and runs
// beside it may be writing.

#include "tests/circuit/program_folder_copy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/circuit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << path.filename().string();
}

TEST(ProgramFolderCopy, LeavesOutWhatTheBuildAndEarlierRunsWrote) {
  TempFolder folder;
  const fs::path from = folder.Path("from");
  const std::pair<const char*, bool> cases[] = {
      {"Standard.cmp", true},          {"library/NOM.LIB", true},   {"library/DIODE_LIB.INX", false},
      {"library/DIODE_LIB.INX.a1B2c3", false}, {"qvrl.dat", false}, {"data/rc_step.TNO", false},
      {"libprogram_start.a", false},   {"CMakeFiles/x", false},     {"Import.cmp", false},
      {"quarvel", false},              {"quarvel_windows", false},
  };
  for (const auto& [name, copied] : cases) Put(from / name);
  CopyProgramFolder(from.string(), folder.Path("to"));
  for (const auto& [name, copied] : cases) EXPECT_EQ(fs::exists(folder.Path("to") / fs::path(name)), copied) << name;
  EXPECT_EQ(ReadFileText(folder.Path("to/library/NOM.LIB")), "NOM.LIB");
}

// A test beside this one replaced a file of the folder (a temporary file
// renamed over it) while the copy ran: the temporary file the copy had
// listed was gone, and the copy stopped the test in its set-up.
TEST(ProgramFolderCopy, AFileReplacedWhileItIsCopiedDoesNotStopTheCopy) {
  TempFolder folder;
  const fs::path from = folder.Path("from");
  for (int i = 0; i < 100; ++i) Put(from / "library" / ("M" + std::to_string(i) + ".LIB"));
  std::atomic<bool> copying = true;
  std::thread replacing([&] {
    for (int n = 0; copying; ++n) {
      const fs::path temporary = from / "library" / ("NOM.LIB." + std::to_string(n % 5));
      Put(temporary);
      fs::rename(temporary, from / "library" / "NOM.LIB");
    }
  });
  for (int copy = 0; copy < 200; ++copy) {
    const std::string to = folder.Path("to" + std::to_string(copy));
    EXPECT_NO_THROW(CopyProgramFolder(from.string(), to)) << copy;
    EXPECT_TRUE(fs::exists(fs::path(to) / "library" / "M99.LIB")) << copy;
  }
  copying = false;
  replacing.join();
}

}  // namespace
