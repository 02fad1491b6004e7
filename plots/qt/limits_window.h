#pragma once
// The analysis limits window: the limit fields of the kind in a row at the
// top, the Run, Add, Delete, Stepping and Properties buttons, and a grid of
// five cells per curve row (plot group, X, Y, X range, Y range; control id
// 300 + 100 x visible row + column) with its scroll bar. What is typed into
// a limit field or a cell goes into the analysis state (a field's text
// trimmed of blanks) when it loses the focus, or a run starts, the grid
// scrolls, a row is added or deleted, or the window closes; choices go there
// at once. One window at a time, beside the analysis window; run errors
// focus the field or cell they are about.

#include <QDialog>
#include <vector>

#include "plots/limits_window_controller.h"

class AnalysisView;
class QLineEdit;
class QScrollBar;

class CAnalysisLimitsWindow : public QDialog {
 public:
  static constexpr int kFirstField = 17131;
  static constexpr int kFirstCell = 300;
  static constexpr int kScrollBar = 17116;

  CAnalysisLimitsWindow(AnalysisView& view, int visibleRows, QWidget* parent);

  // Rows visible in the grid, and the curve row at the top.
  int VisibleRows() const { return static_cast<int>(cells_.size()); }
  int TopRow() const { return controller_.TopRow(); }
  void ScrollTo(int top);
  // focusKind 1: limit field `index`; 2: curve row `index`, its cell of
  // `column` (-1: the X cell), text selected.
  void FocusField(int focusKind, int index, int column);
  // The texts of the visible rows and the fields, from the state.
  void Refresh();
  bool Changed() const { return controller_.Changed(); }
  // Limit fields and cells typed in and not yet left store their texts, as
  // on losing the focus.
  void StoreTyping();
  // A choice of a column's menu: into the cell of a visible row, or with row
  // -1 (a header button) into that column of every row.
  void ApplyChoice(int column, int visibleRow, const std::string& text);
  static constexpr int kFirstHeaderButton = 17126;
  // Holds as many rows as the screen below the main window's bars (and the
  // analysis window's tool bar, once it shows) has room for, widens the
  // expression columns and moves there.
  void PlaceOnScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Every opening shows the state as it is.
  void showEvent(QShowEvent* event) override;
  // Every way of closing (Esc, Close, leaving the analysis) ends here: probe
  // mode remembers where the window was and runs again with the limits it
  // changed.
  void done(int result) override;

 private:
  int RowCount() const { return controller_.RowCount(); }
  // The help topic: the template of the kind's form.
  int TemplateId() const;
  // Alt+R, Alt+S and F10: true when the event was one of them.
  bool WindowKey(QEvent& event);
  // The prompt of the control (or option box) under the mouse, in the bar.
  void ShowPromptOf(QObject* watched, const QEvent& event);
  void BuildFields(class QGridLayout& layout);
  // A limit text typed or chosen: stored, the circuit modified.
  void StoreLimitText(std::size_t index, const std::string& text);
  // A limit field's text, trimmed, when it differs from the stored one (the
  // sweep name fields store through their combos).
  void StoreField(std::size_t index);
  // The same for the field that is this widget; nothing for any other.
  void StoreFieldOf(const QObject* widget);
  // DC: the sweep variable whose name the field holds, or null.
  const struct DcSweepVariable* SweepVariableOfField(std::size_t index) const;
  // The name combo (its line edit is the field) and the parameter combo.
  QLineEdit* BuildSweepName(const DcSweepVariable& sweep, class QBoxLayout& box);
  // Fills the parameter combo when the name's model type changed since the
  // last fill; then (or with `select`) selects `wanted`, else the first.
  void FillSweepParameterCombo(std::size_t variable, const std::string& wanted, bool select);
  // The name and the chosen parameter into the name's limit text.
  void StoreSweepName(std::size_t variable);
  // The fields and combos the limits enable or disable.
  void UpdateEnabledStates();
  void BuildOptions(class QGridLayout& layout);
  void BuildGrid(class QGridLayout& layout, int visibleRows);
  void OptionChosen(int id, int value);
  void ShowChoiceMenu(int column, int visibleRow, const QPoint& at);
  void ShowExpressionMenu(int visibleRow, const QPoint& at);
  // The circuit's node names and the kind, for the expression menu.
  struct ExpressionMenuSources MenuSources() const;
  // More...: the last focused cell's text in the expand dialog.
  void ExpandCell();
  void NoteFocus(int id);
  // A click on an option box of a visible row.
  void OptionBoxClicked(int visibleRow, int box, const QPoint& at);
  // An edit of the limits or the curve rows: the circuit is modified.
  void MarkLimitsChanged();
  // AC with state variables "Zero" runs from the operating point: its check
  // box is on and cannot be cleared.
  void ApplyOperatingPointRule();
  // Keeps the cells of the first `rows` rows only.
  void KeepVisibleRows(int rows);
  // A cell's text into its curve row; the cell then shows the stored form.
  void StoreCell(int visibleRow, int column);
  // The same for the cell that is this widget when it was typed in.
  void StoreCellOf(const QObject* widget);
  void AddRow();
  void DeleteRow();
  // The curve row of the cell with the focus; -1 none.
  int FocusedRow() const;

  AnalysisView& view_;
  int kind_;
  bool probe_;  // probe mode's form: no grid, no run buttons
  // The navigation and the storing of what was typed.
  LimitsWindowController controller_;
  class CStatusBar2* promptBar_ = nullptr;
  int promptId_ = 0;  // the prompt shown
  std::vector<QLineEdit*> fields_;  // by field index; null for a field the form lacks
  std::vector<QWidget*> options_;  // combo and check boxes, by their ids
  std::vector<std::vector<QLineEdit*>> cells_;
  std::vector<class LimitsOptionStrip*> strips_;  // one per visible row (none in probe mode)
  QScrollBar* scroll_ = nullptr;
  QGridLayout* layout_ = nullptr;
  int naturalWidth_ = 0;  // the width before the columns were widened
  int lastCell_ = 0;      // the id of the cell that last had the focus
  bool refreshing_ = false;
  int shownModelType_[2] = {-1, -1};  // the model type each parameter combo was filled for
};

// Registers the window behind the analysis windows' limits calls.
void RegisterLimitsWindow();
// The open window, or null.
CAnalysisLimitsWindow* LimitsWindow();
