/*
 * Shows a tree of menu items as a popup, turns the pick into an item id and applies that to an
 * edit box. EditWithExpressionMenu drives the path: it builds the menu, gets an id from
 * ChooseExpressionItem, has ExpressionMenuCommand turn it into an edit and, for a list item, asks
 * PickVariable for the text. An id leaves the popup as an action's data or, from a column grid,
 * through gridChoice. In both, 0 means no choice.
 */
#include "plots/qt/expression_menu_popup.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/state_variables.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"
#include "platform/control_id.h"

namespace {

// A grid of buttons cannot hold submenus, so one item with id 0 is enough to fall back to a plain
// menu, whose column marks are then ignored. An empty list gives false because any_of finds
// nothing.
bool BreaksIntoColumns(const std::vector<ExpressionMenuItem>& items) {
  const bool leaves = std::all_of(items.begin(), items.end(), [](const ExpressionMenuItem& item) { return item.id != 0; });
  return leaves && std::any_of(items.begin(), items.end(), [](const ExpressionMenuItem& item) { return item.startsColumn; });
}

// A menu has no column breaks: items that break into columns are a grid of
// flat buttons in one widget action. A click records the item and closes
// every open popup.
void AddColumnGrid(QMenu& menu, const std::vector<ExpressionMenuItem>& items, int& gridChoice) {
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  int column = 0, row = 0;
  for (const ExpressionMenuItem& item : items) {
    // A column start moves right and back to the top. For A, B, C, D with C starting a column, A
    // and B take rows 0 and 1 of column 0, C and D the same rows of column 1.
    if (item.startsColumn) ++column, row = 0;
    auto* button = new QToolButton;
    button->setText(QString::fromStdString(item.text));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int id = item.id;
    QObject::connect(button, &QToolButton::clicked, button, [id, &gridChoice] {
      // The id is stored before the popups close, because closing them ends the exec that
      // ChooseExpressionItem waits in. gridChoice is held by reference, so the caller's variable
      // must exist as long as a button can be clicked.
      gridChoice = id;
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    layout->addWidget(button, row++, column);
  }
  auto* action = new QWidgetAction(&menu);
  action->setDefaultWidget(grid);
  menu.addAction(action);
}

}  // namespace

void AddExpressionItems(QMenu& menu, const std::vector<ExpressionMenuItem>& items, int& gridChoice) {
  if (BreaksIntoColumns(items)) return AddColumnGrid(menu, items, gridChoice);
  for (const ExpressionMenuItem& item : items) {
    const QString text = QString::fromStdString(item.text);
    if (item.id != 0) {
      menu.addAction(text)->setData(item.id);
      continue;
    }
    // The same gridChoice goes down to each level, so a grid click in a nested popup reaches the
    // outermost caller.
    AddExpressionItems(*menu.addMenu(text), item.items, gridChoice);
  }
}

int ChooseExpressionItem(const ExpressionMenu& menu, const QPoint& at) {
  QMenu popup;
  int gridChoice = 0;
  AddExpressionItems(popup, menu.items, gridChoice);
  const QAction* chosen = popup.exec(at);
  // A grid click triggers no menu action, so exec returns null and the id is in gridChoice. A
  // dismissed menu also returns null, but gridChoice is then still 0.
  return chosen ? chosen->data().toInt() : gridChoice;
}

CVariableListDialog::CVariableListDialog(const QString& caption, const std::vector<std::string>& entries,
                                         QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  list_ = WithControlId(new QListWidget, kListId);
  for (const std::string& entry : entries) list_->addItem(QString::fromStdString(entry));
  if (list_->count() > 0) list_->setCurrentRow(0);
  // A double click takes the same path as the OK button.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(kIdOk); });
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kIdOk, QStringLiteral("OK")));
  buttons->addWidget(MakeButton(kIdCancel, QStringLiteral("Cancel")));
  layout->addLayout(buttons);
}

std::string CVariableListDialog::Selected() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->text().toStdString() : std::string();
}

std::optional<std::string> PickVariable(const QString& caption, const std::vector<std::string>& entries,
                                        QWidget* parent) {
  CVariableListDialog dialog(caption, entries, parent);
  // Selected is empty when the list has no entries, so OK on an empty list counts as no choice.
  if (dialog.DoModal() != kIdOk || dialog.Selected().empty()) return std::nullopt;
  return dialog.Selected();
}

ExpressionMenuSources RunExpressionMenuSources(const AnalysisView& view, int kind) {
  ExpressionMenuSources sources;
  sources.kind = kind;
  // Node numbers start at 1 and include the count itself, for the analog and the digital nodes
  // alike.
  for (int n = 1; n <= StateNodeCount(); ++n) sources.analogNodes.push_back(NodeName(n));
  for (int n = 1; n <= StateDigitalNodeCount(); ++n) sources.digitalNodes.push_back(StateDigitalNodeName(n));
  sources.parts = ExpressionMenuParts();
  // Without a model circuit or its define table the symbol list stays empty.
  if (DefineTable* defines = view.modelCircuit ? view.modelCircuit->Defines() : nullptr)
    sources.symbolics = SymbolicNames(*defines);
  sources.curveFiles = ExpressionMenuCurveFiles();
  return sources;
}

bool EditWithExpressionMenu(QLineEdit& edit, const ExpressionMenuSources& sources, const QPoint& at) {
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  const int id = ChooseExpressionItem(menu, at);
  if (id == 0) return false;
  ExpressionMenuEdit choice = ExpressionMenuCommand(menu, id, edit.text().toStdString(), {});
  if (choice.action == ExpressionMenuEdit::kOpenList) {
    const std::optional<std::string> picked =
        PickVariable(QString::fromStdString(ExpressionListCaption(menu, choice.listId)),
                     ExpressionListEntries(sources, choice.listId), &edit);
    if (!picked) return false;
    // The picked entry becomes an ordinary insertion, so it shares the code below with items that
    // insert directly.
    choice = {ExpressionMenuEdit::kInsert, *picked, 0};
  }
  // QLineEdit::insert replaces a selection if there is one, while setText drops the whole old
  // text.
  if (choice.action == ExpressionMenuEdit::kInsert) edit.insert(QString::fromStdString(choice.text));
  if (choice.action == ExpressionMenuEdit::kReplaceAll) edit.setText(QString::fromStdString(choice.text));
  return choice.action == ExpressionMenuEdit::kInsert || choice.action == ExpressionMenuEdit::kReplaceAll;
}
