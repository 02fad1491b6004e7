/*
 * Shows a live sample while a number format is edited, and writes the bound spec only on OK.
 */
#include "core/number_format_dialog.h"

#include <string>

#include "core/format_number.h"

void CNumFormatDlg::OnInitDialog(NumberFormatItems& dialog) {
  dialog_ = &dialog;
  control_.Attach(dialog, spec_, 0);
  OnSpecChange();
}

void CNumFormatDlg::OnSpecChange() {
  if (!dialog_) return;
  // Reading into a scratch record leaves spec_ untouched, so cancelling needs no undo.
  NumberFormat scratch;
  control_.ReadSpec(scratch);
  std::string sample;
  FormatNumber(sample, kSampleValue, scratch.digits, scratch.style, kFormatSecondSuffixSet);
  dialog_->SetItemText(kSampleId, sample);
}

int CNumFormatDlg::OnOK() {
  changed_ = control_.Apply() != 0;
  return kOkId;
}
