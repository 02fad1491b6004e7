/*
 * Shows the two modal dialogs of Make Macro and manages the window of the macro circuit. The file
 * dialog edits the path in its headless fields, while the pin dialog only reports a row, which the
 * host passes to the headless dialog to get the GridText. The host places both over the active
 * window.
 */
#include "schematic/qt/make_macro_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "schematic/qt/circuit_window.h"
#include "shell/document_kinds.h"

namespace {

RememberedPosition filePosition;
RememberedPosition pinPosition;

// The returned layout has no parent yet; the caller must add it to its own layout, which then owns
// it.
QHBoxLayout* OkCancel(CDialog2& dialog) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = dialog.MakeButton(kIdOk, WindowText(QT_TRANSLATE_NOOP("Quarvel", "OK")));
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(dialog.MakeButton(kIdCancel, WindowText(QT_TRANSLATE_NOOP("Quarvel", "Cancel"))));
  return buttons;
}

}  // namespace

MakeMacroFileDialog::MakeMacroFileDialog(CMakeMacroDialog& fields, QWidget* parent)
    : CDialog2(kMacroFileDialog, &filePosition, parent), fields_(fields) {
  setWindowTitle(tr("Make Macro"));
  auto* group = new QGroupBox(tr("File"), this);
  auto* row = new QHBoxLayout(group);
  path_ = WithControlId(new QLineEdit(QString::fromStdString(fields.path), group), kMacroPathEdit);
  path_->setMaxLength(static_cast<int>(CMakeMacroDialog::kMaxPath));
  path_->setMinimumWidth(320);
  row->addWidget(path_);
  row->addWidget(MakeButton(kMacroBrowseButton, tr("Browse...")));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(OkCancel(*this));
}

void MakeMacroFileDialog::OnOK() {
  fields_.SetPath(path_->text().toStdString());
  EndDialog(kIdOk);
}

void MakeMacroFileDialog::OnCommand(int id) {
  if (id != kMacroBrowseButton) {
    CDialog2::OnCommand(id);
    return;
  }
  // The typed path is stored first so that OnBrowse starts from the current fields. The edit is
  // refilled from them afterwards, whether or not a file was chosen.
  fields_.SetPath(path_->text().toStdString());
  fields_.OnBrowse([](std::string& path) { return RunSaveAsDialog(kCircuitView, path); });
  path_->setText(QString::fromStdString(fields_.path));
}

PinNameListDialog::PinNameListDialog(const CPinNameDialog& fields, QWidget* parent)
    : CDialog2(kPinNameDialog, &pinPosition, parent) {
  setWindowTitle(tr("Choose Pin Name"));
  list_ = WithControlId(new QListWidget(this), kPinNameList);
  for (const std::string& name : fields.Names()) list_->addItem(QString::fromStdString(name));
  // OK without a click thus answers row 0; an empty list stays at row -1.
  list_->setCurrentRow(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(OkCancel(*this));
}

bool QtMakeMacroHost::RunMacroFileDialog(CMakeMacroDialog& dialog) {
  MakeMacroFileDialog shown(dialog, QApplication::activeWindow());
  return shown.DoModal() == kIdOk;
}

GridText* QtMakeMacroHost::RunPinNameDialog(CPinNameDialog& dialog) {
  PinNameListDialog shown(dialog, QApplication::activeWindow());
  return shown.DoModal() == kIdOk ? dialog.OnOK(shown.Row()) : nullptr;
}

int QtMakeMacroHost::NewMacroCircuit(const std::string& path, CCirDraw*& macro) {
  // A separate pointer is needed because a CCirDraw* cannot bind to a reference to
  // CircuitWindowView*. It starts null and is copied out whatever the answer, so the caller's
  // former pointer never survives the call.
  CircuitWindowView* window = nullptr;
  const int answer = NewCircuitForFile(path, window);
  macro = window;
  return answer;
}

void QtMakeMacroHost::CloseMacroCircuit(CCirDraw& macro) { macro.CloseFrame(); }

void QtMakeMacroHost::ShowMacroCircuit(CCirDraw& macro) { macro.ShowFrame(); }
