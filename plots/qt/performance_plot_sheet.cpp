/*
 * Runs the property sheet on two copies of the view's plots: saved, as they were at opening, and
 * working, which the pages edit. The Plot page writes its controls into working and hands a whole
 * copy to the view on OK or Cancel. The sheet keeps the Format page's graph records matched to
 * working by position, so each add, delete or move must be reported to it. On OK and Apply the
 * graph records go to the view first, the pages store next, and then the scales are copied into
 * the plots and the view is measured again.
 */
#include "plots/qt/performance_plot_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "analysis/run_state.h"
#include "platform/control_id.h"
#include "shell/qt/main_frame.h"
#include "plots/qt/limits_window.h"
#include "plots/performance_plot_scales.h"
#include "plots/performance_row_state.h"
#include "plots/performance_sheet_rules.h"
#include "plots/qt/performance_color_page.h"
#include "plots/qt/performance_sheet.h"
#include "plots/qt/performance_window.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/scale_format_page.h"
#include "shell/qt/document_frame.h"

namespace {

constexpr int kPlotTemplate = 15712;
constexpr int kPlotTemplateTwenty = 15713;
// Areas count from 1 but combo positions from 0, so area 3 stands at position 2.
constexpr int kGraphAreas = 9;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

// The template and the slot count depend on the same test, so the two have to change together.
CPMPlotPage::CPMPlotPage(CPMPropSheet& sheet, PerformancePlotView& view, int selected)
    : CPlotPage(NeedsTwentyStepLists(view.Analysis()) ? kPlotTemplateTwenty : kPlotTemplate, tr("Plot"), view.Analysis(),
                kPerformancePlotWindow, NeedsTwentyStepLists(view.Analysis()) ? kStepSlotCount : 10),
      sheet_(sheet), view_(view), selected_(selected) {}

// Pulls selected_ back into range before use: with index 2 chosen and two plots left, it becomes
// 1. The working list must hold at least one plot.
PerformancePlot& CPMPlotPage::Selected() {
  selected_ = std::clamp(selected_, 0, static_cast<int>(sheet_.working.size()) - 1);
  return sheet_.working[static_cast<std::size_t>(selected_)];
}

void CPMPlotPage::OnInitDialog() {
  auto* layout = new QGridLayout(this);
  list_ = WithControlId(new QListWidget, kPlotList);
  layout->addWidget(list_, 0, 0, 4, 2);
  auto* add = WithControlId(new QPushButton(tr("Add")), kAdd);
  auto* remove = WithControlId(new QPushButton(tr("Delete")), kDelete);
  layout->addWidget(add, 0, 2);
  layout->addWidget(remove, 1, 2);
  show_ = WithControlId(new QCheckBox(tr("Show")), kShow);
  layout->addWidget(show_, 2, 2);
  plotNumber_ = WithControlId(new QComboBox, kPlotNumber);
  for (int n = 1; n <= kGraphAreas; ++n) plotNumber_->addItem(QString::number(n));
  layout->addWidget(new QLabel(tr("Plot")), 3, 2);
  layout->addWidget(plotNumber_, 3, 3);
  layout->addWidget(new QLabel(tr("Y expression")), 4, 0);
  expression_ = WithControlId(new QLineEdit, kExpression);
  layout->addWidget(expression_, 4, 1, 1, 2);
  auto* get = WithControlId(new QPushButton(tr("Get")), kGet);
  layout->addWidget(get, 4, 3);
  layout->addWidget(new QLabel(tr("X axis")), 5, 0);
  xAxis_ = WithControlId(new QComboBox, kXAxis);
  layout->addWidget(xAxis_, 5, 1, 1, 2);
  AddTitleControls(*layout, 6, view_.plotTitle, view_.autoTitle, view_.PlotTitleText());
  AddRunChoiceControls(*layout, 7);
  FillList();
  ShowSelected();
  // The controls still show the old plot here, so they are read before selected_ moves; the other
  // order would write the old plot's text into the new one. Row -1 means that nothing is current.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    ReadSelected();
    selected_ = row;
    ShowSelected();
  });
  connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(show_, &QCheckBox::clicked, this, [this](bool on) {
    Selected().record.enable = on ? 1 : 0;
    SetModified(true);
  });
  connect(plotNumber_, &QComboBox::activated, this, [this](int position) { OnPlotNumber(position); });
  connect(xAxis_, &QComboBox::activated, this, [this](int) { OnXAxis(); });
  // textEdited comes from typing and not from setText, so showing another plot does not mark the
  // page modified.
  connect(expression_, &QLineEdit::textEdited, this, [this] {
    Selected().row.text = expression_->text().toStdString();
    if (QListWidgetItem* item = list_->item(selected_)) item->setText(expression_->text());
    SetModified(true);
  });
  connect(get, &QPushButton::clicked, this, [this] {
    if (const std::optional<std::string> call = GetPerformanceFunctionCall(this)) {
      expression_->setText(QString::fromStdString(*call));
      // setText does not emit textEdited, so it is emitted by hand to make the plot, the list
      // entry and the modified state follow the inserted call.
      Q_EMIT expression_->textEdited(expression_->text());
    }
  });
  if (auto* temperature = FindControlAs<QComboBox>(this, kTemperatureId))
    connect(temperature, &QComboBox::activated, this, [this](int) { OnRunChoice(kRunVariableTemperature); });
  for (int s = 0; s < Choices().StepListCount(); ++s)
    if (auto* step = FindControlAs<QComboBox>(this, kFirstStepListId + s))
      connect(step, &QComboBox::activated, this, [this, s](int) {
        // With Monte Carlo active the first list picks the case; list 1 still stands for
        // kRunVariableStepSlot + 1.
        OnRunChoice(AnalysisRun.MonteCarloActive && s == 0 ? kRunVariableCase : kRunVariableStepSlot + s);
      });
  CPlotPage::OnInitDialog();
  get->setAutoDefault(false);
  // The zero timer waits until the event loop runs again, after the present opening work. With the
  // edit as context, the call is dropped if the edit is destroyed first.
  QTimer::singleShot(0, expression_, [edit = expression_] {
    edit->setFocus();
    edit->selectAll();
  });
}

