/*
 * Shows a table whose cells are edited in place by one line edit laid over the clicked cell. A
 * left press ends the running edit, finds the cell through CellAt and, if the column's kind and
 * CanEdit allow it, starts the next edit. EndEdit writes the text back to editColumn_ and
 * editRow_, so those two must keep naming the old cell until it has run.
 */
#include "platform/edit_list_ctrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <vector>

#include "core/format_text.h"
#include "platform/control_id.h"
#include "platform/edit_box.h"
#include "shell/stage_table_rules.h"

namespace {

constexpr int kMaxCellText = 100;
constexpr int kMaxEditText = 200;
constexpr int kEditorInset = 4;

}  // namespace

CEditListCtrl::CEditListCtrl() {
  setRootIsDecorated(false);
  setColumnCount(0);
  header()->setStretchLastSection(false);
}

void CEditListCtrl::AddColumn(const QString& title, int width, int kind) {
  // kinds_ has a fixed size; columns beyond kMaxColumns are silently left out.
  if (columnCount_ >= kMaxColumns) return;
  kinds_[static_cast<std::size_t>(columnCount_)] = kind;
  ++columnCount_;
  setColumnCount(columnCount_);
  headerItem()->setText(columnCount_ - 1, title);
  setColumnWidth(columnCount_ - 1, width);
}

void CEditListCtrl::SetCellText(int column, int row, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

void CEditListCtrl::PutCell(int column, int row, const QString& text) {
  // Column 0 creates the row and the other columns only fill it, so a row must be put starting
  // with column 0. Later text for a missing row is ignored.
  if (column == 0) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    insertTopLevelItem(row, item);
    return;
  }
  SetCellText(column, row, text);
}

void CEditListCtrl::PutCellDouble(int column, int row, double value) {
  PutCell(column, row, QString::fromStdString(FormatText("%.16g", value)));
}

void CEditListCtrl::SetCellDouble(int column, int row, double value) {
  SetCellText(column, row, QString::fromStdString(FormatText("%.16g", value)));
}

QString CEditListCtrl::GetCellText(int column, int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column).left(kMaxCellText) : QString();
}

void CEditListCtrl::EndEdit() {
  if (!Editing()) return;
  editor_->hide();
  // An untouched cell is not written back. The editor receives at most 100 characters, so a cell
  // of 150 would otherwise be cut short just by clicking it.
  if (editor_->isModified()) SetCellText(editColumn_, editRow_, editor_->text().left(kMaxEditText));
}

bool CEditListCtrl::CellAt(QPoint point, int& column, int& row, int& left) const {
  const QTreeWidgetItem* item = itemAt(point);
  if (item == nullptr) return false;
  row = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
  std::vector<int> widths;
  for (int c = 0; c < columnCount_; ++c) widths.push_back(columnWidth(c));
  // Columns are measured in content coordinates. With widths 80 and 60 and the view scrolled by
  // 50, a press at x = 40 is at 90, in column 1; its left edge of 80 becomes 30 in the viewport.
  const ListColumnHit hit = ColumnAtX(widths, point.x() + horizontalOffset());
  if (hit.column < 0) return false;
  column = hit.column;
  left = hit.left - horizontalOffset();
  return true;
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    EndEdit();
    QTreeWidget::mousePressEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  if (itemAt(point) == nullptr) return;
  EndEdit();
  int column = -1, row = -1, left = 0;
  if (!CellAt(point, column, row, left)) return;
  // The position is stored before the kind is checked, so it is already set when OnCellClick runs.
  editColumn_ = column;
  editRow_ = row;
  const int kind = ColumnKind(column);
  if (kind == kCellFixed) return;
  if (kind == kCellClick) return OnCellClick(left);
  if (!CanEdit(column, row)) return;
  StartEdit(column, row, left);
}

void CEditListCtrl::StartEdit(int column, int row, int left) {
  if (editor_ == nullptr) {
    // The editor is a child of the viewport, so it shares the cells' coordinates and is deleted
    // with it; later edits reuse it.
    editor_ = WithControlId(new CEditBox(viewport()), kEditorId);
    editor_->setFont(font());
    connect(editor_, &QLineEdit::editingFinished, this, [this] { EndEdit(); });
  }
  const QRect cell = visualItemRect(topLevelItem(row));
  editor_->setGeometry(left + kEditorInset, cell.top() - 1, columnWidth(column) - kEditorInset,
                       fontMetrics().height() + fontMetrics().leading() + 4);
  editor_->setText(GetCellText(column, row));
  editor_->setModified(false);
  editor_->show();
  editor_->setFocus();
  SelectAllText(*editor_);
}

void CEditListCtrl::scrollContentsBy(int dx, int dy) {
  // The editor was placed for the old scroll position and belongs to one cell, so the edit ends
  // before the contents move.
  EndEdit();
  QTreeWidget::scrollContentsBy(dx, dy);
}
