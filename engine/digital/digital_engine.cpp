/*
 * Advances the digital circuit tick by tick: due events are resolved into node states, zero-delay
 * changes settle, and the fan-out is then evaluated once more to schedule later events.
 * ResolveNode puts a changed node on the list, the list walk hands its fan-out to EvaluateDevice,
 * and ScheduleOutput either resolves the result at once or queues it. The steps share `Digital`
 * and `Events`, and several flags there, such as Recording and ForceSchedule, are set by one step
 * for a later one. Writes during a time point are journaled, so UndoDigitalStep can take them back
 * until ForgetDigitalJournal makes them final.
 */
#include "engine/digital/digital_engine.h"

#include "core/message_codes.h"
#include "core/status_codes.h"
#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_primitives.h"
#include "engine/digital/event_list.h"
#include "engine/digital/pin_delay.h"
#include "engine/engine_state.h"

namespace {

DigitalCircuit& D = Digital;

// Three 32-bit numbers do not fit into 64 bits, so different triples can share a key;
// JournalNodeChange therefore compares the record's own fields before it accepts a hit.
uint64_t ChangeKey(int node, int device, uint32_t tick) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(node)) << 40) ^
         (static_cast<uint64_t>(static_cast<uint32_t>(device)) << 20) ^ (static_cast<uint64_t>(tick) * 0x9e3779b97f4a7c15ull);
}

// The journals record while a time point commits; outside, writes are final.
class JournalScope {
 public:
  JournalScope() {
    SetWriteJournal(true);
    Events.SetJournaling(true);
  }
  // Runs on each way out of the time point, early error returns included. The write records
  // themselves stay until they are undone or forgotten.
  ~JournalScope() {
    SetWriteJournal(false);
    Events.SetJournaling(false);
  }
};

bool IsPull(int device) {
  const int kind = D.DeviceKindOf[device];
  return kind == digital_kind::kPullup || kind == digital_kind::kPulldn;
}

// A rising new level against a projection that falls or is high or unknown
// (and the mirror case) cannot be timed: the output becomes a bare X.
int WorstCaseMerge(int node, int value) {
  const int level = LevelOf(value);
  const int projected = LevelOf(D.ProjectedState[node]);
  using namespace digital_state;
  if (level == kRising && (projected == kFalling || projected == kHigh || projected == kUnknown)) return kUnknown;
  if (level == kFalling && (projected == kRising || projected == kLow || projected == kUnknown)) return kUnknown;
  return value;
}

// On a node with several drivers the node's projection may match the value through another device,
// so the device's own projected value has to match as well before the value counts as old.
bool ValueChanged(int node, int slot, int value) {
  if (value != D.ProjectedState[node]) return true;
  return D.MultiDriver && slot >= 0 && value != D.OutputProjectedValue[slot];
}

// Reconsiders the device's pending output when a new value arrives before it is due. An X turns
// the pending event into X in place; otherwise the event either stands or is withdrawn. `value`
// can come back as X, so the caller must go on with the changed one.
void WithdrawInertial(int node, int device, int slot, int& value) {
  const int newLevel = LevelOf(value);
  if (newLevel == digital_state::kUnknown) {
    CancelPendingToX(node, device);
    return;
  }
  const int w = D.MultiDriver ? D.OutputDriveValue[slot] : D.NodeState[node];
  const int u = D.MultiDriver ? D.OutputProjectedValue[slot] : D.ProjectedState[node];
  const int c = LevelOf(w);
  const bool worstCase = D.DeviceTimingMode[device] == 4;
  const bool conflict = !worstCase && ((newLevel == digital_state::kFalling && c != digital_state::kHigh) ||
                                       (newLevel == digital_state::kRising && c == digital_state::kLow));
  const bool sameFinal = DigitalLevelIndex(value) == DigitalLevelIndex(u) || StrengthOf(value) == 0;
  const bool driven = StrengthOf(value) != 0 || StrengthOf(w) != 0;
  // The pending event already leads to this value, so it is left in the queue and the projections
  // stay as they are.
  if (c != digital_state::kUnknown && sameFinal && !conflict && driven) return;
  // Must come before the merge: WorstCaseMerge reads the projection, which now has to be the
  // present state and not the event about to be withdrawn.
  WriteState(D.ProjectedState[node], D.NodeState[node]);
  value = WorstCaseMerge(node, value);
  if (D.MultiDriver) WriteState(D.OutputProjectedValue[slot], w);
  // A return to the present level is a pulse, and an earlier pending event may survive it; a move
  // to another level clears the device's events on this node.
  if (newLevel == c)
    WithdrawLatestEvent(node, device);
  else
    WithdrawPendingEvents(node, device);
}

