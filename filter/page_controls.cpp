#include "filter/page_controls.h"

#include <string>

const PageControlState& PageControls::Get(int id) const {
  static const PageControlState kUnwritten;
  const auto found = controls_.find(id);
  return found == controls_.end() ? kUnwritten : found->second;
}

void PageControls::SetText(int id, std::string_view text) {
  PageControlState& control = controls_[id];
  control.text = text;
  control.modified = false;
}

void PageControls::Type(int id, std::string_view text) {
  PageControlState& control = controls_[id];
  control.modified = control.modified || control.text != text;
  control.text = text;
}

void PageControls::ShowRange(int first, int last, bool visible) {
  for (int id = first; id <= last; ++id) Show(id, visible);
}

int PageControls::CheckedInRange(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (Checked(id)) return id;
  return -1;
}

void PageControls::CheckRadioButton(int firstId, int lastId, int checkedId) {
  for (int id = firstId; id <= lastId; ++id) Check(id, id == checkedId);
}

void PageControls::SetSpinPosition(int spinId, int position) {
  const auto buddy = buddies_.find(spinId);
  SetText(buddy == buddies_.end() ? spinId : buddy->second, std::to_string(position));
}
