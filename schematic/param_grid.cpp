/*
 * Keeps a parameter grid's scroll position and edit count consistent as columns, parameters and
 * height change. Both are stored in whole rows, so the setters that change the row layout end in
 * ScrollTo, which clamps the scroll row to the new range.
 */
#include "schematic/param_grid.h"

void ParamGrid::SetColumns(int columns) {
  // Taken with the old column count: row 4 of 3 columns starts at parameter 12, which 5 columns
  // hold in row 2 (10 to 14).
  const int first = scrollRow_ * columns_;
  columns_ = std::max(1, columns);
  scrollRow_ = first / columns_;
  SetVisibleEdits(visibleEdits_);
}

int ParamGrid::ColumnsThatFit(int width, int columnWidth, int maxColumns) {
  const int fit = columnWidth > 0 ? width / columnWidth : maxColumns;
  return std::clamp(fit, 1, std::max(1, maxColumns));
}

void ParamGrid::SetParamCount(int count) {
  if (count != paramCount_) scrollRow_ = 0;
  paramCount_ = std::max(0, count);
  ScrollTo(scrollRow_);
}

void ParamGrid::SetVisibleEdits(int edits) {
  // Rounds down to whole rows: 8 edits in 3 columns become 6.
  visibleEdits_ = std::clamp(edits / columns_ * columns_, columns_, maxEdits_ / columns_ * columns_);
  ScrollTo(scrollRow_);
}

int ParamGrid::ScrollRange() const {
  const int rows = (paramCount_ + columns_ - 1) / columns_;
  return std::max(0, rows - visibleEdits_ / columns_);
}

int ParamGrid::ParamOfEdit(int edit) const {
  if (edit < 0 || edit >= visibleEdits_) return -1;
  const int param = scrollRow_ * columns_ + edit;
  return param < paramCount_ ? param : -1;
}

// With 3 columns, 6 visible edits and row 0 on top, parameter 10 (row 3) scrolls to row 2 and
// gives edit 4.
int ParamGrid::ShowParam(int param) {
  if (param < 0 || param >= paramCount_) return -1;
  const int row = param / columns_;
  const int visibleRows = visibleEdits_ / columns_;
  if (row < scrollRow_) ScrollTo(row);
  if (row >= scrollRow_ + visibleRows) ScrollTo(row - visibleRows + 1);
  return param - scrollRow_ * columns_;
}

int ParamGrid::EditsThatFit(int height, int rowHeight, int paramCount, int columns, int maxEdits) {
  const int needed = std::max(1, (paramCount + columns - 1) / columns);
  const int fit = rowHeight > 0 ? height / rowHeight : needed;
  return std::clamp(std::min(fit, needed), 1, maxEdits / columns) * columns;
}
