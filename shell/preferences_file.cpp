/*
 * Loads and saves the whole preferences file by handing each named section to the function that
 * serves it, with the same functions working in both directions. LoadPreferences sets every
 * default first and lets the file override them; SavePreferences sends the current state back
 * through the same section table. Sections owned by other parts of the program go to a handler
 * registered by name, and until there is one their lines are kept and written back unchanged.
 */
#include "shell/preferences_file.h"

#include <cstdio>
#include <map>
#include <vector>

#include "analysis/global_settings.h"
#include "analysis/probe_settings.h"
#include "circuit/component_library_file.h"
#include "circuit/recent_components.h"
#include "circuit/shape_file.h"
#include "core/format_text.h"
#include "engine/simulator_options.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/version_word.h"
#include "expr/calculator.h"
#include "shell/color_table.h"
#include "shell/preference_values.h"
#include "shell/printer_settings.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "shell/tip_file.h"
#include "shell/title_macros.h"
#include "shell/tool_bar_sets.h"

namespace {

// While this is empty, loading stops at the defaults and saving returns kOk without writing.
std::string preferencesPath;
// Set while "Main" is read and used by TransferPreferences once all sections are through.
bool screenChanged = false;

// The lines of a section nobody serves yet, kept for writing back.
struct KeptLines {
  std::vector<std::string> lines;
  // Writes the stored lines back in their old order, or replaces them with those of the section
  // being read.
  int Serve(SectionFile& file) {
    if (file.IsWriting()) {
      for (const std::string& line : lines) file.Printf("%s\n", line);
      return file.Error();
    }
    lines.clear();
    while (file.NextKeyLine()) lines.push_back(file.CurrentLine());
    return file.Error();
  }
};

std::map<std::string, KeptLines, std::less<>> keptSections;
std::map<std::string, PreferencesSectionHandler, std::less<>> registeredHandlers;

// The row keeps name as a view inside a static table, so it must refer to text that lasts, such as
// a literal.
SectionRow ServedElsewhere(std::string_view name) {
  return {name, [name](SectionFile& file) {
            // Looked up on each call and not when the table is built, so a handler registered
            // later still takes effect. An empty handler counts as none.
            const auto handler = registeredHandlers.find(name);
            if (handler != registeredHandlers.end() && handler->second) return handler->second(file);
            return keptSections[std::string(name)].Serve(file);
          }};
}

SectionRow DefaultToolBarRow(std::string_view name, int windowType) {
  return {name, [windowType](SectionFile& file) {
            // The window type may have no button set; then nothing is transferred and only the
            // file's state is returned.
            DefaultButtonSet* set = GetDefaultButtonSet(windowType);
            return set ? ServeToolBarSection(file, set->entries, &set->positionTop) : file.Error();
          }};
}

int TransferCalculatorHistory(SectionFile& file) {
  CalculatorHistory& history = TheCalculator().history;
  if (file.IsWriting()) {
    for (const HistoryKey& key : history.Save()) file.WriteKeyText(key.key, key.value);
    return file.Error();
  }
  std::vector<HistoryKey> keys;
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) keys.push_back({key, value});
  // The keys are collected first because the history is loaded as a whole.
  history.Load(keys);
  return file.Error();
}

const std::vector<SectionRow>& PreferencesSectionTable() {
  static const std::vector<SectionRow> table = {
      {"Main", TransferMainSection},
      {"Global Settings", GlobalSettingsSection},
      {"Preferences", TransferPreferencesSection},
      {"Palettes", TransferPalettesSection},
      {"Printer", ServePrinterSection},
      {"Tool Windows", ServeToolWindowsSection},
      {"Component Palette", ServeComponentPaletteSection},
      {"Main Toolbar", [](SectionFile& file) { return ServeToolBarSection(file, MainButtonList(), nullptr); }},
      DefaultToolBarRow("Cir Default ToolBar", 1),
      DefaultToolBarRow("Txt Default ToolBar", 2),
      DefaultToolBarRow("LBR Default ToolBar", 3),
      DefaultToolBarRow("G2D Default ToolBar", 5),
      DefaultToolBarRow("G3D Default ToolBar", 8),
      DefaultToolBarRow("PFM Default ToolBar", 19),
      DefaultToolBarRow("MCL Default ToolBar", 6),
      {"Tool Bitmaps", ServeToolBitmapsSection},
      {"Last Loaded Files", TransferRecentFilesSection},
      {"Last Used Components", RecentComponentsSection},
      {"Last Used Calculator Expressions", TransferCalculatorHistory},
      ServedElsewhere("Last Used Schematic Search Text"),
      ServedElsewhere("Last Used Text Area Search Text"),
      ServedElsewhere("Last Used Text Area Replace Text"),
      {"Component Files", ComponentFilesSection},
      {"Shape Files", ShapeFilesSection},
      ServedElsewhere("Probe"),
      {"Tip", TransferTipSection},
  };
  return table;
}

