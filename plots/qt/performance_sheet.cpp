/*
 * Serves two uses with one sheet. Given cursors, it moves one of them to where a performance
 * function is met on a plotted curve; without cursors it is a chooser whose result is returned as
 * call text. Both work on the remembered call, which fills the page's controls and takes their
 * contents back, and on a memory of arguments kept for each function. In cursor mode a button
 * press passes through OnCommand to OnLeftRight, which reads the page, runs the search and shows
 * the value found.
 */
#include "plots/qt/performance_sheet.h"

#include <QApplication>
#include <QGridLayout>

#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/window_text.h"
#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "plots/performance_prompts.h"
#include "plots/qt/analysis_window.h"

namespace {

constexpr int kIllegalStateMessage = 13616;

constexpr int kBooleanLength = 50;
constexpr int kArgumentLength = 159;

// Where the last performance sheet was left, while the program runs.
RememberedPosition performancePosition;

// Translates at the time of use, so tables and constants can hold plain untranslated text.
QString WindowText(const char* text) { return QCoreApplication::translate(kWindowTextContext, text); }

// Ignores case, so "V(Out)" and "v(out)" count as the same curve.
bool SameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

CPerformancePage::CPerformancePage(CGoToPerformanceSheet& sheet, const AnalysisView& analysis, bool chooser)
    : CPropertyPage2(kGoToPerformance, tr("Parameters")), sheet_(sheet), analysis_(analysis), chooser_(chooser) {
  auto* grid = new QGridLayout(this);
  functions_ = WithControlId(new QComboBox, kFunctionList);
  curves_ = WithControlId(new QComboBox, kCurveList);
  // The chooser accepts a typed expression; a cursor needs a curve from the list.
  curves_->setEditable(chooser);
  boolean_ = WithControlId(new QLineEdit, kBooleanEdit);
  boolean_->setMaxLength(kBooleanLength);
  booleanLabel_ = WithControlId(new QLabel(tr("Boolean")), kBooleanLabel);
  grid->addWidget(new QLabel(tr("Function")), 0, 0);
  grid->addWidget(functions_, 0, 1);
  grid->addWidget(new QLabel(tr("Expression")), 1, 0);
  grid->addWidget(curves_, 1, 1);
  grid->addWidget(booleanLabel_, 2, 0);
  grid->addWidget(boolean_, 2, 1);
  for (int i = 0; i < 3; ++i) {
    labels_[static_cast<std::size_t>(i)] = WithControlId(new QLabel, kFirstArgumentLabel + i);
    arguments_[static_cast<std::size_t>(i)] = WithControlId(new QLineEdit, kFirstArgumentEdit + i);
    grid->addWidget(labels_[static_cast<std::size_t>(i)], 3 + i, 0);
    grid->addWidget(arguments_[static_cast<std::size_t>(i)], 3 + i, 1);
  }
  value_ = WithControlId(new QLabel, kValueField);
  grid->addWidget(value_, 6, 1);
  initial_ = WithControlId(new QPushButton(tr("Initial parameters")), kInitialParameters);
  initial_->setAutoDefault(false);  // Enter closes the sheet
  grid->addWidget(initial_, 7, 1);
  grid->setRowStretch(8, 1);
  // This signal also fires when code changes the index, which is why FillFromSpec blocks it.
  connect(functions_, &QComboBox::currentIndexChanged, this, [this] { OnFunctionChanged(); });
  connect(initial_, &QPushButton::clicked, this, [this] { OnInitialParameters(); });
  // Finished edits go straight into the remembered call, even if the sheet is cancelled later.
  for (QLineEdit* edit : {boolean_, arguments_[0], arguments_[1], arguments_[2]})
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      ReadSpec(RememberedPerformanceCall());
      SetModified(true);
    });
}

void CPerformancePage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  FillFromSpec(RememberedPerformanceCall());
}

