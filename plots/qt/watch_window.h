#pragma once
// The watch window: a list of the expressions of the current analysis kind,
// each with its value at the run's present point, and a trailing empty row
// on which a new one is typed. A printable key or a double click edits a
// row in place; Delete removes an expression; a click on the "Expr" header
// sorts them; dragging the column divider stores the column's width. Values
// are worked out when the window opens, after each edit, when a run waits at
// a point and when it ends. There is at most one; it closes with the
// analysis. The list is the circuit's: every edit marks it modified.

#include <QTableWidget>
#include <span>
#include <string>

#include "shell/qt/framed_view.h"

struct WatchList;

class CWatchDraw;

// The list control inside the view.
class CWatchListCtrl : public QTableWidget {
 public:
  static constexpr int kControlId = 35656;
  explicit CWatchListCtrl(CWatchDraw& owner);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CWatchDraw& owner_;
};

class CWatchDraw : public FramedView {
 public:
  CWatchDraw();
  ~CWatchDraw() override;

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override { return {}; }
  std::string Title() const override;

  CWatchListCtrl* List() const { return list_; }
  // Row -1: every row afresh; else that row's texts.
  void Refresh(int row);
  // The columns split the list's width by the kind's percentage.
  void SetColumnWidths();
  void DeleteExpression(int row);
  void SelectRow(int row);
  // The end of an edit of a row's expression text.
  void EndEdit(int row, const std::string& text);
  void SortExpressions();
  // The user dragged the column divider.
  void StoreColumnWidth(int column0Width);
  // Properties (F10): the watch number format.
  void ShowProperties();

 private:
  // The list of the analysis kind that is current; null outside an analysis.
  WatchList* Expressions() const;
  void MarkModified();

  CWatchListCtrl* list_ = nullptr;
  // The kind whose column width the window keeps: the one current when it
  // opened.
  int widthKind_ = 0;
  bool filling_ = false;
};

// The open watch window, or null.
CWatchDraw* WatchWindow();
// Watch (Ctrl+W) while an analysis window is open: opens the window, or only
// tiles the windows when it is open: the watch window at the lower left, the
// circuit at the upper left and the analysis at the right.
void OpenWatchWindow();
// Every row of the open watch window afresh.
void RefreshWatchWindow();
// Watch and Breakpoints in the main window's table.
void RegisterWatchCommands();