void CPMPlotPage::FillList() {
  // Clearing and selecting would otherwise emit currentRowChanged, and its handler would read
  // controls that still show another plot, such as one just deleted, into the selected one.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const PerformancePlot& plot : sheet_.working) list_->addItem(QString::fromStdString(plot.row.text));
  list_->setCurrentRow(std::clamp(selected_, 0, list_->count() - 1));
}

void CPMPlotPage::ShowSelected() {
  const PerformancePlot& plot = Selected();
  expression_->setText(QString::fromStdString(plot.row.text));
  show_->setChecked(!plot.Hidden());
  // Out-of-range areas show as the nearest valid one: 12 appears as area 9, position 8. The record
  // itself is not changed here.
  plotNumber_->setCurrentIndex(std::clamp(plot.record.plotNumber, 1, kGraphAreas) - 1);
  Choices().FillAxisLists(plot.row.xVariable, 0, false);
  const QSignalBlocker quiet(xAxis_);
  xAxis_->clear();
  for (const std::string& text : Choices().xAxis.texts) xAxis_->addItem(QString::fromStdString(text));
  xAxis_->setCurrentIndex(Choices().xAxis.selected);
  ShowRunChoices(plot.row, true);
}

// Reads only the expression and the run choices; the Show box and the X axis are written by their
// own handlers as soon as they change.
void CPMPlotPage::ReadSelected() {
  if (sheet_.working.empty()) return;
  PerformancePlot& plot = Selected();
  plot.row.text = expression_->text().toStdString();
  ReadRunChoices(plot.row);
  StoreRowState(plot.row, plot.record.expression);
}

void CPMPlotPage::OnAdd() {
  // Unsaved edits must reach the selected plot before it is copied. PlotAdded then needs the copy
  // already at the end of working and selected_ still on the source.
  ReadSelected();
  AddPerformancePlotCopy(sheet_.working, sheet_.saved, selected_);
  sheet_.PlotAdded(selected_);
  selected_ = static_cast<int>(sheet_.working.size()) - 1;
  FillList();
  ShowSelected();
  SetModified(true);
}

// Does not read the controls first, since they belong to the plot being removed. A refused
// deletion changes nothing. selected_ may point past the end until ShowSelected clamps it.
void CPMPlotPage::OnDelete() {
  if (!DeletePerformancePlot(sheet_.working, selected_)) return;
  sheet_.PlotDeleted(selected_);
  FillList();
  ShowSelected();
  SetModified(true);
}

void CPMPlotPage::OnXAxis() {
  Choices().xAxis.selected = xAxis_->currentIndex();
  Selected().row.xVariable = Choices().xAxis.SelectedData(Selected().row.xVariable);
  ShareXVariable(sheet_.working, selected_);
  ShowRunChoices(Selected().row, true);
  SetModified(true);
}

// A list that now shows All leaves every other variable at one value.
void CPMPlotPage::OnRunChoice(int variable) {
  // The list just used is read before KeepOneAll runs, and the choices are shown again because
  // that call may alter the others.
  ReadRunChoices(Selected().row);
  KeepOneAll(sheet_.working, selected_, variable);
  ShowRunChoices(Selected().row, true);
  SetModified(true);
}

void CPMPlotPage::OnPlotNumber(int position) {
  // The combo already shows the new area when this runs, so a refused move sets it back from the
  // record. Position 0 asks for area 1.
  if (!MovePerformancePlot(sheet_.working, selected_, position + 1, view_.settings.sameYScales != 0))
    plotNumber_->setCurrentIndex(std::clamp(Selected().record.plotNumber, 1, kGraphAreas) - 1);
  sheet_.PlotsMoved();
  SetModified(true);
}

