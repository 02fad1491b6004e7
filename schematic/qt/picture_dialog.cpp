/*
 * Lays out the picture dialog and carries values between its controls and CPictureDlg. The file
 * name and width are copied into the controls at construction and back in OnOK, while the colour
 * grids work through items that point at the colour fields of the rules object. Browse only
 * changes the file edit, so a picked file reaches the rules with OK like a typed one.
 */
#include "schematic/qt/picture_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_folders.h"
#include "platform/combo_functions.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "shell/picture_extensions.h"

namespace {

constexpr int kOpenPictureFilters = 10146;

RememberedPosition& Position() {
  // One static object serves every picture dialog, so it outlives the window that uses it.
  static RememberedPosition position;
  return position;
}

// The alignment keeps the grid at its own size in the top left corner instead of stretching it
// with the box. Adding it to the layout also makes the box its parent.
QGroupBox* GridGroup(const QString& title, ColorGrid* grid, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  (new QVBoxLayout(box))->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
  return box;
}

}  // namespace

CPictureDlgWindow::CPictureDlgWindow(CPictureDlg& rules, QWidget* parent)
    : CDialog2(CPictureDlg::kTemplateId, &Position(), parent), rules_(rules),
      file_(WithControlId(new QLineEdit(this), CPictureDlg::kFileId)),
      width_(WithControlId(new QComboBox(this), CPictureDlg::kWidthId)) {
  setWindowTitle(tr("Picture"));
  auto* layout = new QVBoxLayout(this);
  auto* fileRow = new QHBoxLayout;
  file_->setMaxLength(static_cast<int>(CPictureDlg::kFileLimit));
  file_->setText(QString::fromStdString(rules.file));
  file_->setMinimumWidth(320);
  fileRow->addWidget(file_);
  fileRow->addWidget(MakeButton(CPictureDlg::kBrowseId, tr("&Browse...")));
  layout->addLayout(fileRow);
  auto* grids = new QHBoxLayout;
  auto* colour = new ColorGrid(CPictureDlg::kColourId, 0, true, this);
  // The items hold pointers into the rules object, which must outlive the window. They are
  // initialised through rules_, so that member has to stay declared before them.
  colour->AttachButtons(&colourItems_);
  grids->addWidget(GridGroup(tr("Line"), colour, this));
  auto* fill = new ColorGrid(CPictureDlg::kFillColourId, 0, true, this);
  fill->AttachButtons(&fillItems_);
  grids->addWidget(GridGroup(tr("Fill"), fill, this));
  layout->addLayout(grids);
  auto* form = new QFormLayout;
  ComboAddNumbers(*width_, 10, rules.width);
  form->addRow(tr("Width"), width_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  layout->addLayout(buttons);
  file_->setFocus();
}

void CPictureDlgWindow::OnCommand(int id) {
  if (id != CPictureDlg::kBrowseId) return CDialog2::OnCommand(id);
  std::string path;
  // The path starts empty, not with the name in the edit; if the dialog is cancelled the edit
  // keeps its text.
  if (RunFileDialog(true, this, GetFolderList(kPictureFolders), path, kOpenPictureFilters, tr("Open Picture"),
                    &OpenPictureFilterIndex()))
    file_->setText(QString::fromStdString(path));
}

void CPictureDlgWindow::OnOK() {
  rules_.file = file_->text().toStdString();
  // Entry 0 stands for width 1, so index 4 stores 5.
  rules_.width = width_->currentIndex() + 1;
  // Runs after both fields are stored, so the rules see the edited values; their result ends the
  // dialog.
  EndDialog(rules_.OnOK());
}
