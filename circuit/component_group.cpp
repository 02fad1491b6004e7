#include "circuit/component_group.h"

#include "core/text_search.h"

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
