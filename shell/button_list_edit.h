#pragma once
// The edit of a tool bar's button list by the customizing pages: a working
// copy and a saved copy taken when the page opens, the groups the list holds,
// the buttons of a group, all on, the defaults, all off; OK copies the
// working shown flags into the list, Cancel puts the saved copy back.

#include <span>
#include <string_view>
#include <vector>

#include "shell/tool_bar_sets.h"

// The group names "File" ... "Cursor" (11200 + group, groups 0-10).
std::string_view ButtonGroupName(int group);
// The groups that entries of the list belong to, in group order.
std::vector<int> GroupsOfList(std::span<const ToolBarButton> list);
// The indexes of the entries of a group, in list order.
std::vector<int> EntriesOfGroup(std::span<const ToolBarButton> list, int group);

// The group the customizing pages preselect, for the program's run.
inline int LastSelectedButtonGroup = 0;

class ButtonListEdit {
 public:
  // windowType -1 is the main list.
  ButtonListEdit(std::vector<ToolBarButton>& list, int windowType);
  std::vector<ToolBarButton>& Working() { return working_; }
  const std::vector<ToolBarButton>& Working() const { return working_; }
  int WindowType() const { return windowType_; }
  // Every entry shown; with the user names given, the user buttons without
  // a name hidden.
  void AllOn(const std::array<std::string, 20>* userNames = nullptr);
  // The window type's default visibility (the names as for AllOn).
  void Defaults(const std::array<std::string, 20>* userNames = nullptr);
  void AllOff();
  void Ok();
  void Cancel();

 private:
  std::vector<ToolBarButton>& list_;
  int windowType_;
  std::vector<ToolBarButton> working_;
  std::vector<ToolBarButton> saved_;
};
