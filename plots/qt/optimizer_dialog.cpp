/*
 * Runs the optimizer dialog directly on the settings stored in the document for the current
 * analysis kind. Criterion edits go into those settings as they are typed, while parameter texts,
 * constraints and method are collected by StoreTexts before a search, an apply or closing. Four
 * fixed rows show a window onto the criteria list, so a row's criterion is the scroll value plus
 * the row. During a search searching_ blocks everything but stopping, and the search calls back
 * through showTrial to refresh the values. Apply becomes available after a search without a value
 * error and is withdrawn when a parameter text changes.
 */
#include "plots/qt/optimizer_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/optimizer_apply.h"
#include "analysis/optimizer_search.h"
#include "engine/run_keys.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"
#include "platform/number_format_dialog.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/optimizer_parameter_dialog.h"
#include "plots/qt/performance_call.h"

namespace {

constexpr int kRefreshMs = 30;

// The position in this list is the criterion kind itself: ShowCriteria uses the kind as combo
// index and KindChosen receives the index as kind. The order must therefore match the kCriterion
// constants.
constexpr const char* kKindTexts[] = {"Minimizes", "Maximizes", "Equates", "None"};

// Lives outside the dialog, which gets only a pointer to it, so the position outlasts each dialog
// object.
RememberedPosition optimizerPosition;

// The controls from these helpers have no parent at first; they get one when their layout belongs
// to a widget.
QLineEdit* Edit(int id) { return WithControlId(new QLineEdit, id); }
QLabel* ValueLabel(int id) {
  auto* label = WithControlId(new QLabel, id);
  label->setMinimumWidth(70);
  return label;
}

// Looks at the whole list, including criteria scrolled out of view, and gives false for an empty
// one.
bool AnyEquates(const OptimizerSettings& settings) {
  return std::any_of(settings.criteria.begin(), settings.criteria.end(),
                     [](const OptimizerCriterion& c) { return c.kind == kCriterionEquates; });
}

// After applying, a preparation that failed closes the optimizer and the
// limits window.
class DialogApplyHost : public OptimizerApplyHost {
 public:
  explicit DialogApplyHost(CDialog2& dialog) : dialog_(dialog) {}
  // The limits window may not be open, hence the null test. EndDialog runs while Apply is still on
  // the stack, so Apply checks visibility before it touches the controls again.
  void CloseOptimizerWindows() override {
    if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
    dialog_.EndDialog(kIdCancel);
  }

 private:
  CDialog2& dialog_;
};

}  // namespace

