/*
 * Runs the two label commands of an analysis window and their dialogs. Each command starts from
 * the selected curve, opens its dialog and acts only after OK. Branch labels are computed at one x
 * and handed to the plot's mouse tools; point labels are stored as text in the curve's row,
 * computed from there and drawn by a repaint. The enabling tests look at the run state and the
 * data each time they are asked.
 */
#include "plots/qt/label_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "circuit/analysis_state.h"
#include "core/parse_value.h"
#include "platform/control_id.h"
#include "plots/branch_labels.h"
#include "plots/plot_display.h"
#include "plots/plot_paint.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot_widget.h"
#include "shell/command_ids.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kLocationLength = 10;

// The branch dialog holds a reference to this object, so what OnOK writes is there at the next
// opening. Only the placement choice lasts that long, because the dialog's constructor clears the
// text.
BranchLabelChoice rememberedChoice;

bool RunIdle() { return AnalysisRun.Running == 0 && AnalysisRun.Paused == 0; }

bool DataReady(AnalysisView& view) {
  // plottedCount is fitted to the groups that exist before it becomes a length: 5 with three
  // groups gives 3, and a negative count gives 0.
  const auto plotted = static_cast<std::size_t>(std::clamp<int>(view.plottedCount, 0, static_cast<int>(view.plotGroups.size())));
  return IsPlotDataReady({view.plotGroups.data(), plotted});
}

// The selected curve, or null.
PlotGroup* CurrentRecord(AnalysisPlotView& window) {
  AnalysisView& view = window.View();
  const int selected = window.Display().state.selectedGroup;
  if (selected < 0 || selected >= view.plottedCount) return nullptr;
  return &view.plotGroups[static_cast<std::size_t>(selected)];
}

// The pointer leads into the document's vector, so it holds only until rows are added or removed.
// It is null when the view is of no analysis kind or the group's row index lies outside the rows.
CurveRow* RowOf(AnalysisView& view, const PlotGroup& group) {
  if (!IsAnalysisKind(view.analysisKind)) return nullptr;
  std::vector<CurveRow>& rows = view.Document().kinds[static_cast<std::size_t>(view.analysisKind)].curveRows;
  if (group.curveRow < 0 || group.curveRow >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(group.curveRow)];
}

// The run's legend: the view's legend run is that run for the call.
std::string LegendOfRun(AnalysisView& view, int run) {
  const int shown = view.displayedRun;
  // BuildRunLegendText takes no run and goes by displayedRun, so that field is switched for the
  // call and put back before returning; otherwise the view would stay on the last labelled run.
  view.displayedRun = run;
  std::string legend = view.BuildRunLegendText(0, false);
  view.displayedRun = shown;
  return legend;
}

void LabelBranches(AnalysisPlotView& window) {
  PlotGroup* group = CurrentRecord(window);
  if (group == nullptr) return;
  const bool chart = group->ChartType != 0;
  CBranchLabelDlg dialog(rememberedChoice, chart, MainFrame());
  if (dialog.DoModal() != kIdOk) return;
  AnalysisView& view = window.View();
  const int index = window.Display().state.selectedGroup;
  std::optional<double> location;
  // Automatic placement leaves the location empty when the layout has no entry for the curve, and
  // the command then ends without labels.
  if (!rememberedChoice.manual) {
    const PlotLayout& layout = window.Display().Layout();
    if (static_cast<std::size_t>(index) < layout.groups.size())
      location = WidestSpreadLocation(view, *group, layout.groups[static_cast<std::size_t>(index)]);
  } else {
    // The typed text is held to a different range for each curve type: a polar or Smith chart
    // takes a frequency, so the analysis's frequency range applies, while other curves use the
    // range of their own X axis.
    const AnalysisAxisRanges ranges = AnalysisRangesOf(view);
    location = chart ? ClampLabelLocation(ParseValue(rememberedChoice.text.toStdString()), ranges.frequencyMin,
                                          ranges.frequencyMax)
                     : ClampLabelLocation(ParseValue(rememberedChoice.text.toStdString()), group->AxisMin[0],
                                          group->AxisMax[0]);
  }
  if (!location) return;
  const std::vector<BranchLabel> labels =
      BranchLabelsAt(view, *group, *location, [&view](int run) { return LegendOfRun(view, run); });
  window.Mouse().Tools().AddBranchLabels(index, labels, !rememberedChoice.manual);
}

