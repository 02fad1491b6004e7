/*
 * Builds component group trees in memory and checks their depth limit, ids, parent pointers and
 * lookups. Children are stored by value inside their parent, so inserting, removing or growing can
 * move them, and the parent pointers must then be set anew.
 */
#include "circuit/component_group.h"

#include <gtest/gtest.h>

namespace {

ComponentGroup MakeRoot() {
  ComponentGroup root;
  root.type = kComponentGroupType;
  root.id = kRootGroupId;
  AssignHeapString(root.name, kRootGroupName);
  return root;
}

TEST(ComponentGroup, ChildrenNestTwelveLevelsBelowTheRoot) {
  ComponentGroup root = MakeRoot();
  ComponentGroup* group = &root;
  for (int depth = 1; depth <= 12; ++depth) {
    group = group->AddChild(true, -1);
    ASSERT_NE(group, nullptr) << "depth " << depth;
    EXPECT_EQ(group->depth, depth);
  }
  // Level 13 is refused with nullptr, so callers must check the result.
  EXPECT_EQ(group->AddChild(true, -1), nullptr);
  EXPECT_EQ(group->id, 11);  // ids 0 to 11, one per level
}

TEST(ComponentGroup, InsertingAtTheFrontKeepsEveryParentRight) {
  ComponentGroup root = MakeRoot();
  for (int i = 0; i < 3; ++i) root.AddChild(true, -1)->AddChild(true, -1);
  // Position 0 inserts at the front and shifts the three groups with their children, while -1
  // appends.
  ComponentGroup* first = root.AddChild(true, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name.View(), "New Group");
  EXPECT_EQ(first->id, 6);  // 0 to 5 are taken by the three groups and their children
  ASSERT_EQ(root.ChildCount(), 4);
  EXPECT_EQ(root.children[1].id, 0);
  for (const ComponentGroup& child : root.children) {
    EXPECT_EQ(child.parent, &root);
    for (const ComponentGroup& grandchild : child.children) EXPECT_EQ(grandchild.parent, &child);
  }
  root.RemoveChildAt(0);
  EXPECT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(root.children[0].children[0].parent, &root.children[0]);
}

TEST(ComponentGroup, LookupsByNameAndId) {
  ComponentGroup root = MakeRoot();
  ComponentGroup* a = root.AddChild(true, -1);
  AssignHeapString(a->name, "Analog");
  ComponentGroup* deep = a->AddChild(true, -1)->AddChild(true, -1);
  AssignHeapString(deep->name, "Sources");
  // The id is copied because it stays right when a child list grows, while a pointer into the list
  // may not.
  int16_t deepId = deep->id;
  EXPECT_EQ(FindComponentGroupById(root, -1), &root);
  EXPECT_EQ(FindComponentGroupById(root, deepId)->name.View(), "Sources");
  EXPECT_EQ(FindComponentGroup(root, "component"), nullptr);  // the root itself is not compared
  EXPECT_EQ(FindComponentGroup(root, "SOURCES"), FindComponentGroupById(root, deepId));
  ComponentGroup* found = FindOrCreateComponentGroup(root, "sources");
  EXPECT_EQ(found->id, deepId);
  // The nested match is reused, case aside, and nothing is added; only the unknown "Filters"
  // becomes a new child of the root.
  EXPECT_EQ(root.ChildCount(), 1);
  ComponentGroup* made = FindOrCreateComponentGroup(root, "Filters");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name.View(), "Filters");
  EXPECT_EQ(root.ChildCount(), 2);
}

}  // namespace
