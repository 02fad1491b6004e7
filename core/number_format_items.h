#pragma once
// The dialog items through which the number-format control shows and reads a
// spec: three radio buttons, a digit-count edit and its spin button. The dialog
// window implements this over its controls; tests use a plain record of items.

#include <string>
#include <string_view>

class NumberFormatItems {
 public:
  virtual ~NumberFormatItems() = default;

  // Checks checkedId and clears the other buttons of firstId..lastId.
  virtual void CheckRadioButton(int firstId, int lastId, int checkedId) = 0;
  virtual bool IsButtonChecked(int id) const = 0;
  // The spin button shows its position in the buddy edit and keeps to the range.
  virtual void SetSpinBuddy(int spinId, int editId) = 0;
  virtual void SetSpinRange(int spinId, int low, int high) = 0;
  virtual void SetSpinPosition(int spinId, int position) = 0;
  virtual std::string ItemText(int id) const = 0;
  virtual void SetItemText(int id, std::string_view text) = 0;
};
