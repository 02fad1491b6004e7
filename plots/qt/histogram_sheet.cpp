/*
 * Runs the properties sheet of a histogram window: plot, colour and font pages, and a tool bar
 * page if the window has a frame. The sheet copies the view and its statistics before it creates
 * the pages, which work on the live view. After OK or Apply it prepares the data again and decides
 * whether the opening range still fits. Cancel puts the copied view back and prepares its data
 * again.
 */
#include "plots/qt/histogram_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "analysis/run_state.h"
#include "core/format_text.h"
#include "core/number_format_control.h"
#include "platform/control_id.h"
#include "shell/qt/main_frame.h"
#include "plots/qt/limits_window.h"
#include "platform/number_format_dialog.h"
#include "plots/qt/histogram_panel.h"
#include "plots/qt/histogram_window.h"
#include "shell/qt/document_frame.h"
#include "plots/qt/performance_sheet.h"

namespace {

constexpr int kPlotTemplate = 17168;

RememberedPosition& Position() {
  // One position is shared by successive sheets, so a new one can open where the last was left.
  static RememberedPosition position;
  return position;
}

}  // namespace

CMCPlotPage::CMCPlotPage(HistogramWindow& window)
    : CPlotPage(kPlotTemplate, tr("Plot"), window.Analysis(), kHistogramView, 0), window_(window),
      view_(window.View()) {
  // The format is held twice: working_ takes the edits and savedFormat_ serves Cancel.
  working_.Set(view_.format);
  savedFormat_.Set(view_.format);
  savedRow_ = view_.expression;
  autoTitleFlag_ = view_.autoTitle ? 1 : 0;
}

std::string CMCPlotPage::AutomaticTitle() const {
  // Before the edit exists the view's expression is used, afterwards the text being typed. When
  // the temperature changes between runs the chosen one is appended, as in \"Rise:
  // Temperature=27\" for the text \"Rise\" and the entry \"27\".
  const std::string text = expression_ != nullptr ? expression_->text().toStdString() : view_.expression.text;
  const auto* temperature = FindControlAs<QComboBox>(this, kTemperatureId);
  if (!AnalysisRun.TemperatureChanges || temperature == nullptr) return text;
  return FormatText("%s: Temperature=%s", text, temperature->currentText().toStdString());
}

void CMCPlotPage::RefreshTitle() {
  auto* title = FindControlAs<QLineEdit>(this, kTitleId);
  const auto* autoTitle = FindControl(this, kAutoTitleId);
  // A title typed by hand is left alone, but the page counts as modified either way.
  if (title != nullptr && autoTitle != nullptr && autoTitle->property("checked").toBool())
    title->setText(QString::fromStdString(AutomaticTitle()));
  SetModified(true);
}

void CMCPlotPage::OnInitDialog() {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("Expression")), 0, 0);
  expression_ = WithControlId(new QLineEdit(QString::fromStdString(view_.expression.text)), kExpression);
  layout->addWidget(expression_, 0, 1, 1, 2);
  auto* get = WithControlId(new QPushButton(tr("Get")), kGet);
  layout->addWidget(get, 0, 3);
  AddTitleControls(*layout, 1, view_.titleTemplate, autoTitleFlag_, AutomaticTitle());
  AddRunChoiceControls(*layout, 2);
  ShowRunChoices(view_.expression);
  auto* format = WithControlId(new QPushButton(tr("Format...")), kFormat);
  formatText_ = WithControlId(new QLabel(QString::fromStdString(CNumFormatCtrl::Describe(working_))), kFormatText);
  layout->addWidget(format, 4, 0);
  layout->addWidget(formatText_, 4, 1, 1, 3);
  if (auto* temperature = FindControlAs<QComboBox>(this, kTemperatureId)) {
    temperature->setEnabled(AnalysisRun.TemperatureChanges != 0);
    connect(temperature, &QComboBox::activated, this, [this](int) { RefreshTitle(); });
  }
  connect(expression_, &QLineEdit::textEdited, this, [this] { RefreshTitle(); });
  connect(get, &QPushButton::clicked, this, [this] {
    if (const std::optional<std::string> call = GetPerformanceFunctionCall(this)) {
      expression_->setText(QString::fromStdString(*call));
      RefreshTitle();
    }
  });
  connect(format, &QPushButton::clicked, this, [this] {
    // The dialog works on working_, and the view's format is set only in OnOK.
    NumberFormatDialog dialog(this, working_);
    if (dialog.DoModal() != kIdOk) return;
    formatText_->setText(QString::fromStdString(CNumFormatCtrl::Describe(working_)));
    SetModified(true);
  });
  CPlotPage::OnInitDialog();
  // An auto-default button in a dialog reacts to Enter, which would open the function dialog while
  // an expression is being typed.
  get->setAutoDefault(false);
  // The zero timer waits until control is back in the event loop, so that the opening of the sheet
  // does not move the focus again. Passing the edit as context drops the call if the edit is
  // destroyed first.
  QTimer::singleShot(0, expression_, [edit = expression_] {
    edit->setFocus();
    edit->selectAll();
  });
}

