#pragma once
// The colour chooser that pages embed: 64 cells of the palette's colours in
// rows of 8 (from a first cell on), optionally a "No Color" cell above them
// and a list of named items. A click on a cell gives the selected item that
// colour (74 for "No Color"); the cell of the selected item's colour is drawn
// sunken. Cell i carries the control id first + i, so a sheet's prompt bar
// names the colour under the mouse.

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QListWidget;

// Where the grid's items keep their colour slots.
class ColorGridItems {
 public:
  virtual ~ColorGridItems() = default;
  virtual int GetItemColor(int item) const = 0;
  virtual void SetItemColor(int item, int slot) = 0;
};

// Item colours in an array of slots.
class ColorArrayItems : public ColorGridItems {
 public:
  explicit ColorArrayItems(int* colours) : colours_(colours) {}
  int GetItemColor(int item) const override { return colours_[item]; }
  void SetItemColor(int item, int slot) override { colours_[item] = slot; }

 private:
  int* colours_;
};

class ColorGrid;

class CColorCellButton : public QAbstractButton {
 public:
  CColorCellButton(ColorGrid& grid, int cell);
  int Cell() const { return cell_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColorGrid& grid_;
  int cell_;
};

class ColorGrid : public QWidget {
 public:
  static constexpr int kCellCount = 64;
  static constexpr int kNoColorCell = 64;
  static constexpr int kNoColorSlot = 74;

  ColorGrid(int firstButtonId, int firstCell, bool noColor, QWidget* parent = nullptr);

  // The grid with a list of named items (empty names are skipped; offset
  // entries come before the first item with a colour), selecting an entry.
  void Attach(QListWidget* list, const std::vector<QString>& names, ColorGridItems* items, int listSelection,
              int listOffset = 0);
  // The grid without a list: its one item (0) is the first of the items.
  void AttachButtons(ColorGridItems* items) { items_ = items; }

  // The item the list selects (0 without a list); -1 for none.
  int SelectedItem() const;
  int SelectedCell() const { return selectedCell_; }
  int GetItemColor(int item) const { return items_ ? items_->GetItemColor(item) : -1; }
  void SetItemColor(int item, int slot);
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  // Repaints after the list selection changed.
  void RefreshSelection();
  CColorCellButton* Cell(int cell) const;
  int FirstButtonId() const { return firstButtonId_; }

  // After a click took a cell's colour into the selected item; also for a
  // grid without items, which only reports the cell.
  std::function<void(int cell)> cellClicked;

 private:
  friend class CColorCellButton;
  void OnCellClicked(int cell);

  int firstButtonId_;
  int firstCell_;
  bool noColor_;
  QListWidget* list_ = nullptr;
  ColorGridItems* items_ = nullptr;
  int listOffset_ = 0;
  int selectedCell_ = -1;
  bool enabled_ = true;
  std::array<CColorCellButton*, kCellCount + 1> cells_{};
};