COptimizerDialog::COptimizerDialog(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit, QWidget* parent)
    : CDialog2(kTemplateId, &optimizerPosition, parent),
      mode_(mode),
      view_(view),
      circuit_(circuit),
      search_(std::make_unique<OptimizerSearch>(mode, view, circuit)) {
  setWindowTitle(tr("Optimizer"));
  auto* layout = new QVBoxLayout(this);
  auto* find = new QGroupBox(tr("Find:"));
  auto* findGrid = new QGridLayout(find);
  // The group box joins the dialog only after its rows are built. Until then its controls cannot
  // be found from the dialog, which is why both Build methods search from grid.parentWidget().
  BuildParameters(*findGrid);
  layout->addWidget(find);
  auto* that = new QGroupBox(tr("That"));
  auto* thatGrid = new QGridLayout(that);
  BuildCriteria(*thatGrid);
  layout->addWidget(that);
  auto* lower = new QHBoxLayout;
  auto* method = new QGroupBox(tr("Method:"));
  auto* methodLayout = new QVBoxLayout(method);
  methodLayout->addWidget(WithControlId(new QRadioButton(tr("Standard Powell")), kStandardId));
  methodLayout->addWidget(WithControlId(new QRadioButton(tr("Stepping Powell")), kSteppingId));
  lower->addWidget(method);
  auto* total = new QGroupBox(tr("Total Error"));
  auto* totalLayout = new QVBoxLayout(total);
  totalLayout->addWidget(ValueLabel(kTotalErrorId));
  lower->addWidget(total);
  auto* constraints = new QGroupBox(tr("Constraints"));
  auto* constraintLayout = new QVBoxLayout(constraints);
  for (int k = 0; k < kRows; ++k) constraintLayout->addWidget(Edit(kFirstConstraint + k));
  lower->addWidget(constraints);
  layout->addLayout(lower);
  auto* buttons = new QHBoxLayout;
  const std::pair<int, QString> kButtons[] = {{kOptimizeId, tr("&Optimize")}, {kStopId, tr("Stop")},
                                              {kApplyId, tr("Apply")},        {kFormatId, tr("Format")},
                                              {kCloseId, tr("Close")},        {kIdHelp, tr("&Help...")}};
  for (const auto& [id, text] : kButtons) buttons->addWidget(MakeButton(id, text));
  layout->addLayout(buttons);
  // Has to follow addLayout(lower): only then do the method radios become descendants of the
  // dialog, where FindControlAs can find them.
  for (int id : {kStandardId, kSteppingId})
    connect(FindControlAs<QRadioButton>(this, id), &QRadioButton::clicked, this, [this, id] {
      Settings().method = id;
      ApplyEnableRules();
    });
  // The window paints when the run's key poll pumps its events (about every
  // 30 ms); the values are shown as often, not at every trial.
  search_->showTrial = [this] {
    // An invalid timer means that no trial has been shown in this search, so the first one shows
    // at once. After that a trial 12 ms after the last display is skipped and one after 31 ms is
    // shown.
    if (shown_.isValid() && !shown_.hasExpired(kRefreshMs)) return;
    ShowValues();
    shown_.start();
  };
}

// Defined here because the header only declares OptimizerSearch, and unique_ptr needs the complete
// type to delete it.
COptimizerDialog::~COptimizerDialog() = default;

// Returns a reference into the document, not a copy, so whatever is written through it takes
// effect at once and closing the dialog does not take it back. The index is not checked;
// RunOptimizerDialog tests the kind first.
OptimizerSettings& COptimizerDialog::Settings() const {
  return view_.Document().optimizer[static_cast<std::size_t>(view_.analysisKind)];
}

void COptimizerDialog::BuildParameters(QGridLayout& grid) {
  const QString captions[] = {{}, tr("Parameter"), tr("Low"), tr("High"), tr("Step"), tr("Current"), tr("Optimized")};
  for (int c = 0; c < 7; ++c) grid.addWidget(new QLabel(captions[c]), 0, c);
  // Each column has a block of consecutive ids, one per row: Low in row 2 is 18909 + 2 = 18911.
  // Grid row 0 holds the captions, hence row + 1.
  for (int row = 0; row < kRows; ++row) {
    grid.addWidget(MakeButton(kFirstParameterGet + row, tr("Get")), row + 1, 0);
    const int firsts[] = {kFirstFind, kFirstLow, kFirstHigh, kFirstStep};
    for (int c = 0; c < 4; ++c) grid.addWidget(Edit(firsts[c] + row), row + 1, c + 1);
    grid.addWidget(ValueLabel(kFirstCurrent + row), row + 1, 5);
    grid.addWidget(ValueLabel(kFirstOptimized + row), row + 1, 6);
  }
  for (int row = 0; row < kRows; ++row)
    connect(FindControlAs<QLineEdit>(grid.parentWidget(), kFirstFind + row), &QLineEdit::textEdited, this,
            [this, row](const QString& text) {
              // A text equal to the stored one changes nothing. Otherwise the results belong to
              // another parameter, so Apply is blocked and both values are cleared. The text
              // itself is not stored here; StoreTexts or EditParameter does that.
              if (text.toStdString() == Settings().findText[static_cast<std::size_t>(row)]) return;
              FindControl(this, kApplyId)->setEnabled(false);
              SetItemText(kFirstCurrent + row, {});
              SetItemText(kFirstOptimized + row, {});
            });
}

