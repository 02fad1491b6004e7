/*
 * Runs a modal dialog in which one page of controls serves every step slot. LoadPage copies a slot
 * from model_ into the controls and SavePage copies them back, so the page shown has to be saved
 * before another slot is loaded. shownSlot_ says which slot the controls belong to, and loading_
 * keeps handlers quiet while the page is being filled. The type chosen decides the names offered
 * and the name decides the parameters, so the two combos are refilled in that order. The analysis
 * itself is written only in OnOK, through model_.
 */
#include "plots/qt/stepping_dialog_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <span>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/step_candidates.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/step_choice_controls.h"

namespace {

// The tab shown first when the dialog opens next.
int firstTab = 0;

// BuildPage walks this table twice, to create the buttons and to connect them, so an added entry
// is wired without further code. CheckedMethod and LoadPage name the ids one by one and would need
// the new case as well.
constexpr StepChoice kMethods[] = {{CSteppingDialog::kLinearId, QT_TRANSLATE_NOOP("StepChoice", "L&inear")},
                                   {CSteppingDialog::kLogId, QT_TRANSLATE_NOOP("StepChoice", "Lo&g")},
                                   {CSteppingDialog::kListId, QT_TRANSLATE_NOOP("StepChoice", "List")}};
constexpr StepChoice kTypes[] = {{CSteppingDialog::kComponentId, QT_TRANSLATE_NOOP("StepChoice", "Component")},
                                 {CSteppingDialog::kModelId, QT_TRANSLATE_NOOP("StepChoice", "Model")},
                                 {CSteppingDialog::kSymbolicId, QT_TRANSLATE_NOOP("StepChoice", "Symbolic")}};
constexpr StepChoice kRunChoices[] = {{CSteppingDialog::kOnId, QT_TRANSLATE_NOOP("StepChoice", "Yes")},
                                      {CSteppingDialog::kOffId, QT_TRANSLATE_NOOP("StepChoice", "No")}};
constexpr StepChoice kStepWays[] = {
    {CSteppingDialog::kSimultaneousId, QT_TRANSLATE_NOOP("StepChoice", "Step all variables simultaneously")},
    {CSteppingDialog::kNestedId, QT_TRANSLATE_NOOP("StepChoice", "Step variables in nested loops")}};

// Turns the checked type into the flag the candidate functions take; whatever is neither component
// nor model counts as symbolic.
int TypeFlag(StepTypeChoice type) {
  if (type == StepTypeChoice::kComponent) return kStepComponent;
  return type == StepTypeChoice::kModel ? kStepModel : kStepSymbolic;
}

}  // namespace

// circuit_ becomes null when the analysed model is not a SpiceCircuit. The dialog still opens
// then, with the Symbolic button disabled and the null pointer passed on to the fill functions.
CSteppingDialog::CSteppingDialog(AnalysisView& view, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent),
      view_(view),
      circuit_(dynamic_cast<SpiceCircuit*>(view.modelCircuit)),
      model_(view.KindState()) {
  setWindowTitle(tr("Stepping"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = WithControlId(new QTabBar, kTabsId);
  for (int slot = 0; slot < kStepSlotCount; ++slot) tabs_->addTab(QString::fromStdString(model_.TabLabel(slot)));
  tabs_->setUsesScrollButtons(true);
  layout->addWidget(tabs_);
  BuildPage(*layout);
  layout->addWidget(StepChoiceGroup(tr("Step What"), kStepWays));
  FindControlAs<QRadioButton>(this, model_.Simultaneous() ? kSimultaneousId : kNestedId)->setChecked(true);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  FindControl(this, kSymbolicId)->setEnabled(circuit_ != nullptr && HasSteppableSymbols(*circuit_));

  // A slot refused by a run takes precedence over the tab remembered. Resetting it to -1 uses it
  // up, so the next opening goes back to the tab shown last.
  if (view.stepping.faultySlot >= 0) firstTab = view.stepping.faultySlot;
  view.stepping.faultySlot = -1;
  // The tab is set before the signal is connected. Otherwise the change would run SavePage on
  // controls not yet filled and write blanks over slot 0, the initial value of shownSlot_.
  // LoadPage is therefore called by hand.
  tabs_->setCurrentIndex(firstTab);
  LoadPage(firstTab);
  // When the signal arrives the tab bar already stands on the new slot while shownSlot_ still
  // holds the old one. SavePage thus stores the controls under the slot being left, and LoadPage
  // then moves shownSlot_ on.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int slot) {
    if (loading_) return;
    SavePage();
    LoadPage(slot);
  });
}

