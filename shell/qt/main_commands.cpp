/*
 * Fills the main command table with the main window's rows, each pairing a command id or id range
 * with a condition for being enabled, a handler and sometimes a test for the check mark. The
 * conditions read global state, such as the open digital path, the analysis window and the active
 * view, at the time they are asked, so nothing has to be updated when that state changes. The
 * handlers act on the frame passed to RegisterMainCommands or call the program's open, print and
 * dialog functions. Helpers for tiling, the window chooser and the recent files keep the longer
 * handlers out of the table.
 */
#include "shell/qt/main_commands.h"

#include <QMdiSubWindow>
#include <filesystem>

#include "netlist/definition_sources.h"
#include "platform/doc_file_dialog.h"
#include "platform/list_select_dialog.h"
#include "platform/status_bar.h"
#include "shell/command_router.h"
#include "shell/document_kinds.h"
#include "shell/frame_geometry.h"
#include "shell/frame_state.h"
#include "shell/main_menu.h"
#include "shell/print_job.h"
#include "shell/qt/demo_playback.h"
#include "shell/qt/window_picture_print.h"
#include "shell/recent_files_list.h"
#include "shell/shell_flags.h"
#include "shell/help_service.h"
#include "shell/qt/about_dialog.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/qt/new_file_dialog.h"
#include "shell/qt/paths_dialog.h"
#include "shell/qt/defaults_sheet.h"
#include "shell/qt/preferences_sheet.h"
#include "shell/qt/statistics_dialog.h"
#include "shell/qt/tip_dialog.h"

