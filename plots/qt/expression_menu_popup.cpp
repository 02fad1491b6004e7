#include "plots/qt/expression_menu_popup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"

void AddExpressionItems(QMenu& menu, const std::vector<ExpressionMenuItem>& items) {
  for (const ExpressionMenuItem& item : items) {
    const QString text = QString::fromStdString(item.text);
    if (item.id != 0) {
      menu.addAction(text)->setData(item.id);
      continue;
    }
    AddExpressionItems(*menu.addMenu(text), item.items);
  }
}

int ChooseExpressionItem(const ExpressionMenu& menu, const QPoint& at) {
  QMenu popup;
  AddExpressionItems(popup, menu.items);
  const QAction* chosen = popup.exec(at);
  return chosen ? chosen->data().toInt() : 0;
}

CVariableListDialog::CVariableListDialog(const QString& caption, const std::vector<std::string>& entries,
                                         QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  list_ = WithControlId(new QListWidget, kListId);
  for (const std::string& entry : entries) list_->addItem(QString::fromStdString(entry));
  if (list_->count() > 0) list_->setCurrentRow(0);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(kIdOk); });
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kIdOk, QStringLiteral("OK")));
  buttons->addWidget(MakeButton(kIdCancel, QStringLiteral("Cancel")));
  layout->addLayout(buttons);
}

std::string CVariableListDialog::Selected() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->text().toStdString() : std::string();
}

std::optional<std::string> PickVariable(const QString& caption, const std::vector<std::string>& entries,
                                        QWidget* parent) {
  CVariableListDialog dialog(caption, entries, parent);
  if (dialog.DoModal() != kIdOk || dialog.Selected().empty()) return std::nullopt;
  return dialog.Selected();
}