// Runs after OK and Cancel alike, so the tab is remembered even when the edits are dropped.
CSteppingDialog::~CSteppingDialog() { firstTab = shownSlot_; }

void CSteppingDialog::BuildPage(QVBoxLayout& layout) {
  auto* page = WithControlId(new QWidget, kPageId);
  auto* pageLayout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  names_ = StepChoiceCombo(kNameId);
  params_ = StepChoiceCombo(kParamId);
  grid->addWidget(new QLabel(tr("&Step What")), 0, 0);
  grid->addWidget(names_, 0, 1);
  grid->addWidget(params_, 0, 2);
  const struct {
    int label, edit;
    QString caption;
  } fields[] = {{kFromLabelId, kFromId, tr("&From")}, {kToLabelId, kToId, tr("&To")}, {kStepLabelId, kStepId, tr("Step &Value")}};
  int row = 1;
  // Label and edit share a row because row advances only in the second call. The edits take rows 1
  // to 3 and span columns 1 and 2, the width of both combos above.
  for (const auto& field : fields) {
    grid->addWidget(WithControlId(new QLabel(field.caption), field.label), row, 0);
    grid->addWidget(WithControlId(new QLineEdit, field.edit), row++, 1, 1, 2);
  }
  pageLayout->addLayout(grid);
  auto* groups = new QHBoxLayout;
  groups->addWidget(StepChoiceGroup(tr("Step It"), kRunChoices));
  groups->addWidget(StepChoiceGroup(tr("Method"), kMethods));
  groups->addWidget(StepChoiceGroup(tr("Parameter Type"), kTypes));
  pageLayout->addLayout(groups);
  layout.addWidget(page);
  // toggled also fires when LoadPage checks a button from code. That does no harm, since
  // ApplyListRule only reads the checked method and sets the fields to match.
  for (const StepChoice& method : kMethods)
    connect(FindControlAs<QRadioButton>(page, method.id), &QRadioButton::toggled, this, [this] { ApplyListRule(); });
  // clicked comes from the user only. With toggled, LoadPage would set off TypeClicked and save a
  // page that is half loaded.
  for (const StepChoice& type : kTypes)
    connect(FindControlAs<QRadioButton>(page, type.id), &QRadioButton::clicked, this, [this] { TypeClicked(); });
  // Two signals are needed: activated reports a pick from the list, editingFinished a typed name
  // once Return is pressed or the field loses the focus.
  connect(names_, &QComboBox::activated, this, [this] { NameChosen(); });
  connect(names_->lineEdit(), &QLineEdit::editingFinished, this, [this] { NameChosen(); });
}

StepTypeChoice CSteppingDialog::CheckedType() const {
  if (FindControlAs<QRadioButton>(this, kComponentId)->isChecked()) return StepTypeChoice::kComponent;
  return FindControlAs<QRadioButton>(this, kModelId)->isChecked() ? StepTypeChoice::kModel : StepTypeChoice::kSymbolic;
}

StepMethodChoice CSteppingDialog::CheckedMethod() const {
  if (FindControlAs<QRadioButton>(this, kLinearId)->isChecked()) return StepMethodChoice::kLinear;
  return FindControlAs<QRadioButton>(this, kLogId)->isChecked() ? StepMethodChoice::kLog : StepMethodChoice::kList;
}

// The numeric fields are passed on as text; nothing is converted or checked for range here.
StepPage CSteppingDialog::PageOfControls() const {
  StepPage page;
  page.name = ComboText(*names_);
  page.param = ComboText(*params_);
  page.from = ItemText(kFromId).toStdString();
  page.to = ItemText(kToId).toStdString();
  page.step = ItemText(kStepId).toStdString();
  page.method = CheckedMethod();
  page.type = CheckedType();
  page.on = FindControlAs<QRadioButton>(this, kOnId)->isChecked();
  return page;
}