void CPMPlotPage::OnOK() {
  // Takes in the controls' last state, so that the copy given to the view is complete.
  ReadSelected();
  ApplyTitle();
  view_.plots = sheet_.working;
}

void CPMPlotPage::OnCancel() {
  RestoreTitle();
  view_.plots = sheet_.saved;
}

CPMPropSheet::CPMPropSheet(PerformanceWindow& window, int mode)
    : CPropertySheet2(tr("Properties"), &Position(), MainFrame()), window_(window), mode_(mode),
      context_{window.View(), window.Display().state, {}, false, false, false} {
  // The limits window would stand over the sheet.
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
  PerformancePlotView& view = window.View();
  // Both copies must be filled before the colour page is built, because its constructor reads
  // them.
  saved = working = view.plots;
  savedTitle = view.plotTitle;
  savedAutoTitle = view.autoTitle;
  const int selected = mode == 2 ? static_cast<int>(view.plots.size()) - 1 : 0;
  plot_ = std::make_unique<CPMPlotPage>(*this, view, selected);
  AddPage(*plot_);
  // The scales need the graph records of a measured view; Same Y Scales is
  // the window's own.
  TakePlotSheetCopies(view, context_.records);
  context_.sameYScales = &view.settings.sameYScales;
  // Later code pairs graph records with plots by index, so the Format page is offered only when
  // there is one record for each working plot.
  if (!context_.records.working.empty() && context_.records.working.size() == working.size()) {
    context_.records.selected = std::max(selected, 0);
    format_ = std::make_unique<CG2DFormatPage>(context_);
    format_->SetCaption(tr("Format"));
    AddPage(*format_);
  }
  color_ = std::make_unique<CPMColorPage>(*this, window, selected);
  AddPage(*color_);
  if (CMDIFrame* frame = window.Frame()) {
    toolBar_ = std::make_unique<CToolBarPage>(*frame);
    AddPage(*toolBar_);
  }
}

CPMPropSheet::~CPMPropSheet() = default;

// Call this after the new plot is at the end of working. The source's group is copied by value,
// then takes the new record's scales and alias, and is appended to keep the positions equal.
void CPMPropSheet::PlotAdded(int source) {
  std::vector<PlotGroup>& groups = context_.records.working;
  if (!format_ || source < 0 || source >= static_cast<int>(groups.size())) return;
  PlotGroup group = groups[static_cast<std::size_t>(source)];
  const PerformanceWaveform& record = working.back().record;
  LoadPlotScales(group, record);
  group.AliasID = record.aliasId;
  groups.push_back(group);
}

void CPMPropSheet::PlotDeleted(int position) {
  std::vector<PlotGroup>& groups = context_.records.working;
  if (!format_ || position < 0 || position >= static_cast<int>(groups.size())) return;
  groups.erase(groups.begin() + position);
  context_.records.selected = std::min(context_.records.selected, static_cast<int>(groups.size()) - 1);
}

void CPMPropSheet::PlotsMoved() {
  std::vector<PlotGroup>& groups = context_.records.working;
  for (std::size_t i = 0; i < groups.size() && i < working.size(); ++i) {
    groups[i].PlotNumber = working[i].record.plotNumber;
    groups[i].AutoScale = working[i].record.autoScale;
  }
}

// The Format page writes the view's graph records, one per working plot.
void CPMPropSheet::StoreScales() {
  // If the Format page was never opened, the plots keep the scales they already have.
  if (!format_ || !format_->created) return;
  PerformancePlotView& view = window_.View();
  for (std::size_t i = 0; i < view.plots.size() && i < view.plotGroups.size(); ++i) {
    PlotGroup group = view.plotGroups[i];
    group.AutoScale = context_.records.working[i].AutoScale;
    StorePlotScales(group, view.plots[i].record);
    // The working plot takes the scales too; otherwise the next OK after an Apply would copy its
    // older ones over the view's.
    if (i < working.size()) StorePlotScales(group, working[i].record);
  }
}

void CPMPropSheet::ApplyToPlot() {
  // The shared Y scale setting goes in before the view is prepared, and the graph records are
  // refreshed afterwards from the view.
  window_.Display().commonYScale = window_.View().settings.sameYScales != 0;
  window_.Prepare();
  RefreshWorkingCopy(window_.View(), context_.records);
}

void CPMPropSheet::OnOK() {
  window_.View().plotGroups = context_.records.working;
  CPropertySheet2::OnOK();
  // The base call can end without accepting, and then no scales are stored and nothing is
  // measured.
  if (result() != kIdOk) return;
  context_.endedOk = true;
  StoreScales();
  ApplyToPlot();
}

void CPMPropSheet::OnApply() {
  window_.View().plotGroups = context_.records.working;
  CPropertySheet2::OnApply();
  StoreScales();
  ApplyToPlot();
}

void CPMPropSheet::OnCancel() {
  CPropertySheet2::OnCancel();
  // Only mode 1 measures the restored plots again here.
  if (mode_ == 1) ApplyToPlot();
}
