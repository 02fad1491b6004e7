#pragma once
// The controls that choose what a step slot steps, shared by the Stepping
// dialog's page and the optimizer's parameter dialog: groups of radio
// buttons, the editable name and parameter combos filled with the
// candidates of the circuit, and the matching of a typed text.

#include <QString>
#include <span>
#include <string>

#include "analysis/step_candidates.h"

class QComboBox;
class QGroupBox;
class SpiceCircuit;

// A radio button: its id and its text (translated in the context
// "StepChoice").
struct StepChoice {
  int id;
  const char* text;
};
QGroupBox* StepChoiceGroup(const QString& title, std::span<const StepChoice> choices);

QComboBox* StepChoiceCombo(int id);
// Selects the entry the text names (exact first, then without regard to
// case), an empty text the first entry; a text without a match stays typed.
void SelectMatching(QComboBox& combo, const QString& text);
// The combo's text without surrounding blanks.
std::string ComboText(const QComboBox& combo);

// The names of the type (0x08, 0x04 or 0x20) the circuit offers, the one
// named selected; without a circuit none.
void FillStepNames(QComboBox& combo, SpiceCircuit* circuit, int type, StepPurpose purpose, const QString& selected);
// The parameters of the name selected in `names`; a symbol has none (the
// combo is greyed).
void FillStepParameters(QComboBox& combo, SpiceCircuit* circuit, int type, const QComboBox& names,
                        StepPurpose purpose, const QString& selected);