void CPerformancePage::FillFromSpec(const PerformanceSpec& spec) {
  InitPerformanceArgumentMemory(DemoPlaying);
  // Without the blocker, clearing and refilling the list would run OnFunctionChanged, which saves
  // the edits' present contents as the arguments of shownFunction_.
  const QSignalBlocker quiet(functions_);
  functions_->clear();
  // The function number is stored as item data, because a position in the offered list need not
  // equal it. Function() reads that data back.
  for (const int f : OfferedPerformanceFunctions(analysis_.analysisKind))
    functions_->addItem(QString::fromUtf8(PerformanceFunctions[static_cast<std::size_t>(f)].name.data(),
                                          static_cast<int>(PerformanceFunctions[static_cast<std::size_t>(f)].name.size())),
                        f);
  shownFunction_ = OpeningPerformanceFunction(spec.function);
  functions_->setCurrentIndex(functions_->findData(shownFunction_));
  curves_->clear();
  int chosen = -1;
  if (chooser_) {
    const auto& rows = analysis_.KindState().curveRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      curves_->addItem(QString::fromStdString(rows[i].yExpression));
      // The first of several equal texts is chosen.
      if (chosen < 0 && SameText(rows[i].yExpression, spec.curveText)) chosen = static_cast<int>(i);
    }
  } else {
    for (int g = 0; g < analysis_.plottedCount && g < static_cast<int>(analysis_.plotGroups.size()); ++g) {
      const PlotGroup& group = analysis_.plotGroups[static_cast<std::size_t>(g)];
      curves_->addItem(QString::fromStdString(group.yText));
      if (chosen < 0 && SameText(group.yText, spec.curveText)) chosen = g;
    }
  }
  // With no matching text the remembered index is used, held within the list: index 5 among three
  // curves gives 2. An empty list gives -1, no selection.
  curves_->setCurrentIndex(chosen >= 0 ? chosen : std::min(std::max(spec.curve, 0), curves_->count() - 1));
  boolean_->setText(QString::fromStdString(spec.boolean));
  // The edits show the function's own remembered arguments, not those held in the spec.
  ShowArgumentValues(shownFunction_);
  ShowArgumentControls(shownFunction_);
}

int CPerformancePage::Function() const { return functions_->currentData().toInt(); }

QString CPerformancePage::LevelText() const { return arguments_[1]->text(); }

void CPerformancePage::ShowValue(const QString& text) { value_->setText(text); }

void CPerformancePage::ShowN(const QString& text) {
  // An empty text leaves the typed instance as it is.
  if (!text.isEmpty()) arguments_[0]->setText(text);
}

void CPerformancePage::ShowArgumentValues(int function) {
  const auto& memory = PerformanceArguments()[static_cast<std::size_t>(function)];
  for (std::size_t i = 0; i < 3; ++i)
    arguments_[i]->setText(QString::fromStdString(PerformanceArgumentText(memory[i])));
}

// Fits the page to the function: the Boolean row appears only for functions with more than one
// expression argument, and an empty label marks an argument that the function does not use, whose
// row is hidden and disabled.
void CPerformancePage::ShowArgumentControls(int function) {
  const PerformanceFunctionInfo& info = PerformanceFunctions[static_cast<std::size_t>(function)];
  const bool withBoolean = info.expressionArgumentCount > 1;
  boolean_->setVisible(withBoolean);
  booleanLabel_->setVisible(withBoolean);
  for (std::size_t i = 0; i < 3; ++i) {
    const bool has = !info.argumentLabels[i].empty();
    labels_[i]->setText(QString::fromUtf8(info.argumentLabels[i].data(), static_cast<int>(info.argumentLabels[i].size())));
    for (QWidget* control : {static_cast<QWidget*>(labels_[i]), static_cast<QWidget*>(arguments_[i])}) {
      control->setVisible(has);
      control->setEnabled(has);
    }
  }
}

// Stores under shownFunction_ and not Function(), because the combo has already moved on when
// OnFunctionChanged calls this. Arguments without a label keep their remembered value.
void CPerformancePage::SaveArgumentMemory() const {
  const PerformanceFunctionInfo& info = PerformanceFunctions[static_cast<std::size_t>(shownFunction_)];
  auto& memory = PerformanceArguments()[static_cast<std::size_t>(shownFunction_)];
  for (std::size_t i = 0; i < 3; ++i)
    if (!info.argumentLabels[i].empty()) memory[i] = ParseValue(arguments_[i]->text().left(kArgumentLength).toStdString());
}