int ScheduleByModel(uint32_t tick, int driveLow, int driveHigh, int node, int device, int value, int pathCode) {
  // PINDLY is recognised by kind before the model type is looked at, because its outputs have a
  // scheduler of their own.
  if (D.DeviceKindOf[device] == digital_kind::kPindly)
    return SchedulePindlyOutput(tick, driveLow, driveHigh, node, device, value);
  switch (D.DeviceModelType[device]) {
    case digital_model::kUgate:
    case digital_model::kUtgate:
    case digital_model::kUdly:
    case digital_model::kUpld:
    case digital_model::kNone:
      return ScheduleGateOutput(tick, driveLow, driveHigh, node, device, value);
    case digital_model::kUeff:
    case digital_model::kUgff:
      return ScheduleFlipFlopOutput(tick, driveLow, driveHigh, node, device, value, pathCode);
    default:
      return 0;
  }
}

// One driver entry of the output node o: evaluate, and schedule what changed.
int EvaluateOutputEntry(int o, int device, uint32_t tick) {
  const int modelType = D.DeviceModelType[device];
  const int kind = D.DeviceKindOf[device];
  int value = 0;
  int pathCode = 0;
  int node = o;
  // Starts from the nominal strengths, since ResolveNode overwrites DriveLow and DriveHigh with
  // those of the latest value.
  int driveLow = D.NominalDriveLow[device];
  int driveHigh = D.NominalDriveHigh[device];
  switch (modelType) {
    case digital_model::kUadc:
      MarkAdcConversion(device);
      return 0;
    case digital_model::kUgate:
    case digital_model::kUtgate:
    case digital_model::kUdly:
    case digital_model::kUpld:
    case digital_model::kNone:
      value = EvaluateGate(modelType, tick, device, kind, D.OutputIndex, D.OutputCount, node, driveLow, driveHigh);
      break;
    case digital_model::kUeff:
    case digital_model::kUgff:
      value = EvaluateFlipFlop(tick, device, kind, D.OutputIndex, pathCode, driveLow, driveHigh);
      break;
    default:
      break;
  }
  if (D.EvaluationError) return D.EvaluationError;
  // A CONSTRAINT is evaluated for its checks only; its value is neither resolved nor scheduled.
  if (kind == digital_kind::kConstraint) return 0;
  // The operating point knows no delays: the value goes to the node at once, and ResolveNode
  // replaces `value` with the resolved state, which is then stored as the projection.
  if (Engine.OperatingPointPass && node > 0) {
    if (const int status = ResolveNode(driveLow, driveHigh, node, device, value, 0)) return status;
    if (D.AnalogCoupledNode[node])
      if (const int status = UpdateCoupledNode(node)) return status;
  }
  if (pathCode == -1) return 0;
  if (Engine.OperatingPointPass) {
    WriteState(D.ProjectedState[node], value);
    return 0;
  }
  if (node <= 0) return 0;
  value = WorstCaseMerge(node, value);
  const int slot = FindOutputSlot(device, node);
  bool changed = ValueChanged(node, slot, value);
  // Lets ScheduleOutput queue an event although the state equals the node's projection, as happens
  // when another driver has projected the same state.
  D.ForceSchedule = changed;
  const bool delayLine = modelType == digital_model::kUdly;
  // The output event is still ahead if the tick lies before OutputEventTick: with an event stored
  // for 120, a new value at 110 may withdraw it. Delay lines are left out, so short pulses pass
  // through them. The cast keeps the comparison with the signed slot value signed.
  if (D.Recording && !delayLine && D.InertialCancel && slot >= 0 &&
      (changed || (D.DeviceTimingMode[device] == 4 && LevelOf(value) == digital_state::kUnknown)) &&
      static_cast<int64_t>(tick) < D.OutputEventTick[slot]) {
    WithdrawInertial(node, device, slot, value);
    // What the withdrawal left pending decides again whether this is news: a
    // pulse shorter than the delay leaves no event at all.
    changed = ValueChanged(node, slot, value);
    D.ForceSchedule = changed;
  }
  // With Recording off the schedulers run even without news, because settling needs the outputs
  // that have no delay; ScheduleOutput then ignores the delayed ones.
  if (D.Recording && !D.ForceSchedule) return 0;
  if (const int status = ScheduleByModel(tick, driveLow, driveHigh, node, device, value, pathCode)) return status;
  return D.EvaluationError;
}

}  // namespace

