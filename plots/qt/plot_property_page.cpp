/*
 * Gives the Plot pages their common parts: the waveform list filler, the title field with its Auto
 * box, and the temperature and step lists. Title edits stay in the controls until ApplyTitle hands
 * them over. A choice in a run list goes into the PlotPageBase at once, and ReadRunChoices later
 * carries it into the row state. A page that never added one of these groups can still call its
 * apply, restore, show and read methods, which then do nothing.
 */
#include "plots/qt/plot_property_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/control_id.h"
#include "plots/qt/plot_sheet_context.h"

void FillWaveformList(QListWidget& list, const std::vector<PlotGroup>& records, int wanted) {
  // The row is read before clear(), which would reset it. With three records, wanted 7 falls back
  // to entry 0, and wanted -1 with row 2 current selects row 2 again.
  const int present = list.currentRow();
  // Clearing and refilling would otherwise reach the page as selections by the user. The caller
  // has to refresh whatever depends on the selected row.
  const QSignalBlocker quiet(&list);
  list.clear();
  for (const PlotGroup& g : records) list.addItem(QString::fromStdString(g.yText));
  int row = wanted == -1 ? present : wanted;
  if (row < 0 || row >= list.count()) row = 0;
  if (list.count()) list.setCurrentRow(row);
}

CPlotPage::CPlotPage(int templateId, const QString& caption, const AnalysisView& analysis, int windowType,
                     int stepLists)
    : CPropertyPage2(templateId, caption), choices_(analysis, windowType, stepLists) {}

void CPlotPage::AddTitleControls(QGridLayout& layout, int row, std::string& title, int& autoTitle,
                                 std::string automatic) {
  titleEdits_ = std::make_unique<PlotTitleEdits>(title, autoTitle);
  automaticTitle_ = std::move(automatic);
  layout.addWidget(new QLabel(tr("Title")), row, 0);
  title_ = WithControlId(new QLineEdit(QString::fromStdString(title)), kTitleId);
  title_->setMaxLength(99);
  layout.addWidget(title_, row, 1, 1, 2);
  autoTitle_ = WithControlId(new QCheckBox(tr("Auto")), kAutoTitleId);
  autoTitle_->setChecked(autoTitle != 0);
  layout.addWidget(autoTitle_, row, 3);
  connect(autoTitle_, &QCheckBox::clicked, this, [this] { OnAutoTitle(); });
  // textEdited reports typing only, so the setText calls here and in OnAutoTitle do not pass for
  // edits.
  connect(title_, &QLineEdit::textEdited, this, [this] { SetModified(true); });
  if (autoTitle) {
    title_->setText(QString::fromStdString(automaticTitle_));
    title_->setReadOnly(true);
  }
}

// Ticking Auto replaces the typed text at once. Clearing it leaves the automatic text in the field
// as a start for editing.
void CPlotPage::OnAutoTitle() {
  const bool on = autoTitle_->isChecked();
  title_->setReadOnly(on);
  if (on) title_->setText(QString::fromStdString(automaticTitle_));
  SetModified(true);
}

void CPlotPage::ApplyTitle() {
  if (!titleEdits_) return;
  titleEdits_->Apply(title_->text().toStdString(), autoTitle_->isChecked() ? 1 : 0);
}

void CPlotPage::RestoreTitle() {
  if (titleEdits_) titleEdits_->Restore();
}

void CPlotPage::AddRunChoiceControls(QGridLayout& layout, int row) {
  auto* group = WithControlId(new QGroupBox(tr("Temperature")), kTemperatureGroupId);
  auto* groupLayout = new QGridLayout(group);
  temperature_ = WithControlId(new QComboBox, kTemperatureId);
  groupLayout->addWidget(temperature_, 0, 0);
  layout.addWidget(group, row, 0, 1, 4);
  auto* steps = new QGridLayout;
  // Two lists share a grid row, each with its label on the left: list 3 goes to row 1, with its
  // label in column 2 and its box in column 3.
  for (int s = 0; s < Choices().StepListCount(); ++s) {
    const auto k = static_cast<std::size_t>(s);
    stepLabels_[k] = WithControlId(new QLabel, kFirstStepLabelId + s);
    steps_[k] = WithControlId(new QComboBox, kFirstStepListId + s);
    steps->addWidget(stepLabels_[k], s / 2, (s % 2) * 2);
    steps->addWidget(steps_[k], s / 2, (s % 2) * 2 + 1);
    // The new position is stored before OnStepChoiceChanged is told of it. All step lists are then
    // shown again, because one choice can change the others.
    connect(steps_[k], &QComboBox::activated, this, [this, s](int position) {
      Choices().steps[static_cast<std::size_t>(s)].selected = position;
      Choices().OnStepChoiceChanged(s);
      for (int t = 0; t < Choices().StepListCount(); ++t)
        ShowList(*steps_[static_cast<std::size_t>(t)], Choices().steps[static_cast<std::size_t>(t)]);
      SetModified(true);
    });
  }
  layout.addLayout(steps, row + 1, 0, 1, 4);
  connect(temperature_, &QComboBox::activated, this, [this](int position) {
    Choices().temperature.selected = position;
    SetModified(true);
  });
}

// clear() also loses the current entry, so the selection is set only after the texts are back in.
void CPlotPage::ShowList(QComboBox& combo, const ChoiceList& list) {
  const QSignalBlocker quiet(&combo);
  combo.clear();
  for (const std::string& text : list.texts) combo.addItem(QString::fromStdString(text));
  combo.setCurrentIndex(list.selected);
}

void CPlotPage::ShowRunChoices(const PlotRowState& row, bool axes) {
  if (!temperature_) return;
  // The lists are filled first, since the texts, the count and the control states below are all
  // read from them.
  Choices().FillRunVariableLists(row);
  ShowList(*temperature_, Choices().temperature);
  const ControlState temperature = Choices().TemperatureControl(false, row.xVariable, row.secondVariable);
  // The parent is the Temperature group box, so the frame disappears together with an empty list.
  temperature_->parentWidget()->setVisible(Choices().temperature.Count() > 0);
  temperature_->setEnabled(temperature.enabled);
  for (int s = 0; s < Choices().StepListCount(); ++s) {
    const auto k = static_cast<std::size_t>(s);
    ShowList(*steps_[k], Choices().steps[k]);
    stepLabels_[k]->setText(QString::fromStdString(Choices().stepLabels[k]));
    // Without axes the page chooses one run: no list stands for an axis.
    const ControlState state = Choices().StepControl(s, false, axes ? row.xVariable : 0, 0);
    steps_[k]->setVisible(state.shown);
    stepLabels_[k]->setVisible(state.shown);
    steps_[k]->setEnabled(state.enabled);
  }
}

// Without the run lists the row state is left untouched and no change is reported.
bool CPlotPage::ReadRunChoices(PlotRowState& row) { return temperature_ && Choices().ReadVariableChoices(row); }
