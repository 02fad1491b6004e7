#pragma once
// The calculator: the program-wide state it keeps between its openings (the
// last expression, the history, the number format) and the logic of its
// window. The window copies its controls into CalculatorFields, calls the
// operation of the command and copies the fields back; so every rule of the
// window can run without one.

#include <cstddef>
#include <string>

#include "core/number_format.h"
#include "expr/calculator_history.h"

struct CalculatorState {
  static constexpr std::size_t kResultSize = 400;
  static constexpr std::size_t kVariableSize = 100;

  CalculatorState();
  // What the history box held at the last calculation; the box starts with it.
  std::string expression;
  CalculatorHistory history;
  // The preferences key "CalculatorFormat"; "16e" (16 digits, scientific) by
  // default.
  NumberFormat format;
};

// The program's calculator state.
CalculatorState& TheCalculator();

// The controls of the calculator window as its logic reads and writes them.
struct CalculatorFields {
  std::string expression;        // the history box's text
  std::string variable;          // the variable of differentiation
  std::string result;            // the result field
  NumberFormat format;           // the format controls (style and digits)
  int selectedHistory = 0;       // the history entry the box shows
  bool digitsHaveFocus = false;  // the digit-count edit has the keyboard focus
  // Set by the operations:
  bool historyChanged = false;   // refill the history box from the history
  bool focusHistory = false;     // move the keyboard focus to the history box
};

// One open calculator window.
class CalculatorSession {
 public:
  explicit CalculatorSession(const void* owner) : owner_(owner) {}

  // The window opens: the box shows the last expression and the history, the
  // format controls the calculator's format, the variable field the variable
  // of the selected entry.
  void Open(CalculatorFields& fields);
  // The Compute and Differentiate buttons.
  void Compute(CalculatorFields& fields);
  void Differentiate(CalculatorFields& fields);
  // A style button: the last kind of calculation again.
  void FormatChanged(CalculatorFields& fields);
  // The digit count changed: as FormatChanged, except while busy (opening, or
  // after a failed calculation).
  void DigitsChanged(CalculatorFields& fields);
  // A history entry was selected: the variable field shows its variable.
  void HistorySelected(CalculatorFields& fields) const;

  bool Busy() const { return busy_; }
  bool DerivativeMode() const { return derivativeMode_; }

 private:
  void Calculate(bool derivative, CalculatorFields& fields);

  const void* owner_;
  bool busy_ = true;
  bool derivativeMode_ = false;
};
