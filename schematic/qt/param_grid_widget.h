#pragma once
// ParamGridWidget: the model parameter grid, name/value pairs in rows
// (statics from 1000, edits from 2000) and its scroll bar 3020. It shows what
// its callbacks give and hands a value back when its edit loses the focus.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "schematic/param_grid.h"

class ParamGridWidget : public QWidget {
 public:
  static constexpr int kFirstStatic = 1000;
  static constexpr int kFirstEdit = 2000;
  static constexpr int kScrollBar = 3020;

  struct Callbacks {
    std::function<int()> count;
    std::function<std::string(int)> name;
    std::function<std::string(int)> text;
    std::function<bool(int)> enabled;
    std::function<void(int, const std::string&)> commit;
  };

  // Edits in rows of the given columns (the dialog's grid has three), the
  // most the grid has made, the visible ones shown.
  ParamGridWidget(Callbacks callbacks, int visibleEdits, int columns, int maxEdits, QWidget* parent = nullptr);

  // Shows that many edits (whole rows) of the most the grid was made with.
  void SetVisibleEdits(int edits);
  // From now on the columns (up to maxColumns) and the rows follow the
  // widget's size: as many columns as fit its width, as many rows as fit its
  // height.
  void FitToSize(int maxColumns);
  // Typing stops visibly at that many characters in every edit.
  void SetMaxLength(int length);
  // The width one column takes: the longest parameter name and an edit of
  // seven characters.
  int ColumnWidth() const;
  // The height one row of edits takes.
  int RowHeight() const;
  // Shows the parameters again (after a load, a level switch, a refusal).
  void Fill();
  ParamGrid& Grid() { return grid_; }
  // The owner goes: no callback is called any more.
  void Detach() { detached_ = true; }
  // Scrolls to the parameter and puts the focus in its edit, its text
  // selected.
  void GoToParam(int param);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Commit(int edit);
  // Puts every name and edit into its cell for the grid's columns.
  void PlaceCells();
  // Columns and rows for the widget's size, when they follow it.
  void Fit();

  Callbacks callbacks_;
  ParamGrid grid_;
  std::vector<QLabel*> names_;
  std::vector<QLineEdit*> edits_;
  QScrollBar* scrollBar_ = nullptr;
  QGridLayout* cells_ = nullptr;
  bool filling_ = false;
  bool detached_ = false;
  int maxColumns_ = 0;  // 0: the columns stay as made

};
