/*
 * Asks for a group name in a small modal dialog and returns the text as typed, without trimming or
 * checking it. Cancel and OK on an empty field both give an empty string, so a caller cannot tell
 * them apart.
 */
#include "libedit/qt/add_group_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dialog_base.h"

namespace {

constexpr int kTemplate = 208;
constexpr int kNameEdit = 12620;

class AddGroupDialog : public CDialog2 {
 public:
  explicit AddGroupDialog(QWidget* parent) : CDialog2(kTemplate, nullptr, parent) {
    setWindowTitle("Add Group");
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox("Enter the group name", this);
    auto* inside = new QVBoxLayout(box);
    name_ = new QLineEdit(box);
    name_->setProperty("qvId", kNameEdit);
    inside->addWidget(name_);
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeButton(kIdOk, "OK"));
    row->addWidget(MakeButton(kIdCancel, "Cancel"));
    layout->addLayout(row);
  }
  std::string Name() const { return name_->text().toStdString(); }

 protected:
  void OnInitDialog() override {
    CDialog2::OnInitDialog();
    // Set after the base class has done its own setup, so that typing goes straight into the name.
    name_->setFocus();
  }

 private:
  QLineEdit* name_;
};

}  // namespace

std::string AskGroupName(QWidget* parent) {
  AddGroupDialog dialog(parent);
  // The dialog object outlives DoModal, so its field can still be read here.
  return dialog.DoModal() == kIdOk ? dialog.Name() : std::string();
}
