/*
 * Checks how a component group is turned into a path text and how groups are found or made along
 * such a path. The lookups take names separated by newlines; the form for display uses
 * backslashes. The target library sits in the global ComponentFiles list, which is emptied before
 * and after each test, while source libraries are locals outside that list.
 */
#include "circuit/group_path.h"

#include <gtest/gtest.h>

#include <string>

#include "circuit/component_file.h"

namespace {

class GroupPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeComponentFiles();
    target_ = AddComponentFile("target.cmp");
  }
  void TearDown() override { FreeComponentFiles(); }
  // Looked up by index on each call, so the fixture keeps no reference into the global list.
  ComponentFile& Target() { return ComponentFiles[static_cast<std::size_t>(target_)]; }

  int target_ = -1;
};

// Returns the new child so that calls nest: Named(Named(root, "A"), "B") puts B below A.
ComponentGroup& Named(ComponentGroup& parent, std::string_view name) {
  ComponentGroup* child = parent.AddChild(true, -1);
  AssignHeapString(child->name, name);
  return *child;
}

TEST_F(GroupPathTest, PathsRunTopDownWithoutTheRoot) {
  ComponentFile source;
  AssignHeapString(source.root.name, "Component");
  source.root.id = kRootGroupId;
  ComponentGroup& b = Named(Named(source.root, "A"), "B");
  std::string lines, shown;
  GroupPathLines(b, lines);
  BuildGroupPath(b, shown);
  EXPECT_EQ(lines, "A\nB");
  EXPECT_EQ(shown, "A\\B");
  // The string still holds "A\nB" here, so the empty result also shows that the old content is
  // replaced, not appended to.
  GroupPathLines(source.root, lines);
  EXPECT_EQ(lines, "");
}

TEST_F(GroupPathTest, WalkStopsAtTheRootOfAListedLibraryEvenWithAParent) {
  ComponentGroup outer;
  AssignHeapString(Target().root.name, "target.cmp");
  Target().root.parent = &outer;  // as while the editor shows the library in its tree
  ComponentGroup& analog = Named(Target().root, "Analog");
  std::string lines;
  GroupPathLines(analog, lines);
  EXPECT_EQ(lines, "Analog");
  // The outer group is a local, so the link is cut before it goes out of scope and before TearDown
  // frees the library.
  Target().root.parent = nullptr;
}

// The path is input and output: names matched from the front are removed, ignoring case. Here
// "ALPHA\nbeta" is used up and "Gamma\nDelta" remains; a full match leaves an empty string.
TEST_F(GroupPathTest, FindGroupPathKeepsTheUnmatchedRest) {
  ComponentGroup& a = Named(Target().root, "Alpha");
  Named(a, "Beta");
  std::string path = "ALPHA\nbeta\nGamma\nDelta";
  ComponentGroup* reached = FindGroupPath(Target().root, path);
  EXPECT_EQ(reached->name.View(), "Beta");
  EXPECT_EQ(path, "Gamma\nDelta");
  std::string whole = "Alpha";
  EXPECT_EQ(FindGroupPath(Target().root, whole)->name.View(), "Alpha");
  EXPECT_EQ(whole, "");
}

TEST_F(GroupPathTest, FindOrMakeGroupPathAddsTheMissingGroups) {
  Named(Target().root, "A");
  ComponentGroup* made = FindOrMakeGroupPath(Target(), "A\nB\nC");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name.View(), "C");
  EXPECT_EQ(made->parent->name.View(), "B");
  EXPECT_EQ(made->parent->parent->name.View(), "A");
  EXPECT_EQ(Target().root.ChildCount(), 1);
  // The same path in lower case finds the groups just made instead of adding a second branch, and
  // an empty path means the root itself.
  EXPECT_EQ(FindOrMakeGroupPath(Target(), "a\nb\nc"), made);
  EXPECT_EQ(FindOrMakeGroupPath(Target(), ""), &Target().root);
}

TEST_F(GroupPathTest, PathsDeeperThanTheLimitAreRefused) {
  std::string path;
  // Builds G0, G1 and so on, one name more than kMaxGroupDepth; the refusal is a null pointer,
  // which callers have to expect.
  for (int i = 0; i < kMaxGroupDepth + 1; ++i) path += (i ? "\nG" : "G") + std::to_string(i);
  EXPECT_EQ(FindOrMakeGroupPath(Target(), path), nullptr);
}

TEST_F(GroupPathTest, MergeGroupForFollowsThePathOrUsesMergeGroup) {
  ComponentFile source;
  source.root.id = kRootGroupId;
  ComponentGroup& b = Named(Named(source.root, "A"), "B");
  int16_t id = MergeGroupFor(Target(), &b);
  // The result is an id that belongs to the target, so it is resolved there; the path A, B has
  // been rebuilt below the target's root.
  ComponentGroup* landed = FindComponentGroupById(Target().root, id);
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->name.View(), "B");
  EXPECT_EQ(landed->parent->name.View(), "A");

  int16_t merge = MergeGroupFor(Target(), nullptr);
  EXPECT_EQ(FindComponentGroupById(Target().root, merge)->name.View(), "Merge Group");
  // A second call without a group reuses the existing "Merge Group".
  EXPECT_EQ(MergeGroupFor(Target(), nullptr), merge);
}

}  // namespace
