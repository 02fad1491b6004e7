/*
 * Runs the program's start and end against a temporary copy of the program folder. StartProgram
 * reads the command line, sets the folders and loads the libraries and preferences;
 * OpenCommandLineFiles then hands the named files to an opener, and EndProgram leaves the
 * preferences on disk. Much of the result is in globals such as BatchMode, FatalExitFlag and
 * ComponentFiles, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/analysis_kind.h"
#include "analysis/probe_settings.h"
#include "circuit/component_file.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "shell/preferences_file.h"
#include "shell/shell_flags.h"
#include "shell/startup.h"
#include "tests/circuit/program_folder_copy.h"
#include "tests/circuit/temp_folder.h"

namespace {

// Read in binary, so line ends reach the comparison exactly as they were written.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Notes the names and types it is asked to open, so no document window is needed.
class Opener : public DocumentOpener {
 public:
  void OpenFileByType(const std::string& name, int type) override { opened.push_back({name, type}); }
  std::vector<std::pair<std::string, int>> opened;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program writes into its own folder, so each test works on a copy and leaves the source
    // folder as it was.
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, folder.Path("program"));
  }
  void TearDown() override {
    BatchMode = 0;
    FatalExitFlag = false;
    FreeComponentFiles();
    PreferencesPath().clear();
    ResetProbeDefaults();
  }
  TempFolder folder;
};

TEST_F(StartupTest, TheLibrariesOfTheProgramFolderLoad) {
  StartupCommand command;
  // The quotes keep the name with the space together. The absolute name stays as it is, while the
  // relative one ends up in the data folder of the program.
  ASSERT_EQ(StartProgram("/tmp/a.cir \"my amp.cir\"", folder.Path("program/quarvel"), command), 0);
  EXPECT_EQ(ProgramFolder(), folder.Path("program"));
  EXPECT_EQ(PreferencesPath(), folder.Path("program/qvrl.dat"));
  EXPECT_FALSE(ComponentFiles.empty());
  EXPECT_EQ(BatchMode, 0);
  Opener opener;
  OpenCommandLineFiles(command, opener);
  ASSERT_EQ(opener.opened.size(), 2u);
  EXPECT_EQ(opener.opened[0].first, "/tmp/a.cir");
  EXPECT_EQ(opener.opened[1].first, folder.Path("program/data/my amp.cir"));
  EndProgram();
  EXPECT_TRUE(std::filesystem::exists(folder.Path("program/qvrl.dat")));
  EXPECT_TRUE(std::filesystem::exists(folder.Path("program/use.qv7")));
}

TEST_F(StartupTest, TheProbeSettingsLiveInThePreferencesFile) {
  StartupCommand command;
  ASSERT_EQ(StartProgram("", folder.Path("program/quarvel"), command), 0);
  ProbeSettingsOf(kAcAnalysis).trace = kProbeOneTrace;
  EndProgram();
  const std::string text = FileText(folder.Path("program/qvrl.dat"));
  // Each analysis has its own section under the same name [Probe], told apart by its Analysis
  // line, so the search includes that line.
  EXPECT_NE(text.find("[Probe]\nAnalysis=Transient\nTrace=Many\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Probe]\nAnalysis=AC\nTrace=One\n"), std::string::npos);
  // The libraries of the first run are released before the second start loads them again.
  FreeComponentFiles();
  ASSERT_EQ(StartProgram("", folder.Path("program/quarvel"), command), 0);
  EXPECT_EQ(ProbeSettingsOf(kAcAnalysis).trace, kProbeOneTrace) << "read back at start-up";
  ResetPreferences(false);
  EXPECT_EQ(ProbeSettingsOf(kAcAnalysis).trace, kProbeManyTraces) << "the preference reset restores the defaults";
}

TEST_F(StartupTest, RootOptionAndBatch) {
  std::filesystem::create_directories(folder.Path("root"));
  std::filesystem::create_directories(folder.Path("program/data"));
  std::ofstream(folder.Path("program/data/run.bat")) << "\n";
  StartupCommand command;
  // /S selects kBatchSave, and /ROOT moves the preferences file but not the search for the batch
  // file, which is still found in the program's data folder.
  ASSERT_EQ(StartProgram("@run.bat /S /ROOT:" + folder.Path("root"), folder.Path("program/quarvel"), command), 0);
  EXPECT_EQ(BatchMode, kBatchSave);
  EXPECT_EQ(command.batchFile, folder.Path("program/data/run.bat"));
  EXPECT_EQ(PreferencesPath(), folder.Path("root/qvrl.dat"));
  Opener opener;
  OpenCommandLineFiles(command, opener);
  // The batch file goes into command.batchFile and is not opened as a document.
  EXPECT_TRUE(opener.opened.empty());
}

// The working folder of a test, set back at its end.
class WorkingFolder {
 public:
  // The working folder belongs to the whole process. The old one is stored in the initialiser,
  // before the change, and the destructor puts it back even when an ASSERT leaves the test early.
  explicit WorkingFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// Names given relatively on the command line are looked for in the working
// folder first, then where the program keeps them; a batch file found nowhere
// ends the program with a message naming every place looked in.
TEST_F(StartupTest, RelativeNamesAreFoundInTheWorkingFolderFirst) {
  const WorkingFolder work(folder.Path("work"));
  std::filesystem::create_directories(folder.Path("program/data"));
  // run.bat exists in both places, so finding the one in work proves the order; other.bat exists
  // only in the data folder.
  for (const char* file : {"work/run.bat", "program/data/run.bat", "program/data/other.bat", "work/Amp.cir"})
    std::ofstream(folder.Path(file)) << "\n";
  StartupCommand command;
  ASSERT_EQ(StartProgram("@run.bat", folder.Path("program/quarvel"), command), 0);
  EXPECT_EQ(command.batchFile, folder.Path("work/run.bat"));
  ASSERT_EQ(StartProgram("@other.bat", folder.Path("program/quarvel"), command), 0);
  EXPECT_EQ(command.batchFile, folder.Path("program/data/other.bat"));
  // The name lacks its extension and differs in case, yet it finds Amp.cir and is reported with
  // the spelling on disk.
  ASSERT_EQ(StartProgram("amp", folder.Path("program/quarvel"), command), 0);
  Opener opener;
  OpenCommandLineFiles(command, opener);
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].first, folder.Path("work/Amp.cir"));

  CapturingMessageDialog dialog;
  MessageDialog* previous = SetMessageDialog(&dialog);
  EXPECT_EQ(StartProgram("@nowhere.bat", folder.Path("program/quarvel"), command), kFatalExitCode);
  SetMessageDialog(previous);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  // The places are listed in the order they were searched, the working folder first.
  EXPECT_EQ(dialog.Last().text, "File not found '" + folder.Path("work/nowhere.bat") + "', '" +
                                    folder.Path("program/data/nowhere.bat") + "'.\n");
}

TEST_F(StartupTest, MissingComponentLibrariesEndTheProgram) {
  // Without this library StartProgram has to return kFatalExitCode and set FatalExitFlag as well.
  std::filesystem::remove(folder.Path("program/Standard.cmp"));
  StartupCommand command;
  EXPECT_EQ(StartProgram("", folder.Path("program/quarvel"), command), kFatalExitCode);
  EXPECT_TRUE(FatalExitFlag);
  StartupCommand bad;
  FatalExitFlag = false;
  EXPECT_EQ(StartProgram("amp.cir /X", folder.Path("program/quarvel"), bad), kFatalExitCode);
}

}  // namespace
