/*
 * Brings the program up in a fixed order, saves its state at the end and opens the documents named
 * on the command line. StartProgram installs the handlers and built-in tables, then lets
 * ReadStartupData read files and the command line; a nonzero code from there stops everything that
 * follows. The parsed StartupCommand is filled in on the way and later drives
 * OpenCommandLineFiles.
 */
#include "shell/startup.h"

#include <filesystem>
#include <vector>

#include "analysis/probe_settings.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/package_library.h"
#include "circuit/recent_components.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/file_paths.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "core/random_numbers.h"
#include "core/status_codes.h"
#include "netlist/model_limits.h"
#include "shell/color_table.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "shell/tool_bar_sets.h"
#include "shell/usage_statistics.h"

namespace {

// The flag is set together with the exit code, so a step that fails should return through here and
// not return the code by itself.
int FatalStartupError() {
  FatalExitFlag = true;
  return kFatalExitCode;
}

// The start-up data in their order; the failing step's exit code.
int ReadStartupData(std::string line, std::string_view programFile, StartupCommand& command) {
  InitProgramFolders(line, programFile);
  ResetFolderPaths();  // the batch file's name is completed in the default data folder
  ReadUsageFile();
  // Batch mode stays 0 until the command file has been found. The message context treats a nonzero
  // mode with an open log as a running batch, so the errors before that point are shown to the
  // user.
  BatchMode = 0;
  if (ParseStartupCommand(line, command) != status::kOk) return FatalStartupError();
  // A command file found nowhere is said on the spot: a log beside a file
  // that does not exist would go where the user never looks.
  if (command.batchMode != 0 && !FindFileNoCase(command.batchFile)) {
    ReportFileNotFound(command.batchPlaces);
    return FatalStartupError();
  }
  BatchMode = command.batchMode;
  BatchPrintCircuit = command.printCircuit;
  BatchPrintAnalysis = command.printAnalysis;
  CreateProgramPalette();
  ColorTable::Init();
  SetDefaultFontSizes(kSystemFontHeight);
  // The path must be set before LoadPreferences, and it depends on the folders initialised at the
  // top.
  PreferencesPath() = RootFolderPath(kPreferencesFileName);
  LoadPreferences();
  LoadShapeLibraries();
  if (LoadComponentLibraries() != status::kOk) return FatalStartupError();
  MapUserButtonsToList();
  ResolveUserComponentButtons();
  SeedRandomNumbersFromClock();
  ReadPackageLibrary(PackageList(), nullptr);
  InitCurrentComponent();
  return 0;
}

}  // namespace

int StartProgram(std::string_view commandLine, std::string_view programFile, StartupCommand& command) {
  // This comes first because the steps below can already report errors, which go through the
  // installed context.
  InstallShellMessageContext();
  InstallRecentFilesList();
  BuildDefaultButtonSets();
  BuildMainButtonList();
  InitBuiltinShape();
  InitNullComponent();
  // The section handler is registered before ReadStartupData, which loads the preferences.
  SetPreferencesSectionHandler("Probe", ProbeSection);
  const int code = ReadStartupData(std::string(commandLine), programFile, command);
  if (code != 0) return code;
  AllocModelLimits();
  ReadModelLimitsFile(true);
  SetBuildStatisticsHook(CountBuiltCircuit);
  // Counting starts only after ReadStartupData has read the usage file; a failed start is not
  // counted.
  CountCommandUse(kUseProgramStart);
  if (Prefs().statusBar) CountCommandUse(kUseStatusBarStart);
  return 0;
}

void EndProgram() {
  // The hook is emptied before the usage file is written.
  SetBuildStatisticsHook({});
  SavePreferences();
  WriteUsageFile();
}

void OpenCommandLineFiles(const StartupCommand& command, DocumentOpener& opener) {
  if (command.batchMode != 0 || command.firstWord.empty()) return;
  // The command is const, so the words are taken off a copy of the rest of the line.
  std::string rest = command.rest;
  const std::string workingFolder = std::filesystem::current_path().string();
  std::vector<std::string> places;
  for (std::string name = command.firstWord; !name.empty(); name = TakeCommandLineWord(rest)) {
    // A name that is not found keeps its typed form and is still handed to the opener, with
    // whatever type ResolveFileType gives it.
    if (auto found = FindNamedFile(name, workingFolder, kFileTypeCircuit, places)) name = *found;
    const int type = ResolveFileType(name, kCompleteName, kFileTypeCircuit);
    opener.OpenFileByType(name, type);
  }
}
