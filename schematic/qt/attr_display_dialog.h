#pragma once
// The attribute display dialog (template 11500, "Attribute Display"): one row
// of three radio buttons (no change, on, off) per switch, bound to its
// controller.

#include <array>

#include "platform/dialog_base.h"
#include "schematic/attr_display_rules.h"

class QRadioButton;

class CAttrDisplayDialogWindow : public CDialog2 {
 public:
  CAttrDisplayDialogWindow(CAttrDisplayDialog& rules, QWidget* parent);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CAttrDisplayDialog& rules_;
  // Per row: no change, on, off.
  std::array<std::array<QRadioButton*, 3>, kAttrDisplayRowCount> buttons_{};
};

// Command 11500: the dialog on the view; its OK does the work.
void OnAttributeDisplay(CCirDraw& view, QWidget* parent);
