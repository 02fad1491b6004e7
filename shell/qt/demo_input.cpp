#include "shell/qt/demo_input.h"

#include <QAbstractButton>
#include <algorithm>
#include <cstdint>
#include <vector>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "circuit/component_file.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/property_sheet.h"
#include "platform/window_handle.h"
#include "shell/command_router.h"
#include "shell/demo_schematic.h"
#include "shell/filter_designer_windows.h"
#include "shell/qt/component_menu.h"
#include "shell/qt/component_palette.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/window_tool_bar.h"

namespace {

constexpr int kFirstDynamicCommand = 32000;

// The window a step works in: the dialog on top, else the active window.
QWidget* ActiveWindow() {
  if (CurrentDialog) return CurrentDialog;
  return QApplication::activeWindow() ? QApplication::activeWindow() : MainFrame();
}

DemoPoint ToScreen(const QWidget& widget, QPoint point) {
  const QPoint global = widget.mapToGlobal(point);
  return {global.x(), global.y()};
}

DemoPoint ScreenCentre(const QWidget& widget) { return ToScreen(widget, widget.rect().center()); }

// A control of the active window; ids 1 and 6 that it lacks fall back to its
// first child with an id below 10.
QWidget* ActiveControl(int id) {
  QWidget* window = ActiveWindow();
  if (QWidget* control = FindControl(window, id)) return control;
  if (id != 1 && id != 6) return nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    const int childId = ControlId(child);
    if (childId > 0 && childId < 10) return child;
  }
  return nullptr;
}

void Click(DemoPlayer& player, int waitAfter) {
  player.Button(kDemoLeftDown, 0);
  player.Button(kDemoLeftUp, waitAfter);
}

// The cursor glides to the widget (an edit 4 pixels in from its left edge)
// and, with click, waits and presses and releases the left button there.
void GoTo(DemoPlayer& player, const QWidget& widget, bool click) {
  const bool edit = qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget);
  player.MoveCursor(edit ? ToScreen(widget, QPoint(4, widget.height() / 2)) : ScreenCentre(widget));
  if (!click) return;
  player.Wait(5);
  Click(player, 0);
}

bool GoToControl(DemoPlayer& player, int id, bool click) {
  QWidget* control = ActiveControl(id);
  if (!control || !control->isVisible()) return false;
  GoTo(player, *control, click);
  return true;
}

int CommandOf(const QObject* object) { return object->property(kControlIdProperty).toInt(); }

bool ActivateFrameOf(std::initializer_list<int> types) {
  for (CMDIFrame* frame : MainFrame()->Frames()) {
    const int type = frame->View() ? frame->View()->Type() : 0;
    if (std::find(types.begin(), types.end(), type) == types.end()) continue;
    MainFrame()->Client()->setActiveSubWindow(frame);
    return true;
  }
  return false;
}

// The tool-bar button of the command: the active window's bar first, else
// the main bars.
QWidget* ToolButtonOf(int command) {
  if (CMDIFrame* frame = MainFrame()->ActiveFrame()) {
    QToolButton* button = frame->ToolBar().Button(command);
    if (button && button->isVisible()) return button;
  }
  for (QToolBar* bar : MainFrame()->findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      if (CommandOf(action) == command && button && button->isVisible()) return button;
    }
  }
  return nullptr;
}

// The edit's text, whatever its kind; false for a control that is no edit.
bool EditText(const QWidget* control, QString& text) {
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
    text = line->text();
  } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
    text = plain->toPlainText();
  } else {
    return false;
  }
  return true;
}

// The circuit's text area of the active document window, when no dialog is
// up.
std::optional<DemoTextArea> ActiveTextArea() {
  CMDIFrame* frame = MainFrame()->ActiveFrame();
  if (CurrentDialog || !frame || !frame->View() || !DemoCircuits().textAreaOf) return std::nullopt;
  return DemoCircuits().textAreaOf(*frame->View());
}

