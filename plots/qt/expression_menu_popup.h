#pragma once
// The expression menu on screen, and the variable list dialog (template 218)
// that its "Node Voltages..." and "Digital States..." items open.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/expression_menu.h"
#include "platform/dialog_base.h"

class AnalysisView;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;

// What the menu offers in the analysis of the kind: the run's nodes, its
// named parts, the circuit's symbols and the user waveform files.
ExpressionMenuSources RunExpressionMenuSources(const AnalysisView& view, int kind);

// The menu for an edit box at a screen point: the chosen item is inserted at
// the caret or replaces the text; a list item opens its list first. True
// when the text changed.
bool EditWithExpressionMenu(QLineEdit& edit, const ExpressionMenuSources& sources, const QPoint& at);

// The items (and popups of items) into a menu, each action's data its id.
// Popups that break into columns show their items as a grid; a click there
// closes the menus and leaves its id in gridChoice.
void AddExpressionItems(QMenu& menu, const std::vector<ExpressionMenuItem>& items, int& gridChoice);

// Shows the menu at a screen point: the chosen item's id, 0 for none.
int ChooseExpressionItem(const ExpressionMenu& menu, const QPoint& at);

class CVariableListDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 218;
  static constexpr int kListId = 109;
  CVariableListDialog(const QString& caption, const std::vector<std::string>& entries, QWidget* parent = nullptr);
  std::string Selected() const;

 private:
  QListWidget* list_ = nullptr;
};

// Runs the list: the chosen entry, nothing on Cancel or without a choice.
std::optional<std::string> PickVariable(const QString& caption, const std::vector<std::string>& entries,
                                        QWidget* parent);
