/*
 * Opens a column menu of the circuit's flags under a tool button and passes the chosen id to the
 * flag command. The drop-down is registered once for the command, so the view is found from the
 * button at each click.
 */
#include "schematic/qt/flag_menu_button.h"

#include <QToolButton>
#include <vector>

#include "expr/expression_name_menu.h"
#include "platform/column_menu.h"
#include "schematic/flag_commands.h"
#include "schematic/qt/circuit_window.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/tool_button_drop_down.h"

namespace {

// The circuit window whose bar holds the button.
CircuitWindowView* OwningView(const QToolButton& button) {
  // Climbs the parents to the nearest document frame; the result is null when there is none or
  // when its view is not a circuit window.
  for (QWidget* widget = button.parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* frame = qobject_cast<CMDIFrame*>(widget)) return dynamic_cast<CircuitWindowView*>(frame->View());
  }
  return nullptr;
}

}  // namespace

int ShowFlagMenu(CircuitWindowView& view, QToolButton& button) {
  std::vector<NameMenuRow> rows;
  for (const FlagMenuItem& item : OpenFlagMenu(view)) rows.push_back({item.id, item.text, item.startsColumn});
  if (rows.empty()) return 0;
  ColumnMenu menu(rows, &button);
  const int chosen = menu.Choose(button.mapToGlobal(button.rect().bottomLeft()));
  // Choose gives 0 when the menu is dismissed, and then no command runs.
  if (chosen != 0) OnFlagMenuCommand(view, chosen);
  return chosen;
}

void RegisterFlagMenuDropDown() {
  SetToolButtonDropDown(kCmdGoToFlag, [](QToolButton& button) {
    if (CircuitWindowView* view = OwningView(button)) ShowFlagMenu(*view, button);
  });
}
