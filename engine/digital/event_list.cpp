/*
 * Keeps the simulation's events in a doubly linked list ordered by tick. Three indexes follow it:
 * first and last entry per tick, a chain per node, and a count of analog entries per tick.
 * ScheduleEvent merges close events and inserts new ones, PopEvent drops the head, and both go
 * through Link and Unlink so that list and indexes change together. While journaling is on,
 * changes are recorded, and UndoJournal can take them back until ForgetJournal drops the record.
 */
#include "engine/digital/event_list.h"

#include <cmath>

#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "expr/digital_ticks.h"

namespace {

// Subtracts the smaller from the larger, since an unsigned difference would otherwise wrap to a
// huge value.
uint32_t Distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
bool Within(uint32_t a, uint32_t b) { return Distance(a, b) <= kMergeTicks; }

}  // namespace

// A zero tick length counts as one second, which keeps TimeToTick from dividing by zero.
double TickSeconds() { return Engine.TickLength == 0 ? 1.0 : Engine.TickLength; }

uint32_t TimeToTick(double seconds) {
  return static_cast<uint32_t>(TruncateToInt32((seconds - TimeBase.TickOrigin) / TickSeconds()));
}

double TickToTime(uint32_t tick) { return tick * TickSeconds(); }

EventList::Fields EventList::FieldsOf(const EventEntry& e) {
  return {e.Tick, e.Node, e.Driver, e.NewState, e.IsDigital, e.Kind, e.Option};
}

// A count that falls to zero is erased, so the first key is always a tick that still has an analog
// entry; FirstAnalogTick relies on this.
void EventList::CountAnalog(const EventEntry& e, int change) {
  if (e.IsDigital) return;
  auto it = analogTicks_.try_emplace(e.Tick, 0).first;
  if ((it->second += change) <= 0) analogTicks_.erase(it);
}

bool EventList::FirstAnalogTick(uint32_t& tick) const {
  if (analogTicks_.empty()) return false;
  tick = analogTicks_.begin()->first;
  return true;
}

// A linked entry is counted out under its old tick and in under its new one. The tick groups and
// node chains are not touched, so a caller that changes the tick or node of a linked entry must
// handle those itself.
void EventList::SetFields(EventEntry& e, const Fields& f) {
  if (e.linked) CountAnalog(e, -1);
  e.Tick = f.tick;
  e.Node = f.node;
  e.Driver = f.driver;
  e.NewState = f.newState;
  e.IsDigital = f.isDigital;
  e.Kind = f.kind;
  e.Option = f.option;
  if (e.linked) CountAnalog(e, 1);
}

EventEntry* EventList::Allocate() {
  if (free_.empty()) {
    // Each entry is allocated separately, so pointers to it stay valid when storage_ grows.
    storage_.push_back(std::make_unique<EventEntry>());
    return storage_.back().get();
  }
  EventEntry* entry = free_.back();
  free_.pop_back();
  *entry = EventEntry{};
  return entry;
}

void EventList::Release(EventEntry* entry) {
  if (journaling_) {
    // The journal may still link this entry again, so it must not be reused before ForgetJournal.
    unlinkedInJournal_.push_back(entry);
    return;
  }
  free_.push_back(entry);
}

std::pair<EventEntry*, EventEntry*>& EventList::NodeEnds(int node) {
  if (static_cast<size_t>(node) >= nodeEnds_.size()) nodeEnds_.resize(node + 1);
  return nodeEnds_[node];
}

EventEntry* EventList::FirstOfNode(int node) const {
  if (node <= 0 || static_cast<size_t>(node) >= nodeEnds_.size()) return nullptr;
  return nodeEnds_[node].first;
}

EventEntry* EventList::LastAtOrBefore(uint32_t tick) const {
  // With groups at ticks 10 and 20, tick 15 finds 20 and steps back to the last entry of 10.
  auto it = groups_.upper_bound(tick);
  if (it == groups_.begin()) return nullptr;
  return std::prev(it)->second.last;
}

// Walks back from the node's last entry. With beforeEqual, entries at the same tick are passed
// over too, for an entry that will stand in front of them.
EventEntry* EventList::NodePredecessor(int node, uint32_t tick, bool beforeEqual) const {
  if (node <= 0 || static_cast<size_t>(node) >= nodeEnds_.size()) return nullptr;
  EventEntry* e = nodeEnds_[node].second;
  while (e && (e->Tick > tick || (beforeEqual && e->Tick == tick))) e = e->nodePrev;
  return e;
}

void EventList::LinkIndexes(EventEntry* entry) {
  auto [it, created] = groups_.try_emplace(entry->Tick, TickGroup{entry, entry});
  if (!created) {
    // Equal ticks are contiguous: the entry joins its group at an end or
    // returns to its middle.
    if (entry->prev == it->second.last)
      it->second.last = entry;
    else if (entry->next == it->second.first)
      it->second.first = entry;
  }
  LinkNodeIndex(entry, entry->nodePrev);
  CountAnalog(*entry, 1);
}

