/*
 * Moves a number format between its spec text and a group of dialog items. Attach comes first, as
 * it stores the dialog and spec that the other members work on; ShowSpec then writes the spec to
 * the items, and ReadSpec and Apply bring the user's choice back.
 */
#include "core/number_format_control.h"

#include <algorithm>
#include <string_view>

#include "core/integer_text.h"
#include "core/text_search.h"

namespace {

bool HasLetter(std::string_view text, char letter) { return FindCharNoCase(text, letter).has_value(); }

}  // namespace

void CNumFormatCtrl::Attach(NumberFormatItems& dialog, NumberFormat& spec, int base) {
  dialog_ = &dialog;
  spec_ = &spec;
  base_ = base;
  // Buddy and range are set before ShowSpec sets the position, which relies on both.
  dialog.SetSpinBuddy(base + kDigitsSpinId, base + kDigitsEditId);
  dialog.SetSpinRange(base + kDigitsSpinId, 0, NumberFormat::kMaxDigits);
  ShowSpec();
}

void CNumFormatCtrl::ShowSpec() {
  if (!dialog_ || !spec_) return;
  std::string_view text = spec_->SpecText();
  int checked = kEngineeringId;
  if (HasLetter(text, 'E'))
    checked = kScientificId;
  else if (HasLetter(text, 'G'))
    checked = kGeneralId;
  dialog_->CheckRadioButton(base_ + kScientificId, base_ + kGeneralId, base_ + checked);
  dialog_->SetSpinPosition(base_ + kDigitsSpinId, LeadingInteger(text));
}

int CNumFormatCtrl::ReadDigits() {
  int digits = LeadingInteger(dialog_->ItemText(base_ + kDigitsEditId));
  int clamped = std::clamp(digits, 0, static_cast<int>(NumberFormat::kMaxDigits));
  // An entry of 20 is replaced by 16, so the edit shows the value that is stored.
  if (clamped != digits) dialog_->SetItemText(base_ + kDigitsEditId, std::to_string(clamped));
  return clamped;
}

void CNumFormatCtrl::ReadSpec(NumberFormat& spec) {
  if (!dialog_) return;
  std::string text = std::to_string(ReadDigits());
  if (dialog_->IsButtonChecked(base_ + kScientificId))
    text += 'E';
  else if (!dialog_->IsButtonChecked(base_ + kEngineeringId))
    text += 'G';
  spec.Set(text);
}

int CNumFormatCtrl::Apply() {
  if (!spec_) return 0;
  // Has to be a copy: SpecText is a view into the buffer that ReadSpec overwrites.
  std::string before(spec_->SpecText());
  ReadSpec(*spec_);
  return before != spec_->SpecText() ? 1 : 0;
}

std::string CNumFormatCtrl::Describe(const NumberFormat& format) {
  const char* styleName = "Engineering";
  if (format.style == 'E') styleName = "Scientific";
  if (format.style == 'G') styleName = "Default";
  return std::to_string(format.digits) + " Digit " + styleName;
}