void COptimizerDialog::BuildCriteria(QGridLayout& grid) {
  const QString captions[] = {{}, {}, {}, {}, tr("Performance Function"), tr("To"), tr("Current"),
                              tr("Optimized"), tr("Error")};
  for (int c = 0; c < 9; ++c) grid.addWidget(new QLabel(captions[c]), 0, c);
  for (int row = 0; row < kRows; ++row) {
    auto* kind = WithControlId(new QComboBox, kFirstKind + row);
    for (const char* text : kKindTexts) kind->addItem(tr(text));
    grid.addWidget(kind, row + 1, 0);
    grid.addWidget(MakeButton(kFirstDelete + row, "-"), row + 1, 1);
    grid.addWidget(MakeButton(kFirstInsert + row, "+"), row + 1, 2);
    grid.addWidget(MakeButton(kFirstGet + row, tr("Get")), row + 1, 3);
    grid.addWidget(Edit(kFirstFunction + row), row + 1, 4);
    grid.addWidget(Edit(kFirstTo + row), row + 1, 5);
    grid.addWidget(ValueLabel(kFirstCriterionCurrent + row), row + 1, 6);
    grid.addWidget(ValueLabel(kFirstCriterionOptimized + row), row + 1, 7);
    grid.addWidget(ValueLabel(kFirstError + row), row + 1, 8);
    // activated comes only from a choice by the user, so setCurrentIndex in ShowCriteria does not
    // start KindChosen.
    connect(kind, &QComboBox::activated, this, [this, row](int chosen) { KindChosen(row, chosen); });
    auto* function = FindControlAs<QLineEdit>(grid.parentWidget(), kFirstFunction + row);
    connect(function, &QLineEdit::textEdited, this, [this, row](const QString& text) {
      // The scroll value is read when the user types, not when the row is built: with the bar at
      // 2, row 1 edits criterion 3. Storing at once is needed because scrolling refills the row
      // from the settings.
      OptimizerCriterion& c = Settings().criteria[static_cast<std::size_t>(scroll_->value() + row)];
      c.functionText = text.toStdString();
      // The old numbers were computed from the previous expression, so they are dropped.
      c.value = c.error = c.bestValue = 0;
      ApplyEnableRules();
    });
    connect(FindControlAs<QLineEdit>(grid.parentWidget(), kFirstTo + row), &QLineEdit::textEdited, this,
            [this, row](const QString& text) {
              Settings().criteria[static_cast<std::size_t>(scroll_->value() + row)].toText = text.toStdString();
            });
  }
  scroll_ = WithControlId(new QScrollBar(Qt::Vertical), kScrollId);
  scroll_->setPageStep(kRows);
  grid.addWidget(scroll_, 1, 9, kRows, 1);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { ShowCriteria(); });
}

// Apply starts disabled because no search has produced values yet. The texts are set in code,
// which sends no textEdited, so filling the rows does not run the handlers meant for typing.
void COptimizerDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  FindControl(this, kApplyId)->setEnabled(false);
  FindControl(this, kStopId)->setEnabled(false);
  FillParameters();
  FindControlAs<QRadioButton>(this, Settings().method == kSteppingPowell ? kSteppingId : kStandardId)->setChecked(true);
  ShowCriteria();
  FindControl(this, kOptimizeId)->setFocus();
}

// Used again after Optimize and Apply, so that the edits show what the settings hold by then.
void COptimizerDialog::FillParameters() {
  const OptimizerSettings& s = Settings();
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    SetItemText(kFirstFind + row, QString::fromStdString(s.findText[r]));
    SetItemText(kFirstLow + row, QString::fromStdString(s.lowText[r]));
    SetItemText(kFirstHigh + row, QString::fromStdString(s.highText[r]));
    SetItemText(kFirstStep + row, QString::fromStdString(s.stepText[r]));
  }
  for (int k = 0; k < kRows; ++k)
    SetItemText(kFirstConstraint + k, QString::fromStdString(s.constraintText[static_cast<std::size_t>(k)]));
}

