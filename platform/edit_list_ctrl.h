#pragma once
// A report list whose cells are edited in place: a click in a text column
// puts an editor (id 10) over the cell with its text selected; a click in a
// column of kind 1 goes to OnCellClick; the right button, scrolling and the
// editor losing the focus end the edit, which keeps a changed text. A click on
// a column boundary edits nothing.

#include <QLineEdit>
#include <QTreeWidget>
#include <array>

class CEditListCtrl : public QTreeWidget {
 public:
  static constexpr int kEditorId = 10;
  static constexpr int kMaxColumns = 8;

  CEditListCtrl();
  // The kind of the next column (0 fixed, 1 OnCellClick, other text).
  void AddColumn(const QString& title, int width, int kind);
  void SetCellText(int column, int row, const QString& text);
  // Column 0 inserts a row at the index; the others set the cell.
  void PutCell(int column, int row, const QString& text);
  void PutCellDouble(int column, int row, double value);
  void SetCellDouble(int column, int row, double value);
  QString GetCellText(int column, int row) const;
  int ColumnKind(int column) const { return kinds_[static_cast<std::size_t>(column)]; }
  const std::array<int, kMaxColumns>& Kinds() const { return kinds_; }

  virtual void OnCellClick(int /*left*/) {}
  virtual bool CanEdit(int column, int /*row*/) const { return ColumnKind(column) != 0; }
  // Hides a shown editor; a modified text (at most 200 characters) goes into
  // the edited cell.
  virtual void EndEdit();

  QLineEdit* Editor() const { return editor_; }
  bool Editing() const { return editor_ && editor_->isVisible(); }
  int EditedColumn() const { return editColumn_; }
  int EditedRow() const { return editRow_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The row and column under a point of the viewport; false for none.
  bool CellAt(QPoint point, int& column, int& row, int& left) const;

 private:
  void StartEdit(int column, int row, int left);

  std::array<int, kMaxColumns> kinds_{};
  QLineEdit* editor_ = nullptr;
  int editColumn_ = -1;
  int editRow_ = -1;
  int columnCount_ = 0;
};