// An edge counts as the level it starts from, so rising gives low and falling gives high; other
// levels are returned as they are.
int DigitalLevelBefore(int state) {
  const int level = LevelOf(state);
  if (level == digital_state::kRising) return digital_state::kLow;
  if (level == digital_state::kFalling) return digital_state::kHigh;
  return level;
}

// Low and high (codes 0 and 3) change places, as do the two edge codes 1 and 2, while 4 to 6 give
// X. The mask keeps the index inside the table.
int LevelComplement(int level) {
  static constexpr int kComplement[8] = {3, 2, 1, 0, 4, 4, 4, 0};
  return kComplement[level & 7];
}

// Raising the generation makes each old stamp stale without touching the array. When the counter
// wraps to 0 the stamps are cleared and counting restarts at 1, because an old stamp could
// otherwise match again and 0 has to mean "not listed".
void ClearChangedNodes() {
  D.ChangedNodeList.clear();
  D.ChangedNodeCursor = 0;
  if (++D.ChangedGeneration == 0) {
    std::fill(D.ChangedNodeStamp.begin(), D.ChangedNodeStamp.end(), 0);
    D.ChangedGeneration = 1;
  }
}

// A node whose entry the walk has already passed is appended again, so its fan-out sees the newer
// state: at position 2 with the cursor at 5 it is listed anew, at position 7 it is not.
int MarkNodeChanged(int node) {
  const bool listed = D.ChangedNodeStamp[node] == D.ChangedGeneration &&
                      D.ChangedNodePosition[node] >= D.ChangedNodeCursor;
  if (listed) return 0;
  D.ChangedNodeStamp[node] = D.ChangedGeneration;
  D.ChangedNodePosition[node] = static_cast<int32_t>(D.ChangedNodeList.size());
  D.ChangedNodeList.push_back(node);
  return 0;
}

// Call this before NodeState is written, because the record takes the state before the change from
// there. Only the latest record of the key is compared: states A, B, A within one tick give three
// records, while A, A gives one.
int JournalNodeChange(int node, int device, uint32_t tick, int state) {
  const uint64_t key = ChangeKey(node, device, tick);
  const auto found = D.LastNodeChange.find(key);
  if (found != D.LastNodeChange.end()) {
    const NodeChangeRecord& last = D.NodeChangeJournal[found->second];
    if (last.node == node && last.device == device && last.tick == static_cast<int32_t>(tick) &&
        last.newState == state)
      return 0;
  }
  D.LastNodeChange[key] = static_cast<int32_t>(D.NodeChangeJournal.size());
  D.NodeChangeJournal.push_back({node, device, static_cast<int16_t>(state), D.NodeState[node],
                                 D.ProjectedState[node], static_cast<int32_t>(tick)});
  return 0;
}

// Returns -1 for a device number out of range or a node the device does not drive. The getters
// below turn that into 0, which cannot be told from a stored 0, and the setters then do nothing.
// If a node appears twice among the outputs, the one nearest the end of the pin list is found.
int FindOutputSlot(int device, int node) {
  if (device <= 0 || device > D.DeviceCount) return -1;
  const int outputs = D.Outputs(device);
  for (int i = 1; i <= outputs; ++i)
    if (D.OutputNode(device, i) == node) return D.OutputSlot(device, i);
  return -1;
}

