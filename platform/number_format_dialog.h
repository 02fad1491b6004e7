#pragma once
// The number-format controls on a window: the group of the three style
// buttons (base+5801 scientific, base+5802 engineering, base+5803 general)
// and the digit count (edit base+5804 in spin box base+5805, 0-16), and the
// dialog on template 154 that edits one spec with a live sample (1217).

#include <QWidget>

#include "core/number_format_dialog.h"
#include "core/number_format_items.h"
#include "platform/dialog_base.h"

class QBoxLayout;

// Adds the group box of the format controls, with ids offset by base.
void AddNumberFormatControls(QWidget& window, QBoxLayout& layout, int base);

// The items of the format controls on any window, found by their ids.
class WindowNumberFormatItems : public NumberFormatItems {
 public:
  explicit WindowNumberFormatItems(QWidget& window) : window_(window) {}
  void CheckRadioButton(int firstId, int lastId, int checkedId) override;
  bool IsButtonChecked(int id) const override;
  // The spin box holds its edit; nothing to bind.
  void SetSpinBuddy(int, int) override {}
  void SetSpinRange(int spinId, int low, int high) override;
  void SetSpinPosition(int spinId, int position) override;
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;

 private:
  QWidget& window_;
};

class NumberFormatDialog : public CDialog2 {
 public:
  NumberFormatDialog(QWidget* parent, NumberFormat& spec);
  bool SpecChanged() const { return logic_.SpecChanged(); }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CNumFormatDlg logic_;
  WindowNumberFormatItems items_{*this};
};