// Op 8 on the circuit's text area: clicked at the start of its lowest
// shown line, so that what the embedded op types goes after the text.
bool ClickTextAreaUnlessItHolds(const DemoStep& step, DemoPlayer& player) {
  const std::optional<DemoTextArea> area = ActiveTextArea();
  if (!area) return false;
  if (area->text == step.texts[0]) return true;
  const QWidget& widget = *WidgetOf(area->window);
  player.MoveCursor(ToScreen(widget, QPoint(4, std::max(widget.height() - 12, 0))));
  player.Wait(5);
  Click(player, 0);
  player.RunEmbeddedOp(step);
  return true;
}

// Ops 8 and 68: a field that does not hold the text is clicked and the
// embedded op (which types or chooses it) runs next. Op 8 without such an
// edit works on the circuit's text area.
bool ClickFieldUnlessItHolds(const DemoStep& step, DemoPlayer& player, bool combo) {
  QWidget* control = ActiveControl(step.numbers[0]);
  QString text;
  if (combo) {
    const auto* box = qobject_cast<const QComboBox*>(control);
    if (!box) return false;
    text = box->currentText();
  } else if (!EditText(control, text)) {
    return !control && ClickTextAreaUnlessItHolds(step, player);
  }
  if (text == QString::fromStdString(step.texts[0])) return true;
  GoTo(player, *control, true);
  player.RunEmbeddedOp(step);
  return true;
}

// Op 43 and 59: the item with the text is selected (added to the selection
// in a multi-selection box), which tells the dialog.
bool SelectListText(const DemoStep& step, bool add) {
  auto* list = qobject_cast<QListWidget*>(ActiveControl(step.numbers[0]));
  if (!list) return false;
  const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(step.texts[0]), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  if (add) {
    found.front()->setSelected(true);
  } else {
    list->setCurrentItem(found.front());
  }
  return true;
}

// Op 65: the item of a list, tree or table view with the text.
bool SelectViewItem(const DemoStep& step) {
  const QString text = QString::fromStdString(step.texts[0]);
  QWidget* control = ActiveControl(step.numbers[0]);
  if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) tree->setCurrentItem(found.front());
    return !found.isEmpty();
  }
  if (auto* table = qobject_cast<QTableWidget*>(control)) {
    const QList<QTableWidgetItem*> found = table->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) table->setCurrentItem(found.front());
    return !found.isEmpty();
  }
  return SelectListText(step, false);
}

// Op 69: the selection of an edit, which scrolls to it.
bool SelectInEdit(int id, int from, int to) {
  QWidget* control = ActiveControl(id);
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setSelection(from, to - from);
    return true;
  }
  auto* plain = qobject_cast<QPlainTextEdit*>(control);
  if (!plain) return false;
  QTextCursor cursor = plain->textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  plain->setTextCursor(cursor);
  plain->ensureCursorVisible();
  return true;
}

// Op 70: the edit's selection replaced with the text.
bool ReplaceInEdit(int id, const std::string& text) {
  QWidget* control = ActiveControl(id);
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->insert(QString::fromStdString(text));
    return true;
  }
  auto* plain = qobject_cast<QPlainTextEdit*>(control);
  if (plain) plain->insertPlainText(QString::fromStdString(text));
  return plain != nullptr;
}

// Op 47: the command goes to the active dialog as its button would send it.
bool PostToDialog(int command) {
  QWidget* dialog = ActiveWindow();
  auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, command));
  auto* base = qobject_cast<QDialog*>(dialog);
  if (!button && !(base && (command == kIdOk || command == kIdCancel))) return false;
  QTimer::singleShot(0, dialog, [button, base, command] {
    if (button) {
      button->click();
    } else {
      command == kIdOk ? base->accept() : base->reject();
    }
  });
  return true;
}