int GetOutputDriveValue(int device, int node) {
  const int slot = FindOutputSlot(device, node);
  return slot < 0 ? 0 : D.OutputDriveValue[slot];
}
int GetOutputProjectedValue(int device, int node) {
  const int slot = FindOutputSlot(device, node);
  return slot < 0 ? 0 : D.OutputProjectedValue[slot];
}
int GetOutputEventTick(int device, int node) {
  const int slot = FindOutputSlot(device, node);
  return slot < 0 ? 0 : D.OutputEventTick[slot];
}
void SetOutputDriveValue(int device, int node, int value) {
  const int slot = FindOutputSlot(device, node);
  // A pull device's drive value is fixed at the start by SetInitialNodeStates; skipping it here
  // keeps the evaluations from replacing it.
  if (slot >= 0 && !IsPull(device)) WriteState(D.OutputDriveValue[slot], value);
}
void SetOutputProjectedValue(int device, int node, int value) {
  const int slot = FindOutputSlot(device, node);
  if (slot >= 0) WriteState(D.OutputProjectedValue[slot], value);
}
void SetOutputEventTick(int device, int node, int tick) {
  const int slot = FindOutputSlot(device, node);
  if (slot >= 0) WriteState(D.OutputEventTick[slot], tick);
}

// Gives the tick of the first event found for the device on the node's chain; 0 means that none is
// pending.
uint32_t PendingEventTick(int node, int device) {
  for (EventEntry* e = Events.FirstOfNode(node); e; e = e->nodeNext)
    if (e->Driver == device) return e->Tick;
  return 0;
}

// A PINDLY output is asked for its own strength first, and -1 falls through to the drive bytes.
// There the device's stored drive value picks the byte: DriveLow for low, DriveHigh for the rest,
// X included.
int DriverStrength(int entry, int node, int level, int device) {
  const int driver = D.DriverDevice[entry];
  if (D.DriverKind[entry] == digital_kind::kPindly && D.DeviceAux[driver]) {
    const int strength = D.DeviceAux[driver]->OutputStrength(node, level);
    if (strength >= 0) return strength;
  }
  (void)device;
  const int value = GetOutputDriveValue(driver, node);
  return DigitalLevelIndex(value) == digital_state::kLow ? D.DriveLow[driver] : D.DriveHigh[driver];
}

// Combines the values of the node's drivers into one state and stores it. `state` enters as the
// device's own value and leaves as the resolved state of the node, so a caller that still needs
// the former must pass a copy, as ScheduleOutput does. Node 0 or below yields state 0 and changes
// no table.
int ResolveNode(int driveLow, int driveHigh, int node, int device, int& state, uint32_t tick) {
  if (node <= 0) {
    state = 0;
    return 0;
  }
  // Stored before the drivers are compared, because the strength of this device is read back from
  // these tables below.
  WriteState(D.DriveLow[device], driveLow);
  WriteState(D.DriveHigh[device], driveHigh);
  SetOutputDriveValue(device, node, state);
  const int first = D.DriverStart[node];
  const int last = D.DriverStart[node + 1];
  int strength = 0;
  int level = LevelOf(state);
  if (last - first <= 1) {
    const int own = GetOutputDriveValue(device, node);
    strength = DigitalLevelIndex(own) == digital_state::kLow ? D.DriveLow[device] : D.DriveHigh[device];
  } else {
    // s1 and s2 are the two greatest strengths found, l1 and l2 the values that go with them. A
    // newly found strongest driver pushes the former one down to second place.
    int s1 = 0, s2 = 0, l1 = level, l2 = level;
    for (int e = first; e < last; ++e) {
      const int driver = D.DriverDevice[e];
      const int t = driver == device ? state : GetOutputDriveValue(driver, node);
      const int s = DriverStrength(e, node, t, device);
      if (s > s1) {
        s2 = s1;
        l2 = l1;
        s1 = s;
        l1 = t;
      } else if (s > s2) {
        s2 = s;
        l2 = t;
      }
    }
    strength = s1;
    level = LevelOf(l1);
    // With DIGOVRDRV at 3, strengths 20 and 17 with different levels give X, since 17 >= 20 - 3;
    // against 16 the stronger driver wins alone.
    if (s2 >= s1 - DigitalSettings.DIGOVRDRV && LevelOf(l1) != LevelOf(l2)) level = digital_state::kUnknown;
    // A node that none of its drivers drives floats at Z whichever of them
    // resolves it; the caller's own level would make the node change with
    // every undriven driver's evaluation, so the settling never ends.
    if (strength == 0) level = digital_state::kHighImpedance;
  }
  state = MakeState(level, strength);
  // The word holds strength as well as level, so a change of strength alone also counts as a
  // change of the node.
  if (state == D.NodeState[node]) return 0;
  // Tells the settling loops that this pass changed something and another one is needed.
  D.ZeroDelayStable = 0;
  // The journal entry has to precede the write of NodeState below. The operating point needs no
  // list, since InitialStatePass visits the nodes by number.
  if (!Engine.OperatingPointPass) {
    if (const int status = MarkNodeChanged(node)) return status;
    if (const int status = JournalNodeChange(node, device, tick, state)) return status;
  }
  WriteState(D.NodeState[node], state);
  return 0;
}

