/*
 * Edits the Monte Carlo settings that the document keeps for the view's analysis kind. The
 * constructor loads the controls from that state, and nothing is written back until OnOK, so
 * cancelling leaves it as it was. Distribution and on/off state share one integer, split when
 * loading and rebuilt when storing.
 */
#include "plots/qt/monte_carlo_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "circuit/analysis_state.h"
#include "core/text_edits.h"
#include "platform/control_id.h"

namespace {

// The low two bits of monteCarlo hold the distribution, 1 to 3 as in the table below;
// kMonteCarloOn is tested apart from them.
constexpr int kDistributionMask = 0x3;

// The distribution radios and the word each stands for.
constexpr struct {
  int id;
  int distribution;
  const char* text;
} kDistributions[] = {
    {CMonteCarloDialog::kUniformId, 2, QT_TRANSLATE_NOOP("CMonteCarloDialog", "Uniform")},
    {CMonteCarloDialog::kGaussianId, 1, QT_TRANSLATE_NOOP("CMonteCarloDialog", "Gaussian")},
    {CMonteCarloDialog::kWorstCaseId, 3, QT_TRANSLATE_NOOP("CMonteCarloDialog", "Worst Case")},
};

// Indexes the kinds without a range check, so the view's kind must be valid; OpenMonteCarloOptions
// tests it before building the dialog.
AnalysisKindState& KindOf(AnalysisView& view) {
  return view.Document().kinds[static_cast<std::size_t>(view.analysisKind)];
}

}  // namespace

CMonteCarloDialog::CMonteCarloDialog(AnalysisView& view, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), view_(view) {
  setWindowTitle(tr("Monte Carlo Options"));
  const AnalysisKindState& kind = KindOf(view);
  auto* layout = new QVBoxLayout(this);
  auto* distribution = new QGroupBox(tr("Distribution to Use:"));
  auto* distributionRow = new QHBoxLayout(distribution);
  for (const auto& row : kDistributions) {
    auto* radio = WithControlId(new QRadioButton(tr(row.text)), row.id);
    // Stored bits of 0 match no row and leave all three radios unchecked. The group box keeps
    // these radios exclusive among themselves, apart from On and Off.
    radio->setChecked((kind.monteCarlo & kDistributionMask) == row.distribution);
    distributionRow->addWidget(radio);
  }
  layout->addWidget(distribution);
  auto* status = new QGroupBox(tr("Status:"));
  auto* statusRow = new QHBoxLayout(status);
  auto* on = WithControlId(new QRadioButton(tr("On")), kOnId);
  auto* off = WithControlId(new QRadioButton(tr("Off")), kOffId);
  (kind.monteCarlo & kMonteCarloOn ? on : off)->setChecked(true);
  statusRow->addWidget(on);
  statusRow->addWidget(off);
  layout->addWidget(status);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Number of Runs")), 0, 0);
  auto* runs = WithControlId(new QLineEdit(QString::fromStdString(kind.monteCarloRuns)), kRunsId);
  runs->setMaxLength(kRunsLength);
  grid->addWidget(runs, 0, 1);
  grid->addWidget(new QLabel(tr("Report When")), 1, 0);
  grid->addWidget(WithControlId(new QLineEdit(QString::fromStdString(kind.monteCarloPerformance)), kReportId), 1, 1);
  grid->addWidget(MakeButton(kGetId, tr("Get")), 1, 2);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
}

void CMonteCarloDialog::OnCommand(int id) {
  if (id != kGetId) return CDialog2::OnCommand(id);
  InsertPerformanceCall(view_, *FindControlAs<QLineEdit>(this, kReportId));
}

void CMonteCarloDialog::OnOK() {
  AnalysisKindState& kind = KindOf(view_);
  std::string runs = ItemText(kRunsId).toStdString();
  kind.monteCarloRuns = TrimSpaces(runs);
  kind.monteCarloPerformance = ItemText(kReportId).toStdString();
  // The order matters: the loop assigns the distribution, so the on flag has to be added
  // afterwards or it would be overwritten. With Gaussian and On the result is 1 | kMonteCarloOn;
  // with no distribution checked the low bits stay 0.
  kind.monteCarlo = 0;
  for (const auto& row : kDistributions)
    if (FindControlAs<QRadioButton>(this, row.id)->isChecked()) kind.monteCarlo = row.distribution;
  if (FindControlAs<QRadioButton>(this, kOnId)->isChecked()) {
    kind.monteCarlo |= kMonteCarloOn;
    for (StepSlot& slot : kind.stepSlots) slot.flags &= ~kStepEnabled;
  }
  if (view_.markModified) view_.markModified();
  CDialog2::OnOK();
}

void OpenMonteCarloOptions(AnalysisView& view) {
  if (IsAnalysisKind(view.analysisKind)) CMonteCarloDialog(view).DoModal();
}
