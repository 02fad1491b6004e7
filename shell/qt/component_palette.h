#pragma once
// A component palette of the main window: the library components of its
// number as a list while it floats or stands in a column, as a drop-down
// combo while it is docked in a row. Picking one makes it the component to
// place and puts a circuit window into Component mode.

#include <QToolBar>
#include <array>
#include <vector>

#include "shell/palette_rules.h"

class QComboBox;
class QListWidget;
struct ComponentEntry;

class CComponentPalette : public QToolBar {
 public:
  static constexpr int kFirstBarId = 14950;
  static constexpr int kListId = 101;
  static constexpr int kComboId = 100;

  // number: 1-9.
  CComponentPalette(int number, QWidget* parent);
  int Number() const { return number_; }
  // Shown while it has components and the user wants it.
  bool shownFlag = true;

  // The components, caption, controls and sizes again from the libraries; a
  // palette without components is hidden.
  void Rebuild();
  bool HasComponents() const { return !components_.empty(); }
  // The list form (floating, or docked in a column), else the combo.
  void SetListForm(bool list);
  bool ShowsList() const { return listForm_; }
  QListWidget& List() const { return *list_; }
  QComboBox& Combo() const { return *combo_; }
  const PaletteSizes& Sizes() const { return sizes_; }
  // A docked palette floats, shown or hidden as it was.
  void Float();
  // Makes the component at the index the one to place.
  void Select(int index);
  // While suspended under a slot (0 an analysis, 1 a demo) a shown palette
  // hides when it floats and its controls take no picks.
  void Suspend(int slot);
  void Restore(int slot);
  bool IsSuspended(int slot) const { return suspended_[static_cast<std::size_t>(slot)]; }
  static constexpr int kSuspensionSlots = 2;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ComputeSizes();
  void ShowPrompt(bool overControls);

  int number_;
  std::array<bool, kSuspensionSlots> suspended_{};
  std::vector<ComponentEntry*> components_;
  int selected_ = 0;
  bool listForm_ = false;
  PaletteSizes sizes_;
  QListWidget* list_;
  QComboBox* combo_;
  QAction* listAction_ = nullptr;
  QAction* comboAction_ = nullptr;
};
