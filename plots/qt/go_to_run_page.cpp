#include "plots/qt/go_to_run_page.h"

#include <QFormLayout>
#include <QLabel>

#include "platform/control_id.h"
#include "plots/cursor_search.h"

CGoToRunPage::CGoToRunPage(const AnalysisView& analysis, const PlotCursors& cursors)
    : CPropertyPage2(ChooseGoToRunTemplate(analysis), tr("Case")), analysis_(analysis), cursors_(cursors) {}

void CGoToRunPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const PlotGroup* group = cursors_.SelectedCurve();
  const int run = group == nullptr ? 0 : analysis_.FindRunIndexOfPoint(CursorPointIndex(*group, 0), *group);
  lists_ = GoToRunChoices(analysis_, run);
  auto* form = new QFormLayout(this);
  int stepList = 0;
  for (const RunChoiceList& list : lists_) {
    const int id = list.of == RunChoiceList::Of::kTemperature ? kTemperatureList : kFirstStepList + stepList++;
    auto* combo = WithControlId(new QComboBox, id);
    for (const std::string& entry : list.entries) combo->addItem(QString::fromStdString(entry));
    combo->setCurrentIndex(list.selected);
    form->addRow(new QLabel(list.of == RunChoiceList::Of::kTemperature ? tr("Temperature")
                            : list.of == RunChoiceList::Of::kCase    ? tr("Case")
                                                                     : QString::fromStdString(list.label)),
                 combo);
    combos_.push_back(combo);
  }
  opened_ = true;
}

int CGoToRunPage::SelectedRun() {
  for (std::size_t i = 0; i < lists_.size() && i < combos_.size(); ++i) lists_[i].selected = combos_[i]->currentIndex();
  return SelectedGoToRun(analysis_, lists_);
}