namespace {

enum MainCommandId : int {
  kCloseCommand = 57602,
  kCascadeCommand = 57650,
  kTileHorizontalCommand = 57651,
  kTileVerticalCommand = 57652,
  kMaximizeCommand = 17305,
  kUserSettingsCommand = 18411,
  kPrinterSetupCommand = 57606,
  kPrintWindowCommand = 1022,
  kStatusBarCommand = 59393,
  kNewCommand = 11400,
  kDefaultToolBarsCommand = 17302,
  kFoldersCommand = 11100,
  kTipCommand = 17803,
  kAboutCommand = 17804,
  kStatisticsCommand = 1021,
  kToolBarsCommand = 59392,
  kOpenCommand = 57601,
  kLastRecentFileCommand = 57631,
};

// The conditions take the command id because the table passes it; these ignore it, so one function
// can serve many rows.
bool NoDigitalPath(int) { return !DigitalPathOpen; }
bool ViewActive(int) { return MainFrame()->ActiveView() != nullptr; }
bool NoAnalysisWindow(int) { return !IsAnalysisWindowActive(); }
bool SettingsAllowed(int id) { return NoDigitalPath(id) && NoAnalysisWindow(id); }
// Not the analysed circuit while its analysis window leads.
bool CloseAllowed(int id) {
  // ViewActive comes first because the last term dereferences ActiveView(), which is null with no
  // document window open.
  return ViewActive(id) && NoDigitalPath(id) &&
         !(MainFrame()->ActiveView()->Type() == kCircuitView && IsAnalysisWindowActive());
}

// Rect's right and bottom lie one past the edge, while QRect takes a width and height: {10, 0,
// 410, 300} becomes 400 wide and 300 high.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
Rect Transposed(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// Side by side in columns, or, transposed, one above the other in rows.
void Tile(CMainFrame& frame, bool columns) {
  const std::vector<CMDIFrame*> frames = frame.Frames();
  const QRect area = frame.Client()->viewport()->rect();
  // QRect::right() and bottom() name the last pixel inside, so one is added to get Rect's outer
  // edge: an area 800 wide from 0 has right() 799 and gives 800.
  const Rect client{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  // Rows reuse the column layout by swapping the axes on the way in and again on the way out. An
  // 800 by 600 client goes in as {0, 0, 600, 800}; a place {0, 0, 300, 800} then comes back as {0,
  // 0, 800, 300}, the upper half.
  const std::vector<Rect> places =
      TileVertical(columns ? client : Transposed(client), static_cast<int>(frames.size()));
  for (std::size_t i = 0; i < frames.size() && i < places.size(); ++i) {
    // A maximized or minimized window must return to its normal state first, or the new geometry
    // would not be what it shows.
    frames[i]->showNormal();
    frames[i]->setGeometry(ToQRect(columns ? places[i] : Transposed(places[i])));
  }
}

// The program's include file opens as text; a missing one opens empty under
// its name, so that saving writes it.
void OpenUserSettingsFile() {
  const std::string path = GetGlobalIncludePath();
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as missing and
  // takes the branch below.
  if (std::filesystem::exists(path, error)) {
    OpenFileOfType(path, kFileTypeText);
    return;
  }
  CreateNamedDocument(kFileTypeText, path);
}

// Lists every visible document window, the active one selected, and
// activates the one chosen.
void ChooseFromAllWindows(CMainFrame& frame) {
  // Runs parallel to dialog.items: both grow together in the loop, so a chosen row's index is also
  // the index of its window.
  std::vector<CMDIFrame*> windows;
  CListSelectDialog dialog(kMoreWindowsCommand, &frame);
  dialog.caption = QStringLiteral("Select Window");
  dialog.multipleChoice = false;
  for (CMDIFrame* window : frame.Frames()) {
    if (!window->isVisible()) continue;
    // The size before the push is the index this window is about to get.
    if (window == frame.ActiveFrame()) dialog.initialSelection = static_cast<int>(windows.size());
    windows.push_back(window);
    dialog.items.push_back(window->windowTitle().toStdString());
  }
  // Leaving without OK, or with nothing selected, keeps the active window; the test also guards
  // the front() below.
  if (dialog.DoModal() != kIdOk || dialog.Results().empty()) return;
  frame.Client()->setActiveSubWindow(windows[static_cast<std::size_t>(dialog.Results().front())]);
}

// Runs the request only when a help service is installed; otherwise the help commands quietly do
// nothing.
void WithHelp(const std::function<void(HelpService&)>& request) {
  if (HelpService* help = CurrentHelpService()) request(*help);
}

void OpenRecentFile(int id) {
  // A copy, so the name stays valid even if opening the file reorders the recent list. An empty
  // name means the slot is unused.
  std::string name = RecentFilesList().Name(id - kFirstRecentFileCommand);
  if (name.empty()) return;
  OpenFileOfType(name, ResolveFileType(name, kCompleteName, kFileTypeCircuit));
}

}  // namespace

// The handlers hold the frame by reference, so it must outlive any use of these rows.
void RegisterMainCommands(CMainFrame& frame) {
  CommandTable& table = Commands().Main();
  // The handler relies on CloseAllowed having held: an active view implies that ActiveFrame() is
  // not null.
  table.Register(kCloseCommand, CloseAllowed, [&frame](int) { frame.ActiveFrame()->close(); });
  table.Register(kNewCommand, SettingsAllowed, [&frame](int) { RunNewFileCommand(&frame); });
  table.Register(kOpenCommand, SettingsAllowed, [&frame](int) { RunOpenDialog(&frame); });
  table.Register(kExitCommand, NoDigitalPath, [&frame](int) { frame.close(); });
  table.Register(kCascadeCommand, ViewActive, [&frame](int) { frame.Client()->cascadeSubWindows(); });
  table.Register(kTileVerticalCommand, ViewActive, [&frame](int) { Tile(frame, true); });
  table.Register(kTileHorizontalCommand, ViewActive, [&frame](int) { Tile(frame, false); });
  table.Register(kMaximizeCommand, ViewActive, [&frame](int) { frame.ActiveFrame()->showMaximized(); });
  table.Register(kUserSettingsCommand, SettingsAllowed, [](int) { OpenUserSettingsFile(); });
  table.Register(kPrinterSetupCommand, AlwaysEnabled, [](int) { RunPrinterSetup(); });
  table.Register(kPrintWindowCommand, AlwaysEnabled, [](int) { PrintActiveWindowBitmap(); });
  table.Register(
      kStatusBarCommand, AlwaysEnabled, [&frame](int) { frame.ToggleStatusBar(); },
      [&frame](int) { return frame.StatusBar().IsVisible(); });
  table.Register(
      kToolBarsCommand, AlwaysEnabled, [&frame](int) { frame.ToolBars().ToggleAll(); },
      [&frame](int) { return BatchMode == 0 && frame.ToolBars().AnyVisible(); });
  table.Register(kHelpContentsCommand, AlwaysEnabled, [](int) { WithHelp([](HelpService& help) { help.Contents(); }); });
  table.Register(kHelpSearchCommand, AlwaysEnabled, [](int) { WithHelp([](HelpService& help) { help.Search(""); }); });
  table.Register(kHelpSupportCommand, AlwaysEnabled,
                 [](int) { WithHelp([](HelpService& help) { help.Context(kSupportHelpContext); }); });
  // Unlike SettingsAllowed, this looks at a run in progress and not at the analysis window, so the
  // folders can be changed beside an analysis window that is idle.
  table.Register(
      kFoldersCommand, [](int) { return !DigitalPathOpen && !RunInProgress(); },
      [&frame](int) { CPathsDlg(&frame).DoModal(); });
  table.Register(CPreferencesSheet::kCommand, SettingsAllowed, [&frame](int) { RunPreferencesSheet(&frame); });
  table.Register(CPreferencesDefaultSheet::kCommand, SettingsAllowed, [&frame](int) { RunDefaultPropertiesSheet(&frame); });
  table.Register(kTipCommand, AlwaysEnabled, [&frame](int) { CTipDialog(&frame).DoModal(); });
  table.Register(kAboutCommand, AlwaysEnabled, [&frame](int) { CAboutDialog(&frame).DoModal(); });
  table.Register(kStatisticsCommand, AlwaysEnabled, [&frame](int) { CStatisticsDialog(&frame).DoModal(); });
  // Palettes count from 1 and ids from kFirstPaletteCommand, so kFirstPaletteCommand + 2 is
  // palette 3. The check mark uses isHidden(), which tells the palette's own state even while the
  // main window itself is not on screen.
  table.Register(
      kFirstPaletteCommand, kFirstPaletteCommand + kPaletteCount - 1,
      [&frame](int id) { return frame.ToolBars().PaletteEnabled(id - kFirstPaletteCommand + 1); },
      [&frame](int id) { frame.ToolBars().TogglePalette(id - kFirstPaletteCommand + 1); },
      [&frame](int id) { return !frame.ToolBars().Palette(id - kFirstPaletteCommand + 1).isHidden(); });
  table.Register(kDefaultToolBarsCommand, AlwaysEnabled, [&frame](int) { frame.ToolBars().RestoreDefaults(); });
  table.Register(kFirstRecentFileCommand, kLastRecentFileCommand, NoAnalysisWindow, OpenRecentFile);
  table.Register(
      kFirstWindowCommand, kFirstWindowCommand + kWindowListLength - 1, AlwaysEnabled,
      [&frame](int id) { frame.ActivateWindowFromMenu(id); }, [&frame](int id) { return frame.IsWindowEntryChecked(id); });
  table.Register(kMoreWindowsCommand, AlwaysEnabled, [&frame](int) { ChooseFromAllWindows(frame); });
  RegisterDemoCommands(frame);
}
