// The quarvel program. With "@file" on its command line it runs that batch
// command file without a window (its /PC lines print each circuit's pages to
// a PDF beside the circuit) and ends. Otherwise it opens the main window
// with the files the command line names; a second start with the same root
// folder hands its files to the running copy and ends. Without a display it
// says so and ends with a failure status.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/program_folders.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "netlist/circuit_file_services.h"
#include "platform/desktop_colors.h"
#include "platform/font_prop.h"
#include "platform/message_box.h"
#include "platform/qt_application.h"
#include "platform/qt_font.h"
#include "platform/qt_print_services.h"
#include "platform/single_instance.h"
#include "platform/text_entry_dialog.h"
#include "plots/qt/qt_analysis_windows.h"
#include "schematic/cir_batch_host.h"
#include "schematic/qt/circuit_find_macro_commands.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/library_windows_qt.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/model_limits_dialog.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/text_window.h"
#include "schematic/qt/window_properties.h"
#include "shell/batch_run.h"
#include "shell/command_line.h"
#include "shell/limits_window_closer.h"
#include "shell/qt/calculator_window.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/text_entry_request.h"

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

bool IsBatchStart(std::string line) { return TakeCommandLineWord(line).starts_with('@'); }

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Printing draws through the toolkit, so a batch has its application object
// on the offscreen platform (a batch shows no window and needs no display).
int RunBatch(int argc, char** argv, const StartupCommand& command, int startup) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto application = StartQtApplication(argc, argv);
  QtPrintServices printing;
  CircuitBatchHost host;
  if (startup != 0) {
    if (command.batchMode != 0 && !command.error.empty()) RunBatchFile(command.batchFile, host, command.error);
    return startup;
  }
  const int batch = RunBatchFile(command.batchFile, host);
  EndProgram();
  return batch == 0 ? 0 : kFatalExitCode;
}

// The root folder the line names ("/ROOT:") and its file words, which a
// running copy opens: names of existing files as full paths, since that copy
// runs in another working folder.
std::string RootFolderOf(std::string line, std::string_view programFile, std::vector<std::string>& files) {
  InitProgramFolders(line, programFile);
  for (std::string word = TakeCommandLineWord(line); !word.empty(); word = TakeCommandLineWord(line)) {
    std::error_code error;
    files.push_back(std::filesystem::exists(word, error) ? std::filesystem::absolute(word).string() : word);
  }
  return RootFolder();
}

int RunWindows(int argc, char** argv, const std::string& line, const std::string& programFile) {
  const auto application = StartQtApplication(argc, argv);
  // The desktop's colours and the screen's resolution are taken before
  // start-up works out the default font heights from them.
  FollowDesktopColors();
  TakeScreenResolution();
  QtMessageDialog messages;
  SetMessageDialog(&messages);
  QtTextEntryRunner textEntries;
  SetTextEntryRunner(&textEntries);
  InstallFontAndColorChoosers();
  std::vector<std::string> files;
  auto instance = std::make_unique<SingleInstance>(RootFolderOf(line, programFile, files));
  if (instance->HandOver(files)) return 0;
  // The search histories are read with the preferences at start-up.
  RegisterFindAndMacroDialogs();
  StartupCommand command;
  if (const int startup = StartProgram(line, programFile, command); startup != 0) return startup;
  RegisterCircuitWindows();
  RegisterTextWindows();
  RegisterWindowColorDefaults();
  RegisterModelLibraryWindows();
  RegisterModelLimitsCommands();
  RegisterLibraryWindows();
  RegisterCalculatorCommand();
  RegisterAnalysisEntry();
  SetAnalysisLimitsWindowCloser([] {
    if (LimitsHandlers().close) LimitsHandlers().close();
  });
  CMainApp app;
  if (!app.InitInstance(command)) return 0;
  app.ListenForLaterStarts(std::move(instance));
  const int result = QApplication::exec();
  EndProgram();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers are written and read with '.' whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  InstallExpressionEngine();
  InstallDeviceFamilies();
  InstallCircuitFileServices();
  const std::string line = CommandLineOf(argc, argv);
  const std::string programFile = ProgramFile(argv[0]);
  if (!IsBatchStart(line)) {
    if (HasDisplay()) return RunWindows(argc, argv, line, programFile);
    std::fputs("quarvel: there is no display to open the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM "
               "are unset); a batch runs without one: quarvel @file.bat [/S|/R]\n",
               stderr);
    return kNoWindowExitCode;
  }
  StartupCommand command;
  const int startup = StartProgram(line, programFile, command);
  return RunBatch(argc, argv, command, startup);
}