// Runs the device once for each of its driver entries on each output. The fields set here describe
// the entry at hand to the evaluators and to ScheduleOutput, so those depend on being reached
// through this function.
int EvaluateDevice(int node, int device, uint32_t tick) {
  D.ChangedNode = node;
  const int outputs = D.Outputs(device);
  for (int i = 1; i <= outputs; ++i) {
    const int o = D.OutputNode(device, i);
    D.OutputIndex = i;
    D.OutputCount = outputs;
    if (o <= 0) {
      // An output on ground still runs the device (CONSTRAINT checks, PINDLY
      // outputs that name their own node).
      if (const int status = EvaluateOutputEntry(o, device, tick)) return status;
      continue;
    }
    const int first = D.DriverStart[o];
    const int last = D.DriverStart[o + 1];
    for (int e = first; e < last; ++e) {
      if (D.DriverDevice[e] != device) continue;
      D.MultiDriver = last - first > 1;
      if (const int status = EvaluateOutputEntry(o, device, tick)) return status;
      if (D.DeviceKindOf[device] == digital_kind::kConstraint) return 0;
    }
  }
  return 0;
}

// Last step of an output value: a tick that is not in the future resolves the node now, a later
// one becomes an event. The slot comes from OutputIndex, so that field must belong to this device.
int ScheduleOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state) {
  const int slot = D.OutputSlotEnd[device] - D.OutputIndex;
  const bool slotValid = slot >= 0 && slot < static_cast<int>(D.OutputEventTick.size());
  // Only real delays are adjusted, so a zero-delay output stays at the present tick: at tick 100,
  // an output due at 110 with a rise adjustment of 4 moves to 114.
  if (tick > Engine.CurrentTick && slotValid)
    tick += DigitalLevelIndex(state) != digital_state::kLow ? D.RiseDelayAdjust[slot] : D.FallDelayAdjust[slot];
  // A path query must leave no trace, so it ends before a node, a projection or the queue is
  // touched.
  if (D.PathQueryMode) return 0;
  if (tick <= Engine.CurrentTick && Engine.LoadMode == LoadTransient) {
    int resolved = state;
    if (const int status = ResolveNode(driveLow, driveHigh, node, device, resolved, tick)) return status;
    // During settling the projections keep their old values; ProcessDigitalTimePoint compares them
    // afterwards to find the nodes that came back to where they were.
    if (D.Recording) {
      WriteState(D.ProjectedState[node], resolved);
      SetOutputProjectedValue(device, node, resolved);
    }
    return 0;
  }
  // Delayed outputs are queued only while Recording is on; otherwise each settling pass could
  // queue the same event again.
  if (!D.Recording || (state == D.ProjectedState[node] && !D.ForceSchedule)) return 0;
  uint32_t stored = tick;
  // The tick left in `stored`, not the requested one, goes into OutputEventTick, so the later
  // check for a pending event uses what the queue reported.
  if (const int status = Events.ScheduleEvent(tick, driveLow, driveHigh, 1, node, device, state, &stored))
    return status;
  WriteState(D.ProjectedState[node], state);
  SetOutputProjectedValue(device, node, state);
  SetOutputEventTick(device, node, static_cast<int>(stored));
  return 0;
}

