/*
 * Shows the transform window, the number of points and the on/off state of one analysis kind and
 * writes them back on OK. SettingsOf picks the record in the document for both directions, so the
 * constructor and OnOK work on the same one. Until OK the edits live only in the controls, which
 * OnOK finds by their ids.
 */
#include "plots/qt/dsp_parameters_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/dsp_parameters.h"
#include "platform/control_id.h"

namespace {

// Slot 1 is for AC and slot 0 for every other kind; EditDspParameters lets only transient and AC
// get this far. The result is a reference, so OnOK changes the document itself.
DspSettings& SettingsOf(AnalysisView& view) {
  return view.Document().dsp[static_cast<std::size_t>(view.analysisKind == kAcAnalysis ? 1 : 0)];
}

// front() on an empty vector is undefined, so a kind without limits gives an empty text.
std::string FirstLimitText(const AnalysisView& view) {
  const std::vector<std::string>& texts = view.KindState().limits.texts;
  return texts.empty() ? std::string() : texts.front();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CDspParametersDialog::CDspParametersDialog(AnalysisView& view, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), view_(view) {
  setWindowTitle(tr("DSP Parameters"));
  const bool ac = view.analysisKind == kAcAnalysis;
  const DspSettings texts = DspDialogTexts(SettingsOf(view), view.analysisKind, FirstLimitText(view));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // The rows refer to the strings inside texts instead of copying them, so texts has to outlive
  // the loop below.
  const struct {
    int label, edit;
    QString caption;
    const std::string& text;
  } rows[] = {
      {kUpperLabelId, kUpperId, ac ? tr("Upper Frequency Limit") : tr("Upper Time Limit"), texts.max},
      {kLowerLabelId, kLowerId, ac ? tr("Lower Frequency Limit") : tr("Lower Time Limit"), texts.min},
      {0, kPointsId, tr("Number of Points"), texts.points},
  };
  int line = 0;
  for (const auto& row : rows) {
    grid->addWidget(WithControlId(new QLabel(row.caption), row.label), line, 0);
    auto* edit = WithControlId(new QLineEdit(Text(row.text)), row.edit);
    edit->setMaxLength(kTextLength);
    grid->addWidget(edit, line++, 1);
  }
  layout->addLayout(grid);
  // Adding the grid to the dialog's layout made its widgets children of the dialog, so the lookup
  // comes after that step.
  FindControl(this, kLowerId)->setEnabled(!ac);
  auto* status = new QGroupBox(tr("Status"));
  auto* statusRow = new QHBoxLayout(status);
  auto* on = WithControlId(new QRadioButton(tr("On")), kOnId);
  auto* off = WithControlId(new QRadioButton(tr("Off")), kOffId);
  statusRow->addWidget(on);
  statusRow->addWidget(off);
  (texts.status != 0 ? on : off)->setChecked(true);
  layout->addWidget(status);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
}

void CDspParametersDialog::OnOK() {
  DspSettings edited;
  edited.max = ItemText(kUpperId).toStdString();
  edited.min = ItemText(kLowerId).toStdString();
  edited.points = ItemText(kPointsId).toStdString();
  edited.status = FindControlAs<QRadioButton>(this, kOnId)->isChecked() ? 1 : 0;
  ApplyDspDialog(SettingsOf(view_), edited);
  // The callback may be unset, and calling an empty std::function would throw.
  if (view_.markModified) view_.markModified();
  CDialog2::OnOK();
}

void EditDspParameters(AnalysisView& view) {
  if (view.analysisKind != kTransientAnalysis && view.analysisKind != kAcAnalysis) return;
  CDspParametersDialog(view).DoModal();
}
