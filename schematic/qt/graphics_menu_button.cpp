/*
 * Opens the graphics pop-up under its tool button and runs the mode chosen there. A press climbs
 * from the button to the view that owns it, the view's items become a menu, and the choice goes
 * through the row of that view's command table. Registration ties these steps to the button.
 */
#include "schematic/qt/graphics_menu_button.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "schematic/graphics_menu.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/tool_button_drop_down.h"

namespace {

// The window whose bar holds the button.
FramedView* OwningView(const QToolButton& button) {
  // The climb ends at the first CMDIFrame ancestor; a button outside one gives null, and its press
  // does nothing.
  for (QWidget* widget = button.parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* frame = qobject_cast<CMDIFrame*>(widget)) return frame->View();
  }
  return nullptr;
}

}  // namespace

int ShowGraphicsMenu(FramedView& view, QToolButton& button) {
  const std::vector<GraphicsMenuItem> items = GraphicsMenuItems(view);
  if (items.empty()) return 0;
  QMenu menu(&button);
  for (const GraphicsMenuItem& item : items) {
    QAction* action = menu.addAction(QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())));
    action->setData(item.command);
    action->setProperty("qvId", item.command);
    action->setEnabled(item.enabled);
    action->setCheckable(true);
    action->setChecked(item.checked);
  }
  const QAction* chosen = menu.exec(button.mapToGlobal(button.rect().bottomLeft()));
  if (chosen == nullptr) return 0;
  const int command = chosen->data().toInt();
  // As the mode's own button would send it.
  if (const CommandRow* row = view.ViewCommands().Find(command); row != nullptr && (!row->enabled || row->enabled(command)))
    row->handler(command);
  // The command is returned even if its row was absent or disabled and no handler ran; 0 means an
  // empty item list or a dismissed menu.
  return command;
}

void RegisterGraphicsMenu(FramedView& view) {
  view.ViewCommands().Register(
      kModeGraphicsPopup, [&view](int id) { return view.IsModeEnabled(id); },
      [&view](int id) { view.OnModeCommand(id); }, [&view](int) { return GraphicsModeChosen(view); });
  SetToolButtonDropDown(
      kModeGraphicsPopup,
      [](QToolButton& button) {
        if (FramedView* found = OwningView(button)) ShowGraphicsMenu(*found, button);
      },
      DropDownPress::kWholeButton);
}