namespace {

// Evaluates the fan-out of the listed nodes from `begin` until `end` (the
// list may grow meanwhile; -1: to its end as it grows).
int EvaluateListedNodes(uint32_t tick, size_t begin, long long end) {
  // However a net oscillates, a walk ends: no node is listed more often than
  // this before the walk counts as not converging.
  const size_t limit = begin + (static_cast<size_t>(Options.ITL1) + 1) * (static_cast<size_t>(D.NodeCount) + 1);
  // With ITL1 at 100, 9 nodes and a start at 0, the limit is 101 * 10 = 1010 entries.
  for (size_t cursor = begin;; ++cursor) {
    const size_t stop = end < 0 ? D.ChangedNodeList.size() : static_cast<size_t>(end);
    if (cursor >= stop) return 0;
    if (cursor >= limit) return kFailedToConverge;
    // Published before the evaluation, because MarkNodeChanged decides by the cursor whether a
    // node must be listed again.
    D.ChangedNodeCursor = static_cast<int>(cursor);
    const int node = D.ChangedNodeList[cursor];
    // Zero entries are nodes that ProcessDigitalTimePoint has struck from the list.
    if (node <= 0) continue;
    if (D.AnalogCoupledNode[node])
      if (const int status = UpdateCoupledNode(node)) return status;
    for (int f = D.FanoutStart[node]; f < D.FanoutStart[node + 1]; ++f) {
      const int device = D.FanoutDevice[f];
      if (device == 0) continue;
      if (const int status = EvaluateDevice(node, device, tick)) return status;
    }
  }
}

// Zero-delay settling: each pass evaluates what the pass before it changed,
// so that a chain of n zero-delay gates takes n + 1 passes and a ring never
// settles.
int SettleZeroDelay(uint32_t tick) {
  size_t begin = 0;
  for (int pass = 1;; ++pass) {
    D.ZeroDelayStable = 1;
    if (pass > Options.ITL1) return kFailedToConverge;
    // The end is fixed before the walk, so nodes added meanwhile wait for the next pass: if
    // entries 0 to 2 add two more, the second pass walks 3 and 4.
    const size_t end = D.ChangedNodeList.size();
    if (const int status = EvaluateListedNodes(tick, begin, static_cast<long long>(end))) return status;
    if (D.ZeroDelayStable) return 0;
    begin = end;
  }
}

}  // namespace

int EvaluateChangedNodes(uint32_t tick) { return EvaluateListedNodes(tick, 0, -1); }

// Runs after the evaluations of the time point, so that PriorState still holds the states from
// before the tick while the devices are evaluated.
void CommitPriorStates() {
  for (const int node : D.ChangedNodeList)
    if (node > 0) WriteState(D.PriorState[node], D.NodeState[node]);
}

// Works in a fixed order: put the due events on their nodes, settle with Recording off, strike out
// nodes without a net change, apply the events again and remove them, then evaluate the whole list
// with Recording on. The event loops stop at the first entry of another tick, so the queue must be
// in tick order and the tick must be that of its head.
int ProcessDigitalTimePoint(uint32_t tick) {
  JournalScope journal;
  D.EvaluationError = 0;
  ClearChangedNodes();
  // The events stay queued here. Their nodes are brought up to date together before a device is
  // evaluated, so a device with two inputs changing at this tick sees both.
  for (EventEntry* e = Events.Head(); e && e->Tick == tick; e = e->next) {
    if (e->Node <= 0) continue;
    int state = e->NewState;
    if (const int status = ResolveNode(e->Kind, e->Option, e->Node, e->Driver, state, tick)) return status;
  }
  const size_t settled = D.ChangedNodeList.size();
  D.Recording = 0;
  // The status is kept until Recording is on again; returning at once would leave later
  // evaluations unable to schedule.
  const int settling = SettleZeroDelay(tick);
  D.Recording = 1;
  if (settling) return settling;
  for (size_t i = settled; i < D.ChangedNodeList.size(); ++i) {
    const int node = D.ChangedNodeList[i];
    // Settling left the projection alone, so a match means that the node only glitched and its
    // fan-out need not be evaluated. Clearing the stamp lets a later change list it again. Nodes
    // changed by events, which lie before `settled`, are kept.
    if (node > 0 && D.ProjectedState[node] == D.NodeState[node]) {
      D.ChangedNodeList[i] = 0;
      D.ChangedNodeStamp[node] = 0;
    }
  }
  // The analog breakpoints of the tick stay for the transient loop.
  for (EventEntry* e = Events.Head(); e && e->Tick == tick;) {
    // Read before Remove, after which the entry must not be used.
    EventEntry* next = e->next;
    if (e->IsDigital) {
      if (e->Node > 0) {
        int state = e->NewState;
        if (const int status = ResolveNode(e->Kind, e->Option, e->Node, e->Driver, state, tick)) return status;
      }
      Events.Remove(e);
    }
    e = next;
  }
  if (const int status = EvaluateChangedNodes(tick)) return status;
  CommitPriorStates();
  return 0;
}