void LabelPoints(AnalysisPlotView& window) {
  PlotGroup* group = CurrentRecord(window);
  AnalysisView& view = window.View();
  CurveRow* row = group != nullptr ? RowOf(view, *group) : nullptr;
  if (row == nullptr) return;
  CPointLabelDlg dialog(*row, MainFrame());
  if (dialog.DoModal() != kIdOk) return;
  // The row already holds the new text and switch here. In probe mode the labels are not computed,
  // and only the repaint follows.
  if (view.markModified) view.markModified();
  if (view.probeState == kProbeNone) ComputePointLabels(view, *group, *row);
  window.Plot()->Repaint();
}

}  // namespace

CBranchLabelDlg::CBranchLabelDlg(BranchLabelChoice& choice, bool chart, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), choice_(choice) {
  setWindowTitle(tr("Branch Labels"));
  choice_.text.clear();
  auto* layout = new QVBoxLayout(this);
  automatic_ = WithControlId(new QRadioButton(tr("&Automatic placement")), kAutomaticId);
  manual_ = WithControlId(new QRadioButton(chart ? tr("User selected location, F  =") : tr("X  =")), kManualId);
  location_ = WithControlId(new QLineEdit, kLocationId);
  location_->setMaxLength(kLocationLength);
  layout->addWidget(automatic_);
  auto* manualRow = new QHBoxLayout;
  manualRow->addWidget(manual_);
  manualRow->addWidget(location_);
  layout->addLayout(manualRow);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  // textEdited comes from the user's typing alone, so typing an x chooses manual placement while
  // text set by the program would not.
  connect(location_, &QLineEdit::textEdited, this, [this] { manual_->setChecked(true); });
}

void CBranchLabelDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  (choice_.manual ? manual_ : automatic_)->setChecked(true);
  if (choice_.manual) location_->setFocus();
}

void CBranchLabelDlg::OnOK() {
  choice_.manual = manual_->isChecked();
  choice_.text = location_->text();
  CDialog2::OnOK();
}

CPointLabelDlg::CPointLabelDlg(CurveRow& row, QWidget* parent) : CDialog2(kTemplateId, nullptr, parent), row_(row) {
  setWindowTitle(tr("Point Labels"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Enter the values separated by commas.")));
  values_ = WithControlId(new QPlainTextEdit, kValuesId);
  layout->addWidget(values_);
  auto* switches = new QHBoxLayout;
  on_ = WithControlId(new QRadioButton(tr("O&n")), kOnId);
  off_ = WithControlId(new QRadioButton(tr("O&ff")), kOffId);
  switches->addWidget(on_);
  switches->addWidget(off_);
  layout->addLayout(switches);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  // textChanged is also sent when the program fills the box. The focus test keeps that from
  // choosing On: OnInitDialog loads the text before it gives the box the focus, so a row that is
  // switched off opens with Off chosen.
  connect(values_, &QPlainTextEdit::textChanged, this, [this] {
    if (values_->hasFocus()) on_->setChecked(true);
  });
}

void CPointLabelDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  values_->setPlainText(QString::fromStdString(row_.dataPoints));
  (row_.showDataPoints != 0 ? on_ : off_)->setChecked(true);
  values_->setFocus();
}

void CPointLabelDlg::OnOK() {
  // The text goes into the row as typed, without a check here; Cancel never gets this far and
  // leaves the row as it was.
  row_.dataPoints = values_->toPlainText().toStdString();
  row_.showDataPoints = on_->isChecked() ? 1 : 0;
  CDialog2::OnOK();
}

void RegisterLabelCommands(AnalysisPlotView& window) {
  CommandTable& table = window.ViewCommands();
  // Fewer than two runs give no branches to tell apart, hence the run count in this test.
  table.Register(
      cmd::kLabelWaveform,
      [&window](int) { return window.View().RunCount() >= 2 && RunIdle() && DataReady(window.View()); },
      [&window](int) { LabelBranches(window); });
  table.Register(
      cmd::kLabelPoints,
      [&window](int) {
        return RunIdle() && DataReady(window.View()) && window.View().WindowType() == kAnalysisPlotWindow;
      },
      [&window](int) { LabelPoints(window); });
}
