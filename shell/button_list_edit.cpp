#include "shell/button_list_edit.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 11> kGroupNames = {"File",     "Edit", "Component", "Windows", "Options", "Analysis",
                                                         "Box",      "Mode", "View",      "Scope",   "Cursor"};

}  // namespace

std::string_view ButtonGroupName(int group) {
  return group >= 0 && group < static_cast<int>(kGroupNames.size()) ? kGroupNames[static_cast<std::size_t>(group)]
                                                                      : std::string_view();
}

std::vector<int> GroupsOfList(std::span<const ToolBarButton> list) {
  std::vector<int> groups;
  for (int group = 0; group < static_cast<int>(kGroupNames.size()); ++group) {
    if (std::ranges::any_of(list, [group](const ToolBarButton& entry) { return entry.group == group; }))
      groups.push_back(group);
  }
  return groups;
}

std::vector<int> EntriesOfGroup(std::span<const ToolBarButton> list, int group) {
  std::vector<int> entries;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].command != 0 && list[i].group == group) entries.push_back(static_cast<int>(i));
  return entries;
}

ButtonListEdit::ButtonListEdit(std::vector<ToolBarButton>& list, int windowType)
    : list_(list), windowType_(windowType), working_(list), saved_(list) {}

void ButtonListEdit::AllOn(const std::array<std::string, 20>* userNames) {
  SetDefaultToolBarButtons(windowType_, working_, false, userNames);
}

void ButtonListEdit::Defaults(const std::array<std::string, 20>* userNames) {
  SetDefaultToolBarButtons(windowType_, working_, true, userNames);
}

void ButtonListEdit::AllOff() {
  for (ToolBarButton& entry : working_) entry.shown = 0;
}

void ButtonListEdit::Ok() {
  const std::size_t count = std::min(list_.size(), working_.size());
  for (std::size_t i = 0; i < count; ++i) list_[i].shown = working_[i].shown;
}

void ButtonListEdit::Cancel() { list_ = saved_; }
