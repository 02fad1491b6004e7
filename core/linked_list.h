#pragma once
// LinkedList: the intrusive doubly linked list in which records are kept. Every
// node type begins with the ListNode header (next, prev, id) and the list owns
// its nodes: removing or clearing destroys them, after the optional release
// callback and with the id set to -1, so a node's destructor (which frees what
// the node owns) can tell a removal from the list.
//
//   struct Part : ListNode<Part> { std::string name; };
//   LinkedList<Part> parts;
//   Part* part = parts.AddNew(7);
//
// A list of a base class may hold nodes of derived classes (AddNew<Derived>);
// the base then needs a virtual destructor.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

// New nodes go to the head while this is 1, to the tail otherwise. Callers that
// need the head set it around their insertions and restore it.
inline int ListInsertMode = 0;
inline void SetListInsertMode(int mode) { ListInsertMode = mode; }

template <class Node>
struct ListNode {
  Node* next = nullptr;
  Node* prev = nullptr;
  int id = 0;
};

template <class Node>
class LinkedList {
 public:
  using ReleaseCallback = std::function<void(Node&)>;

  LinkedList() = default;
  explicit LinkedList(ReleaseCallback release) : release_(std::move(release)) {}
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  LinkedList(LinkedList&& other) noexcept { TakeNodes(other); }
  LinkedList& operator=(LinkedList&& other) noexcept {
    if (this != &other) {
      Clear();
      TakeNodes(other);
    }
    return *this;
  }
  ~LinkedList() { Clear(); }

  Node* Head() const { return head_; }
  Node* Tail() const { return tail_; }
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  void SetReleaseCallback(ReleaseCallback release) { release_ = std::move(release); }

  // A value-initialised (zeroed) node with the id, not linked.
  template <class Made = Node>
  static std::unique_ptr<Made> AllocNode(int id) {
    auto node = std::make_unique<Made>();
    node->id = id;
    return node;
  }

  // AllocNode and Insert; returns the node.
  template <class Made = Node>
  Made* AddNew(int id) {
    auto node = AllocNode<Made>(id);
    Made* raw = node.get();
    Insert(std::move(node));
    return raw;
  }

  // At the head when ListInsertMode is 1, else at the tail; a null node is ignored.
  Node* Insert(std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    return ListInsertMode == 1 ? PushFront(std::move(node)) : PushBack(std::move(node));
  }

  Node* PushFront(std::unique_ptr<Node> node) { return LinkBetween(node.release(), nullptr, head_); }
  Node* PushBack(std::unique_ptr<Node> node) { return LinkBetween(node.release(), tail_, nullptr); }

  // Before the reference; at the head without one.
  Node* InsertBefore(Node* reference, std::unique_ptr<Node> node) {
    if (!reference) return PushFront(std::move(node));
    return LinkBetween(node.release(), reference->prev, reference);
  }

  // After the reference; at the tail without one.
  Node* InsertAfter(Node* reference, std::unique_ptr<Node> node) {
    if (!reference) return PushBack(std::move(node));
    return LinkBetween(node.release(), reference, reference->next);
  }

  // Takes the node out and hands it back; its own next and prev are left as
  // they were, so its next still names the node that followed it.
  std::unique_ptr<Node> Unlink(Node* node) {
    (node->prev ? node->prev->next : head_) = node->next;
    (node->next ? node->next->prev : tail_) = node->prev;
    --count_;
    return std::unique_ptr<Node>(node);
  }

  // Unlinks and destroys the node; returns the node that followed it.
  Node* Remove(Node* node) {
    Node* following = node->next;
    Destroy(Unlink(node));
    return following;
  }

  // Cuts the list before the node and destroys that node and every node after
  // it, in order.
  void RemoveFrom(Node* node) {
    while (node) node = Remove(node);
  }

  void Clear() { RemoveFrom(head_); }

  class Iterator {
   public:
    explicit Iterator(Node* node) : node_(node) {}
    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }
    Iterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    bool operator==(const Iterator& other) const { return node_ == other.node_; }

   private:
    Node* node_;
  };
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  Node* LinkBetween(Node* node, Node* before, Node* after) {
    node->prev = before;
    node->next = after;
    (before ? before->next : head_) = node;
    (after ? after->prev : tail_) = node;
    ++count_;
    return node;
  }

  void Destroy(std::unique_ptr<Node> node) {
    if (release_) release_(*node);
    node->id = -1;
  }

  void TakeNodes(LinkedList& other) {
    head_ = std::exchange(other.head_, nullptr);
    tail_ = std::exchange(other.tail_, nullptr);
    count_ = std::exchange(other.count_, 0);
    release_ = std::move(other.release_);
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
  ReleaseCallback release_;
};
