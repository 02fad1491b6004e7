/*
 * Puts the page, renaming, style, flag and attribute-display commands on a circuit window's
 * command table. Each entry pairs a test for whether the command is enabled with an action, and
 * both reach the window through a captured reference, so the view has to outlive its table
 * entries. Page deletion goes through a runner that shows a modal list and hands back the chosen
 * rows; renaming saves an undo state before it changes the circuit.
 */
#include "schematic/qt/circuit_page_commands.h"

#include <QListWidget>

#include "circuit/rename_components.h"
#include "platform/control_id.h"
#include "platform/list_select_dialog.h"
#include "schematic/all_paths.h"
#include "schematic/attr_display_rules.h"
#include "schematic/display_positions.h"
#include "schematic/flag_commands.h"
#include "schematic/page_commands.h"
#include "schematic/qt/attr_display_dialog.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/flag_menu_button.h"
#include "schematic/qt/go_to_flag_dialog.h"
#include "schematic/selection_style.h"
#include "shell/circuit_redraw.h"
#include "shell/frame_state.h"

namespace {

constexpr int kCmdRenameComponents = 17454;
constexpr int kCmdRenameDefines = 17455;

// The list of pages to delete; OK stays open while every page is chosen.
class DeletePagesDialog : public CListSelectDialog {
 public:
  DeletePagesDialog(const DeletePagesRequest& request, QWidget* parent)
      : CListSelectDialog(kTemplateId, parent), request_(request) {}

 protected:
  void OnOK() override {
    auto* list = FindControlAs<QListWidget>(this, kListId);
    std::vector<int> chosen;
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected()) chosen.push_back(row);
    }
    // When the request refuses the choice, the base OnOK is not reached, so the dialog stays open
    // with its selection and the keyboard returns to the list.
    if (!request_.Accept(chosen)) {
      list->setFocus();
      return;
    }
    CListSelectDialog::OnOK();
  }

 private:
  // Held by reference: the dialog lives on the stack of DeletePagesRunner::Run, whose caller keeps
  // the request for the whole call.
  const DeletePagesRequest& request_;
};

class DeletePagesRunner : public DeletePagesDialogRunner {
 public:
  explicit DeletePagesRunner(QWidget* parent) : parent_(parent) {}
  bool Run(const DeletePagesRequest& request, std::vector<int>& chosen) override {
    DeletePagesDialog dialog(request, parent_);
    dialog.caption = QStringLiteral("Delete Page");
    dialog.items = request.names;
    dialog.initialSelection = request.initialSelection;
    // On any result other than OK, chosen is left as the caller passed it.
    if (dialog.DoModal() != kIdOk) return false;
    chosen = dialog.Results();
    return true;
  }

 private:
  QWidget* parent_;
};

bool EditingAllowed(int) { return !IsAnalysisWindowActive(); }

void Rename(CircuitWindowView& view, int command) {
  // An open in-place edit is finished first, so that neither the undo state nor the renaming is
  // made under an open edit box.
  if (view.Hooks().InPlaceEditActive()) view.Hooks().FinishInPlaceEdit();
  view.SaveUndo(command == kCmdRenameComponents ? "Rename Components" : "Rename Defines");
  if (command == kCmdRenameComponents) {
    RenameComponents(view.Circuit());
  } else {
    RenameConflictingDefines(view.Circuit());
  }
  view.Interaction().MarkModified();
  view.Redraw(kRedrawWholeDocument | kRedrawPaint);
}

}  // namespace

// Runs from the window's constructor, before CreateWidget has made the widget. The actions
// therefore ask for ViewWidget() when they run and do not keep the pointer from here.
void RegisterCircuitPageCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  table.Register(kCmdAddPage, [&view](int) { return CanAddPage(view); }, [&view](int) { OnAddPage(view); });
  table.Register(
      kCmdDeletePage, [&view](int) { return CanDeletePages(view); },
      [&view](int) {
        DeletePagesRunner runner(view.ViewWidget());
        OnDeletePages(view, runner);
      });
  // The two ids are adjacent, so one range entry serves both, and the id passed to Rename picks
  // the kind.
  table.Register(kCmdRenameComponents, kCmdRenameDefines, EditingAllowed, [&view](int id) { Rename(view, id); });
  table.Register(kCmdResetDisplayPositions, AlwaysEnabled, [&view](int) { ResetDisplayPositions(view); });
  const auto styleEnabled = [&view](int) { return CanChangeSelectionStyle(view); };
  table.Register(kCmdSelectionColor, styleEnabled, [&view](int) { ChangeSelectionColor(view); });
  table.Register(kCmdSelectionFont, styleEnabled, [&view](int) { ChangeSelectionFont(view); });
  table.Register(
      kCmdGoToFlag, [&view](int) { return HasListedFlag(view.Circuit()); },
      [&view](int) { RunGoToFlag(view, view.ViewWidget()); });
  table.Register(kFirstFlagMenuId, kLastFlagMenuId, AlwaysEnabled, [&view](int id) { OnFlagMenuCommand(view, id); });
  RegisterFlagMenuDropDown();
  table.Register(
      kCmdAllPaths, [&view](int) { return CanShowAllPaths(view); }, [&view](int) { OnAllPaths(view); });
  table.Register(kCmdAttributeDisplay, EditingAllowed, [&view](int) { OnAttributeDisplay(view, view.ViewWidget()); });
}
