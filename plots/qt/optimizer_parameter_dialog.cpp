/*
 * Edits one optimizer parameter through a StepSlot. The constructor parses the row's text into the
 * slot, sets the radio buttons from its flags and fills both lists from the circuit. A change of
 * type or name refills what depends on it, carrying the current texts over as the wanted entries.
 * OnOK reads the controls back into the slot and formats it; until then FindText gives the text
 * passed in.
 */
#include "plots/qt/optimizer_parameter_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/optimizer_parameter_text.h"
#include "analysis/step_candidates.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"
#include "plots/qt/step_choice_controls.h"

namespace {

using Dialog = COptimizerParameterDialog;

constexpr StepChoice kRunChoices[] = {{Dialog::kOnId, QT_TRANSLATE_NOOP("StepChoice", "Yes")},
                                      {Dialog::kOffId, QT_TRANSLATE_NOOP("StepChoice", "No")}};
constexpr StepChoice kMethods[] = {{Dialog::kLinearId, QT_TRANSLATE_NOOP("StepChoice", "L&inear")},
                                   {Dialog::kLogId, QT_TRANSLATE_NOOP("StepChoice", "Lo&g")}};
constexpr StepChoice kTypes[] = {{Dialog::kComponentId, QT_TRANSLATE_NOOP("StepChoice", "Component")},
                                 {Dialog::kModelId, QT_TRANSLATE_NOOP("StepChoice", "Model")},
                                 {Dialog::kSymbolicId, QT_TRANSLATE_NOOP("StepChoice", "Symbolic")}};

}  // namespace

COptimizerParameterDialog::COptimizerParameterDialog(SpiceCircuit* circuit, const std::string& findText,
                                                     QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent),
      circuit_(circuit),
      slot_(ParseOptimizerParameter(findText)),
      findText_(findText) {
  setWindowTitle(tr("Parameter to Optimize"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  names_ = StepChoiceCombo(kNameId);
  params_ = StepChoiceCombo(kParamId);
  row->addWidget(names_);
  row->addWidget(new QLabel(tr("Parameter")));
  row->addWidget(params_);
  layout->addLayout(row);
  auto* groups = new QHBoxLayout;
  groups->addWidget(StepChoiceGroup(tr("Optimize"), kRunChoices));
  groups->addWidget(StepChoiceGroup(tr("Method"), kMethods));
  groups->addWidget(StepChoiceGroup(tr("Parameter Type"), kTypes));
  layout->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);

  FindControlAs<QRadioButton>(this, slot_.flags & kStepEnabled ? kOnId : kOffId)->setChecked(true);
  // Component wins when both type flags are set, and a slot with neither flag shows as Symbolic.
  const int type = slot_.flags & kStepComponent ? kComponentId : slot_.flags & kStepModel ? kModelId : kSymbolicId;
  FindControlAs<QRadioButton>(this, type)->setChecked(true);
  FindControl(this, kSymbolicId)->setEnabled(circuit_ != nullptr && HasSteppableSymbols(*circuit_));
  FindControlAs<QRadioButton>(this, slot_.flags & kStepLinear ? kLinearId : kLogId)->setChecked(true);
  // Refill reads the type through TypeFlag, so the type buttons must be set first.
  Refill();
  for (const StepChoice& choice : kTypes)
    connect(FindControlAs<QRadioButton>(this, choice.id), &QRadioButton::clicked, this, [this] {
      // Keep the texts now shown, because Refill looks for the slot's texts; otherwise a change of
      // type would ask for older ones.
      slot_.name = ComboText(*names_);
      slot_.param = ComboText(*params_);
      Refill();
    });
  // A new name changes only the parameter list. The current parameter text is read before the list
  // is filled again, so it can stay chosen.
  const auto nameChosen = [this] {
    SelectMatching(*names_, names_->currentText().trimmed());
    FillStepParameters(*params_, circuit_, TypeFlag(), *names_, StepPurpose::kOptimizer,
                       QString::fromStdString(ComboText(*params_)));
  };
  connect(names_, &QComboBox::activated, this, nameChosen);
  // Covers a name typed by hand. Qt gives a line edit only for an editable combo, so names_ has to
  // stay editable.
  connect(names_->lineEdit(), &QLineEdit::editingFinished, this, nameChosen);
}

int COptimizerParameterDialog::TypeFlag() const {
  if (FindControlAs<QRadioButton>(this, kComponentId)->isChecked()) return kStepComponent;
  return FindControlAs<QRadioButton>(this, kModelId)->isChecked() ? kStepModel : kStepSymbolic;
}

void COptimizerParameterDialog::Refill() {
  // Names go first, because the parameter list is filled for the name chosen in names_.
  FillStepNames(*names_, circuit_, TypeFlag(), StepPurpose::kOptimizer, QString::fromStdString(slot_.name));
  FillStepParameters(*params_, circuit_, TypeFlag(), *names_, StepPurpose::kOptimizer,
                     QString::fromStdString(slot_.param));
}

void COptimizerParameterDialog::OnOK() {
  slot_.name = ComboText(*names_);
  slot_.param = ComboText(*params_);
  const int method = FindControlAs<QRadioButton>(this, kLinearId)->isChecked() ? kStepLinear : kStepLog;
  const bool on = FindControlAs<QRadioButton>(this, kOnId)->isChecked();
  // The flags are built anew, so bits from the parsed text do not survive. Log, Model and No give
  // kStepLog | kStepModel, with no kStepEnabled.
  slot_.flags = method | TypeFlag() | (on ? kStepEnabled : 0);
  findText_ = FormatOptimizerParameter(slot_);
  CDialog2::OnOK();
}
