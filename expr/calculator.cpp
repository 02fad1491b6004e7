/*
 * Runs the commands of the calculator window on a copy of its controls and keeps the program-wide
 * state in step. Compute and Differentiate both lead to Calculate, which stores the expression and
 * the format, lets CalculateText produce the text and writes the outcome back into the fields. Two
 * flags steer later events: derivativeMode_ tells which calculation a format change repeats, and
 * busy_ keeps a changed digit count from starting one.
 */
#include "expr/calculator.h"

#include "core/message_text.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/calculator_text.h"
#include "expr/math_errors.h"

CalculatorState::CalculatorState() { format.Set("16e"); }

CalculatorState& TheCalculator() {
  static CalculatorState state;
  return state;
}

void CalculatorSession::Open(CalculatorFields& fields) {
  CalculatorState& state = TheCalculator();
  fields.expression = state.expression;
  // Stays set until a calculation succeeds, so filling the digit control while the window opens
  // starts none.
  busy_ = true;
  derivativeMode_ = false;
  fields.format.Set(state.format);
  fields.historyChanged = true;
  fields.selectedHistory = 0;
  HistorySelected(fields);
}

void CalculatorSession::Compute(CalculatorFields& fields) {
  derivativeMode_ = false;
  Calculate(false, fields);
}

void CalculatorSession::Differentiate(CalculatorFields& fields) {
  derivativeMode_ = true;
  Calculate(true, fields);
}

void CalculatorSession::FormatChanged(CalculatorFields& fields) {
  if (derivativeMode_) {
    Differentiate(fields);
  } else {
    Compute(fields);
  }
}

void CalculatorSession::DigitsChanged(CalculatorFields& fields) {
  if (!busy_) FormatChanged(fields);
}

void CalculatorSession::HistorySelected(CalculatorFields& fields) const {
  fields.variable = TheCalculator().history.VariableOf(fields.selectedHistory);
}

void CalculatorSession::Calculate(bool derivative, CalculatorFields& fields) {
  CalculatorState& state = TheCalculator();
  std::string expression = fields.expression;
  if (expression.empty()) return;
  state.expression = expression;
  ClearMathError();
  busy_ = true;
  state.format.Set(fields.format);
  busy_ = false;
  std::string variable;
  if (derivative) {
    variable = fields.variable;
    CutMessageText(variable, CalculatorState::kVariableSize);
    TrimSpaces(variable);
  }
  std::string result;
  const int status = CalculateText(owner_, result, CalculatorState::kResultSize, state.expression, true,
                                   derivative ? &variable : nullptr, CalculatorState::kVariableSize);
  if (status == status::kOk) {
    // CalculateText may have filled an empty variable, so the entry keeps the one really used; a
    // plain calculation stores none.
    state.history.Add(state.expression, variable);
    fields.historyChanged = true;
    fields.selectedHistory = 0;
  }
  busy_ = status != status::kOk;
  fields.expression = state.expression;
  fields.result = result;
  if (derivative) fields.variable = variable;
  // A changed digit count recalculates while the user is still typing it, so the focus then stays
  // in that edit.
  fields.focusHistory = !fields.digitsHaveFocus;
}
