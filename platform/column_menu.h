#pragma once
// ColumnMenu: the popup menu whose rows stand in columns, a row marked as
// starting a column beginning the next one (the expression name menus of
// the analysis windows and the Flag menu). The rows are buttons in a grid
// inside the menu: the arrow keys move up and down a column and across to
// the neighbouring column, Enter or a click chooses, Esc closes.

#include <QMenu>
#include <span>
#include <vector>

#include "expr/expression_name_menu.h"

class QToolButton;

class ColumnMenu : public QMenu {
 public:
  explicit ColumnMenu(std::span<const NameMenuRow> rows, QWidget* parent = nullptr);

  // Shows the menu at the global point; the chosen row's command id, 0 when
  // the menu closed without a choice.
  int Choose(const QPoint& at);

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int RowCount(int column) const { return static_cast<int>(columns_.at(static_cast<std::size_t>(column)).size()); }
  QToolButton* Item(int column, int row) const;
  int Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Place {
    int column = -1;
    int row = -1;
  };
  Place PlaceOf(const QObject* item) const;
  void Choose(int commandId);

  std::vector<std::vector<QToolButton*>> columns_;
  int chosen_ = 0;
};
