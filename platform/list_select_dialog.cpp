/*
 * Fills a list box from the public fields when the dialog starts and collects the selected rows on
 * OK. The fields must be set before the dialog runs, since they are read in OnInitDialog.
 */
#include "platform/list_select_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"

namespace {

RememberedPosition& SharedPosition() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CListSelectDialog::CListSelectDialog(int helpId, QWidget* parent) : CDialog2(helpId, &SharedPosition(), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WithControlId(new QListWidget, kListId));
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(MakeButton(kIdOk, "OK"));
  row->addWidget(MakeButton(kIdCancel, "Cancel"));
  row->addWidget(MakeButton(kIdHelp, "Help"));
  layout->addLayout(row);
}

void CListSelectDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  auto* list = FindControlAs<QListWidget>(this, kListId);
  list->setSelectionMode(multipleChoice ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(items[i]), list);
    // The data is the item's index in items, which OnOK returns when kResultsAreData is set.
    item->setData(Qt::UserRole, static_cast<int>(i));
  }
  if (selectAll) {
    list->selectAll();
  } else if (initialSelection >= 0 && initialSelection < list->count()) {
    list->setCurrentRow(initialSelection);
  }
  setWindowTitle(caption);
}

void CListSelectDialog::OnOK() {
  const auto* list = FindControlAs<QListWidget>(this, kListId);
  results_.clear();
  // Going through the rows gives list order, whatever order the user clicked in. With nothing
  // selected, OK still closes and the results are empty.
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    if (!item->isSelected()) continue;
    results_.push_back(options & kResultsAreData ? item->data(Qt::UserRole).toInt() : row);
  }
  EndDialog(kIdOk);
}