// The children of a class that has no meta-object of its own: findChildren
// would take them by their nearest Qt base, and so every child of that base.
template <class Derived, class QtBase>
std::vector<Derived*> ChildrenOfClass(const QWidget& parent) {
  std::vector<Derived*> found;
  for (QtBase* child : parent.findChildren<QtBase*>())
    if (auto* derived = dynamic_cast<Derived*>(child)) found.push_back(derived);
  return found;
}

// Op 55: the page of the sheet with the template id comes to the front.
bool ShowSheetPage(int templateId, DemoPlayer& player) {
  for (CPropertyPage2* page : ChildrenOfClass<CPropertyPage2, QWidget>(*ActiveWindow())) {
    if (page->templateId != templateId || !page->Sheet()) continue;
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack) continue;
    page->Sheet()->SetActivePage(stack->indexOf(page));
    player.Wait(10);
    return true;
  }
  return false;
}

// The component of that name in the libraries and its command.
const ComponentEntry* LibraryComponent(const std::string& name, int& command) {
  command = kFirstDynamicCommand;
  for (const ComponentFile& file : ComponentFiles) {
    for (const ComponentEntry& entry : file.entries) {
      if (entry.name.View() == name) return &entry;
      ++command;
    }
  }
  return nullptr;
}

// Op 46: the entry of a shown component palette, else the Component menu.
bool ChooseComponent(const std::string& name, DemoPlayer& player, bool palettesFirst) {
  const QString text = QString::fromStdString(name);
  for (CComponentPalette* palette : palettesFirst ? ChildrenOfClass<CComponentPalette, QToolBar>(*MainFrame())
                                                  : std::vector<CComponentPalette*>()) {
    if (!palette->isVisible() || !palette->ShowsList()) continue;
    const QList<QListWidgetItem*> found = palette->List().findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) continue;
    const QRect item = palette->List().visualItemRect(found.front());
    player.MoveCursor(ToScreen(*palette->List().viewport(), item.center()));
    player.Wait(5);
    Click(player, 0);
    return true;
  }
  int command = 0;
  if (!LibraryComponent(name, command)) return false;
  player.ChooseThroughMenus(command);
  return true;
}

// Op 40: the active view, else the main window.
QWidget* AltKeyTarget() {
  CMDIFrame* frame = MainFrame()->ActiveFrame();
  return frame ? frame->ViewWidget() : MainFrame();
}

// Op 40: Alt with a key, to the window.
void AltKey(DemoPlayer& player, WindowHandle target, int key) {
  constexpr int kAlt = 0x12;
  player.QueueEvent(target, kDemoSysKeyDown, kAlt, 0, 0);
  player.QueueEvent(target, kDemoSysKeyDown, key, 0, 0);
  player.QueueEvent(target, kDemoSysKeyUp, key, 0, 0);
  player.QueueEvent(target, kDemoSysKeyUp, kAlt, 0, 0);
  player.Wait(5);
}

// The circuit window of the active frame and its view widget.
struct ActiveSchematic {
  std::unique_ptr<DemoSchematic> schematic;
  QWidget* widget = nullptr;

  ActiveSchematic() {
    CMDIFrame* frame = MainFrame()->ActiveFrame();
    if (!frame || !frame->View() || !frame->ViewWidget() || !DemoCircuits().schematicOf) return;
    schematic = DemoCircuits().schematicOf(*frame->View());
    widget = frame->ViewWidget();
  }
  explicit operator bool() const { return schematic != nullptr; }
  DemoPoint Screen(Point client) const { return ToScreen(*widget, QPoint(client.x, client.y)); }
  DemoPoint GridPoint(int x, int y) const { return Screen(schematic->ShowGridPoint({x, y})); }
};

// Ops 9, 21 and 35: a drag with the left button from one grid point to
// another, the target scrolled into sight.
bool DragOnSchematic(DemoPlayer& player, Point from, Point to, int waitAfter) {
  const ActiveSchematic target;
  if (!target) return false;
  target.schematic->ShowGridPoint(to);
  const DemoPoint start = target.GridPoint(from.x, from.y);
  const DemoPoint end = target.GridPoint(to.x, to.y);
  player.MoveCursor(start);
  player.Button(kDemoLeftDown, 0);
  player.MoveCursor(end);
  player.Button(kDemoLeftUp, waitAfter);
  return true;
}

