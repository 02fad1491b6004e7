#pragma once
// The logic of the number-format control group: binds a NumberFormat spec to a
// dialog's digit-count edit with its spin button and the three style buttons.

#include <string>

#include "core/number_format.h"
#include "core/number_format_items.h"

class CNumFormatCtrl {
 public:
  // Item ids, offset by the base given to Attach.
  static constexpr int kScientificId = 5801;
  static constexpr int kEngineeringId = 5802;
  static constexpr int kGeneralId = 5803;
  static constexpr int kDigitsEditId = 5804;
  static constexpr int kDigitsSpinId = 5805;

  CNumFormatCtrl() = default;

  // Binds the control to the dialog's items base+5801 ... base+5805 and to the
  // spec: the spin gets the edit as its buddy and the range 0-16; then ShowSpec.
  void Attach(NumberFormatItems& dialog, NumberFormat& spec, int base);

  // Checks the button of the bound spec's style and sets the spin to its digits.
  void ShowSpec();

  // Reads the digit count from the edit (clamped to 0-16; a value outside is
  // written back into the edit) and the checked style, and stores the format text
  // "%dE", "%d" or "%dG" into `spec` with NumberFormat::Set.
  void ReadSpec(NumberFormat& spec);

  // ReadSpec into the bound spec; 1 when its text changed.
  int Apply();

  // "%d Digit " followed by "Scientific", "Default" (general) or "Engineering".
  static std::string Describe(const NumberFormat& format);

 private:
  int ReadDigits();

  NumberFormatItems* dialog_ = nullptr;
  NumberFormat* spec_ = nullptr;
  int base_ = 0;
};
