#include "schematic/param_grid.h"

void ParamGrid::SetParamCount(int count) {
  if (count != paramCount_) scrollRow_ = 0;
  paramCount_ = std::max(0, count);
  ScrollTo(scrollRow_);
}

void ParamGrid::SetVisibleEdits(int edits) {
  visibleEdits_ = std::clamp(edits / kColumns * kColumns, kColumns, kMaxEdits);
  ScrollTo(scrollRow_);
}

int ParamGrid::ScrollRange() const {
  const int rows = (paramCount_ + kColumns - 1) / kColumns;
  return std::max(0, rows - visibleEdits_ / kColumns);
}

int ParamGrid::ParamOfEdit(int edit) const {
  if (edit < 0 || edit >= visibleEdits_) return -1;
  const int param = scrollRow_ * kColumns + edit;
  return param < paramCount_ ? param : -1;
}

int ParamGrid::ShowParam(int param) {
  if (param < 0 || param >= paramCount_) return -1;
  const int row = param / kColumns;
  const int visibleRows = visibleEdits_ / kColumns;
  if (row < scrollRow_) ScrollTo(row);
  if (row >= scrollRow_ + visibleRows) ScrollTo(row - visibleRows + 1);
  return param - scrollRow_ * kColumns;
}
