// The quarvel program. With "@file" on its command line it runs that batch
// command file without a window and ends; the program window comes later, so
// without a batch it says so and ends with a failure status.

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "netlist/circuit_file_services.h"
#include "shell/batch_run.h"
#include "shell/engine_batch_host.h"
#include "shell/startup.h"

namespace {

constexpr int kNoWindowExitCode = 2;

// The arguments as one command line; arguments holding blanks are quoted so
// that they stay one word.
std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!line.empty()) line += ' ';
    line += argument.find_first_of(" \t") == std::string::npos ? argument : "\"" + argument + "\"";
  }
  return line;
}

std::string ProgramFile(const char* argv0) {
  std::error_code error;
  const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::absolute(argv0).string() : running.string();
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers are written and read with '.' whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  InstallExpressionEngine();
  InstallDeviceFamilies();
  InstallCircuitFileServices();
  StartupCommand command;
  const int startup = StartProgram(CommandLineOf(argc, argv), ProgramFile(argv[0]), command);
  EngineBatchHost host;
  if (startup != 0) {
    if (command.batchMode != 0 && !command.error.empty()) RunBatchFile(command.batchFile, host, command.error);
    return startup;
  }
  if (command.batchMode == 0) {
    std::fputs("quarvel: the program window is not built yet; run a batch with: quarvel @file.bat [/S|/R]\n",
               stderr);
    EndProgram();
    return kNoWindowExitCode;
  }
  const int batch = RunBatchFile(command.batchFile, host);
  EndProgram();
  return batch == 0 ? 0 : kFatalExitCode;
}
