/*
 * Maintains the group tree of a component library: searches it by name or id, adds and removes
 * groups, and hands out ids unique within the tree. Children are stored by value in vectors, so
 * inserting or erasing moves groups in memory. Both operations therefore end with SetParents, and
 * AddChild in turn relies on correct parent pointers to climb to the root when it looks for a free
 * id.
 */
#include "circuit/component_group.h"

#include <algorithm>

#include "core/text_search.h"

// This group's own parent is left alone, so a subtree can be repaired without knowing what lies
// above it.
int ComponentGroup::SetParents() {
  for (ComponentGroup& child : children) {
    child.parent = this;
    child.SetParents();
  }
  return ChildCount();
}

void FreeComponentGroupTree(ComponentGroup& node) {
  node.children.clear();
  node.children.shrink_to_fit();
  FreeHeapBlock(node.name);
}

ComponentGroup* FindComponentGroup(ComponentGroup& group, std::string_view name) {
  for (ComponentGroup& child : group.children) {
    if (EqualsNoCase(child.name.View(), name)) return &child;
    if (ComponentGroup* found = FindComponentGroup(child, name)) return found;
  }
  return nullptr;
}

ComponentGroup* FindComponentGroupById(ComponentGroup& group, int16_t id) {
  if (group.id == id) return &group;
  for (ComponentGroup& child : group.children) {
    if (ComponentGroup* found = FindComponentGroupById(child, id)) return found;
  }
  return nullptr;
}

namespace {

constexpr std::string_view kNewGroupName = "New Group";

bool TreeHasId(const ComponentGroup& group, int16_t id) {
  if (group.id == id) return true;
  return std::any_of(group.children.begin(), group.children.end(),
                     [id](const ComponentGroup& child) { return TreeHasId(child, id); });
}

const ComponentGroup& TreeRoot(const ComponentGroup& group) {
  const ComponentGroup* root = &group;
  while (root->parent != nullptr) root = root->parent;
  return *root;
}

}  // namespace

// Tries ids upward one by one: with -1, 0 and 1 taken and start 0, the result is 2.
void ComponentGroup::AssignFreeId(const ComponentGroup& root, const ComponentGroup* other, int16_t start) {
  int16_t candidate = start;
  while (TreeHasId(root, candidate) || (other != nullptr && TreeHasId(*other, candidate))) ++candidate;
  id = candidate;
}

ComponentGroup* ComponentGroup::AddChild(bool named, int index) {
  // A group at depth 11 can still get a child at depth 12, which then gets none.
  if (depth >= kMaxGroupDepth) return nullptr;
  ComponentGroup made;
  made.type = kComponentGroupType;
  made.depth = static_cast<int16_t>(depth + 1);
  if (named) {
    // The new group is not in the tree yet, so its default id 0 does not count as taken.
    made.AssignFreeId(TreeRoot(*this), nullptr, 0);
    AssignHeapString(made.name, kNewGroupName);
  }
  std::size_t at = index < 0 || static_cast<std::size_t>(index) > children.size() ? children.size()
                                                                                   : static_cast<std::size_t>(index);
  ComponentGroup& child = *children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
  // Siblings moved by the insertion have children whose parent pointers still hold the old
  // addresses.
  SetParents();
  return &child;
}

int ComponentGroup::CountSubtree() const {
  int count = 1;
  for (const ComponentGroup& child : children) count += child.CountSubtree();
  return count;
}

int ComponentGroup::CollectIds(std::vector<int16_t>& ids) const {
  // The vector may already hold ids, so the result is the growth, not the size.
  std::size_t before = ids.size();
  ids.push_back(id);
  for (const ComponentGroup& child : children) child.CollectIds(ids);
  return static_cast<int>(ids.size() - before);
}

void ComponentGroup::RemoveChildAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return;
  children.erase(children.begin() + index);
  SetParents();
}

ComponentGroup* FindOrCreateComponentGroup(ComponentGroup& root, std::string_view name) {
  if (ComponentGroup* found = FindComponentGroup(root, name)) return found;
  ComponentGroup* child = root.AddChild(true, -1);
  if (child != nullptr) AssignHeapString(child->name, name);
  return child;
}
