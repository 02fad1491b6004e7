/*
 * Builds and fills the radio groups and editable combos for choosing what to step. Names come
 * before parameters: FillStepParameters reads its owner from the text of the names combo, so
 * FillStepNames has to run first.
 */
#include "plots/qt/step_choice_controls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "circuit/analysis_state.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"

QGroupBox* StepChoiceGroup(const QString& title, std::span<const StepChoice> choices) {
  auto* group = new QGroupBox(title);
  auto* row = new QHBoxLayout(group);
  for (const StepChoice& choice : choices)
    row->addWidget(WithControlId(new QRadioButton(QCoreApplication::translate("StepChoice", choice.text)), choice.id));
  return group;
}

QComboBox* StepChoiceCombo(int id) {
  auto* combo = WithControlId(new QComboBox, id);
  combo->setEditable(true);
  // Typed text stays in the edit line and does not join the candidates.
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

// Tries the exact text, then one differing only in case: "r1" finds "R1" if there is no "r1". An
// empty text takes the first item, and an unknown one is kept as typed.
void SelectMatching(QComboBox& combo, const QString& text) {
  int index = combo.findText(text, Qt::MatchExactly);
  if (index < 0) index = combo.findText(text, Qt::MatchFixedString);
  if (index < 0 && text.isEmpty() && combo.count() > 0) index = 0;
  if (index >= 0)
    combo.setCurrentIndex(index);
  else
    combo.setEditText(text);
}

std::string ComboText(const QComboBox& combo) { return combo.currentText().trimmed().toStdString(); }

void FillStepNames(QComboBox& combo, SpiceCircuit* circuit, int type, StepPurpose purpose, const QString& selected) {
  combo.clear();
  // Without a circuit the list stays empty, but the selected text still appears.
  if (circuit != nullptr)
    for (const StepNameCandidate& name : StepNameCandidates(*circuit, type, purpose))
      combo.addItem(QString::fromStdString(name.name));
  SelectMatching(combo, selected);
}

void FillStepParameters(QComboBox& combo, SpiceCircuit* circuit, int type, const QComboBox& names,
                        StepPurpose purpose, const QString& selected) {
  combo.clear();
  // A symbol has no parameter of its own to choose here, so the combo is left empty and disabled.
  combo.setEnabled(type != kStepSymbolic);
  if (type == kStepSymbolic) return;
  if (circuit != nullptr)
    for (const StepCandidate& param : StepParameterCandidates(*circuit, type, ComboText(names), purpose, true, false))
      combo.addItem(QString::fromStdString(param.fieldName));
  SelectMatching(combo, selected);
}