// Ops 13, 37 and 38: to a grid point (scrolled into sight).
bool MoveOnSchematic(DemoPlayer& player, int x, int y) {
  const ActiveSchematic target;
  if (!target) return false;
  player.MoveCursor(target.GridPoint(x, y));
  return true;
}

// Ops 60 and 61: to the grid text with the name.
bool MoveToGridText(DemoPlayer& player, const std::string& name, int wait, bool click) {
  const ActiveSchematic target;
  Point client;
  if (!target || !target.schematic->ShowGridText(name, client)) return false;
  player.MoveCursor(target.Screen(client));
  player.Wait(wait);
  if (!click) return true;
  player.Wait(5);
  Click(player, 0);
  return true;
}

bool DragSelected(DemoPlayer& player, int x, int y) {
  const ActiveSchematic target;
  Point grid;
  if (!target || !target.schematic->SelectedObjectGrid(grid)) return false;
  return DragOnSchematic(player, {grid.x + 1, grid.y + 1}, {x - 1, y - 1}, 4);
}

// Op 38: a part placed at the grid point, turned while the button is down.
bool PlaceTurned(DemoPlayer& player, int x, int y, int orientation) {
  if (!MoveOnSchematic(player, x, y)) return false;
  player.Button(kDemoLeftDown, 0);
  player.QueueEvent(nullptr, kDemoTurnPlacedPart, orientation, 0, 0);
  player.Wait(5);
  player.Button(kDemoLeftUp, 4);
  return true;
}

QStringList ActionPath(const QMenu& menu, int command) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      QStringList below = ActionPath(*action->menu(), command);
      if (!below.isEmpty()) return QStringList{action->menu()->title()} + below;
    } else if (CommandOf(action) == command) {
      return {action->text()};
    }
  }
  return {};
}

int MenuDepth(const QMenu& menu) {
  int depth = 0;
  for (const QWidget* parent = menu.parentWidget(); qobject_cast<const QMenu*>(parent); parent = parent->parentWidget())
    ++depth;
  return depth;
}

QMenu* TopPopup(const QString& title) {
  for (QAction* action : MainFrame()->menuBar()->actions())
    if (action->menu() && action->menu()->title() == title) return action->menu();
  return nullptr;
}

}  // namespace

WindowHandle QtDemoInput::Track(QWidget* widget) {
  if (!widget) return nullptr;
  std::size_t place = 0;
  while (place < windows_.size() && windows_[place] != widget) ++place;
  if (place == windows_.size()) windows_.emplace_back(widget);
  return reinterpret_cast<WindowHandle>(place + 1);
}

QWidget* QtDemoInput::Resolve(WindowHandle handle) const {
  const auto place = reinterpret_cast<std::uintptr_t>(handle);
  return place >= 1 && place <= windows_.size() ? windows_[place - 1].data() : nullptr;
}

WindowHandle QtDemoInput::FocusWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return Track(popup);
  QWidget* focus = QApplication::focusWidget();
  if (!focus && !CurrentDialog && !QApplication::activeWindow()) {
    // Nothing is active, as after a dialog closed with no window manager to
    // hand the activation back: the main window takes it, and the keys go
    // to the child that has its focus (the active document's view).
    MainFrame()->activateWindow();
    focus = MainFrame()->focusWidget();
  }
  return Track(focus ? focus : ActiveWindow());
}

WindowHandle QtDemoInput::WindowAt(DemoPoint point) { return Track(QApplication::widgetAt(point.x, point.y)); }

void QtDemoInput::PostCommand(int command) {
  QTimer::singleShot(0, [command] { Commands().Dispatch(command, CommandSource::kDemo); });
}