void ReadScreenKey(std::string_view value) {
  int width = 0, height = 0;
  // A value without two numbers changes nothing. "1024,768" read on a 1920 by 1080 screen sets the
  // flag.
  if (std::sscanf(std::string(value).c_str(), "%d,%d", &width, &height) == 2)
    screenChanged = width != ScreenWidth || height != ScreenHeight;
}

}  // namespace

std::string& PreferencesPath() { return preferencesPath; }

// A second call for a section replaces its handler. Only names listed through ServedElsewhere are
// looked up, and a handler has to be registered before LoadPreferences to receive the lines of the
// file.
void SetPreferencesSectionHandler(std::string_view section, PreferencesSectionHandler handler) {
  registeredHandlers[std::string(section)] = std::move(handler);
}

// Reading applies the folder lists as they come, before it is known whether the file type fits;
// LoadPreferences undoes that with a full reset if this fails.
int TransferMainSection(SectionFile& file) {
  if (file.IsWriting()) {
    file.WriteFileHeader("QVRL.DAT", kPreferencesVersion);
    file.WriteKeyText("QVRLDATA", FolderListForSettingsFile(GetFolderList(kDataFolders)));
    file.WriteKeyText("ModelLibPath", FolderListForSettingsFile(GetFolderList(kLibraryFolders)));
    file.WriteKeyText("PicturePath", FolderListForSettingsFile(GetFolderList(kPictureFolders)));
    file.WriteKeyText("Screen", FormatText("%d,%d", ScreenWidth, ScreenHeight));
    return file.Error();
  }
  bool isPreferences = false;
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "FileType")) isPreferences = EqualsNoCase(value, "QVRL.DAT");
    else if (EqualsNoCase(key, "Screen")) ReadScreenKey(value);
    else if (EqualsNoCase(key, "Version")) file.SetVersion(ParseVersion(value));
    else if (EqualsNoCase(key, "QVRLDATA")) SetFolderList(kDataFolders, FolderListFromSettingsFile(value));
    else if (EqualsNoCase(key, "ModelLibPath")) SetFolderList(kLibraryFolders, FolderListFromSettingsFile(value));
    else if (EqualsNoCase(key, "PicturePath")) SetFolderList(kPictureFolders, FolderListFromSettingsFile(value));
  }
  // Without a matching "FileType" key the result is a failure even if every line was read well.
  return isPreferences ? file.Error() : status::kAlreadyReported;
}

int TransferPreferences(SectionFile& file) {
  // Only a starting value when reading: a "Version" key in "Main" replaces it.
  file.SetVersion(kPreferencesVersion);
  screenChanged = false;
  const int status = file.ProcessSections(PreferencesSectionTable());
  // The window placement belongs to the screen size it was saved with. It comes from the
  // "Preferences" section and the size from "Main", so the length is zeroed only after both are
  // read.
  if (!file.IsWriting() && status == status::kOk && screenChanged) Prefs().mainWindowPlacement.length = 0;
  // The file is closed after a failure too, and the earlier error takes precedence over one from
  // closing.
  const int closed = file.Close();
  return status != status::kOk ? status : closed;
}

// With resetFolders false the folder lists survive and everything else below is still reset.
void ResetPreferences(bool resetFolders) {
  if (resetFolders) ResetFolderPaths();
  ResetToolBarDefaults();
  FillGlobalSettingDefaults(1);
  ApplyGlobalSettingTexts(true);
  ClearRecentComponents();
  ResetPrintSettings();
  ResetDisplayDefaults();
  // ResetDisplayDefaults does not touch these two.
  Prefs().statusBar = Prefs().statusBarAtStart = 1;
  ResetTipState();
  ResetProbeDefaults();
  // Otherwise lines from a file loaded earlier would go into the next save.
  keptSections.clear();
}

void LoadPreferences() {
  ResetPreferences(true);
  // Comes before the early return, so the identity is read even when there is no preferences file.
  ReadUserIdentity(RootFolderPath("QV6.INI"));
  SectionFile file;
  if (preferencesPath.empty() || file.OpenRead(preferencesPath) != status::kOk) return;
  // A failed read may have changed some settings already, so all of them go back to the defaults.
  if (TransferPreferences(file) != status::kOk) ResetPreferences(true);
}

int SavePreferences() {
  // After a fatal exit the file on disk is left as it was, and the caller sees success.
  if (FatalExitFlag || preferencesPath.empty()) return status::kOk;
  SectionFile file;
  int status = file.OpenWrite(preferencesPath);
  if (status == status::kOk) status = TransferPreferences(file);
  if (status == status::kOk) return status::kOk;
  // The file name has to be set before the report that uses it; kAlreadyReported then tells the
  // caller not to report again.
  SetMessageFileName(preferencesPath);
  ReportMessage("E", status);
  return status::kAlreadyReported;
}