// The order matters: FillNames reads the checked type and FillParameters reads the name selected,
// so the type button comes first, then the names, then the parameters.
void CSteppingDialog::LoadPage(int slot) {
  loading_ = true;
  shownSlot_ = slot;
  const StepPage page = model_.LoadPage(slot);
  const int methodId = page.method == StepMethodChoice::kLinear ? kLinearId
                       : page.method == StepMethodChoice::kLog  ? kLogId
                                                                 : kListId;
  FindControlAs<QRadioButton>(this, methodId)->setChecked(true);
  const int typeId = page.type == StepTypeChoice::kComponent ? kComponentId
                     : page.type == StepTypeChoice::kModel   ? kModelId
                                                             : kSymbolicId;
  FindControlAs<QRadioButton>(this, typeId)->setChecked(true);
  // Called outright because checking a button that is already checked emits no toggled signal, for
  // instance when the new slot uses the same method as the last one.
  ApplyListRule();
  FillNames(page.name);
  FillParameters(page.param);
  FindControlAs<QRadioButton>(this, page.on ? kOnId : kOffId)->setChecked(true);
  SetItemText(kFromId, QString::fromStdString(page.from));
  SetItemText(kToId, QString::fromStdString(page.to));
  SetItemText(kStepId, QString::fromStdString(page.step));
  loading_ = false;
}

// The page into the copy of the slot it shows; its tab is labelled anew.
void CSteppingDialog::SavePage() {
  model_.SavePage(shownSlot_, PageOfControls());
  tabs_->setTabText(shownSlot_, QString::fromStdString(model_.TabLabel(shownSlot_)));
}

// With List the To and Step fields are greyed and From reads "&List".
void CSteppingDialog::ApplyListRule() {
  const bool list = CheckedMethod() == StepMethodChoice::kList;
  for (int id : {kToId, kStepId, kToLabelId, kStepLabelId}) FindControl(this, id)->setEnabled(!list);
  SetItemText(kFromLabelId, list ? tr("&List") : tr("&From"));
}

void CSteppingDialog::FillNames(const std::string& selected) {
  ::FillStepNames(*names_, circuit_, TypeFlag(CheckedType()), StepPurpose::kStepping, QString::fromStdString(selected));
}

void CSteppingDialog::FillParameters(const std::string& selected) {
  ::FillStepParameters(*params_, circuit_, TypeFlag(CheckedType()), *names_, StepPurpose::kStepping,
                       QString::fromStdString(selected));
}

// The click has already changed the checked type, so SavePage stores the new type with the old
// name. The fills then look for the old texts among the new candidates, and what they select
// reaches the model with the next save.
void CSteppingDialog::TypeClicked() {
  SavePage();
  FillNames(ComboText(*names_));
  FillParameters(ComboText(*params_));
}

void CSteppingDialog::NameChosen() {
  if (loading_) return;
  // Settles the typed name before the parameters are filled, as they depend on it. With a
  // candidate "R1", typing " r1 " is trimmed to "r1" and selects "R1" by the match without regard
  // to case.
  SelectMatching(*names_, names_->currentText().trimmed());
  FillParameters(ComboText(*params_));
  SavePage();
}

// The page on show exists only in the controls until SavePage runs, so it has to be saved before
// Apply, or the last edits would be lost.
void CSteppingDialog::OnOK() {
  SavePage();
  model_.SetSimultaneous(FindControlAs<QRadioButton>(this, kSimultaneousId)->isChecked());
  model_.Apply(view_.Document(), view_.analysisKind);
  if (view_.markModified) view_.markModified();
  CDialog2::OnOK();
}

void OpenSteppingDialog(AnalysisView& view) {
  if (!IsAnalysisKind(view.analysisKind)) return;
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
  // The temporary dialog lives until DoModal has returned; its destructor then records the tab
  // shown.
  CSteppingDialog(view).DoModal();
}
