/*
 * Shows the titles in a list that allows several selections and returns the selected rows. Items
 * are added in the order of the titles and the list is not sorted, so a row number is also the
 * index into the caller's vector.
 */
#include "plots/qt/delete_windows_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/dialog_base.h"

namespace {

constexpr int kTemplate = 14602;
constexpr int kListId = 1000;

RememberedPosition position;

class DeleteWindowsDialog : public CDialog2 {
 public:
  explicit DeleteWindowsDialog(const std::vector<std::string>& titles)
      : CDialog2(kTemplate, &position), list_(WithControlId(new QListWidget, kListId)) {
    setWindowTitle(tr("Delete 3D Windows"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& title : titles) list_->addItem(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    AddOkCancelHelp(*buttons);
    layout->addLayout(buttons);
  }

  std::vector<int> Chosen() const {
    // Rows are walked upwards, so the indices come out ascending: rows 0 and 2 selected give {0,
    // 2}.
    std::vector<int> chosen;
    for (int i = 0; i < list_->count(); ++i)
      if (list_->item(i)->isSelected()) chosen.push_back(i);
    return chosen;
  }

 private:
  QListWidget* list_;
};

}  // namespace

std::vector<int> ChooseWindowsToDelete(const std::vector<std::string>& titles) {
  DeleteWindowsDialog dialog(titles);
  // Cancel and OK without a selection both give an empty vector.
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.Chosen();
}
