/*
 * Checks how a file name becomes a full path with a file type, how a model data file starts a
 * program instead of a window, and how a document to open is looked for or, when already open,
 * brought forward. ResolveFileType changes the name it is given, so the tests pass a variable and
 * read the path from it afterwards. The model program is a shell script that the tests write
 * themselves; it runs beside them and leaves its mark in a file named started. The tests therefore
 * poll, with a time limit, for that mark or for the child processes to be gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/program_folders.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The processes whose parent is this one, running or ended and not yet
// waited for, from the state and parent fields of /proc/<pid>/stat.
int ChildProcesses() {
  int children = 0;
  std::error_code error;
  // The error_code forms keep the walk from throwing; an error ends the loop and the count so far
  // is returned.
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    std::ifstream stat(entry->path() / "stat");
    std::string line;
    // The command name stands in parentheses and can itself hold blanks or a ')', so the fields
    // are read after the last one: '7 (a b) S 3' leaves ' S 3'. A process that has ended since it
    // was listed gives no line and is passed over.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    char state = 0;
    int parent = 0;
    if (fields >> state >> parent && parent == getpid()) ++children;
  }
  return children;
}

class FileTypesTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    std::filesystem::create_directories(folder.Path("data"));
    std::filesystem::create_directories(folder.Path("library"));
  }
};

TEST_F(FileTypesTest, TypesByExtension) {
  // Letter case does not matter, and a name with an extension such as .txt, or with none, gets
  // type 2.
  const std::pair<const char*, int> cases[] = {{"a.cir", 1}, {"a.MAC", 1}, {"a.lbr", 3}, {"a.ckt", 2}, {"a.lib", 2},
                                               {"a.mdl", 4}, {"a.ind", 2}, {"a.txt", 2}, {"a", 2}};
  for (const auto& [name, type] : cases) {
    std::string path = name;
    EXPECT_EQ(ResolveFileType(path, 0, kAnyFileType), type) << name;
  }
  std::string path = "a.mac";
  ResolveFileType(path, 0, kAnyFileType);
  // A macro has the same type as a .cir file, yet its path leads to the library folder.
  EXPECT_EQ(path, folder.Path("library/a.mac"));
}

// A model data file starts the model program of the program folder with its
// name and opens no window; without the program one message names what was
// started.
TEST_F(FileTypesTest, ModelDataGoesToTheModelProgramAndOpensNoWindow) {
  bool windowMade = false;
  RegisterDocumentKind(kFileTypeModelData, [&windowMade](const std::string&) -> DocumentView* {
    windowMade = true;
    return nullptr;
  });
  EXPECT_EQ(OpenFileOfType("fit.mdl", kFileTypeModelData), nullptr);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text, "File not found '" + folder.Path("paramfit") + " fit.mdl'.\n");
  // The script writes its first argument to a file in its own folder, so the mark does not depend
  // on the working directory.
  WriteText("paramfit", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/started\"\n");
  // A newly written file has no execute permission, and without it the script could not be
  // started.
  std::filesystem::permissions(folder.Path("paramfit"), std::filesystem::perms::owner_all);
  EXPECT_EQ(OpenFileOfType("fit.mdl", kFileTypeModelData), nullptr);
  EXPECT_EQ(dialog.Messages().size(), 1u);
  // The program runs beside the test: its mark may take a moment.
  for (int wait = 0; wait < 100 && FileText("started").empty(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop above gives up after 100 waits of 50 ms, five seconds; a program that never ran then
  // shows as an empty text.
  EXPECT_EQ(FileText("started"), "fit.mdl\n");
  EXPECT_FALSE(windowMade);
  // The registered function holds a reference to the local windowMade, so it must be taken out
  // before the test returns.
  RegisterDocumentKind(kFileTypeModelData, nullptr);
}

// Each start of the model program once left an ended process behind that
// nobody waited for, one zombie per model data file opened.
TEST_F(FileTypesTest, TheModelProgramLeavesNoProcessBehindWhenItEnds) {
  // Appends with >>, so that each start adds a line; with > only the last name would remain and
  // the starts could not be counted.
  WriteText("paramfit", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/started\"\n");
  std::filesystem::permissions(folder.Path("paramfit"), std::filesystem::perms::owner_all);
  // ChildProcesses counts every child of the test process, so one left from elsewhere would spoil
  // the count below.
  ASSERT_EQ(ChildProcesses(), 0);
  for (const char* name : {"a.mdl", "b.mdl", "c.mdl"}) EXPECT_EQ(RunModelProgram(name), 0) << name;
  EXPECT_TRUE(dialog.Messages().empty());
  // The programs run beside the test; a loaded machine may take its time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ChildProcesses() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // An ended child is still counted until somebody waits for it, so zero means that the three
  // programs have ended and were also waited for.
  EXPECT_EQ(ChildProcesses(), 0);
  std::istringstream started(FileText("started"));
  int lines = 0;
  for (std::string line; std::getline(started, line);) ++lines;
  EXPECT_EQ(lines, 3);
}

TEST_F(FileTypesTest, ANameWithoutExtensionFindsTheCircuitFirst) {
  WriteText("data/amp.cir", "");
  WriteText("library/amp.mac", "");
  std::string name = "amp";
  // Both files fit the bare name; the circuit in the data folder wins over the macro in the
  // library folder. When neither exists, the name stays as it was given.
  EXPECT_EQ(ResolveFileType(name, kCompleteName, kAnyFileType), kFileTypeCircuit);
  EXPECT_EQ(name, folder.Path("data/amp.cir"));
  name = "none";
  EXPECT_EQ(ResolveFileType(name, kCompleteName, kAnyFileType), kFileNotFoundType);
  EXPECT_EQ(name, "none");
}

TEST_F(FileTypesTest, ForcedExtensions) {
  std::string name = "amp.txt";
  EXPECT_EQ(ResolveFileType(name, kForceExtension, kFileTypeCircuit), kFileTypeCircuit);
  // The .txt is replaced by .CIR, while the .mac below is kept, as it already is a circuit type.
  EXPECT_EQ(name, folder.Path("data/amp.CIR"));
  name = "amp.mac";
  ResolveFileType(name, kForceExtension, kFileTypeCircuit);
  EXPECT_EQ(name, folder.Path("library/amp.mac"));
  name = "models";
  EXPECT_EQ(ResolveFileType(name, kForceExtension, kFileTypeModelLibrary), kFileTypeModelLibrary);
  EXPECT_EQ(name, folder.Path("library/models.LBR"));
  name = "deck.xyz";
  EXPECT_EQ(ResolveFileType(name, kForceExtension, kFileTypeText), kFileTypeText);
  // Under the text type even an unknown extension is kept.
  EXPECT_EQ(name, folder.Path("data/deck.xyz"));
}

TEST_F(FileTypesTest, DocumentsToOpen) {
  WriteText("data/amp.cir", "");
  std::string out;
  // Starts at -1 so that a status of 0 must have been written by the call.
  int status = -1;
  EXPECT_EQ(CheckDocumentToOpen(out, "amp", 0, kFileTypeCircuit, status), nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, folder.Path("data/amp.cir"));
  // The path differs from the file on disk in its letter case and is still found.
  EXPECT_EQ(CheckDocumentToOpen(out, folder.Path("data/AMP.CIR"), 0, kFileTypeCircuit, status), nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CheckDocumentToOpen(out, "gone.cir", 0, kFileTypeCircuit, status), nullptr);
  EXPECT_EQ(status, 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text, "File not found 'gone.cir'.\n");
  // The same missing file, opened silently, gives 15022 instead of 15055 and adds no message.
  CheckDocumentToOpen(out, "gone.cir", kOpenSilently, kFileTypeCircuit, status);
  EXPECT_EQ(status, 15022);
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

TEST_F(FileTypesTest, AnOpenDocumentIsActivated) {
  // Claims one path as open and hands itself out as the frame, so that the pointer returned and
  // the one activated can both be compared with it.
  struct Frames : OpenDocumentFrames {
    void* FindDocumentFrame(std::string_view path) override { return path == shown ? this : nullptr; }
    void ActivateFrame(void* frame) override { activated = frame; }
    std::string shown;
    void* activated = nullptr;
  } frames;
  WriteText("data/amp.cir", "");
  frames.shown = folder.Path("data/amp.cir");
  SetOpenDocumentFrames(&frames);
  std::string out;
  int status = -1;
  EXPECT_EQ(CheckDocumentToOpen(out, "amp.cir", 0, kFileTypeCircuit, status), &frames);
  // The frames object is local, so its registration is cleared before it goes out of scope.
  SetOpenDocumentFrames(nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frames.activated, &frames);
}

}  // namespace