// The criteria from the scroll position; the bar shows past four.
void COptimizerDialog::ShowCriteria() {
  filling_ = true;
  const int count = static_cast<int>(Settings().criteria.size());
  // The largest scroll value is count - kRows, which puts the last row on the last criterion: with
  // 7 criteria it is 3, and row 3 shows index 6. The list needs at least kRows entries, as the
  // rows index it unchecked. If it shrinks while the bar is at its end, setRange lowers the value,
  // and valueChanged runs this method once more before the rows below are filled.
  scroll_->setRange(0, std::max(count - kRows, 0));
  scroll_->setVisible(count > kRows);
  for (int row = 0; row < kRows; ++row) {
    const OptimizerCriterion& c = Settings().criteria[static_cast<std::size_t>(scroll_->value() + row)];
    FindControlAs<QComboBox>(this, kFirstKind + row)->setCurrentIndex(c.kind);
    SetItemText(kFirstFunction + row, QString::fromStdString(c.functionText));
    SetItemText(kFirstTo + row, QString::fromStdString(c.toText));
  }
  filling_ = false;
  ShowValues();
  ApplyEnableRules();
}

QString COptimizerDialog::Value(double value) const {
  std::string text;
  view_.Document().optimizerFormat.FormatValue(text, value, false);
  return QString::fromStdString(text);
}

// Refreshes only the computed labels and leaves the edits alone, so it can run in the middle of a
// search. Labels without a meaningful value are emptied: a parameter that is not enabled has no
// current value, and a criterion's error shows only for Equates.
void COptimizerDialog::ShowValues() {
  for (int row = 0; row < kRows; ++row) {
    const OptimizerParameter& p = search_->parameters[static_cast<std::size_t>(row)];
    SetItemText(kFirstCurrent + row, p.enabled ? Value(p.current) : QString());
    SetItemText(kFirstOptimized + row, QString::fromStdString(search_->OptimizedText(row)));
  }
  const bool equates = AnyEquates(Settings());
  for (int row = 0; row < kRows; ++row) {
    const OptimizerCriterion& c = Settings().criteria[static_cast<std::size_t>(scroll_->value() + row)];
    const bool shown = c.kind != kCriterionNone && c.enabled;
    SetItemText(kFirstCriterionCurrent + row, shown ? Value(c.value) : QString());
    // The first parameter's hasBest decides for all criterion rows whether there is a best trial
    // to show.
    SetItemText(kFirstCriterionOptimized + row, shown && search_->parameters[0].hasBest ? Value(c.bestValue) : QString());
    SetItemText(kFirstError + row, shown && c.kind == kCriterionEquates ? Value(c.error) : QString());
  }
  // The total error appears only while some criterion equates, even if that one is scrolled out of
  // view.
  SetItemText(kTotalErrorId, equates ? Value(view_.optimizerTotalError) : QString());
}

void COptimizerDialog::ApplyEnableRules() {
  // During a search Optimize has disabled the controls itself, and these rules must not enable any
  // of them again.
  if (searching_) return;
  bool anyCriterion = false;
  // Covers the whole list, so Optimize stays available when the only criterion in use is outside
  // the four rows.
  for (const OptimizerCriterion& c : Settings().criteria) anyCriterion |= c.kind != kCriterionNone;
  for (int row = 0; row < kRows; ++row) {
    const OptimizerCriterion& c = Settings().criteria[static_cast<std::size_t>(scroll_->value() + row)];
    FindControl(this, kFirstTo + row)->setEnabled(c.kind == kCriterionEquates);
    FindControl(this, kFirstFunction + row)->setEnabled(c.kind != kCriterionNone);
    FindControl(this, kFirstStep + row)->setEnabled(Settings().method == kSteppingPowell);
  }
  FindControl(this, kOptimizeId)->setEnabled(anyCriterion);
}

