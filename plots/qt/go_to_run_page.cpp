/*
 * Offers the runs of an analysis as one combo box per run variable and turns the chosen entries
 * back into a run index. In a performance window the cursors belong to that window's own view,
 * while the lists come from the analysis it measures, so both views are kept. OnInitDialog builds
 * lists_ and combos_ side by side, and SelectedRun relies on equal indexes in the two.
 */
#include "plots/qt/go_to_run_page.h"

#include <algorithm>

#include <QFormLayout>
#include <QLabel>

#include "platform/control_id.h"
#include "plots/cursor_search.h"
#include "plots/performance_plot_view.h"

namespace {

const PerformancePlotView* PerformanceViewOf(const AnalysisView& analysis) {
  return analysis.WindowType() == kPerformancePlotWindow ? dynamic_cast<const PerformancePlotView*>(&analysis) : nullptr;
}

const AnalysisView& RunsOf(const AnalysisView& analysis) {
  const PerformancePlotView* performance = PerformanceViewOf(analysis);
  return performance != nullptr ? performance->Analysis() : analysis;
}

}  // namespace

CGoToRunPage::CGoToRunPage(const AnalysisView& analysis, const PlotCursors& cursors)
    : CPropertyPage2(ChooseGoToRunTemplate(RunsOf(analysis)), tr("Case")),
      analysis_(analysis),
      performance_(PerformanceViewOf(analysis)),
      runs_(RunsOf(analysis)),
      cursors_(cursors) {}

const PlotRowState* CGoToRunPage::PerformanceRow() const {
  if (performance_ == nullptr || performance_->plots.empty()) return nullptr;
  // The plot number is forced into range: with three plots, -1 reads plot 0 and 5 reads plot 2.
  // The test for no plots has to come first, or the upper bound would be -1.
  const int plot = std::clamp(cursors_.Selected(), 0, static_cast<int>(performance_->plots.size()) - 1);
  return &performance_->plots[static_cast<std::size_t>(plot)].row;
}

void CGoToRunPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const PlotGroup* group = cursors_.SelectedCurve();
  const int run = group == nullptr ? 0 : analysis_.FindRunIndexOfPoint(CursorPointIndex(*group, 0), *group);
  const PlotRowState* row = PerformanceRow();
  // With a performance row the lists are built for run -1, and FollowPlotRowState then adjusts
  // them to the row and the run.
  lists_ = GoToRunChoices(runs_, row != nullptr ? -1 : run);
  if (row != nullptr) FollowPlotRowState(runs_, *row, lists_, run);
  auto* form = new QFormLayout(this);
  int stepList = 0;
  for (const RunChoiceList& list : lists_) {
    // The temperature takes no step number: temperature plus two stepped parameters give the ids
    // 20501, 20522 and 20523.
    const int id = list.of == RunChoiceList::Of::kTemperature ? kTemperatureList : kFirstStepList + stepList++;
    auto* combo = WithControlId(new QComboBox, id);
    for (const std::string& entry : list.entries) combo->addItem(QString::fromStdString(entry));
    combo->setCurrentIndex(list.selected);
    combo->setEnabled(list.enabled);
    form->addRow(new QLabel(list.of == RunChoiceList::Of::kTemperature ? tr("Temperature")
                            : list.of == RunChoiceList::Of::kCase    ? tr("Case")
                                                                     : QString::fromStdString(list.label)),
                 combo);
    combos_.push_back(combo);
  }
  opened_ = true;
}

int CGoToRunPage::SelectedRun() {
  // Before the page is initialised both vectors are empty and nothing is copied.
  for (std::size_t i = 0; i < lists_.size() && i < combos_.size(); ++i) lists_[i].selected = combos_[i]->currentIndex();
  if (const PlotRowState* row = PerformanceRow()) return SelectedPerformanceRun(runs_, *row, lists_);
  return SelectedGoToRun(runs_, lists_);
}
