/*
 * Lets the user pick a flag from a sorted list and shows it in the active pane. RunGoToFlag runs
 * the dialog, OnInitDialog fills the list, and OnOK, also reached by a double click, leaves the
 * choice for Chosen().
 */
#include "schematic/qt/go_to_flag_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "schematic/cir_draw.h"
#include "schematic/flag_commands.h"

namespace {

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CGoToFlagDialog::CGoToFlagDialog(CCirDraw& view, QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent), view_(view), list_(WithControlId(new QListWidget(this), kListId)) {
  setWindowTitle(tr("Go to Flag"));
  list_->setSortingEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);  // Enter in an edit presses it
  row->addWidget(ok);
  row->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  layout->addLayout(row);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CGoToFlagDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // Sorting makes a row differ from the flag's place in ListFlags, so each item carries its flag's
  // pointer. The dialog does not own the flags; they must live until the choice is used.
  for (GridText* flag : ListFlags(view_.Circuit())) {
    auto* item = new QListWidgetItem(QString::fromStdString(flag->text), list_);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(flag)));
  }
}

void CGoToFlagDialog::OnOK() {
  const QListWidgetItem* item = list_->currentItem();
  // An item can be current without being selected, so both are tested; otherwise the choice is
  // null.
  chosen_ = item && item->isSelected() ? static_cast<GridText*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
  EndDialog(kIdOk);
}

void RunGoToFlag(CCirDraw& view, QWidget* parent) {
  CGoToFlagDialog dialog(view, parent);
  // OK with nothing selected also ends with kIdOk, so the pointer is tested as well.
  if (dialog.DoModal() != kIdOk || !dialog.Chosen()) return;
  ShowFlagInPane(view, *dialog.Chosen(), view.GetActivePane());
}
