/*
 * Keeps a fixed pool of name and edit pairs and maps it onto a scrolling stretch of parameters,
 * while ParamGrid does the arithmetic of columns, visible edits and scroll row. Scrolling,
 * resizing and jumps change the grid's state and end in Fill, which reads names, texts and enabled
 * states from the callbacks again. Values travel the other way through Commit, which the event
 * filter calls when an edit loses the focus and before a key moves the rows. The filling_ flag
 * keeps the widget's own updates from being taken for the user's.
 */
#include "schematic/qt/param_grid_widget.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/control_id.h"

ParamGridWidget::ParamGridWidget(Callbacks callbacks, int visibleEdits, int columns, int maxEdits, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)), grid_(columns, maxEdits) {
  // The grid is first set to its most edits so that the loop below makes a pair for each of them;
  // the number to show is set at the end. The constructor fills nothing, so the cells get their
  // contents with the first Fill.
  grid_.SetVisibleEdits(maxEdits);
  auto* cells = new QGridLayout;
  cells_ = cells;
  cells->setAlignment(Qt::AlignTop);
  for (int edit = 0; edit < grid_.VisibleEdits(); ++edit) {
    auto* name = WithControlId(new QLabel(this), kFirstStatic + edit);
    auto* value = WithControlId(new QLineEdit(this), kFirstEdit + edit);
    value->installEventFilter(this);
    names_.push_back(name);
    edits_.push_back(value);
  }
  PlaceCells();
  scrollBar_ = WithControlId(new QScrollBar(Qt::Vertical, this), kScrollBar);
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
    if (filling_) return;
    grid_.ScrollTo(row);
    Fill();
  });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(cells, 1);
  layout->addWidget(scrollBar_);
  grid_.SetVisibleEdits(visibleEdits);
}

void ParamGridWidget::SetVisibleEdits(int edits) {
  grid_.SetVisibleEdits(edits);
  Fill();
}

void ParamGridWidget::PlaceCells() {
  for (std::size_t edit = 0; edit < edits_.size(); ++edit) {
    const int row = static_cast<int>(edit) / grid_.Columns();
    // Each pair takes two layout columns, name then value. With three grid columns, edit 4 lies in
    // row 1, its name in layout column 2 and its value in 3.
    const int column = static_cast<int>(edit) % grid_.Columns() * 2;
    cells_->removeWidget(names_[edit]);
    cells_->removeWidget(edits_[edit]);
    cells_->addWidget(names_[edit], row, column);
    cells_->addWidget(edits_[edit], row, column + 1);
  }
}

void ParamGridWidget::FitToSize(int maxColumns) {
  // A value other than 0 turns on Fit, and with it the refill on every resize.
  maxColumns_ = maxColumns;
  // The rows shown follow the size, so the grid asks its parent for no more
  // than one column of one row.
  setMinimumSize(ColumnWidth() + scrollBar_->sizeHint().width(), RowHeight());
  Fill();
}

void ParamGridWidget::SetMaxLength(int length) {
  for (QLineEdit* edit : edits_) edit->setMaxLength(length);
}

// The result follows the current names and font. With a longest name of 40 pixels, characters of
// 6, a frame of 1 and a spacing of 5 it is 40 + 42 + 2 + 10 = 94. A negative spacing counts as 0.
int ParamGridWidget::ColumnWidth() const {
  constexpr int kEditCharacters = 7;
  const QFontMetrics metrics = fontMetrics();
  int name = 0;
  for (int param = 0; param < callbacks_.count(); ++param)
    name = std::max(name, metrics.horizontalAdvance(QString::fromStdString(callbacks_.name(param))));
  const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  const int spacing = 2 * std::max(0, cells_->horizontalSpacing());
  return name + kEditCharacters * metrics.averageCharWidth() + frame + spacing;
}