// A null nodePrev puts the entry at the front of its node's chain. Entries with node 0 or less
// belong to no chain.
void EventList::LinkNodeIndex(EventEntry* entry, EventEntry* nodePrev) {
  entry->nodePrev = nodePrev;
  if (entry->Node <= 0) return;
  auto& ends = NodeEnds(entry->Node);
  entry->nodeNext = nodePrev ? nodePrev->nodeNext : ends.first;
  if (entry->nodeNext)
    entry->nodeNext->nodePrev = entry;
  else
    ends.second = entry;
  if (nodePrev)
    nodePrev->nodeNext = entry;
  else
    ends.first = entry;
}

void EventList::UnlinkNodeIndex(EventEntry* entry) {
  if (entry->Node > 0) {
    auto& ends = NodeEnds(entry->Node);
    (entry->nodePrev ? entry->nodePrev->nodeNext : ends.first) = entry->nodeNext;
    (entry->nodeNext ? entry->nodeNext->nodePrev : ends.second) = entry->nodePrev;
  }
  entry->nodePrev = entry->nodeNext = nullptr;
}

// Must run while the entry still has its list neighbours and the tick it was linked under: the
// tick finds the group, and the neighbours become its new ends.
void EventList::UnlinkIndexes(EventEntry* entry) {
  auto it = groups_.find(entry->Tick);
  TickGroup& group = it->second;
  if (group.first == entry && group.last == entry)
    groups_.erase(it);
  else if (group.first == entry)
    group.first = entry->next;
  else if (group.last == entry)
    group.last = entry->prev;
  UnlinkNodeIndex(entry);
  CountAnalog(*entry, -1);
}

// The tick alone cannot order entries of the same tick, so the main list is searched first; this
// keeps the node chain in list order.
EventEntry* EventList::NodePredecessorOf(const EventEntry* entry) const {
  for (EventEntry* e = entry->prev; e && e->Tick == entry->Tick; e = e->prev)
    if (e->Node == entry->Node) return e;
  return NodePredecessor(entry->Node, entry->Tick, true);
}

void EventList::Link(EventEntry* entry, EventEntry* prev, EventEntry* nodePrev) {
  entry->prev = prev;
  entry->next = prev ? prev->next : head_;
  (entry->next ? entry->next->prev : tail_) = entry;
  (prev ? prev->next : head_) = entry;
  entry->nodePrev = nodePrev;
  entry->linked = true;
  ++count_;
  LinkIndexes(entry);
}

void EventList::Unlink(EventEntry* entry) {
  UnlinkIndexes(entry);
  (entry->prev ? entry->prev->next : head_) = entry->next;
  (entry->next ? entry->next->prev : tail_) = entry->prev;
  entry->prev = entry->next = nullptr;
  entry->linked = false;
  --count_;
}

// Call this before changing an entry, because it stores the values to go back to.
void EventList::JournalFields(EventEntry* entry) {
  if (journaling_) journal_.push_back({OpKind::kFields, entry, nullptr, nullptr, FieldsOf(*entry)});
}

void EventList::SetMergedDigital(EventEntry* entry) {
  if (entry->IsDigital) return;
  JournalFields(entry);
  // Has to come before the flag is set, as CountAnalog ignores digital entries.
  CountAnalog(*entry, -1);
  entry->IsDigital = 1;
}

