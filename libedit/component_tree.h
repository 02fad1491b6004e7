#pragma once
// The component editor's tree of library files, groups and parts: what each
// item shows, the items a user sees, the counts, and what dropping one item
// on another does to the libraries.

#include <string>
#include <unordered_map>
#include <vector>

#include "libedit/component_editor.h"

// One item: a part (entry set) or a group or file root (group set).
struct TreeItemRef {
  ComponentEntry* entry = nullptr;
  GroupRef group;
  bool IsPart() const { return entry != nullptr; }
  bool operator==(const TreeItemRef&) const = default;
};

TreeItemRef PartItem(ComponentEntry* entry);
TreeItemRef GroupItem(int file, int16_t id);
// The group or root of an item that is no part; null when it is gone.
ComponentGroup* ItemGroup(const TreeItemRef& item);

// Parts per group id of one file (an entry whose id names no group is not counted).
using GroupEntryCounts = std::unordered_map<int16_t, int>;
GroupEntryCounts CountGroupEntries(const ComponentFile& file);
// The parts of the group and all its subgroups.
int SubtreeEntryCount(const ComponentGroup& group, const GroupEntryCounts& counts);
// The parts of one group, in the file's list order.
std::vector<ComponentEntry*> GroupEntries(ComponentFile& file, int16_t id);

// "name (count)" for groups, "name [Needs Work]" for parts with the built-in
// shape, "name [memo]" for parts marked to have their shape checked.
std::string TreeItemText(const TreeItemRef& item, const GroupEntryCounts& counts);
// The status-bar text of the item under the mouse.
std::string TreeItemDescription(const TreeItemRef& item);

// Every item a user sees, in order: in each group its subgroups, then, when
// it is expanded (or holds the selected part), its parts.
std::vector<TreeItemRef> VisibleTreeItems(const ComponentEntry* selected);

// Depths from 0 at every root; the editor calls it after every change to the trees.
void SetAllGroupDepths();

enum class DropResult {
  kApplied,
  kIgnored,  // a refusal: nothing changes
  kBeep,     // onto itself or into its own subtree
};
DropResult DropItem(ComponentEditor& editor, const TreeItemRef& source, const TreeItemRef& target, bool copy,
                    bool into);

// A copy of the group's subtree with all its parts into another group (the
// parent's child at index, -1 at the end). Fresh ids; part copies take free
// names unless keepNames (a move). Returns the new group's id; kRootGroupId
// when the depth limit leaves no room.
int16_t CopyGroupTree(ComponentEditor& editor, int sourceFile, int16_t sourceId, int destinationFile,
                      int16_t parentId, int index, bool keepNames);
// Removes the group, its subgroups and their parts (kept aside by the editor).
void DeleteGroupTree(ComponentEditor& editor, int file, int16_t id);
