#pragma once
// The controls of a designer page as the page's rules see them, keyed by
// their ids: the text an edit or label shows, whether a control is enabled,
// shown and checked, and a combo box's items and selection. The windows copy
// this state onto their widgets and hand back what the user typed or chose;
// tests read and drive it without a display.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_format_items.h"

struct PageControlState {
  std::string text;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  std::vector<std::string> items;  // combo boxes
  int selected = -1;
  bool modified = false;           // edits: typed into since the page last wrote them
};

class PageControls : public NumberFormatItems {
 public:
  PageControlState& operator[](int id) { return controls_[id]; }
  // A control never written reads as an empty, enabled, shown, unchecked one.
  const PageControlState& Get(int id) const;
  bool Has(int id) const { return controls_.contains(id); }
  const std::map<int, PageControlState>& All() const { return controls_; }

  // Writing a text clears the edit's modified mark; Type is the user's entry.
  void SetText(int id, std::string_view text);
  void Type(int id, std::string_view text);
  const std::string& Text(int id) const { return Get(id).text; }
  void Enable(int id, bool enabled) { controls_[id].enabled = enabled; }
  void Show(int id, bool visible) { controls_[id].visible = visible; }
  void ShowRange(int first, int last, bool visible);
  void Check(int id, bool checked) { controls_[id].checked = checked; }
  bool Checked(int id) const { return Get(id).checked; }
  // The id of first..last that is checked, or -1.
  int CheckedInRange(int first, int last) const;

  // NumberFormatItems, for the number-format controls of a page.
  void CheckRadioButton(int firstId, int lastId, int checkedId) override;
  bool IsButtonChecked(int id) const override { return Checked(id); }
  // The spin button shows its position in its buddy edit.
  void SetSpinBuddy(int spinId, int editId) override { buddies_[spinId] = editId; }
  void SetSpinRange(int, int, int) override {}
  void SetSpinPosition(int spinId, int position) override;
  std::string ItemText(int id) const override { return Text(id); }
  void SetItemText(int id, std::string_view text) override { SetText(id, text); }

 private:
  std::map<int, PageControlState> controls_;
  std::map<int, int> buddies_;
};