// None clears the criterion's values; Equates makes every criterion that is
// not None equate, and Minimizes or Maximizes beside an Equates criterion
// turns all of those into the kind chosen.
void COptimizerDialog::KindChosen(int row, int kind) {
  if (filling_) return;
  std::vector<OptimizerCriterion>& criteria = Settings().criteria;
  OptimizerCriterion& chosen = criteria[static_cast<std::size_t>(scroll_->value() + row)];
  // For example, with Equates, Equates and None, choosing Minimizes in the first row gives
  // Minimizes, Minimizes and None. This keeps Equates from standing beside the other two kinds.
  // Choosing None never spreads.
  const bool spread = kind == kCriterionEquates || (kind != kCriterionNone && AnyEquates(Settings()));
  chosen.kind = kind;
  if (kind == kCriterionNone) chosen.value = chosen.error = chosen.bestValue = 0;
  if (spread)
    for (OptimizerCriterion& c : criteria)
      if (c.kind != kCriterionNone) c.kind = kind;
  // Redraws all rows, since the kinds of other rows may have changed too.
  ShowCriteria();
}

// The parameter texts, the method and the constraints into the settings.
void COptimizerDialog::StoreTexts() {
  OptimizerSettings& s = Settings();
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    s.findText[r] = ItemText(kFirstFind + row).trimmed().toStdString();
    s.lowText[r] = ItemText(kFirstLow + row).trimmed().toStdString();
    s.highText[r] = ItemText(kFirstHigh + row).trimmed().toStdString();
    s.stepText[r] = ItemText(kFirstStep + row).trimmed().toStdString();
    s.constraintText[r] = ItemText(kFirstConstraint + row).trimmed().toStdString();
  }
  s.method = FindControlAs<QRadioButton>(this, kSteppingId)->isChecked() ? kSteppingPowell : kStandardPowell;
}

// The search runs on this thread; the events its key poll pumps meanwhile
// reach only Stop.
void COptimizerDialog::Optimize() {
  StoreTexts();
  searching_ = true;
  QList<QWidget*> enabled;
  // Only controls enabled now are remembered, so those the rules had disabled are not switched on
  // afterwards. Widgets without a control id, such as the group boxes, are left alone; disabling a
  // box would disable its contents too.
  for (QWidget* control : findChildren<QWidget*>())
    if (control->isEnabled() && ControlId(control) != 0) enabled.push_back(control);
  for (QWidget* control : enabled) control->setEnabled(false);
  QWidget* stop = FindControl(this, kStopId);
  stop->setEnabled(true);
  view_.optimizerTotalError = 0;
  // Makes the first trial of this search show without waiting for the refresh interval.
  shown_.invalidate();
  search_->Run();
  stop->setEnabled(false);
  for (QWidget* control : enabled) control->setEnabled(true);
  // Has to be cleared before ShowCriteria, because ApplyEnableRules returns early while it is set.
  // The controls are enabled again before that too, so the rules have the last word.
  searching_ = false;
  FillParameters();
  ShowCriteria();
  // A search that was stopped can still be applied; only a value error keeps Apply disabled. The
  // focus is set last because a disabled edit cannot take it.
  FindControl(this, kApplyId)->setEnabled(!search_->valueError);
  if (search_->valueError) FocusFaultyEdit();
}

void COptimizerDialog::FocusFaultyEdit() {
  const int row = search_->faultyRow;
  if (row < 0) return;
  switch (search_->faultyField) {
    case OptimizerField::kLow: return FindControl(this, kFirstLow + row)->setFocus();
    case OptimizerField::kHigh: return FindControl(this, kFirstHigh + row)->setFocus();
    case OptimizerField::kStep: return FindControl(this, kFirstStep + row)->setFocus();
    case OptimizerField::kFunction:
    case OptimizerField::kTo:
      // Here row is an index into the whole criteria list. With 6 criteria the maximum is 2, so
      // for row 5 the bar goes to 2 and the edit is 5 - 2 = 3, the last visible one; for row 1 the
      // bar goes to 1 and the edit is 0. setValue refills the rows before the focus moves.
      scroll_->setValue(std::min(row, scroll_->maximum()));
      FindControl(this, (search_->faultyField == OptimizerField::kTo ? kFirstTo : kFirstFunction) + row - scroll_->value())
          ->setFocus();
      return;
    case OptimizerField::kNone: return;
  }
}

