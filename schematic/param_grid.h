#pragma once
// ParamGrid: the rows of a model parameter grid (the attribute dialog's model
// pane with three parameters a row, the model library window with one to
// four): a number of visible edits, the scroll position in rows, and which
// parameter an edit shows.

#include <algorithm>

class ParamGrid {
 public:
  explicit ParamGrid(int columns = 3, int maxEdits = 60) : columns_(columns), maxEdits_(maxEdits) {}

  int Columns() const { return columns_; }
  // Another number of parameters a row; the first parameter shown stays in
  // view.
  void SetColumns(int columns);

  // The most columns, down to one, of that width that fit the width.
  static int ColumnsThatFit(int width, int columnWidth, int maxColumns);

  // The edits to show in a height where each row takes rowHeight: whole rows,
  // at least one, no more than the parameters need nor the grid has.
  static int EditsThatFit(int height, int rowHeight, int paramCount, int columns, int maxEdits);

  void SetParamCount(int count);
  // Visible edits, whole rows of columns up to the most the grid has.
  void SetVisibleEdits(int edits);
  int VisibleEdits() const { return visibleEdits_; }
  int ParamCount() const { return paramCount_; }

  // The rows scrolled off at the top, within 0..ScrollRange().
  int ScrollRow() const { return scrollRow_; }
  int ScrollRange() const;
  void ScrollTo(int row) { scrollRow_ = std::clamp(row, 0, ScrollRange()); }
  // The parameter an edit shows, -1 past the last parameter.
  int ParamOfEdit(int edit) const;
  // Scrolls (as little as needed) so that the parameter's edit is visible and
  // gives that edit, -1 for a parameter out of range.
  int ShowParam(int param);

 private:
  int columns_;
  int maxEdits_;
  int paramCount_ = 0;
  int visibleEdits_ = maxEdits_;
  int scrollRow_ = 0;
};
