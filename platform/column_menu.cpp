/*
 * Shows commands as columns of buttons inside one widget action and returns the id of the chosen
 * one. The constructor builds the grid and columns_ in step, so a button's place in columns_ is
 * its place on screen. The public Choose blocks in exec until the menu closes; a click calls the
 * private Choose, which stores the id in chosen_ and closes it. Key presses on the buttons pass
 * through eventFilter first.
 */
#include "platform/column_menu.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

ColumnMenu::ColumnMenu(std::span<const NameMenuRow> rows, QWidget* parent) : QMenu(parent) {
  auto* grid = new QWidget(this);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  for (const NameMenuRow& row : rows) {
    // The first row opens a column even when unmarked, so columns_.back() is valid below and no
    // column is ever empty.
    if (columns_.empty() || row.startsColumn) columns_.emplace_back();
    auto* item = new QToolButton(grid);
    item->setText(QString::fromStdString(row.text));
    item->setAutoRaise(true);
    item->setFocusPolicy(Qt::StrongFocus);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item->installEventFilter(this);
    // Copied, because the caller's rows need not outlive the constructor.
    const int id = row.commandId;
    connect(item, &QToolButton::clicked, this, [this, id] { Choose(id); });
    // Taken before the push, the size is the next free row: the third button of the second column
    // goes to row 2, column 1.
    layout->addWidget(item, static_cast<int>(columns_.back().size()), static_cast<int>(columns_.size()) - 1);
    columns_.back().push_back(item);
  }
  auto* action = new QWidgetAction(this);
  action->setDefaultWidget(grid);
  addAction(action);
}

QToolButton* ColumnMenu::Item(int column, int row) const {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount(column)) return nullptr;
  return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

int ColumnMenu::Choose(const QPoint& at) {
  // Reset so that closing the menu without a choice does not return the id of an earlier one.
  chosen_ = 0;
  if (QToolButton* first = Item(0, 0)) first->setFocus();
  exec(at);
  return chosen_;
}

void ColumnMenu::Choose(int commandId) {
  chosen_ = commandId;
  close();
}

ColumnMenu::Place ColumnMenu::PlaceOf(const QObject* item) const {
  for (int column = 0; column < ColumnCount(); ++column) {
    const auto& items = columns_[static_cast<std::size_t>(column)];
    const auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) return {column, static_cast<int>(found - items.begin())};
  }
  return {};
}

// Up and Down walk the column and wrap; Left and Right go to the same row of
// the neighbouring column (its last row when it is shorter).
bool ColumnMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMenu::eventFilter(watched, event);
  const Place place = PlaceOf(watched);
  // Objects that are not buttons of the grid have column -1 and keep the normal menu handling.
  if (place.column < 0) return QMenu::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  int column = place.column;
  int row = place.row;
  switch (key) {
    // Adding the count first keeps the value from going negative: in a column of 3, row 0 goes to
    // (0 + 3 - 1) % 3 = 2.
    case Qt::Key_Up: row = (row + RowCount(column) - 1) % RowCount(column); break;
    case Qt::Key_Down: row = (row + 1) % RowCount(column); break;
    case Qt::Key_Left: column = (column + ColumnCount() - 1) % ColumnCount(); break;
    case Qt::Key_Right: column = (column + 1) % ColumnCount(); break;
    case Qt::Key_Return:
    // The cast holds because PlaceOf found the object among the buttons; click() takes the same
    // path as the mouse.
    case Qt::Key_Enter: static_cast<QToolButton*>(watched)->click(); return true;
    default: return QMenu::eventFilter(watched, event);
  }
  // From row 4 into a column of 2 the focus lands on row 1, and moving back keeps row 1.
  Item(column, std::min(row, RowCount(column) - 1))->setFocus();
  return true;
}