void CPerformancePage::ReadSpec(PerformanceSpec& spec) const {
  spec.function = Function();
  spec.curve = curves_->currentIndex();
  // With no curve selected, only the function and the index have been updated; the Boolean, curve
  // text and arguments keep their earlier values.
  if (spec.curve < 0) return;
  const PerformanceFunctionInfo& info = PerformanceFunctions[static_cast<std::size_t>(spec.function)];
  spec.boolean = boolean_->text().left(kBooleanLength - 1).toStdString();
  spec.curveText = curves_->currentText().toStdString();
  for (std::size_t i = 0; i < 3; ++i)
    if (!info.argumentLabels[i].empty()) spec.arguments[i] = ParseValue(arguments_[i]->text().toStdString());
}

void CPerformancePage::OnFunctionChanged() {
  // The order matters: going from function 2 to 5, the edits are saved under 2, shownFunction_
  // becomes 5, and only then are the arguments of 5 shown. Moving the save down would store the
  // old values under the new function.
  SaveArgumentMemory();
  shownFunction_ = Function();
  ShowArgumentControls(shownFunction_);
  ShowArgumentValues(shownFunction_);
  if (!sheet_.Chooser()) sheet_.UpdateButtons(shownFunction_);
  ShowControlPrompt(functions_);
}

const PlotGroup* CPerformancePage::ChosenCurve() const {
  const int g = curves_->currentIndex();
  // The chooser's list is built from curve rows, so its index does not point into plotGroups and
  // no curve is given.
  if (chooser_ || g < 0 || g >= static_cast<int>(analysis_.plotGroups.size())) return nullptr;
  return &analysis_.plotGroups[static_cast<std::size_t>(g)];
}

void CPerformancePage::OnInitialParameters() {
  PerformanceEdits edits;
  for (std::size_t i = 0; i < 3; ++i) edits.arguments[i] = arguments_[i]->text().toStdString();
  // The current texts go in and the call may replace them. Setting the edits from code does not
  // emit editingFinished, so the remembered call changes only when the page is next read.
  ApplyInitialParameters(Function(), ChosenCurve(), edits);
  boolean_->setText(QString::fromStdString(edits.boolean));
  for (std::size_t i = 0; i < 3; ++i) arguments_[i]->setText(QString::fromStdString(edits.arguments[i]));
}

int CPerformancePage::GetHelpControlId(const QWidget* window) const {
  const int id = ControlId(window);
  return id != 0 ? id : CPropertyPage2::GetHelpControlId(window);
}

void CPerformancePage::ShowControlPrompt(const QWidget* window) {
  CStatusBar2* bar = PromptBar();
  const int id = ControlId(window);
  const char* prompt = nullptr;
  if (id == kFunctionList) prompt = PerformanceFunctionPrompt(Function());
  // Edit ids are consecutive, so the difference is the argument's index: kFirstArgumentEdit + 2
  // asks for the prompt of argument 2. Controls without a prompt fall through to the base class.
  if (id == kFirstArgumentEdit + 1 || id == kFirstArgumentEdit + 2)
    prompt = PerformanceArgumentPrompt(Function(), id - kFirstArgumentEdit);
  if (id == kCurveList) prompt = QT_TRANSLATE_NOOP("Quarvel", "Waveform for the performance function.");
  if (id == kBooleanEdit) prompt = QT_TRANSLATE_NOOP("Quarvel", "Performance function Boolean expression.");
  if (id == kFirstArgumentEdit) prompt = QT_TRANSLATE_NOOP("Quarvel", "Specifies the instance to measure and plot.");
  if (bar == nullptr || prompt == nullptr) return CPropertyPage2::ShowControlPrompt(window);
  bar->SetText(WindowText(prompt));
}

CGoToPerformanceSheet::CGoToPerformanceSheet(PlotCursors* cursors, AnalysisView& analysis, QWidget* parent)
    : CCursorSheet(cursors == nullptr ? tr("Get Perfomance Function") : tr("Go To Performance"), &performancePosition,
                   parent),
      cursors_(cursors),
      analysis_(analysis),
      page_(*this, analysis, cursors == nullptr) {
  AddPage(page_);
  // Chooser() is tested first because cursors is null in that mode and is dereferenced below.
  if (!Chooser() && analysis.WindowType() == kAnalysisPlotWindow) {
    run_ = std::make_unique<CGoToRunPage>(analysis, *cursors);
    AddPage(*run_);
  }
  if (!Chooser()) CreateCursorButtons();
  // The prompts are sentences: three wrapped lines.
  CreatePromptBar(3);
}

