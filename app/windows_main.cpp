// The window program of Quarvel, which the quarvel program starts for
// everything that needs the toolkit: it opens the main window with the files
// the command line names (a second start with the same root folder hands its
// files to the running copy and ends), and it runs the batch files that print
// ("@file" with /PC, /PA or /P on the command line or a line), printing each
// circuit's pages or plots to a PDF beside the circuit. Without a display it
// says so and ends with a failure status.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "libedit/qt/shape_editor_dialog.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "filter/qt/filter_sheet.h"
#include "libedit/qt/component_editor_dialog.h"
#include "libedit/qt/package_editor_dialog.h"
#include "platform/desktop_colors.h"
#include "platform/font_prop.h"
#include "platform/message_box.h"
#include "platform/qt_application.h"
#include "platform/qt_font.h"
#include "platform/qt_print_services.h"
#include "platform/single_instance.h"
#include "platform/text_entry_dialog.h"
#include "plots/qt/plot_color_page.h"
#include "plots/qt/qt_analysis_windows.h"
#include "schematic/qt/circuit_find_macro_commands.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/library_windows_qt.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/model_limits_dialog.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/text_window.h"
#include "schematic/qt/window_properties.h"
#include "shell/command_line.h"
#include "shell/limits_window_closer.h"
#include "shell/qt/calculator_window.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/text_entry_request.h"

namespace {

// Printing draws through the toolkit, so a batch has its application object
// on the offscreen platform (a batch shows no window and needs no display).
int RunBatch(int argc, char** argv, const StartupCommand& command, int startup) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto application = StartQtApplication(argc, argv);
  QtPrintServices printing;
  return RunStartedBatch(command, startup);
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
  RegisterPlotColorDefaults();
  RegisterModelLibraryWindows();
  RegisterModelLimitsCommands();
  RegisterLibraryWindows();
  RegisterCalculatorCommand();
  RegisterShapeEditorCommand();
  RegisterAnalysisEntry();
  RegisterComponentEditorCommands();
  RegisterPackageEditorCommand();
  RegisterFilterDesignerCommands();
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
  InstallProgramServices();
  const std::string line = CommandLineOf(argc, argv);
  const std::string programFile = ProgramFile(argv[0]);
  if (!IsBatchStart(line)) {
    if (HasDisplay()) return RunWindows(argc, argv, line, programFile);
    return ReportNoDisplay();
  }
  StartupCommand command;
  const int startup = StartProgram(line, programFile, command);
  return RunBatch(argc, argv, command, startup);
}