void CMCPlotPage::OnOK() {
  // Without its controls the page has nothing to store.
  if (expression_ == nullptr) return;
  view_.expression.text = expression_->text().trimmed().toStdString();
  view_.format.Set(working_);
  ReadRunChoices(view_.expression);
  ApplyTitle();
  view_.autoTitle = autoTitleFlag_ != 0;
}

void CMCPlotPage::OnCancel() {
  RestoreTitle();
  view_.autoTitle = autoTitleFlag_ != 0;
  view_.format.Set(savedFormat_);
  view_.expression = savedRow_;
}

// The page receives the address of the view's own font, so the view must outlive it.
CMCFontPage::CMCFontPage(HistogramView& view) : CFontPage(kTemplateId, tr("Font"), false) { SetFont(&view.font, 0); }

void CMCFontPage::OnInitDialog() {
  CFontPage::OnInitDialog();
  if (QWidget* size = FindControl(this, kSizeId)) size->setEnabled(false);
}

CMCGetSheet::CMCGetSheet(HistogramWindow& window, int mode)
    : CPropertySheet2(tr("Properties"), &Position(), MainFrame()), window_(window), opening_(window.View()),
      openingData_(window.View().Statistics()) {
  // The limits window would stand over the sheet.
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
  plot_ = std::make_unique<CMCPlotPage>(window);
  AddPage(*plot_);
  color_ = std::make_unique<CMCColorPage>(&window.View());
  AddPage(*color_);
  font_ = std::make_unique<CMCFontPage>(window.View());
  AddPage(*font_);
  if (CMDIFrame* frame = window.Frame()) {
    toolBar_ = std::make_unique<CToolBarPage>(*frame);
    AddPage(*toolBar_);
  }
  if (mode == 2) SetActivePage(0);
}

CMCGetSheet::~CMCGetSheet() = default;

void CMCGetSheet::RestoreHistogramRange() {
  HistogramView& view = window_.View();
  view.PrepareData(window_.Analysis());
  const MonteCarloStatistics data = view.Statistics();
  // The opening range returns only if the data still have the same low and high. With data from 2
  // to 8 shown over 0 to 10, a new title keeps 0 to 10, while an expression giving 3 to 9 keeps
  // the range left by PrepareData. An empty opening text also leaves the prepared range.
  const bool sameData = data.low == openingData_.low && data.high == openingData_.high;
  if (sameData && !opening_.lowText.empty() && !opening_.highText.empty()) {
    view.fresh = false;
    view.low = opening_.low;
    view.high = opening_.high;
    view.lowText = opening_.lowText;
    view.highText = opening_.highText;
  }
  window_.Show();
}

void CMCGetSheet::OnOK() {
  CPropertySheet2::OnOK();
  // The range is settled only if the base class really closed the sheet with OK.
  if (result() == kIdOk) RestoreHistogramRange();
}

void CMCGetSheet::OnApply() {
  // opening_ is not renewed here, so Cancel after Apply still goes back to the state at opening.
  CPropertySheet2::OnApply();
  RestoreHistogramRange();
}

void CMCGetSheet::OnCancel() {
  CPropertySheet2::OnCancel();
  HistogramView& view = window_.View();
  view = opening_;
  view.PrepareData(window_.Analysis());
  // The range is assigned again after PrepareData, so that whatever range the preparation leaves
  // gives way to the opening one.
  view.fresh = false;
  view.low = opening_.low;
  view.high = opening_.high;
  view.lowText = opening_.lowText;
  view.highText = opening_.highText;
  window_.Show();
}
