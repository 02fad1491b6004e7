/*
 * Binds the seven Edit menu commands to a text area view. The handlers hold the view by reference,
 * so it must outlive its registrations in the table.
 */
#include "schematic/qt/edit_menu_commands.h"

#include <utility>

#include "schematic/cct_draw.h"
#include "schematic/text_editor.h"

void RegisterEditMenuCommands(CCTDraw& view, CommandTable& table, CommandRule offered, std::function<bool()> undoAllowed) {
  table.Register(kCmdEditCut, offered, [&view](int) { view.EditCut(1); });
  table.Register(kCmdEditCopy, offered, [&view](int) { view.EditCopy(); });
  table.Register(kCmdEditPaste, offered, [&view](int) { view.EditPaste(); });
  table.Register(kCmdEditClear, offered, [&view](int) { view.EditClear(); });
  table.Register(kCmdSelectAll, std::move(offered), [&view](int) { view.EditSelectAll(); });
  // The undo rule is asked first; only when it allows is a step looked up. ApplyUndo takes 1 for
  // undo and 0 for redo.
  table.Register(
      kCmdUndo, [&view, undoAllowed](int) { return undoAllowed() && view.CurrentUndoStep() != nullptr; },
      [&view](int) { view.ApplyUndo(1); });
  table.Register(
      kCmdRedo, [&view, undoAllowed](int) { return undoAllowed() && view.RedoStep() != nullptr; },
      [&view](int) { view.ApplyUndo(0); });
}