DemoPoint QtDemoInput::ScreenSize() {
  const QScreen* screen = QApplication::primaryScreen();
  return screen ? DemoPoint{screen->geometry().right(), screen->geometry().bottom()} : DemoPoint{1 << 30, 1 << 30};
}

QStringList QtDemoInput::MenuPath(int command) const {
  int position = kFirstDynamicCommand;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (position++ != command) continue;
      // The Component menu, the groups below the library's root, the item.
      QStringList path{QString::fromStdString(std::string(entry.name.View()))};
      for (const ComponentGroup* group = FindComponentGroupById(file.root, entry.group); group && group->parent;
           group = group->parent)
        path.prepend(QString::fromStdString(std::string(group->name.View())));
      for (QAction* action : MainFrame()->menuBar()->actions())
        if (action->menu() && action->menu()->findChild<ComponentMenu*>()) path.prepend(action->menu()->title());
      return path.size() > 1 ? path : QStringList();
    }
  }
  for (QAction* action : MainFrame()->menuBar()->actions()) {
    if (!action->menu()) continue;
    const QStringList below = ActionPath(*action->menu(), command);
    if (!below.isEmpty()) return QStringList{action->menu()->title()} + below;
  }
  return {};
}

std::optional<DemoMenuStart> QtDemoInput::MenuStart(int command) {
  path_ = MenuPath(command);
  QMenu* top = path_.isEmpty() ? nullptr : TopPopup(path_.front());
  if (!top) return std::nullopt;
  const QMenuBar* bar = MainFrame()->menuBar();
  const DemoPoint start = ToScreen(*bar, QPoint(4, bar->height() / 2));
  return DemoMenuStart{Track(top), start, ToScreen(*bar, QPoint(0, bar->height())).y};
}

bool QtDemoInput::LeadsToCommand(const QMenu& menu) const {
  const int depth = MenuDepth(menu);
  return depth + 1 < path_.size() && path_[depth] == menu.title();
}

void QtDemoInput::Reset() {
  windows_.clear();
  path_.clear();
  shownPopup_ = nullptr;
  highlighted_ = nullptr;
}

void QtDemoInput::WatchMenus(DemoPlayer& player) {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup || player.PendingMenuCommand() == 0) {
    shownPopup_ = popup;
    return;
  }
  if (popup != shownPopup_) {
    shownPopup_ = popup;
    highlighted_ = nullptr;
    // Into a sub-menu beside the item that opened it; down from the bar into
    // a pop-up of the bar, 6 pixels to the right first.
    const QRect frame = popup->geometry();
    const DemoPoint cursor = player.Cursor();
    const bool sub = MenuDepth(*popup) > 0;
    const DemoPoint entry = sub ? DemoPoint{frame.left() + 8, std::clamp(cursor.y, frame.top() + 4, frame.bottom() - 4)}
                                : DemoPoint{cursor.x + 6, cursor.y};
    player.OnMenuPopup(Track(popup), entry, LeadsToCommand(*popup));
  }
  QAction* action = popup->activeAction();
  if (!action || action == highlighted_) return;
  highlighted_ = action;
  const bool opensNext = action->menu() && LeadsToCommand(*popup) && action->menu()->title() == path_[MenuDepth(*popup) + 1];
  player.OnMenuSelect(!action->menu() && CommandOf(action) == player.PendingMenuCommand(), opensNext);
}

