/*
 * Asks for the format, file and renaming option of a PCB netlist. The format table drives the
 * radio buttons, the extension put on the path and the filter of the save dialog. The dialog works
 * on its own copy of the choice; RunPcbNetlistDialog proposes a path, runs the dialog and, after
 * OK only, stores the choice for the next time and returns it with the path.
 */
#include "shell/qt/pcb_netlist_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/file_names.h"
#include "netlist/pcb_export.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/translated_text.h"

namespace {

// The filter is a description and a pattern, each ended by '|'.
struct PcbFormat {
  int button;
  const char* text;
  const char* extension;
  const char* filter;
};
constexpr std::array<PcbFormat, 5> kFormats = {{
    {kPcbProtel1, QT_TRANSLATE_NOOP("Quarvel", "Protel &1"), "NET", "Protel (*.NET)|*.NET|"},
    {kPcbProtel2, QT_TRANSLATE_NOOP("Quarvel", "Protel &2"), "NET", "Protel (*.NET)|*.NET|"},
    {kPcbAccel, QT_TRANSLATE_NOOP("Quarvel", "&Accel"), "NET", "Accel (*.NET)|*.NET|"},
    {kPcbOrcad, QT_TRANSLATE_NOOP("Quarvel", "&OrCad"), "NET", "OrCad (*.NET)|*.NET|"},
    {kPcbPads, QT_TRANSLATE_NOOP("Quarvel", "&PADS"), "ASC", "PADS (*.asc)|*.asc|"},
}};

// Null for a number that is not in the table.
const PcbFormat* FindFormat(int button) {
  for (const PcbFormat& format : kFormats)
    if (format.button == button) return &format;
  return nullptr;
}

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

// Handed out by reference to one static object, so an assignment through it lasts until the
// program ends.
PcbNetlistChoice& RememberedPcbNetlistChoice() {
  static PcbNetlistChoice choice;
  return choice;
}

CPcbNetlistDlg::CPcbNetlistDlg(const PcbNetlistChoice& choice, const std::string& path, QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent), choice_(choice) {
  setWindowTitle(tr("PCB Netlist"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Format"));
  auto* column = new QVBoxLayout(group);
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    const int button = kFormats[i].button;
    formats_[i] = WithControlId(new QRadioButton(WindowText(kFormats[i].text)), button);
    formats_[i]->setChecked(button == choice.formatButton);
    // clicked comes from the user's clicks and not from setChecked, so preselecting a format
    // leaves the proposed path as it is.
    connect(formats_[i], &QRadioButton::clicked, this, [this, button] { FormatChosen(button); });
    column->addWidget(formats_[i]);
  }
  layout->addWidget(group);
  auto* pathRow = new QHBoxLayout;
  path_ = WithControlId(new QLineEdit(QString::fromStdString(path)), kPathEdit);
  path_->setMinimumWidth(320);
  pathRow->addWidget(path_);
  pathRow->addWidget(MakeButton(kBrowse, tr("Browse...")));
  layout->addLayout(pathRow);
  rename_ = WithControlId(new QCheckBox(tr("&Rename components")), kRename);
  rename_->setChecked(choice.renameComponents);
  layout->addWidget(rename_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  AddOkCancelHelp(*row);
  layout->addLayout(row);
}

std::string CPcbNetlistDlg::Path() const { return path_->text().trimmed().toStdString(); }

// Falls back to the format the dialog was opened with when no button is checked, as happens if
// that format is not in the table.
int CPcbNetlistDlg::CheckedFormat() const {
  for (std::size_t i = 0; i < kFormats.size(); ++i)
    if (formats_[i]->isChecked()) return kFormats[i].button;
  return choice_.formatButton;
}

// An empty path stays empty instead of becoming a bare extension. FindFormat cannot return null
// here, since the numbers connected to this method come from the same table.
void CPcbNetlistDlg::FormatChosen(int button) {
  std::string path = Path();
  if (path.empty()) return;
  ReplaceExtension(path, FindFormat(button)->extension);
  path_->setText(QString::fromStdString(path));
}

// Browse... starts from the path typed so far, with the filter of the checked format. The edit
// changes only when the save dialog returns true; other commands go to the base class.
void CPcbNetlistDlg::OnCommand(int id) {
  if (id != kBrowse) {
    CDialog2::OnCommand(id);
    return;
  }
  std::string path = Path();
  const PcbFormat* format = FindFormat(CheckedFormat());
  if (format != nullptr && RunSaveFileDialog(this, path, format->filter, tr("Save As")))
    path_->setText(QString::fromStdString(path));
}

// choice_ is written here alone, so Choice() holds the user's settings only after OK.
void CPcbNetlistDlg::OnOK() {
  choice_.formatButton = CheckedFormat();
  choice_.renameComponents = rename_->isChecked();
  CDialog2::OnOK();
}

// The path is proposed from the window title and the remembered format at each call. Cancel
// returns nullopt and leaves the remembered choice alone. After OK the path comes back trimmed but
// otherwise unchecked, so the caller must be ready for an empty one.
std::optional<PcbNetlistRequest> RunPcbNetlistDialog(const std::string& windowTitle, QWidget* parent) {
  PcbNetlistChoice& remembered = RememberedPcbNetlistChoice();
  CPcbNetlistDlg dialog(remembered, ProposedPcbNetlistPath(windowTitle, remembered.formatButton), parent);
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  remembered = dialog.Choice();
  return PcbNetlistRequest{remembered, dialog.Path()};
}
