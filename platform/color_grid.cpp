/*
 * Shows palette colours as a grid of buttons and stores the clicked one in the selected item. A
 * button knows just its cell number; the grid holds the selection and the enabled state that
 * painting reads. A click goes through OnCellClicked to the ColorGridItems store, then
 * RefreshSelection repaints, and cellClicked tells the owner last. The grid does not listen to the
 * list, so the owner must call RefreshSelection when the list's row changes.
 */
#include "platform/color_grid.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/control_id.h"
#include "platform/qt_slot_pens.h"
#include "platform/tool_glyphs.h"
#include "shell/color_table.h"

namespace {

constexpr int kColumns = 8;
constexpr int kCellSize = 22;
constexpr int kFocusSlot = 66;
constexpr int kGreySlot = 7;

}  // namespace

CColorCellButton::CColorCellButton(ColorGrid& grid, int cell) : QAbstractButton(&grid), grid_(grid), cell_(cell) {
  setFocusPolicy(Qt::StrongFocus);
  if (cell == ColorGrid::kNoColorCell) {
    setText("No Color");
    // The wide cell spans all eight columns, at least 8 * 22 = 176 pixels.
    setMinimumSize(kColumns * kCellSize, kCellSize);
  } else {
    setFixedSize(kCellSize, kCellSize);
  }
  connect(this, &QAbstractButton::clicked, this, [this] { grid_.OnCellClicked(cell_); });
}

void CColorCellButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  const QColor face = palette().color(QPalette::Window);
  painter.fillRect(outer, face);
  const bool sunken = grid_.IsEnabled() && grid_.SelectedCell() == cell_;
  // In a 22 pixel cell the frame is 17 pixels wide and the colour inside it 13, which leaves room
  // at the edge for the focus lines.
  const QRect frame = outer.adjusted(2, 2, -3, -3);
  DrawBevelFrame(painter, frame, sunken || isDown());
  const QRect inside = frame.adjusted(2, 2, -2, -2);
  if (cell_ == ColorGrid::kNoColorCell) {
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(inside, Qt::AlignCenter, text());
  } else if (grid_.IsEnabled()) {
    painter.fillRect(inside, ToQColor(GetPaletteEntryColor(cell_, true)));
  } else {
    painter.fillRect(inside, ToQColor(ColorTable::Slot(kGreySlot).rgb));
  }
  if (hasFocus() && grid_.IsEnabled()) {
    painter.setPen(QPen(ToQColor(ColorTable::Slot(kFocusSlot).rgb), 1, Qt::DotLine));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the extra
    // -1 at the right and bottom.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.drawRect(outer.adjusted(1, 1, -2, -2));
  }
}

ColorGrid::ColorGrid(int firstButtonId, int firstCell, bool noColor, QWidget* parent)
    : QWidget(parent), firstButtonId_(firstButtonId), firstCell_(firstCell), noColor_(noColor) {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  const int topRow = noColor ? 1 : 0;
  if (noColor) {
    cells_[kNoColorCell] = WithControlId(new CColorCellButton(*this, kNoColorCell), firstButtonId + kNoColorCell);
    grid->addWidget(cells_[kNoColorCell], 0, 0, 1, kColumns);
  }
  // Cells keep their palette number whatever the first cell is: with firstCell 8, cell 17 stands
  // in row 1, column 1 of the colours and has the id firstButtonId + 17. The entries below
  // firstCell stay null, so users of Cell must check for null.
  for (int cell = firstCell; cell < kCellCount; ++cell) {
    auto* button = WithControlId(new CColorCellButton(*this, cell), firstButtonId + cell);
    cells_[static_cast<std::size_t>(cell)] = button;
    grid->addWidget(button, topRow + (cell - firstCell) / kColumns, (cell - firstCell) % kColumns);
  }
}

void ColorGrid::Attach(QListWidget* list, const std::vector<QString>& names, ColorGridItems* items, int listSelection,
                       int listOffset) {
  // The members are set before the list is touched, because clearing it and selecting a row can
  // signal handlers that ask for SelectedItem.
  list_ = list;
  items_ = items;
  listOffset_ = listOffset;
  if (list_ == nullptr) return;
  list_->clear();
  for (const QString& name : names)
    if (!name.isEmpty()) list_->addItem(name);
  list_->setCurrentRow(listSelection);
  RefreshSelection();
}

int ColorGrid::SelectedItem() const {
  if (items_ == nullptr) return -1;
  const int row = list_ ? list_->currentRow() : 0;
  // With an offset of 2, row 5 is item 3, and row 1 belongs to no item and gives -1.
  const int item = row - listOffset_;
  return row < 0 || item < 0 ? -1 : item;
}

CColorCellButton* ColorGrid::Cell(int cell) const {
  return cell >= 0 && cell <= kNoColorCell ? cells_[static_cast<std::size_t>(cell)] : nullptr;
}

void ColorGrid::SetItemColor(int item, int slot) {
  if (items_) items_->SetItemColor(item, slot);
  RefreshSelection();
}

void ColorGrid::OnCellClicked(int cell) {
  const int item = SelectedItem();
  // A colour cell's number is its slot, while cell 64 stands for slot 74. Without a selected item,
  // or when disabled, nothing is stored, but the callback still runs.
  if (enabled_ && item >= 0) SetItemColor(item, cell == kNoColorCell ? kNoColorSlot : cell);
  if (cellClicked) cellClicked(cell);
}

void ColorGrid::RefreshSelection() {
  const int item = SelectedItem();
  // The former cell is remembered so that it is repainted without its sunken frame. Cell returns
  // null for -1, which covers having no cell before or after.
  const int before = selectedCell_;
  const int slot = item >= 0 ? GetItemColor(item) : -1;
  // "No Color" (74) and slots beyond the palette press no cell.
  selectedCell_ = slot >= 0 && slot < kCellCount ? slot : -1;
  for (const int cell : {before, selectedCell_, static_cast<int>(kNoColorCell)})
    if (CColorCellButton* button = Cell(cell)) button->update();
}

void ColorGrid::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Painting reads this flag: a disabled grid fills its colour cells with the grey slot and shows
  // no selection or focus.
  enabled_ = enabled;
  for (int cell = 0; cell < kCellCount; ++cell)
    if (CColorCellButton* button = Cell(cell)) button->update();
}
