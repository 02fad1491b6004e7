/*
 * Exercises an owning, doubly linked list whose nodes carry their own links and id. Each fixture
 * test starts with nodes A and B and records the id that every node shows when destroyed; the list
 * sets it to -1 first, so -1 marks a node the list itself released. Names reads the list in both
 * directions, which catches a link mended on one side only.
 */
#include "core/linked_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the ids that its nodes see when they are destroyed.
std::vector<int>* destroyedIds = nullptr;

// The node type passes itself to ListNode, which makes next and prev pointers to Item without
// casts.
struct Item : ListNode<Item> {
  std::string name;
  ~Item() {
    if (destroyedIds) destroyedIds->push_back(id);
  }
};

// Besides returning the names it checks the links and the count, so each use is also a test of the
// list's structure.
std::vector<std::string> Names(const LinkedList<Item>& list) {
  std::vector<std::string> names;
  for (const Item& item : list) names.push_back(item.name);
  // Walk back too: prev links must mirror next links.
  std::vector<std::string> backwards;
  // Inserting at the front turns the backward walk into forward order for the comparison.
  for (Item* item = list.Tail(); item; item = item->prev) backwards.insert(backwards.begin(), item->name);
  EXPECT_EQ(names, backwards);
  EXPECT_EQ(static_cast<int>(names.size()), list.Count());
  return names;
}

// The returned pointer doesn't own the node; it is valid until the list removes it.
Item* Add(LinkedList<Item>& list, const char* name, int id = 1) {
  Item* item = list.AddNew(id);
  item->name = name;
  return item;
}

// Makes a node that is not yet in a list and belongs to the caller until it is moved into one.
std::unique_ptr<Item> Node(const char* name) {
  auto node = LinkedList<Item>::AllocNode(5);
  node->name = name;
  return node;
}

using Names_ = std::vector<std::string>;

class LinkedListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    destroyedIds = &ids;
    Add(list, "A");
    Add(list, "B");
  }
  void TearDown() override {
    // The insert mode is shared by all lists, so a test that changed it would affect the next one.
    SetListInsertMode(0);
    // The list is emptied while destroyedIds still points to the vector; only then is the pointer
    // reset.
    list.Clear();
    destroyedIds = nullptr;
  }
  std::vector<int> ids;
  LinkedList<Item> list;
};

TEST_F(LinkedListTest, InsertModeChoosesTheEnd) {
  // Mode 1 adds at the head; 0 and 2 both add at the tail.
  SetListInsertMode(1);
  Add(list, "head");
  SetListInsertMode(0);
  Add(list, "tail");
  SetListInsertMode(2);
  Add(list, "tail2");
  EXPECT_EQ(Names(list), (Names_{"head", "A", "B", "tail", "tail2"}));
}

TEST_F(LinkedListTest, NewNodesAreZeroedWithTheirId) {
  Item* item = list.AddNew(42);
  EXPECT_EQ(item->id, 42);
  EXPECT_EQ(item->name, "");
  EXPECT_EQ(list.Tail(), item);
  // Inserting null returns null and leaves the count at 3.
  EXPECT_EQ(list.Insert(nullptr), nullptr);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(LinkedListTest, InsertBeforeAndAfter) {
  Item* a = list.Head();
  // With no node given, "before" means the front of the list and "after" its end.
  list.InsertBefore(nullptr, Node("first"));
  list.InsertAfter(nullptr, Node("last"));
  list.InsertAfter(a, Node("afterA"));
  list.InsertBefore(a, Node("beforeA"));
  EXPECT_EQ(Names(list), (Names_{"first", "beforeA", "A", "afterA", "B", "last"}));
}

TEST_F(LinkedListTest, RemoveTheTailReturnsNullAndMovesTheTail) {
  Item* a = list.Head();
  // The result is the node after the removed one, so removing the tail gives null.
  EXPECT_EQ(list.Remove(list.Tail()), nullptr);
  EXPECT_EQ(list.Tail(), a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(ids, (std::vector<int>{-1}));
  EXPECT_EQ(list.Remove(a), nullptr);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(LinkedListTest, RemoveReturnsTheFollowingNode) {
  Item* b = list.Tail();
  EXPECT_EQ(list.Remove(list.Head()), b);
  EXPECT_EQ(list.Head(), b);
  EXPECT_EQ(b->prev, nullptr);
}

TEST_F(LinkedListTest, RemoveFromTheHeadEmptiesTheListInOrder) {
  Add(list, "C");
  std::vector<std::string> released;
  list.SetReleaseCallback([&](Item& item) {
    // The callback runs before the id is overwritten, so it can still identify the node.
    EXPECT_NE(item.id, -1);
    released.push_back(item.name);
  });
  list.RemoveFrom(list.Head());
  EXPECT_EQ(released, (Names_{"A", "B", "C"}));
  EXPECT_EQ(ids, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(LinkedListTest, RemoveFromTheMiddleCutsTheList) {
  Add(list, "C");
  list.RemoveFrom(list.Head()->next);
  EXPECT_EQ(Names(list), (Names_{"A"}));
  EXPECT_EQ(list.Tail(), list.Head());
}

TEST_F(LinkedListTest, ClearOnAnEmptyListCallsNothing) {
  list.Clear();
  // The first Clear recorded A and B; they are dropped so that only the second one is observed.
  ids.clear();
  int calls = 0;
  list.SetReleaseCallback([&](Item&) { ++calls; });
  list.Clear();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(list.Empty());
}

TEST_F(LinkedListTest, AnUnlinkedNodeMovesToAnotherList) {
  Item* a = list.Head();
  std::unique_ptr<Item> node = list.Unlink(a);
  // The old next pointer still leads to B, so PushBack has to reset it, as the last check here
  // confirms.
  EXPECT_EQ(node->next, list.Head());  // its own links are left as they were
  EXPECT_EQ(Names(list), (Names_{"B"}));
  EXPECT_TRUE(ids.empty());
  LinkedList<Item> other;
  other.PushBack(std::move(node));
  EXPECT_EQ(Names(other), (Names_{"A"}));
  EXPECT_EQ(other.Head()->next, nullptr);
}

TEST_F(LinkedListTest, DestroyingTheListDestroysItsNodes) {
  {
    LinkedList<Item> local;
    Add(local, "x", 3);
    // The move empties the source, so the node is destroyed once at the end of the block and a
    // single id is recorded.
    LinkedList<Item> moved = std::move(local);
    EXPECT_TRUE(local.Empty());
    EXPECT_EQ(moved.Count(), 1);
  }
  EXPECT_EQ(ids, (std::vector<int>{-1}));
}

// A list of a base class holds nodes of derived classes.
struct Shape : ListNode<Shape> {
  // Must be virtual, because the list deletes a Square through a Shape pointer.
  virtual ~Shape() = default;
  virtual int Corners() const { return 0; }
};
struct Square : Shape {
  int Corners() const override { return 4; }
};

TEST(LinkedList, HoldsDerivedNodes) {
  LinkedList<Shape> shapes;
  shapes.AddNew(1);
  // The node is created as a Square but linked as a Shape; the sum is 0 + 4.
  shapes.AddNew<Square>(2);
  int corners = 0;
  for (const Shape& shape : shapes) corners += shape.Corners();
  EXPECT_EQ(corners, 4);
}

}  // namespace
