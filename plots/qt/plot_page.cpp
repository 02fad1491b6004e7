/*
 * Builds the page and keeps its controls in step with the selected waveform. Each control handler
 * changes the record that Selected() finds in the working copy, which is reached through the
 * context shared with the sheet's other pages. OnOK writes that working copy into the view, and
 * OnCancel writes the opening copy with the same function. The constructor makes the controls and
 * OnInitDialog fills them; OnSetActive, OnOK and OnCancel do nothing while created is unset.
 */
#include "plots/qt/plot_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "plots/plot_display.h"
#include "plots/qt/plot_sheet_context.h"

namespace {

// The order matters: a record's ChartType is used directly as the index of the entry, so 2 shows
// "Smith Chart".
const char* const kChartTypeNames[] = {"Rectangular", "Polar", "Smith Chart"};

}  // namespace

CG2DPlotPage::CG2DPlotPage(PlotSheetContext& context)
    : CPlotPage(kTemplateId, tr("Plot"), context.view, context.view.WindowType(), 10),
      context_(context),
      list_(WithControlId(new QListWidget, kWaveformListId)),
      show_(WithControlId(new QCheckBox(tr("Show")), kShowId)),
      plotGroup_(WithControlId(new QComboBox, kPlotGroupId)),
      plotType_(WithControlId(new QComboBox, kPlotTypeId)) {
  auto* layout = new QGridLayout(this);
  // The automatic title is worked out once here, so the Auto box brings back this same text for as
  // long as the page exists.
  AddTitleControls(*layout, 0, context.state.title, context.state.autoTitle,
                   PlotTitle(context.view, PlotViewState{context.state.title, 1}, 1));
  layout->addWidget(new QLabel(tr("Waveforms")), 1, 0);
  layout->addWidget(list_, 2, 0, 4, 2);
  layout->addWidget(show_, 2, 2);
  layout->addWidget(new QLabel(tr("Plot Group")), 3, 2);
  layout->addWidget(plotGroup_, 3, 3);
  layout->addWidget(new QLabel(tr("Plot Type")), 4, 2);
  layout->addWidget(plotType_, 4, 3);
  // Outside probe mode expressions_ keeps its null pointers, which ShowSelectedWaveform tests
  // before it fills the fields.
  if (context.probe) {
    const char* const names[] = {"X Expression", "Y Expression"};
    for (int axis = 0; axis < 2; ++axis) {
      auto* edit = WithControlId(new QLineEdit, axis == 0 ? kProbeXId : kProbeYId);
      edit->setMaxLength(200);
      layout->addWidget(new QLabel(tr(names[axis])), 6 + axis, 0);
      layout->addWidget(edit, 6 + axis, 1, 1, 3);
      connect(edit, &QLineEdit::editingFinished, this, [this, axis] { OnExpressionEdited(axis); });
      expressions_[static_cast<std::size_t>(axis)] = edit;
    }
  }
  // The list covers rows 2 to 5, so giving the spare height to row 5 stretches the list and keeps
  // the boxes beside it together at the top.
  layout->setRowStretch(5, 1);
  // Qt reports row -1 when the list has no current entry; the shared selection then keeps its last
  // value.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) context_.records.selected = row;
    ShowSelectedWaveform();
  });
  // clicked comes from the user and not from setChecked, so showing another waveform does not mark
  // the page modified. Hidden is the reverse of the box: ticked stores 0.
  connect(show_, &QCheckBox::clicked, this, [this](bool on) {
    if (PlotGroup* record = Selected()) record->Hidden = on ? 0 : 1;
    SetModified(true);
  });
  connect(plotGroup_, &QComboBox::activated, this, [this](int index) { OnPlotGroupChosen(index); });
  connect(plotType_, &QComboBox::activated, this, [this](int index) { OnPlotTypeChosen(index); });
}

// Gives null when the shared index lies outside the working copy, as index 0 does with no records.
// The pointer leads into the vector and dies when that reallocates, so fetch it anew in each
// handler.
PlotGroup* CG2DPlotPage::Selected() {
  auto& working = context_.records.working;
  const int i = context_.records.selected;
  return i >= 0 && i < static_cast<int>(working.size()) ? &working[static_cast<std::size_t>(i)] : nullptr;
}

