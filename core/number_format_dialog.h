#pragma once
// The logic of the small dialog that edits one number-format spec with a live
// sample (template 154). The dialog window holds one and forwards its events.

#include <string_view>

#include "core/number_format.h"
#include "core/number_format_control.h"
#include "core/number_format_items.h"
#include "core/window_text.h"

class CNumFormatDlg {
 public:
  static constexpr int kTemplateId = 154;
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kSampleId = 1217;
  static constexpr double kSampleValue = 123456.123456789;

  // The texts of template 154: the caption (id 0), the buttons by id, and the
  // group boxes and the label (id -1: the logic does not address them).
  struct ItemText {
    int id;
    const char* text;
  };
  static constexpr ItemText kTemplateTexts[] = {
      {0, QT_TRANSLATE_NOOP("Quarvel", "Format")},
      {kOkId, QT_TRANSLATE_NOOP("Quarvel", "OK")},
      {kCancelId, QT_TRANSLATE_NOOP("Quarvel", "Cancel")},
      {CNumFormatCtrl::kScientificId, QT_TRANSLATE_NOOP("Quarvel", "Scientific")},
      {CNumFormatCtrl::kEngineeringId, QT_TRANSLATE_NOOP("Quarvel", "Engineering")},
      {CNumFormatCtrl::kGeneralId, QT_TRANSLATE_NOOP("Quarvel", "General")},
      {-1, QT_TRANSLATE_NOOP("Quarvel", "Format")},
      {-1, QT_TRANSLATE_NOOP("Quarvel", "Digits")},
      {-1, QT_TRANSLATE_NOOP("Quarvel", "Sample")},
  };

  explicit CNumFormatDlg(NumberFormat& spec) : spec_(spec) {}

  // Attaches the control with base 0 and shows the sample of the format text, as the
  // edit's change notification does when the spin sets it.
  void OnInitDialog(NumberFormatItems& dialog);

  // On a change of the digit edit or a click on a style button: the format text read
  // into a scratch record, the sample value formatted with it in item 1217.
  void OnSpecChange();

  // Applies the control to the format text and records whether it changed; the window
  // then closes with the returned id.
  int OnOK();

  bool SpecChanged() const { return changed_; }

 private:
  NumberFormat& spec_;
  CNumFormatCtrl control_;
  NumberFormatItems* dialog_ = nullptr;
  bool changed_ = false;
};
