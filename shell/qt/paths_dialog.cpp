/*
 * Edits the program's folder lists, one line edit per list. The table ties each edit to its folder
 * kind; OnInitDialog fills the edits through it and OnOK writes them back, but only after
 * CheckFolder has passed every list, so either all lists are taken over or none.
 */
#include "shell/qt/paths_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "platform/translated_text.h"

namespace {

struct FolderField {
  int id;
  int kind;
  const char* label;
};
constexpr FolderField kFields[] = {
    {CPathsDlg::kDataFoldersId, kDataFolders,
     QT_TRANSLATE_NOOP("Quarvel", "&Data (circuits, SPICE files, waveforms):")},
    {CPathsDlg::kLibraryFoldersId, kLibraryFolders,
     QT_TRANSLATE_NOOP("Quarvel", "&Library (model libraries, macros, include files):")},
    {CPathsDlg::kPictureFoldersId, kPictureFolders, QT_TRANSLATE_NOOP("Quarvel", "&Pictures:")},
};
// The order OnOK checks the lists in; ids the dialog does not hold pass.
constexpr int kCheckOrder[] = {11108, 11109, 11110, 11112, 11114, 11113, 11111};
constexpr int kEditWidth = 420;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CPathsDlg::CPathsDlg(QWidget* parent) : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle(tr("Folders"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const FolderField& field : kFields) {
    auto* edit = WithControlId(new QLineEdit, field.id);
    edit->setMinimumWidth(kEditWidth);
    auto* label = new QLabel(WindowText(field.label));
    label->setBuddy(edit);
    // Labels take rows 0, 2 and 4, and each edit the row below its label.
    grid->addWidget(label, row++, 0);
    grid->addWidget(edit, row++, 0);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
}

void CPathsDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  for (const FolderField& field : kFields) SetItemText(field.id, QString::fromStdString(GetFolderList(field.kind)));
}

// False covers both a control that is not in the dialog and a list without a missing folder, for
// which FindFirstMissingFolder returns nonzero.
bool CPathsDlg::CheckFolder(int id) {
  QWidget* control = FindControl(this, id);
  if (control == nullptr) return false;
  std::string missing;
  if (FindFirstMissingFolder(ItemText(id).toStdString(), missing) != 0) return false;
  ReportMessage("F", "Bad path '%s'.", missing);
  control->setFocus();
  return true;
}

void CPathsDlg::OnOK() {
  bool failed = false;
  // CheckFolder stands left of || so that it runs for every id; the other way round, the first
  // failure would stop the later checks. With bad data and picture folders both are reported, and
  // the focus ends on the pictures, checked last.
  for (const int id : kCheckOrder) failed = CheckFolder(id) || failed;
  if (failed) return;
  for (const FolderField& field : kFields) SetFolderList(field.kind, ItemText(field.id).toStdString());
  CDialog2::OnOK();
}