void CG2DPlotPage::OnInitDialog() {
  CPlotPage::OnInitDialog();
  const bool records = !context_.records.working.empty();
  plotGroup_->setEnabled(records);
  list_->setEnabled(records);
  show_->setEnabled(records);
  // Entry i stands for graph i + 1: graph 3 is shown by index 2, and choosing index 2 asks for
  // graph 3.
  for (int n = 1; n <= kPlotGroupChoices; ++n) plotGroup_->addItem(QString::number(n));
  const int types = context_.chartTypes ? 3 : 1;
  for (int t = 0; t < types; ++t) plotType_->addItem(tr(kChartTypeNames[t]));
  plotType_->setEnabled(context_.chartTypes);
  plotType_->setVisible(!context_.probe);
  // The boxes must have their entries before this point, or setCurrentIndex would find nothing to
  // select. Filling the list sends no row change, so the waveform is shown by a call of its own.
  FillWaveformList(*list_, context_.records.working, context_.records.selected);
  ShowSelectedWaveform();
}

void CG2DPlotPage::ShowSelectedWaveform() {
  const PlotGroup* record = Selected();
  if (!record) return;
  show_->setChecked(!record->Hidden);
  plotGroup_->setCurrentIndex(record->PlotNumber - 1);
  // Without chart types the box holds a single entry, so index 0 is used whatever the record says.
  plotType_->setCurrentIndex(context_.chartTypes ? record->ChartType : 0);
  if (expressions_[0]) {
    expressions_[0]->setText(QString::fromStdString(record->xText));
    expressions_[1]->setText(QString::fromStdString(record->yText));
  }
}

// editingFinished also arrives when the field merely loses the focus, so the page counts as
// modified only if TakeProbeExpression reports a change. The fields are then filled from the
// record again, which replaces typed text that the record did not take.
void CG2DPlotPage::OnExpressionEdited(int axis) {
  if (!Selected()) return;
  bool changed = false;
  const std::string text = expressions_[static_cast<std::size_t>(axis)]->text().toStdString();
  TakeProbeExpression(context_.view, context_.records.working, context_.records.selected, axis, text, changed);
  if (changed) SetModified(true);
  ShowSelectedWaveform();
}

void CG2DPlotPage::OnPlotGroupChosen(int index) {
  PlotGroup* record = Selected();
  if (!record) return;
  const int before = record->PlotNumber;
  // The record may end up on another graph than the one asked for. PlotNumber is therefore
  // compared with its earlier value, and the box is set from the record and not from the chosen
  // index. The call must not resize the vector, because record is read afterwards.
  MoveToPlotGroup(context_.records.working, context_.records.selected, index + 1, context_.chartTypes,
                  context_.probe, context_.view.Document().window.sameYScales != 0);
  if (record->PlotNumber != before) SetModified(true);
  plotGroup_->setCurrentIndex(record->PlotNumber - 1);
}

void CG2DPlotPage::OnPlotTypeChosen(int index) {
  if (!context_.chartTypes || !Selected()) return;
  SetGraphChartType(context_.records.working, context_.records.selected, index);
  SetModified(true);
}

void CG2DPlotPage::OnSetActive() {
  if (!created) return;
  // Another page may have moved the shared selection in the meantime. With the list's signals
  // blocked the row handler stays out of it, and the controls are refreshed once below.
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(context_.records.selected);
  ShowSelectedWaveform();
}

void CG2DPlotPage::ShowAppliedState() {
  FillWaveformList(*list_, context_.records.working, context_.records.selected);
  ShowSelectedWaveform();
}

void CG2DPlotPage::OnOK() {
  if (!created) return;
  WritePlotPageCopy(context_.view, context_.records.working, context_.chartTypes);
  ApplyTitle();
}

void CG2DPlotPage::OnCancel() {
  // After an OK the opening copy must not be written, since it would undo what OnOK has just put
  // into the view.
  if (!created || context_.endedOk) return;
  WritePlotPageCopy(context_.view, context_.records.opening, context_.chartTypes);
  RestoreTitle();
}
