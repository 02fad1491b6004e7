/*
 * Rebuilds a stage list from the rows of its binding and then restores the scroll position.
 */
#include "filter/qt/stage_list_fill.h"

void FillStageList(CStageListCtrl& list, filter::StageListBinding& stages, const StageColumns& columns) {
  list.SetDesign(&stages.view, columns);
  // The top visible row must be read before clear removes the items; an empty list counts as row
  // 0.
  const int top = list.topLevelItem(0) ? list.indexOfTopLevelItem(list.itemAt(0, 0)) : 0;
  list.clear();
  for (int row = 0; row < static_cast<int>(stages.rows.size()); ++row) {
    const filter::StageListRow& cells = stages.rows[static_cast<std::size_t>(row)];
    list.PutCell(0, row, QString::fromStdString(cells.stage));
    // A negative column number means that the list has no such column.
    if (columns.circuit >= 0) list.SetCellText(columns.circuit, row, QString::fromStdString(cells.circuit));
    if (columns.gain >= 0) list.SetCellText(columns.gain, row, QString::fromStdString(cells.gain));
    list.SetCellText(columns.f0, row, QString::fromStdString(cells.f0));
    list.SetCellText(columns.q0, row, QString::fromStdString(cells.q0));
    list.SetCellText(columns.fn, row, QString::fromStdString(cells.fn));
  }
  // When the new list is too short to have the old top row, no scrolling is done.
  if (top > 0 && list.topLevelItem(top)) list.scrollToItem(list.topLevelItem(top), QAbstractItemView::PositionAtTop);
}
