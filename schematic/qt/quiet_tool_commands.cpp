#include "schematic/qt/quiet_tool_commands.h"

#include "plots/qt/analysis_window.h"
#include "plots/qt/transfer_function_dialog.h"
#include "schematic/cct_draw.h"
#include "schematic/qt/analysis_entry.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/main_frame.h"
#include "shell/shell_flags.h"

namespace {

// A batch runs, or a circuit or text window is active while no analysis is
// open.
bool CircuitToolAllowed(int) {
  if (BatchMode != 0) return true;
  const CMainFrame* main = MainFrame();
  return CurrentAnalysisView() == nullptr && main != nullptr && dynamic_cast<CCTDraw*>(main->ActiveView()) != nullptr;
}

}  // namespace

void RegisterQuietToolCommands() {
  Commands().Main().Register(cmd::kTransferFunction, CircuitToolAllowed, [](int) {
    RunOnActiveCircuit([](QuietToolSession& s) { RunTransferFunctionDialog(s.circuit, s.analysis, s.view); });
  });
}
