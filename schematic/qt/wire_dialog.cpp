/*
 * Shows the wire dialog and passes the user's input to a CWireDialog, which holds the state. Each
 * selection or edit goes to the rules first, and ShowLines then redraws the list and the edit from
 * them. The width alone stays in its combo until OK.
 */
#include "schematic/qt/wire_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"

namespace {

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CWireDialogWindow::CWireDialogWindow(CWireDialog& rules, QWidget* parent)
    : CDialog2(CWireDialog::kTemplateId, &Position(), parent),
      rules_(rules),
      width_(WithControlId(new QComboBox(this), CWireDialog::kWidthComboId)),
      names_(WithControlId(new QListWidget(this), CWireDialog::kNameListId)),
      name_(WithControlId(new QLineEdit(this), CWireDialog::kNameEditId)) {
  setWindowTitle(tr("Wire"));
  // Index 0 holds width 1, hence the minus one in OnInitDialog and the plus one in OnOK: width 3
  // is index 2.
  for (int width = 1; width <= CWireDialog::kMaxWidth; ++width) width_->addItem(QString::number(width));
  auto* layout = new QVBoxLayout(this);
  auto* widthGroup = new QGroupBox(tr("Width"), this);
  (new QVBoxLayout(widthGroup))->addWidget(width_);
  auto* namesGroup = new QGroupBox(tr("Node Names"), this);
  auto* namesLayout = new QVBoxLayout(namesGroup);
  namesLayout->addWidget(names_);
  namesLayout->addWidget(name_);
  layout->addWidget(widthGroup);
  layout->addWidget(namesGroup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);  // Enter in an edit presses it
  buttons->addWidget(ok);
  buttons->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  layout->addLayout(buttons);
  connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt also sends this signal when code changes the row, so refills by ShowLines must not reach
    // the rules as selections.
    if (showing_) return;
    rules_.OnSelectLine(row);
    ShowLines();
  });
  // Qt sends textEdited only for the user's input, not for setText, so this handler needs no such
  // guard.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    rules_.OnEditChange(text.toStdString());
    ShowLines();
  });
}

void CWireDialogWindow::OnInitDialog() {
  CDialog2::OnInitDialog();
  width_->setCurrentIndex(rules_.width - 1);
  ShowLines();
  name_->setFocus();
}

void CWireDialogWindow::ShowLines() {
  showing_ = true;
  names_->clear();
  for (const CWireDialog::Line& line : rules_.lines) names_->addItem(QString::fromStdString(line.text));
  names_->setCurrentRow(rules_.selected);
  const QString edit = QString::fromStdString(rules_.editText);
  // Setting equal text would still move the cursor to the end, which would disturb typing in the
  // middle of a name.
  if (name_->text() != edit) name_->setText(edit);
  name_->setEnabled(rules_.editEnabled);
  showing_ = false;
}

void CWireDialogWindow::OnOK() {
  // The width is stored before the rules' OnOK runs, and the value that returns becomes the
  // dialog's result.
  rules_.width = width_->currentIndex() + 1;
  EndDialog(rules_.OnOK());
}

int WireDialogWindowRunner::Run(CWireDialog& dialog) {
  CWireDialogWindow window(dialog, parent_);
  return window.DoModal();
}
