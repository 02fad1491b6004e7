#pragma once
// DeviceRecordChain: the records of one device list, chained in list order and
// stored side by side. A list's records are made in blocks of one record type,
// each block an array, so that the load pass of a large circuit walks one
// family's records through memory in order instead of hopping between
// separately allocated nodes that lie among every other list's records and
// their texts (which misses the caches once the circuit outgrows them).
//
// The chain links the records through their ListNode header as LinkedList
// does: at the tail, or at the head while ListInsertMode is 1. Records live
// until Clear, which destroys them with their blocks in the order they were
// made; there is no removal of a single record.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/linked_list.h"

template <class Node>
class DeviceRecordChain {
 public:
  DeviceRecordChain() = default;
  DeviceRecordChain(const DeviceRecordChain&) = delete;
  DeviceRecordChain& operator=(const DeviceRecordChain&) = delete;

  Node* Head() const { return head_; }
  Node* Tail() const { return tail_; }
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // A value-initialised (zeroed) record with the id, linked into the chain.
  template <class Made = Node>
  Made* AddNew(int id) {
    Made* made = NextFree<Made>();
    made->id = id;
    Link(made);
    return made;
  }

  void Clear() {
    blocks_.clear();
    head_ = tail_ = nullptr;
    count_ = 0;
  }

  using Iterator = typename LinkedList<Node>::Iterator;
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  // The first block holds a few records; each next one of a type twice as
  // many as the last, up to a bound that keeps unused room small.
  static constexpr int kFirstBlock = 8;
  static constexpr int kLargestBlock = 256;

  struct Block {
    virtual ~Block() = default;
  };
  template <class Made>
  struct TypedBlock : Block {
    explicit TypedBlock(int room) : records(std::make_unique<Made[]>(static_cast<std::size_t>(room))), room(room) {}
    std::unique_ptr<Made[]> records;
    int used = 0;
    int room;
  };

  // The next unused record of the last block when that block holds records
  // of this type and has room, else the first of a new block.
  template <class Made>
  Made* NextFree() {
    auto* last = blocks_.empty() ? nullptr : dynamic_cast<TypedBlock<Made>*>(blocks_.back().get());
    if (!last || last->used == last->room) {
      const int room = last ? std::min(2 * last->room, kLargestBlock) : kFirstBlock;
      auto block = std::make_unique<TypedBlock<Made>>(room);
      last = block.get();
      blocks_.push_back(std::move(block));
    }
    return &last->records[static_cast<std::size_t>(last->used++)];
  }

  void Link(Node* node) {
    if (ListInsertMode == 1) {
      node->next = head_;
      (head_ ? head_->prev : tail_) = node;
      head_ = node;
    } else {
      node->prev = tail_;
      (tail_ ? tail_->next : head_) = node;
      tail_ = node;
    }
    ++count_;
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
};
