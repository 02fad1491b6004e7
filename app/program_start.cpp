/*
 * Holds the start-up and closing steps that main puts together. InstallProgramServices runs first;
 * the command line, rebuilt as one string, then decides between a batch and a window, and
 * RunStartedBatch turns the outcome into the exit code.
 */
#include "app/program_start.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "netlist/circuit_file_services.h"
#include "schematic/cir_batch_host.h"
#include "shell/batch_run.h"
#include "shell/command_line.h"
#include "shell/startup.h"

void InstallProgramServices() {
  // Numbers are written and read with '.' whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  InstallExpressionEngine();
  InstallDeviceFamilies();
  InstallCircuitFileServices();
}

std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!line.empty()) line += ' ';
    // Quotes keep an argument with blanks in one piece: the arguments @run.bat and "my file"
    // become @run.bat "my file".
    line += argument.find_first_of(" \t") == std::string::npos ? argument : "\"" + argument + "\"";
  }
  return line;
}

std::string ProgramFile(const char* argv0) {
  std::error_code error;
  // The link names the running executable even when argv[0] is a bare name found through PATH;
  // argv[0] is only the fallback.
  const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::absolute(argv0).string() : running.string();
}

bool IsBatchStart(std::string line) { return TakeCommandLineWord(line).starts_with('@'); }

namespace {

constexpr int kNoDisplayExitCode = 2;

}  // namespace

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int ReportNoDisplay() {
  std::fputs("quarvel: there is no display to open the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM "
             "are unset); a batch runs without one: quarvel @file.bat [/S|/R]\n",
             stderr);
  return kNoDisplayExitCode;
}

int RunStartedBatch(const StartupCommand& command, int startup) {
  CircuitBatchHost host;
  if (startup != 0) {
    // After a failed start the batch is entered only to pass on the error text, and the start-up
    // status stays the exit code.
    if (command.batchMode != 0 && !command.error.empty()) RunBatchFile(command.batchFile, host, command.error);
    return startup;
  }
  const int batch = RunBatchFile(command.batchFile, host);
  EndProgram();
  return batch == 0 ? 0 : kFatalExitCode;
}
