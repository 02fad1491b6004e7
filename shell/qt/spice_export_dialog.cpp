#include "shell/qt/spice_export_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/translated_text.h"

namespace {

constexpr int kSpiceFilter = 10119;  // "SPICE (*.CKT;*.STM)"

struct Choice {
  int id;
  int value;
  const char* text;
};
constexpr std::array<Choice, 3> kDialects = {{
    {19601, kDialectSpice2G, QT_TRANSLATE_NOOP("Quarvel", "SPICE 2G")},
    {19602, kDialectPspice, QT_TRANSLATE_NOOP("Quarvel", "PSpice")},
    {19603, kDialectSpice3, QT_TRANSLATE_NOOP("Quarvel", "SPICE3")},
}};
// The analysis boxes and their bits; the first three stand in the group
// "Analysis", TF and SENS below it.
constexpr std::array<Choice, 5> kAnalyses = {{
    {19605, kExportTransient, QT_TRANSLATE_NOOP("Quarvel", "Transient")},
    {19606, kExportAc, QT_TRANSLATE_NOOP("Quarvel", "AC")},
    {19607, kExportDc, QT_TRANSLATE_NOOP("Quarvel", "DC")},
    {19608, kExportTransferFunction, QT_TRANSLATE_NOOP("Quarvel", "TF")},
    {19609, kExportSensitivity, QT_TRANSLATE_NOOP("Quarvel", "SENS")},
}};
constexpr int kExpandBox = 19610;
constexpr int kReportBox = 19612;
constexpr int kOptionsBox = 19613;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

QCheckBox* Box(int id, const char* text, bool checked) {
  auto* box = WithControlId(new QCheckBox(WindowText(text)), id);
  box->setChecked(checked);
  return box;
}

}  // namespace

SpiceExportDialog::SpiceExportDialog(const SpiceExportSettings& settings, const std::string& path, QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent), settings_(settings) {
  setWindowTitle(tr("Convert to SPICE Format"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* type = new QGroupBox(tr("Spice type"));
  auto* typeColumn = new QVBoxLayout(type);
  for (std::size_t i = 0; i < kDialects.size(); ++i) {
    dialects_[i] = WithControlId(new QRadioButton(WindowText(kDialects[i].text)), kDialects[i].id);
    dialects_[i]->setChecked(kDialects[i].value == settings.dialect);
    typeColumn->addWidget(dialects_[i]);
  }
  top->addWidget(type);
  auto* analysis = new QGroupBox(tr("Analysis"));
  auto* analysisColumn = new QVBoxLayout(analysis);
  auto* others = new QVBoxLayout;
  for (std::size_t i = 0; i < kAnalyses.size(); ++i) {
    analyses_[i] = Box(kAnalyses[i].id, kAnalyses[i].text, (settings.analyses & kAnalyses[i].value) != 0);
    (i < 3 ? analysisColumn : others)->addWidget(analyses_[i]);
  }
  top->addWidget(analysis);
  expand_ = Box(kExpandBox, QT_TRANSLATE_NOOP("Quarvel", "Expand SUBCKT"), settings.expandSubcircuits);
  others->addWidget(expand_);
  others->addStretch();
  top->addLayout(others);
  auto* options = new QGroupBox(tr("Options"));
  auto* optionsColumn = new QVBoxLayout(options);
  report_ = Box(kReportBox, QT_TRANSLATE_NOOP("Quarvel", "Report"), settings.report);
  options_ = Box(kOptionsBox, QT_TRANSLATE_NOOP("Quarvel", ".Options"), settings.options);
  optionsColumn->addWidget(report_);
  optionsColumn->addWidget(options_);
  top->addWidget(options);
  layout->addLayout(top);
  auto* file = new QGroupBox(tr("File"));
  auto* fileRow = new QHBoxLayout(file);
  file_ = WithControlId(new QLineEdit(QString::fromStdString(path)), kFileEdit);
  file_->setMinimumWidth(320);
  fileRow->addWidget(file_);
  fileRow->addWidget(MakeButton(kBrowse, tr("Browse...")));
  layout->addWidget(file);
  auto* row = new QHBoxLayout;
  row->addStretch();
  AddOkCancelHelp(*row);
  layout->addLayout(row);
}

std::string SpiceExportDialog::Path() const { return file_->text().trimmed().toStdString(); }

void SpiceExportDialog::OnCommand(int id) {
  if (id != kBrowse) {
    CDialog2::OnCommand(id);
    return;
  }
  std::string path = Path();
  if (RunFileDialog(false, this, {}, path, kSpiceFilter, tr("Save As"))) file_->setText(QString::fromStdString(path));
}

void SpiceExportDialog::OnOK() {
  for (std::size_t i = 0; i < kDialects.size(); ++i)
    if (dialects_[i]->isChecked()) settings_.dialect = kDialects[i].value;
  settings_.analyses = 0;
  for (std::size_t i = 0; i < kAnalyses.size(); ++i)
    if (analyses_[i]->isChecked()) settings_.analyses |= kAnalyses[i].value;
  settings_.expandSubcircuits = expand_->isChecked();
  settings_.report = report_->isChecked();
  settings_.options = options_->isChecked();
  CDialog2::OnOK();
}

std::optional<std::string> RunSpiceExportDialog(const std::string& proposedPath, QWidget* parent) {
  SpiceExportDialog dialog(SpiceExportSettingsState(), proposedPath, parent);
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  SpiceExportSettingsState() = dialog.Settings();
  if (dialog.Path().empty()) return std::nullopt;
  return dialog.Path();
}