int EventList::ScheduleEvent(uint32_t tick, int kind, int option, int isDigital, int node, int driver,
                             int newState, uint32_t* storedTick) {
  // Ticks beyond twice the end tick are dropped with status 0, and storedTick is not written.
  if (tick > 2 * TimeBase.EndTick) return 0;
  const bool digital = isDigital != 0;
  // An analog event adds nothing when any entry lies within kMergeTicks, so it is dropped, except
  // at the start tick. The lower limit stops at 0 to avoid unsigned wrap-around.
  if (!digital && tick != TimeBase.StartTick) {
    const auto near = groups_.lower_bound(tick > kMergeTicks ? tick - kMergeTicks : 0);
    if (near != groups_.end() && near->first <= tick + kMergeTicks) return 0;
  }
  if (digital && node > 0) {
    // A second event for the same tick, node and driver only replaces the state. The chain is in
    // tick order, so the search ends at the first later tick.
    for (EventEntry* e = FirstOfNode(node); e && e->Tick <= tick; e = e->nodeNext) {
      if (e->Tick != tick || e->Driver != driver) continue;
      JournalFields(e);
      e->NewState = newState;
      if (storedTick) *storedTick = tick;
      return 0;
    }
  }
  EventEntry* prev = LastAtOrBefore(tick);
  EventEntry* cur = prev ? prev->next : head_;
  uint32_t stored = tick;
  bool beforeEqual = false;  // placed before the entries of its tick
  // A digital event takes over the tick of a close neighbour, the earlier one first, and that
  // neighbour becomes digital. If kMergeTicks were 2, an event for 101 after an entry at 100 would
  // be stored at 100.
  if (digital && prev) {
    if (Within(prev->Tick, tick)) {
      SetMergedDigital(prev);
      stored = prev->Tick;
    } else if (cur && Within(cur->Tick, tick)) {
      SetMergedDigital(cur);
      stored = cur->Tick;
      beforeEqual = true;
    }
  }
  // Analog events get node 0 and so stay out of the node chains.
  const Fields fields{stored, digital ? node : 0, digital ? driver : 0, digital ? newState : 0,
                      static_cast<uint8_t>(digital ? 1 : 0), static_cast<uint8_t>(kind),
                      static_cast<uint8_t>(option)};
  if (storedTick) *storedTick = stored;
  if (digital && prev && prev->Node == node && prev->Driver == driver && Within(stored, prev->Tick)) {
    if (prev->Tick == stored) {
      JournalFields(prev);
      SetFields(*prev, fields);
      return 0;
    }
    // Moves onto the later tick, still just before the entry it snapped to.
    EventEntry* before = prev->prev;
    Remove(prev);
    if (journaling_) unlinkedInJournal_.pop_back();
    JournalFields(prev);
    SetFields(*prev, fields);
    Link(prev, before, NodePredecessor(fields.node, stored, true));
    if (journaling_) journal_.push_back({OpKind::kLinked, prev, nullptr, nullptr, {}});
    return 0;
  }
  EventEntry* entry = Allocate();
  SetFields(*entry, fields);
  Link(entry, prev, NodePredecessor(fields.node, stored, beforeEqual));
  if (journaling_) journal_.push_back({OpKind::kLinked, entry, nullptr, nullptr, {}});
  return 0;
}

void EventList::Remove(EventEntry* entry) {
  // The neighbours are recorded first because Unlink clears them, and undo needs them to find the
  // old place.
  if (journaling_) journal_.push_back({OpKind::kUnlinked, entry, entry->prev, entry->nodePrev, {}});
  Unlink(entry);
  Release(entry);
}

// Returns the new head, not the entry removed, or null once the list is empty.
EventEntry* EventList::PopEvent() {
  BreakpointReached = false;
  if (head_) Remove(head_);
  return head_;
}

void EventList::SetEntryState(EventEntry* entry, int newState) {
  JournalFields(entry);
  entry->NewState = newState;
}

// The tick stays the same, so only the node chain has to be rebuilt.
void EventList::SetEntryNode(EventEntry* entry, int node) {
  JournalFields(entry);
  UnlinkNodeIndex(entry);
  entry->Node = node;
  LinkNodeIndex(entry, NodePredecessorOf(entry));
}

void EventList::UndoJournal() {
  const bool was = journaling_;
  journaling_ = false;
  // Going backwards, each step meets the list as it was right after that change, so the recorded
  // neighbours are in place again. Journaling is off meanwhile, or the undo would record itself.
  for (auto op = journal_.rbegin(); op != journal_.rend(); ++op) {
    EventEntry* e = op->entry;
    switch (op->kind) {
      case OpKind::kLinked:
        Unlink(e);
        break;
      case OpKind::kUnlinked:
        Link(e, op->prev, op->nodePrev);
        break;
      case OpKind::kFields:
        // Only the node of a linked entry changes its place in an index.
        if (!e->linked || e->Node == op->old.node) {
          SetFields(*e, op->old);
          break;
        }
        // The old chain is found through entry->Node, so the entry must leave it before the fields
        // are restored.
        UnlinkNodeIndex(e);
        SetFields(*e, op->old);
        LinkNodeIndex(e, NodePredecessorOf(e));
        break;
    }
  }
  journaling_ = was;
  ForgetJournal();
}

void EventList::ForgetJournal() {
  journal_.clear();
  // Entries that an undo has linked again are in use and must not reach the free list.
  for (EventEntry* e : unlinkedInJournal_)
    if (!e->linked) free_.push_back(e);
  unlinkedInJournal_.clear();
}

// Entries go back to the free list and their memory is kept for reuse, so pointers held from
// before must not be used any more.
void EventList::Clear() {
  for (EventEntry* e = head_; e;) {
    EventEntry* next = e->next;
    e->linked = false;
    free_.push_back(e);
    e = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
  groups_.clear();
  analogTicks_.clear();
  nodeEnds_.clear();
  journal_.clear();
  for (EventEntry* e : unlinkedInJournal_)
    if (!e->linked) free_.push_back(e);
  unlinkedInJournal_.clear();
  BreakpointReached = false;
}
