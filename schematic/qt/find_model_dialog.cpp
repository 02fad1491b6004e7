/*
 * Asks where to look for a model and for which name. The file-level lastChoice and lastName fill
 * the controls in the constructor and are written only in OnOK, so a cancelled dialog leaves them
 * as they were.
 */
#include "schematic/qt/find_model_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "netlist/lbr_find.h"
#include "platform/control_id.h"

namespace {

RememberedPosition findModelPosition;
int lastChoice = find_model::kCurrentType;
std::string lastName;

}  // namespace

FindModelDialog::FindModelDialog(QWidget* parent) : CDialog2(kTemplate, &findModelPosition, parent) {
  setWindowTitle("Find Model");
  const char* labels[] = {"Current type", "Current library", "Disk"};
  auto* layout = new QVBoxLayout(this);
  // The three button ids follow each other from kCurrentType, so index 2 (Disk) is kCurrentType +
  // 2; Choice() counts back the same way, and the labels must keep this order.
  for (int i = 0; i < 3; ++i) {
    choices_[i] = WithControlId(new QRadioButton(labels[i], this), find_model::kCurrentType + i);
    choices_[i]->setChecked(find_model::kCurrentType + i == lastChoice);
    layout->addWidget(choices_[i]);
  }
  name_ = WithControlId(new QLineEdit(QString::fromStdString(lastName), this), kNameEdit);
  name_->setMaxLength(kNameLength);
  layout->addWidget(name_);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
}

int FindModelDialog::Choice() const {
  for (int i = 0; i < 3; ++i)
    if (choices_[i]->isChecked()) return find_model::kCurrentType + i;
  // With no button checked the current type counts as chosen.
  return find_model::kCurrentType;
}

std::string FindModelDialog::Name() const { return name_->text().toStdString(); }

void FindModelDialog::OnOK() {
  lastChoice = Choice();
  lastName = Name();
  CDialog2::OnOK();
}