void ParamGridWidget::Fit() {
  if (maxColumns_ == 0) return;
  // The scroll bar's width is taken off even while the bar is hidden, so its coming and going does
  // not change the number of columns.
  const int columns =
      ParamGrid::ColumnsThatFit(width() - scrollBar_->sizeHint().width(), ColumnWidth(), maxColumns_);
  if (columns != grid_.Columns()) {
    grid_.SetColumns(columns);
    PlaceCells();
  }
  grid_.SetVisibleEdits(ParamGrid::EditsThatFit(height(), RowHeight(), callbacks_.count(), columns,
                                                static_cast<int>(edits_.size())));
}

void ParamGridWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (maxColumns_ != 0) Fill();
}

// Reads the first edit, so the pool must hold at least one.
int ParamGridWidget::RowHeight() const {
  const int spacing = cells_->verticalSpacing();
  return edits_.front()->sizeHint().height() +
         (spacing >= 0 ? spacing : style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
}

void ParamGridWidget::Fill() {
  // Hiding or disabling the focused edit makes it lose the focus. By then the grid may map that
  // edit to another parameter, and a commit would store the old text under the wrong one; the
  // event filter therefore commits nothing while this is set.
  filling_ = true;
  Fit();
  grid_.SetParamCount(callbacks_.count());
  for (int edit = 0; edit < static_cast<int>(edits_.size()); ++edit) {
    const int param = grid_.ParamOfEdit(edit);
    const std::size_t slot = static_cast<std::size_t>(edit);
    names_[slot]->setVisible(param >= 0);
    edits_[slot]->setVisible(param >= 0);
    if (param < 0) continue;
    names_[slot]->setText(QString::fromStdString(callbacks_.name(param)));
    edits_[slot]->setText(QString::fromStdString(callbacks_.text(param)));
    edits_[slot]->setCursorPosition(0);  // a long value shows its beginning
    edits_[slot]->setEnabled(callbacks_.enabled(param));
  }
  const QSignalBlocker blocker(scrollBar_);
  scrollBar_->setRange(0, grid_.ScrollRange());
  // A page is counted in rows: 12 visible edits in 3 columns make 4.
  scrollBar_->setPageStep(grid_.VisibleEdits() / grid_.Columns());
  scrollBar_->setValue(grid_.ScrollRow());
  scrollBar_->setVisible(grid_.ScrollRange() > 0);
  filling_ = false;
}

void ParamGridWidget::GoToParam(int param) {
  const int edit = grid_.ShowParam(param);
  // Fill comes before the focus: a hidden or disabled edit cannot take it, and setting the text
  // afterwards would drop the selection.
  Fill();
  if (edit < 0) return;
  QLineEdit* value = edits_[static_cast<std::size_t>(edit)];
  value->setFocus();
  value->selectAll();  // typing replaces the value
}

void ParamGridWidget::Commit(int edit) {
  const int param = grid_.ParamOfEdit(edit);
  if (param < 0) return;
  const std::string text = edits_[static_cast<std::size_t>(edit)]->text().toStdString();
  // Only a text that differs from the current one is handed over, so tabbing through the edits
  // commits nothing.
  if (text != callbacks_.text(param)) callbacks_.commit(param, text);
}

bool ParamGridWidget::eventFilter(QObject* watched, QEvent* event) {
  const auto found = std::find(edits_.begin(), edits_.end(), watched);
  if (found == edits_.end() || filling_ || detached_) return QWidget::eventFilter(watched, event);
  const int edit = static_cast<int>(found - edits_.begin());
  if (event->type() == QEvent::FocusOut) Commit(edit);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // Up and down move a row, scrolling at the grid's edges.
      Commit(edit);
      // With three columns, Down leads from parameter 7 to 10 and Up to 4. A target outside the
      // parameters leaves the focus where it is, but the key is still consumed.
      const int param = grid_.ParamOfEdit(edit) + (key == Qt::Key_Up ? -grid_.Columns() : grid_.Columns());
      if (param >= 0 && param < grid_.ParamCount()) GoToParam(param);
      return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
      // Page up and down scroll the rows by the visible page.
      Commit(edit);
      // The commit has to precede the scroll, because afterwards the same edit stands for another
      // parameter.
      const int page = grid_.VisibleEdits() / grid_.Columns();
      grid_.ScrollTo(grid_.ScrollRow() + (key == Qt::Key_PageUp ? -page : page));
      Fill();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
