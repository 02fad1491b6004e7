/*
 * Adds four commands to the main window's table, each pairing an enable rule with a handler that
 * opens a dialog. The rules read the open analysis window and the run state whenever they are
 * asked, so one registration serves while windows open and close.
 */
#include "plots/qt/analysis_tool_commands.h"

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/dsp_parameters_dialog.h"
#include "plots/qt/global_settings_dialog.h"
#include "plots/qt/monte_carlo_dialog.h"
#include "plots/qt/stepping_dialog_window.h"

namespace {

// Needs an open analysis window; AnalysisIdle and DspAllowed, the rules of its callers, are false
// without one.
AnalysisView& View() { return CurrentAnalysisWindow()->View(); }

// The analysis window leads and no run is going.
bool AnalysisIdle(int) { return CurrentAnalysisWindow() != nullptr && IsAnalysisWindowActive() && !RunInProgress(); }

// A transient analysis, or an AC one whose window leads.
bool DspAllowed(int) {
  if (CurrentAnalysisWindow() == nullptr) return false;
  return CurrentAnalysisKind == kTransientAnalysis || (CurrentAnalysisKind == kAcAnalysis && IsAnalysisWindowActive());
}

bool SettingsAllowed(int) { return !DigitalPathOpen && !RunInProgress(); }

}  // namespace

void RegisterAnalysisToolCommands() {
  CommandTable& table = Commands().Main();
  table.Register(cmd::kStepping, AnalysisIdle, [](int) { OpenSteppingDialog(View()); });
  table.Register(cmd::kMonteCarloOptions, AnalysisIdle, [](int) { OpenMonteCarloOptions(View()); });
  table.Register(cmd::kDspParameters, DspAllowed, [](int) { EditDspParameters(View()); });
  // Its rule can hold with no analysis window open, so this handler must not call View().
  table.Register(cmd::kGlobalSettings, SettingsAllowed, [](int) { OnGlobalSettingsCommand(); });
}
