#pragma once
// The tool bar of a document window: a copy of its window type's default
// button set, at the top (wrapping into as many rows as the width needs) or
// at the left (in as many columns, up to eight, as the height needs). A
// double click between its buttons moves it to the other side.

#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "shell/tool_bar_rules.h"

class CommandTable;
class QToolButton;

class CToolBar2 : public QWidget {
 public:
  static constexpr int kBarId = 59392;

  explicit CToolBar2(QWidget* parent = nullptr);
  // A dialog's bar: its buttons (made after this) send their commands to the
  // table, whose enable and check rules give their states, instead of to the
  // program's router.
  void UseCommandTable(const CommandTable* table) { table_ = table; }
  // The buttons of the list; false, and no bar shown, when none is shown
  // (or during a batch run).
  bool CopyButtons(std::span<const ToolBarButton> list);
  bool IsTop() const { return positionTop_; }
  void SetTop(bool top);
  // The buttons shown, in their order.
  std::vector<int> ShownCommands() const;
  QToolButton* Button(int command) const;
  void UpdateCommandStates();
  // Places the buttons for the owner's client size and sets the bar's size.
  void LayOut(QSize client);
  // The owner lays itself out again after the bar moved.
  std::function<void()> onMoved;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::vector<BarItem> items_;
  std::vector<QWidget*> widgets_;  // one per item; separators are spacers
  bool positionTop_ = true;
  const CommandTable* table_ = nullptr;

  bool Enabled(int command) const;
  bool Checked(int command) const;
  void Dispatch(int command) const;
};
