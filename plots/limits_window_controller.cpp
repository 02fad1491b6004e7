/*
 * Keeps a scroll position over the curve rows and writes typed text into the document's state for
 * the analysis kind fixed at construction. The state is looked up afresh on every use. Row numbers
 * come in two forms, visible rows counted from top_ and absolute indices into curveRows, and RowAt
 * and ShowRow convert between them. Both store paths call MarkChanged only when a text or cell was
 * changed.
 */
#include "plots/limits_window_controller.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/limits_grid.h"
#include "core/text_edits.h"

LimitsWindowController::LimitsWindowController(AnalysisView& view, std::vector<bool> fieldShown, int visibleRows)
    : view_(view), kind_(view.analysisKind), fieldShown_(std::move(fieldShown)), visibleRows_(visibleRows) {}

AnalysisKindState& LimitsWindowController::State() const {
  return view_.Document().kinds[static_cast<std::size_t>(kind_)];
}

int LimitsWindowController::RowCount() const { return static_cast<int>(State().curveRows.size()); }

// The pointer goes into curveRows itself, so adding or removing rows can leave it dangling.
CurveRow* LimitsWindowController::RowAt(int visibleRow) const {
  const int row = top_ + visibleRow;
  if (visibleRow < 0 || row >= RowCount()) return nullptr;
  return &State().curveRows[static_cast<std::size_t>(row)];
}

void LimitsWindowController::SetVisibleRows(int rows) {
  visibleRows_ = std::max(rows, 0);
  // The scroll range depends on the number of visible rows, so the present top is clamped again.
  ScrollTo(top_);
}

int LimitsWindowController::ScrollRange() const { return LimitsScrollRange(RowCount(), visibleRows_); }

bool LimitsWindowController::ScrollTo(int top) {
  top = std::clamp(top, 0, ScrollRange());
  if (top == top_) return false;
  top_ = top;
  return true;
}

int LimitsWindowController::NextField(int field, bool down) const {
  const int count = static_cast<int>(fieldShown_.size());
  for (int step = 1; step < count; ++step) {
    // Adding count again turns a negative remainder into an index: up from field 0 of 5 gives -1 %
    // 5 = -1, then 4.
    const int next = ((down ? field + step : field - step) % count + count) % count;
    if (fieldShown_[static_cast<std::size_t>(next)]) return next;
  }
  return field;
}

int LimitsWindowController::NextRow(int row, bool down) const { return NextLimitsRow(row, RowCount(), down); }

int LimitsWindowController::ShowRow(int row) {
  if (row < 0 || row >= RowCount() || visibleRows_ <= 0) return -1;
  // A row out of view comes to the top, as far as the rows below it allow.
  if (row < top_ || row >= top_ + visibleRows_) ScrollTo(row);
  return row - top_;
}

bool LimitsWindowController::StoreField(std::size_t index, const std::string& typed) {
  std::string text = typed;
  TrimSpaces(text);
  std::vector<std::string>& texts = State().limits.texts;
  // The list may be shorter than the form. It grows even if the typed text is empty, which then
  // equals the new entry and marks nothing.
  if (texts.size() <= index) texts.resize(index + 1);
  if (texts[index] == text) return false;
  texts[index] = std::move(text);
  // The saved run no longer matches the limits.
  view_.changedSinceSave[static_cast<std::size_t>(kind_)] = 1;
  MarkChanged();
  return true;
}

std::optional<std::string> LimitsWindowController::StoreCell(int visibleRow, int column, const std::string& typed) {
  CurveRow* row = RowAt(visibleRow);
  if (row == nullptr) return std::nullopt;
  if (SetCurveCell(*row, column, typed)) MarkChanged();
  // Read back whether or not the cell changed, so the edit ends up showing what the row holds.
  return GetCurveCellText(*row, column);
}

void LimitsWindowController::MarkChanged() {
  changed_ = true;
  if (view_.markModified) view_.markModified();
}
