// The quarvel program. With "@file" on its command line it runs that batch
// command file without a window and ends. Everything that needs the toolkit
// (the main window, and batches that print: /PC, /PA or /P on the command
// line or a line of the batch file) it hands to the window program beside it,
// which it starts in its place with the same arguments. This program loads
// none of the toolkit's libraries, whose loading alone would cost a batch of
// a small circuit more than its run.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/program_start.h"
#include "shell/batch_run.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

constexpr const char* kWindowProgram = "quarvel_windows";

// Starts the window program in place of this one; returns only when it could
// not be started, with a failure status.
int RunWindowProgram(char** argv, const std::string& programFile) {
  const std::string windows = (std::filesystem::path(programFile).parent_path() / kWindowProgram).string();
  argv[0] = const_cast<char*>(windows.c_str());
  execv(windows.c_str(), argv);
  std::fprintf(stderr, "quarvel: cannot start %s: %s\n", windows.c_str(), std::strerror(errno));
  return kFatalExitCode;
}

bool BatchPrints(const StartupCommand& command) {
  return command.printCircuit || command.printAnalysis || BatchFilePrints(command.batchFile);
}

}  // namespace

int main(int argc, char** argv) {
  InstallProgramServices();
  const std::string line = CommandLineOf(argc, argv);
  const std::string programFile = ProgramFile(argv[0]);
  if (!IsBatchStart(line)) {
    if (HasDisplay()) return RunWindowProgram(argv, programFile);
    return ReportNoDisplay();
  }
  StartupCommand command;
  const int startup = StartProgram(line, programFile, command);
  if (startup == 0 && BatchPrints(command)) return RunWindowProgram(argv, programFile);
  return RunStartedBatch(command, startup);
}
