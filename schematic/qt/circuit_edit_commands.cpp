/*
 * Fills a circuit window's command table with pairs of an enabling test and an action. The tests
 * are passed as functions, so they can be asked again whenever the state of the view or analysis
 * changes. The actions hold a reference to the view whose own table they sit in, and region
 * commands that need a dialog share one runner. The Bill of Materials is written here as well,
 * since its command calls it directly.
 */
#include "schematic/qt/circuit_edit_commands.h"

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "core/status_codes.h"
#include "schematic/bill_of_materials.h"
#include "schematic/edit_command_rules.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/graphics_menu_button.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/edit_menu_commands.h"
#include "schematic/qt/region_copy_dialog.h"
#include "schematic/qt/text_window.h"
#include "schematic/region_commands.h"
#include "schematic/stack_order.h"
#include "shell/document_circuit.h"
#include "shell/wait_cursor.h"

namespace {

constexpr int kCmdMoveText = 17670;
constexpr int kCmdBillOfMaterials = 18506;

// One runner serves all circuit windows, so it holds the parent of whichever window used it last.
QtRegionDialogRunner regionDialogs;

bool NoAnalysis(int) { return CurrentAnalysisKind == kNoAnalysis; }

// Undo and Redo act outside an analysis, or in dynamic DC mode.
bool UndoAllowed() { return CurrentAnalysisKind == kNoAnalysis || AnalysisRun.DynamicDcMode != 0; }

void RegisterEditMenu(CircuitWindowView& view, CommandTable& table) {
  RegisterEditMenuCommands(view, table, [&view](int id) { return CanRunEditCommand(view, id); }, UndoAllowed);
  table.Register(kCmdMoveText, AlwaysEnabled, [&view](int) { view.OnMoveText(); });
  // Both stack commands share one range and one handler; the id tells the handler which way to
  // move.
  table.Register(
      kCmdBringToFront, kCmdSendToBack, [&view](int) { return CanChangeStackOrder(view); },
      [&view](int id) { OnBringToFrontOrBack(view, id); });
}

void RegisterRegionCommands(CircuitWindowView& view, CommandTable& table) {
  const auto region = [&view](int) { return OnUpdateRegionCommand(view); };
  // The parent is set at the moment a command runs, not at registration, so a dialog opens over
  // the window that asked for it. The commands copy this lambda because the local one is gone once
  // registration returns.
  const auto dialogs = [&view]() -> RegionDialogRunner& {
    regionDialogs.SetParent(view.ViewWidget());
    return regionDialogs;
  };
  table.Register(kCmdStepBox, region, [&view, dialogs](int) { OnStepBox(view, dialogs()); });
  table.Register(kCmdMirror, region, [&view, dialogs](int) { OnMirror(view, dialogs()); });
  table.Register(kCmdRotateRegion, region, [&view](int) { OnRotate(view); });
  table.Register(kCmdFlipX, kCmdFlipY, region, [&view](int id) { OnFlip(view, id); });
  table.Register(
      kCmdClearCutWires, [&view](int) { return OnUpdateClearCutWires(view); }, [&view](int) { ClearCutWires(view); });
}

}  // namespace

// The wait cursor lasts until the function returns. The title is taken from the document and gives
// both the list's title and the output path.
void WriteCircuitBillOfMaterials(CircuitWindowView& view) {
  const WaitCursor wait;
  const std::string title = view.Document()->Title();
  DocumentCircuit circuit(view.Circuit());
  circuit.title = title;
  const std::string path = BillOfMaterialsPath(title);
  const int status = WriteBillOfMaterials(circuit, view.Title(), path);
  // The current circuit is cleared whether or not writing succeeded, and before the output window
  // opens; the file is shown only on success.
  CCTDraw::ClearCurrentCircuit();
  if (status == status::kOk) ShowOutputFile(path, true);
}

void RegisterCircuitEditCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  RegisterEditMenu(view, table);
  RegisterRegionCommands(view, table);
  RegisterGraphicsMenu(view);
  // Unlike Undo, this has no exception for dynamic DC mode: any running analysis disables it.
  table.Register(kCmdBillOfMaterials, NoAnalysis, [&view](int) { WriteCircuitBillOfMaterials(view); });
}