// The row's text built in the parameter dialog counts as typed into its
// edit.
void COptimizerDialog::EditParameter(int row) {
  auto* find = FindControlAs<QLineEdit>(this, kFirstFind + row);
  COptimizerParameterDialog parameter(&circuit_, find->text().trimmed().toStdString(), this);
  if (parameter.DoModal() != kIdOk) return;
  const QString text = QString::fromStdString(parameter.FindText());
  find->setText(text);
  // setText does not send textEdited, so it is emitted by hand. That must come before the text is
  // stored: the handler compares with the settings and would otherwise see no change, leaving
  // Apply enabled and the old values on display.
  Q_EMIT find->textEdited(text);
  Settings().findText[static_cast<std::size_t>(row)] = parameter.FindText();
}

void COptimizerDialog::Apply() {
  // ApplyOptimizedValues reads the settings, so the texts on screen have to be in them first.
  StoreTexts();
  std::array<std::string, kOptimizerParameterCount> values;
  for (int row = 0; row < kRows; ++row) values[static_cast<std::size_t>(row)] = search_->OptimizedText(row);
  DialogApplyHost host(*this);
  ApplyOptimizedValues(circuit_, mode_, Settings(), values, host);
  // The host may have ended the dialog during the call; the edits are refilled only if it is still
  // open.
  if (isVisible()) FillParameters();
}

void COptimizerDialog::EditFormat() {
  NumberFormatDialog format(this, view_.Document().optimizerFormat);
  // The dialog edits the document's format object by reference, so after OK the values only need
  // to be drawn again.
  if (format.DoModal() == kIdOk) ShowValues();
}

void COptimizerDialog::OnCommand(int id) {
  // Tested before searching_, as Stop is the one command that must work during a search. It also
  // leaves an Escape key in RunKeys for the run in progress.
  if (id == kStopId) {
    search_->Stop();
    RunKeys.LastRunKey = kEscapeKey;
    return;
  }
  if (searching_) return;
  // Each group of buttons is a range of kRows ids, and the offset gives the row. Delete id 18958
  // is row 2, which with the bar at 1 means criterion 3.
  if (id >= kFirstParameterGet && id < kFirstParameterGet + kRows) return EditParameter(id - kFirstParameterGet);
  if (id >= kFirstDelete && id < kFirstDelete + kRows) {
    Settings().DeleteCriterion(scroll_->value() + id - kFirstDelete);
    return ShowCriteria();
  }
  if (id >= kFirstInsert && id < kFirstInsert + kRows) {
    Settings().InsertCriterion(scroll_->value() + id - kFirstInsert);
    return ShowCriteria();
  }
  if (id >= kFirstGet && id < kFirstGet + kRows) {
    auto* function = FindControlAs<QLineEdit>(this, kFirstFunction + id - kFirstGet);
    InsertPerformanceCall(view_, *function);
    // Stored directly, because the handler that normally stores this text reacts only to typing.
    Settings().criteria[static_cast<std::size_t>(scroll_->value() + id - kFirstGet)].functionText =
        function->text().toStdString();
    return;
  }
  switch (id) {
    case kOptimizeId: return Optimize();
    case kApplyId: return Apply();
    case kFormatId: return EditFormat();
    case kCloseId: return Close();
    default: CDialog2::OnCommand(id);
  }
}

// Esc during a search stops it (the run's key poll sees it); the dialog
// stays.
void COptimizerDialog::OnCancel() {
  if (searching_) {
    search_->Stop();
    return;
  }
  Close();
}

// The event is ignored in every case; the dialog ends through EndDialog in Close, and during a
// search it stays open.
void COptimizerDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!searching_) Close();
}

// The way out for the Close button, Esc and the window's close box. The texts are stored and the
// circuit is marked modified before the dialog ends, even with kIdCancel as result, so nothing
// entered is discarded.
void COptimizerDialog::Close() {
  StoreTexts();
  if (view_.markModified) view_.markModified();
  EndDialog(kIdCancel);
}

void RunOptimizerDialog(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit) {
  // Any other kind would make Settings index outside the analysis kinds, so no dialog opens then.
  if (IsAnalysisKind(view.analysisKind)) COptimizerDialog(mode, view, circuit).DoModal();
}
