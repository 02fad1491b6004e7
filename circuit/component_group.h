#pragma once
// The group tree of a component library: every entry names its group by id.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/heap_string.h"

constexpr uint8_t kComponentGroupType = 99;
constexpr int16_t kRootGroupId = -1;
constexpr int16_t kMaxGroupDepth = 12;  // a group this deep gets no children
constexpr std::string_view kRootGroupName = "Component";

struct ComponentGroup {
  HeapString name;
  std::vector<ComponentGroup> children;  // owned, in display order
  uint8_t type = 0;                      // kComponentGroupType
  int16_t id = 0;
  int16_t depth = 0;  // 0 for the root
  bool expanded = false;
  void* treeItem = nullptr;  // the component editor's tree item
  ComponentGroup* parent = nullptr;

  int16_t ChildCount() const { return static_cast<int16_t>(children.size()); }
  // Sets the parent pointers of the whole subtree; returns the child count.
  int SetParents();
  // A new child at the index (-1: at the end); with named, the first id free
  // in the file's tree and the name "New Group". Null at depth 12 or more.
  // Adding moves the siblings: pointers to them must be taken again.
  ComponentGroup* AddChild(bool named, int index);
  void RemoveChildAt(int index);
  // The smallest id from start that no group under root (nor under other,
  // when given) carries.
  void AssignFreeId(const ComponentGroup& root, const ComponentGroup* other, int16_t start);
  // Groups of the subtree, this one included.
  int CountSubtree() const;
  // Appends the ids of the subtree in depth-first pre-order (this group
  // first); returns how many were appended.
  int CollectIds(std::vector<int16_t>& ids) const;
  ComponentGroup* GetParent() const { return parent; }
};

void FreeComponentGroupTree(ComponentGroup& node);
// Depth first below the group (the group itself is not compared), case-blind.
ComponentGroup* FindComponentGroup(ComponentGroup& group, std::string_view name);
// The group itself or the first of its subtree with the id, depth first.
ComponentGroup* FindComponentGroupById(ComponentGroup& group, int16_t id);
// The group of that name below root, else a new named child of root with it.
ComponentGroup* FindOrCreateComponentGroup(ComponentGroup& root, std::string_view name);