// Takes back what was journaled since the last undo or forget, which can span several time points.
// The change journal and its index go together, because LastNodeChange holds positions in that
// vector.
void UndoDigitalStep() {
  Events.UndoJournal();
  UndoWrites();
  D.NodeChangeJournal.clear();
  D.LastNodeChange.clear();
}

void ForgetDigitalJournal() {
  Events.ForgetJournal();
  ForgetWrites();
  D.NodeChangeJournal.clear();
  D.LastNodeChange.clear();
}

// Visits each node's fan-out whether or not the node changed. States found early in the pass are
// already seen by devices evaluated later in it.
int InitialStatePass() {
  D.ChangedNodeCursor = -1;
  for (int node = 1; node <= D.NodeCount; ++node) {
    if (D.AnalogCoupledNode[node])
      if (const int status = UpdateCoupledNode(node)) return status;
    for (int f = D.FanoutStart[node]; f < D.FanoutStart[node + 1]; ++f) {
      const int device = D.FanoutDevice[f];
      if (device == 0) continue;
      if (const int status = EvaluateDevice(node, device, 0)) return status;
    }
  }
  return 0;
}

// Repeats full passes until one changes no node, and fails after ITL1 passes. Prior and projected
// states are then set to the node states, so the transient run starts with no change outstanding.
int ComputeDigitalInitialState() {
  D.EvaluationError = 0;
  for (int pass = 1; pass <= Options.ITL1; ++pass) {
    D.ZeroDelayStable = 1;
    if (const int status = InitialStatePass()) return status;
    if (!D.ZeroDelayStable) continue;
    for (int node = 1; node <= D.NodeCount; ++node) {
      D.PriorState[node] = D.NodeState[node];
      D.ProjectedState[node] = D.NodeState[node];
    }
    return 0;
  }
  return kFailedToConverge;
}

namespace {

// The strengths come from DriveHigh and DriveLow, so these must be filled before
// SetInitialNodeStates(true) is called.
int StartState(int device) {
  using namespace digital_kind;
  switch (D.DeviceKindOf[device]) {
    case kPullup: case kPlnor: case kPlnxor: case kPlandc: case kPlnorc: case kPlnxorc:
      return MakeState(digital_state::kHigh, D.DriveHigh[device]);
    case kPulldn: case kPlor: case kPlxor: case kPlnand: case kPlorc: case kPlxorc: case kPlnandc:
      return MakeState(digital_state::kLow, D.DriveLow[device]);
    default:
      return digital_word::kStrongX;
  }
}

// Plain assignments bypass the write journal, so UndoWrites does not restore these states.
void SetAllStates(int node, int state) {
  D.NodeState[node] = D.PriorState[node] = D.ProjectedState[node] = static_cast<int16_t>(state);
}

}  // namespace

