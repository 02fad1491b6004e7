#pragma once
// The one time-ordered queue of the simulator: analog breakpoints and digital
// events in integer ticks of the run's time base. Entries closer than 10 ticks
// merge so that rounding never makes two time points a few ticks apart.
//
// The list keeps three indexes beside its links, so that no operation scans
// the whole list: the entries grouped by tick (the first and last entry of
// every tick), per digital node the node's pending entries in list order, and
// the ticks of the analog entries (those not marked digital). While
// journalling is on, every change of the list is recorded, and UndoJournal()
// puts the list back exactly as it was when the journal was last forgotten.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct EventEntry {
  EventEntry* next = nullptr;
  EventEntry* prev = nullptr;
  int id = 0;
  uint32_t Tick = 0;  // counted from TickOrigin
  int Node = 0;       // the digital node; 0 in analog breakpoints
  int Driver = 0;     // the device driving the node
  int NewState = 0;   // the state word the node takes
  uint8_t IsDigital = 0;
  uint8_t Kind = 0;    // the caller's codes, handed back unchanged
  uint8_t Option = 0;

  // The node's pending entries in list order.
  EventEntry* nodeNext = nullptr;
  EventEntry* nodePrev = nullptr;
  bool linked = false;
};

// An analog breakpoint within this many ticks of an entry merges into it.
constexpr uint32_t kMergeTicks = 10;

// The time base of a transient run.
struct EventTimeBase {
  double TickOrigin = 0;
  uint32_t StartTick = 0;
  uint32_t EndTick = 1000000000u;
};
inline EventTimeBase TimeBase;

// Seconds per tick: the engine's TickLength (1.0 when it is 0).
double TickSeconds();
// A time in ticks: (t - TickOrigin) / TickLength truncated to a signed 32-bit
// value whose bits are taken as unsigned (times before the origin become huge
// and are dropped by ScheduleEvent).
uint32_t TimeToTick(double seconds);
double TickToTime(uint32_t tick);

class EventList {
 public:
  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  // Returns 0 (also when the rules drop the event). Node, driver and state
  // are kept only for digital events. `storedTick` receives the tick of the
  // entry that holds the event (it may have merged onto a neighbour).
  int ScheduleEvent(uint32_t tick, int kind, int option, int isDigital, int node, int driver, int newState,
                    uint32_t* storedTick = nullptr);
  // Removes the head and returns the new head (null when empty).
  EventEntry* PopEvent();
  void Remove(EventEntry* entry);
  // Changes an entry's state and codes (journalled).
  void SetEntryState(EventEntry* entry, int newState);
  void SetEntryNode(EventEntry* entry, int node);
  void Clear();

  EventEntry* Head() const { return head_; }
  EventEntry* Tail() const { return tail_; }
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // The node's first pending entry (list order), or null.
  EventEntry* FirstOfNode(int node) const;
  // The tick of the first entry not marked digital; false when every pending
  // entry is digital.
  bool FirstAnalogTick(uint32_t& tick) const;

  void SetJournaling(bool on) { journaling_ = on; }
  bool Journaling() const { return journaling_; }
  // Replays the journal backwards, then forgets it.
  void UndoJournal();
  void ForgetJournal();

  bool BreakpointReached = false;

 private:
  struct TickGroup {
    EventEntry* first = nullptr;
    EventEntry* last = nullptr;
  };
  enum class OpKind : uint8_t { kLinked, kUnlinked, kFields };
  struct Fields {
    uint32_t tick;
    int node, driver, newState;
    uint8_t isDigital, kind, option;
  };
  struct Op {
    OpKind kind;
    EventEntry* entry;
    EventEntry* prev;  // kUnlinked: the neighbours it had
    EventEntry* nodePrev;
    Fields old;        // kFields: the values before
  };

  EventEntry* Allocate();
  void Release(EventEntry* entry);
  // Links the entry after prev (null: at the head), and into its node's
  // pending list after nodePrev (null: first of the node).
  void Link(EventEntry* entry, EventEntry* prev, EventEntry* nodePrev);
  void Unlink(EventEntry* entry);
  void LinkIndexes(EventEntry* entry);
  void UnlinkIndexes(EventEntry* entry);
  void LinkNodeIndex(EventEntry* entry, EventEntry* nodePrev);
  void UnlinkNodeIndex(EventEntry* entry);
  // The entry of the same node just before it in list order, or null.
  EventEntry* NodePredecessorOf(const EventEntry* entry) const;
  // The node list position for an entry placed at its tick: after the node's
  // entries of lower ticks, and after those of equal tick unless `beforeEqual`.
  EventEntry* NodePredecessor(int node, uint32_t tick, bool beforeEqual) const;
  // The last entry whose tick is at most `tick`, or null.
  EventEntry* LastAtOrBefore(uint32_t tick) const;
  void JournalFields(EventEntry* entry);
  void SetMergedDigital(EventEntry* entry);
  std::pair<EventEntry*, EventEntry*>& NodeEnds(int node);
  static Fields FieldsOf(const EventEntry& entry);
  // Sets the fields, keeping the analog index of a linked entry.
  void SetFields(EventEntry& entry, const Fields& fields);
  void CountAnalog(const EventEntry& entry, int change);

  EventEntry* head_ = nullptr;
  EventEntry* tail_ = nullptr;
  int count_ = 0;
  std::map<uint32_t, TickGroup> groups_;
  std::map<uint32_t, int> analogTicks_;  // tick -> linked analog entries there
  std::vector<std::pair<EventEntry*, EventEntry*>> nodeEnds_;  // first, last per node
  bool journaling_ = false;
  std::vector<Op> journal_;
  std::vector<EventEntry*> unlinkedInJournal_;
  std::vector<std::unique_ptr<EventEntry>> storage_;
  std::vector<EventEntry*> free_;
};

// The program-wide event list (the analog breakpoints of the transient loop
// and the digital events share it).
inline EventList Events;
