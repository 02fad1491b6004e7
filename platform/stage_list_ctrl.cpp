/*
 * Carries edits and swaps from the cells into a StageDesign through the stage-table rules, then
 * writes the results back to the cells. The design belongs to the caller and must stay alive while
 * it is set; with none set, editing and swapping do nothing. A swap takes two steps: BuildSwapMenu
 * remembers the cell, and OnSwapCommand uses it and clears it.
 */
#include "platform/stage_list_ctrl.h"

#include <QCursor>
#include <QMouseEvent>

#include "core/format_text.h"
#include "core/parse_value.h"

void CStageListCtrl::SetDesign(StageDesign* design, const StageColumns& columns) {
  design_ = design;
  columns_ = columns;
}

void CStageListCtrl::FillRow(int row) {
  if (design_ == nullptr) return;
  const StageRowTexts texts = StageRowCells(*design_, row);
  SetCellText(columns_.f0, row, QString::fromStdString(texts.f0));
  SetCellText(columns_.q0, row, QString::fromStdString(texts.q0));
  SetCellText(columns_.fn, row, QString::fromStdString(texts.fn));
}

void CStageListCtrl::OnCellClick(int left) {
  // The menu point joins the clicked cell's left edge with the top of the edited row.
  if (showStageTableMenu) showStageTableMenu(QPoint(left, visualItemRect(topLevelItem(EditedRow())).top()));
}

bool CStageListCtrl::CanEdit(int column, int row) const {
  return design_ && StageCellEditable(*design_, columns_, Kinds(), column, row);
}

void CStageListCtrl::EndEdit() {
  if (!Editing()) return;
  Editor()->hide();
  // Untouched text is not parsed back, so a value displayed with fewer digits than stored is not
  // overwritten by its display.
  if (!Editor()->isModified() || design_ == nullptr) return;
  const double value = ParseValue(Editor()->text().toStdString());
  const int column = EditedColumn();
  const std::vector<GainCell> gains = StoreStageValue(*design_, columns_, Kinds(), column, EditedRow(), value);
  // An edited gain is not echoed as typed: the gain cells are written from the list that the rules
  // returned.
  if (column != columns_.gain) SetCellDouble(column, EditedRow(), value);
  for (const GainCell& cell : gains) SetCellDouble(columns_.gain, cell.row, cell.dB);
  if (designChanged) designChanged();
}

std::unique_ptr<QMenu> CStageListCtrl::BuildSwapMenu(int column, int row) {
  if (design_ == nullptr) return nullptr;
  const std::vector<int> rows = SwapMenuRows(*design_, columns_, Kinds(), column, row);
  if (rows.empty()) return nullptr;
  swapColumn_ = column;
  swapRow_ = row;
  auto menu = std::make_unique<QMenu>();
  for (const int other : rows) {
    // Rows count from 0 and stages from 1: row 2 reads "Swap with Stage 3" and has command 202.
    QAction* action = menu->addAction(QString::fromStdString(FormatText("Swap with Stage %d", other + 1)));
    action->setData(kFirstSwapCommand + other);
    connect(action, &QAction::triggered, this, [this, other] { OnSwapCommand(kFirstSwapCommand + other); });
  }
  return menu;
}

void CStageListCtrl::OnSwapCommand(int command) {
  // swapRow_ is negative until a menu is built and again after a swap, so a repeated command does
  // nothing.
  if (design_ == nullptr || swapRow_ < 0) return;
  const int other = command - kFirstSwapCommand;
  SwapStages(*design_, columns_, swapColumn_, swapRow_, other);
  FillRow(swapRow_);
  FillRow(other);
  swapColumn_ = -1;
  swapRow_ = -1;
}

void CStageListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return CEditListCtrl::mousePressEvent(event);
  // Stores an open edit first, so that the menu and the swap work on the current values.
  EndEdit();
  int column = -1, row = -1, left = 0;
  if (!CellAt(event->position().toPoint(), column, row, left)) return;
  // exec returns after the menu closes, so the menu lives until its chosen action has run.
  if (const std::unique_ptr<QMenu> menu = BuildSwapMenu(column, row)) menu->exec(QCursor::pos());
}