void SetInitialNodeStates(bool all) {
  if (all) {
    for (int device = 1; device <= D.DeviceCount; ++device) {
      const int state = StartState(device);
      for (int i = 1; i <= D.Outputs(device); ++i) {
        const int node = D.OutputNode(device, i);
        const int slot = D.OutputSlot(device, i);
        D.OutputDriveValue[slot] = D.OutputProjectedValue[slot] = static_cast<int16_t>(state);
        // Where several devices drive a node, the one with the highest number sets its start
        // state; the slots still keep each device's own value.
        if (node > 0) SetAllStates(node, state);
      }
    }
  }
  // The supply nodes come last, so that they override a start state given by a device; with `all`
  // false they are the only nodes set.
  if (D.HighNode > 0) SetAllStates(D.HighNode, digital_word::kStrongHigh);
  if (D.LowNode > 0) SetAllStates(D.LowNode, digital_word::kStrongLow);
  if (D.UnknownNode > 0) SetAllStates(D.UnknownNode, digital_word::kStrongX);
  D.TimingCheckCount = 0;
}

// Puts the events of tick 0 straight into the states with strength 63 in place of their own, and
// leaves them in the queue. The loop ends at the first later tick.
void ApplyStartEvents() {
  for (EventEntry* e = Events.Head(); e && e->Tick == 0; e = e->next) {
    if (!e->IsDigital || e->Node <= 0) continue;
    const int state = MakeState(LevelOf(e->NewState), 63);
    SetAllStates(e->Node, state);
    const int slot = FindOutputSlot(e->Driver, e->Node);
    if (slot >= 0) D.OutputDriveValue[slot] = D.OutputProjectedValue[slot] = static_cast<int16_t>(state);
  }
}

// Changes only the first event found for the device: it keeps its tick and strength and gets level
// X. The projections and the drive value follow at once; without a pending event nothing changes.
void CancelPendingToX(int node, int device) {
  for (EventEntry* e = Events.FirstOfNode(node); e; e = e->nodeNext) {
    if (e->Driver != device) continue;
    const int state = (e->NewState & kStrengthMask) | digital_state::kUnknown;
    Events.SetEntryState(e, state);
    WriteState(D.ProjectedState[node], state);
    SetOutputProjectedValue(device, node, state);
    SetOutputDriveValue(device, node, state);
    return;
  }
}

// Removes the first of the device's events on the chain, then goes on until one leads to the
// present node state. With present state A and a chain of B, A, the B goes and the A stays with
// its tick as the projection; with B, C both go and the projection returns to A.
void WithdrawLatestEvent(int node, int device) {
  bool first = true;
  EventEntry* kept = nullptr;
  for (EventEntry* e = Events.FirstOfNode(node); e;) {
    EventEntry* next = e->nodeNext;
    if (e->Driver == device) {
      if (!first && e->NewState == D.NodeState[node]) {
        kept = e;
        break;
      }
      first = false;
      Events.Remove(e);
    }
    e = next;
  }
  if (kept) {
    WriteState(D.ProjectedState[node], kept->NewState);
    SetOutputProjectedValue(device, node, kept->NewState);
    SetOutputEventTick(device, node, static_cast<int>(kept->Tick));
    return;
  }
  WriteState(D.ProjectedState[node], D.NodeState[node]);
  // The start tick stands for "nothing pending": the check tick < OutputEventTick then fails for
  // ticks from the start on.
  SetOutputEventTick(device, node, static_cast<int>(TimeBase.StartTick));
}

// Unlike WithdrawLatestEvent it keeps none of the device's events, so the projection has to fall
// back to the present state.
void WithdrawPendingEvents(int node, int device) {
  for (EventEntry* e = Events.FirstOfNode(node); e;) {
    EventEntry* next = e->nodeNext;
    if (e->Driver == device) Events.Remove(e);
    e = next;
  }
  WriteState(D.ProjectedState[node], D.NodeState[node]);
  SetOutputEventTick(device, node, static_cast<int>(TimeBase.StartTick));
}

void DropPendingEvents(int node, int device) {
  SetOutputEventTick(device, node, static_cast<int>(TimeBase.StartTick));
  WriteState(D.ProjectedState[node], D.NodeState[node]);
  for (EventEntry* e = Events.FirstOfNode(node); e;) {
    EventEntry* next = e->nodeNext;
    // The entry stays in the queue with node 0, so its tick is still met; ProcessDigitalTimePoint
    // resolves nothing for it and removes it if it is a digital event.
    if (e->Driver == device) Events.SetEntryNode(e, 0);
    e = next;
  }
}
