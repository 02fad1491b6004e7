/*
 * Translates between the numbers dialogs use, counted from 1, and entry indexes counted from 0,
 * and reads item data with -1 for no selection.
 */
#include "platform/combo_functions.h"

#include <QComboBox>
#include <QListWidget>

#include "core/key_values.h"

void ComboAddNumbers(QComboBox& combo, int n, int selection) {
  // Entries are appended, so number n sits at index n - 1 only if the combo was empty before.
  for (int i = 1; i <= n; ++i) combo.addItem(QString::number(i));
  if (selection >= 0) ComboSelectNumber(combo, selection);
}

void ComboSelectNumber(QComboBox& combo, int n) {
  if (n == -1) {
    combo.setCurrentIndex(-1);
    return;
  }
  // In a combo of 3, both 0 and 5 select the first entry.
  combo.setCurrentIndex(n - 1 >= 0 && n - 1 < combo.count() ? n - 1 : 0);
}

int ComboGetNumber(const QComboBox& combo) { return combo.currentIndex() < 0 ? -1 : combo.currentIndex() + 1; }

int ComboAddItem(QComboBox& combo, const QString& text, int data) {
  combo.addItem(text, data);
  return combo.count() - 1;
}

int ListAddItem(QListWidget& list, const QString& text, int data) {
  // Constructing the item with the list as parent appends it and gives the list ownership.
  auto* item = new QListWidgetItem(text, &list);
  item->setData(Qt::UserRole, data);
  return list.count() - 1;
}

int ComboGetSelData(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

int ListGetSelData(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  // A list can have a current item that is not selected, so both are checked.
  return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void FillSlopeCombo(QComboBox& combo) {
  for (int slope = 0; slope < kSlopeCount; ++slope) {
    const std::string_view name = SlopeName(slope);
    combo.addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  }
}