bool QtDemoInput::Perform(const DemoStep& step, DemoPlayer& player) {
  const std::vector<int>& n = step.numbers;
  switch (step.op) {
    case 5: return ActivateFrameOf({kCircuitView, kTextView});
    case 6: return ActivateFrameOf({kPlotView});
    case 63: return ActivateFrameOf({kThumbnailView});
    case 8: return ClickFieldUnlessItHolds(step, player, false);
    case 68: return ClickFieldUnlessItHolds(step, player, true);
    case 10:
    case 11: {
      const auto* button = qobject_cast<QAbstractButton*>(ActiveControl(n[0]));
      if (!button) return false;
      const bool wanted = step.op == 10 ? true : n[1] != 0;
      return button->isChecked() == wanted || GoToControl(player, n[0], true);
    }
    case 9: return DragOnSchematic(player, {n[0], n[1]}, {n[2], n[3]}, 5);
    case 21: return DragOnSchematic(player, {n[0], n[1]}, {n[2], n[3]}, 0);
    case 35: return DragSelected(player, n[0], n[1]);
    case 13:
      if (!MoveOnSchematic(player, n[0], n[1])) return false;
      player.Wait(n[2]);
      return true;
    case 37:
      if (!MoveOnSchematic(player, n[0], n[1])) return false;
      player.Wait(5);
      Click(player, n[2]);
      return true;
    case 38: return PlaceTurned(player, n[0], n[1], n[2]);
    case 60: return MoveToGridText(player, step.texts[0], n[0], false);
    case 61: return MoveToGridText(player, step.texts[0], n[0], true);
    case 66:
      if (DemoCircuits().clearOptimizerSettings) DemoCircuits().clearOptimizerSettings();
      return true;
    case 17: return ChooseComponent(step.texts[0], player, false);
    case 46: return ChooseComponent(step.texts[0], player, true);
    case 18: {
      CMDIFrame* frame = MainFrame()->ActiveFrame();
      if (!frame || !frame->ViewWidget()) return false;
      player.MoveCursor(ToScreen(*frame->ViewWidget(), QPoint(8 * n[0] + 4, 8 * n[1] + 4)));
      player.Wait(n[2]);
      return true;
    }
    case 25: {
      const QWidget* window = ActiveWindow();
      player.MoveCursor(ToScreen(*window, QPoint(window->width() * n[0] / 100, window->height() * n[1] / 100)));
      player.Wait(n[2]);
      return true;
    }
    case 27: {
      QWidget* button = ToolButtonOf(n[0]);
      if (!button) {
        PostCommand(n[0]);
        return true;
      }
      GoTo(player, *button, true);
      return true;
    }
    case 28:
    case 67: return GoToControl(player, n[0], true);
    case 42: return GoToControl(player, n[0], false);
    case 62: {
      QWidget* parent = ActiveControl(n[0]);
      QWidget* control = parent ? FindControl(parent, n[1]) : nullptr;
      if (!control || !control->isVisible()) return false;
      GoTo(player, *control, true);
      return true;
    }
    case 33:
      if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->clear();
      if (auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) edit->clear();
      return true;
    case 34:
      for (const char c : step.texts[0])
        player.QueueEvent(FocusWindow(), kDemoKeyDown, static_cast<unsigned char>(c), -1, 0);
      return true;
    case 39:
      // The active window: a dialog or message box on top, else the frame.
      if (QWidget* modal = QApplication::activeModalWidget()) {
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
      } else if (QMdiSubWindow* frame = MainFrame()->Client()->activeSubWindow()) {
        frame->close();
      }
      return true;
    case 40: AltKey(player, Track(AltKeyTarget()), n[0]); return true;
    case 43: return SelectListText(step, false);
    case 59: return SelectListText(step, true);
    case 65: return SelectViewItem(step);
    case 47: return PostToDialog(n[0]);
    case 52: {
      auto* combo = qobject_cast<QComboBox*>(ActiveControl(n[0]));
      const int index = combo ? combo->findText(QString::fromStdString(step.texts[0])) : -1;
      if (index < 0) return false;
      combo->setCurrentIndex(index);
      return true;
    }
    case 55: return ShowSheetPage(n[0], player);
    case 57: return RaiseFilterDesignerSheet && RaiseFilterDesignerSheet();
    case 58: return RaiseFilterDesignerPlot && RaiseFilterDesignerPlot();
    case 69: return SelectInEdit(n[0], n[1], n[2]);
    case 70: return ReplaceInEdit(n[0], step.texts[0]);
    default: return false;
  }
}