void CGoToPerformanceSheet::OnInitDialog() {
  PerformanceSpec& spec = RememberedPerformanceCall();
  // Set ahead of the base call, so that a page filled during it shows "1" and not an empty
  // Boolean.
  if (spec.boolean.empty()) spec.boolean = "1";
  CCursorSheet::OnInitDialog();
  PlaceWindow(performancePosition);
  if (!Chooser()) UpdateButtons(OpeningPerformanceFunction(spec.function));
}

void CGoToPerformanceSheet::UpdateButtons(int function) {
  const PerformanceButtons buttons = PerformanceButtonsOf(function);
  // Each control is looked up and tested, since a given sheet may lack it.
  if (QPushButton* left = LeftButton()) left->setText(WindowText(buttons.leftText));
  if (QPushButton* right = RightButton()) right->setEnabled(buttons.rightEnabled);
  if (QWidget* initial = FindControl(this, CPerformancePage::kInitialParameters))
    initial->setEnabled(buttons.initialParametersEnabled);
}

void CGoToPerformanceSheet::OnCommand(int id) {
  // In cursor mode the OK id stands for the second cursor, 1, and the left button for cursor 0.
  // Both return here, so neither reaches the base handling.
  if (!Chooser() && id == kIdOk) return OnLeftRight(1);
  if (!Chooser() && id == kLeftButton) return OnLeftRight(0);
  CCursorSheet::OnCommand(id);
}

void CGoToPerformanceSheet::OnLeftRight(int cursor) {
  PerformanceSpec& spec = RememberedPerformanceCall();
  page_.ReadSpec(spec);
  // The index may be -1 when no curve is selected, or lie outside the current groups; then there
  // is nothing to search and the press is ignored.
  const PlotGroup* group = spec.curve >= 0 && spec.curve < static_cast<int>(analysis_.plotGroups.size())
                               ? &analysis_.plotGroups[static_cast<std::size_t>(spec.curve)]
                               : nullptr;
  if (group == nullptr) return;
  // The run page counts only once it has been opened. Otherwise the search uses the run the cursor
  // is on, with a negative run taken as 0.
  const int run = run_ != nullptr && run_->Opened() ? run_->SelectedRun() : std::max(group->CursorRun[static_cast<std::size_t>(cursor)], 0);
  const PerformanceStep step = GoToPerformance(*cursors_, analysis_, spec, cursor, run,
                                               page_.LevelText().toStdString());
  // These two outcomes are reported and leave the shown value and instance untouched; the others
  // go on to update the page.
  switch (step.outcome) {
    case PerformanceOutcome::kIllegalState: ReportMessage("E", kIllegalStateMessage); return;
    case PerformanceOutcome::kBadCondition: ReportMessage("Et", step.conditionError, spec.boolean); return;
    default: break;
  }
  page_.ShowValue(step.outcome == PerformanceOutcome::kMoved ? QString::fromStdString(step.valueText)
                                                            : tr("No Value"));
  page_.ShowN(QString::fromStdString(step.nText));
  if (step.beep) QApplication::beep();
}

// Enter in Go To Performance closes it as Close does; the chooser's OK
// returns the call.
void CGoToPerformanceSheet::OnOK() {
  if (Chooser()) {
    page_.ReadSpec(RememberedPerformanceCall());
    chosen_ = true;
  }
  page_.SaveArgumentMemory();
  // Outside the chooser chosen_ is not set here, so Enter ends the sheet through the base's cancel
  // path, with the arguments already saved.
  if (chosen_) return CCursorSheet::OnOK();
  CCursorSheet::OnCancel();
}

void CGoToPerformanceSheet::OnCancel() {
  // Cancelling still keeps the arguments typed for the function on show.
  page_.SaveArgumentMemory();
  CCursorSheet::OnCancel();
}

std::optional<std::string> GetPerformanceFunctionCall(QWidget* parent) {
  AnalysisPlotView* window = CurrentAnalysisWindow();
  if (window == nullptr) return std::nullopt;
  CGoToPerformanceSheet sheet(nullptr, window->View(), parent);
  sheet.DoModal();
  // The remembered call may have been edited even in a cancelled sheet, so only Chosen() tells
  // whether to return it.
  if (!sheet.Chosen()) return std::nullopt;
  return FormatPerformanceCall(RememberedPerformanceCall());
}
