/*
 * Fills a sorted tree widget with rows and maps the current selection back to its record. Each
 * item carries the index of its row, because sorting separates the item order from the order of
 * the records.
 */
#include "libedit/qt/component_list_view.h"

#include <QHeaderView>

#include "platform/control_id.h"

ComponentListView::ComponentListView(int id, bool partsFirst) {
  WithControlId(this, id);
  QStringList headers;
  for (const std::string& column : ListViewColumns(partsFirst)) headers << QString::fromStdString(column);
  setHeaderLabels(headers);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(true);
  sortByColumn(0, Qt::AscendingOrder);
  header()->setSectionResizeMode(QHeaderView::Interactive);
}

// The rows are copied, so a pointer from SelectedRow holds only until the next Fill. When several
// rows are marked selected, the first in the given order wins.
void ComponentListView::Fill(const std::vector<ListViewRow>& rows) {
  rows_ = rows;
  clear();
  QTreeWidgetItem* chosen = nullptr;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* item = new QTreeWidgetItem(this);
    for (std::size_t c = 0; c < rows_[i].columns.size(); ++c)
      item->setText(static_cast<int>(c), QString::fromStdString(rows_[i].columns[c]));
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    if (rows_[i].selected && chosen == nullptr) chosen = item;
  }
  // This is the first item in sorted order, or null when there are no rows.
  if (chosen == nullptr) chosen = topLevelItem(0);
  if (chosen != nullptr) {
    setCurrentItem(chosen);
    scrollToItem(chosen);
  }
  for (int c = 0; c < columnCount(); ++c) resizeColumnToContents(c);
}

const ListViewRow* ComponentListView::SelectedRow() const {
  const QList<QTreeWidgetItem*> chosen = selectedItems();
  if (chosen.isEmpty()) return nullptr;
  const auto index = chosen.front()->data(0, Qt::UserRole).toULongLong();
  return index < rows_.size() ? &rows_[index] : nullptr;
}
