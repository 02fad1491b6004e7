// Edge flip-flops (JKFF, DFF) and gated latches (SRFF, DLTCH): Q and QB with
// the path code that chooses their delays, and their scheduler.

#include "engine/digital/flip_flops.h"

#include <array>
#include <initializer_list>

#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "engine/engine_state.h"

namespace {

using namespace digital_state;
using namespace digital_kind;

DigitalCircuit& D = Digital;

// Holds zeros until BuildJkTable has run, so JkNextState would answer 0 for every input before
// that.
std::array<int8_t, 27> jkTable{};

// Pin positions of a device. kSecond is K of a JKFF and R of an SRFF; the latch code does not read
// its level for a DLTCH.
constexpr int kPreset = 0, kClear = 1, kClock = 2, kData = 3, kSecond = 4;

struct FlipFlopPins {
  int preset, clear, clock, data, second, q, qb;
};

FlipFlopPins PinsOf(int device) {
  return {D.Pin(device, kPreset), D.Pin(device, kClear), D.Pin(device, kClock), D.Pin(device, kData),
          D.Pin(device, kSecond), D.OutputNode(device, 1), D.OutputNode(device, 2)};
}

// Now and Prior give the level of a node without its strength; comparing the two is how the
// evaluators recognise an edge.
int Now(int node) { return LevelOf(D.NodeState[node]); }
int Prior(int node) { return LevelOf(D.PriorState[node]); }
// Preset and clear act when low, and a falling level already counts as active. The same test also
// serves for a falling clock and a shut gate.
bool Active(int level) { return level == kLow || level == kFalling; }
bool Recording() { return D.Recording != 0; }

// The device must have an auxiliary record of this type, as nothing is tested here;
// InitFlipFlopStates looks for a null record first.
FlipFlopCheckRecord& ChecksOf(int device) { return static_cast<FlipFlopCheckRecord&>(*D.DeviceAux[device]); }

// Table code of J or K: 0, 1, or 2 for a level that could be either, such as a moving one. kQuery
// counts as 0.
int JkCode(int level) {
  if (level == kLow || level == kQuery) return 0;
  if (level == kHigh) return 1;
  return 2;
}

// Unlike J and K, a moving Q counts as the level it is leaving. With J = K = 1 and Q going from 0
// to 1, the evaluation at the clock's final low still sees Q as 0 and gives 1 again instead of
// toggling back.
int QCode(int level) {
  if (level == kLow || level == kRising || level == kQuery) return 0;
  if (level == kFalling || level == kHigh) return 1;
  return 2;
}

// An edge result while the clock is still moving is itself an edge.
int EdgeOf(int q, int priorQ, bool clockMoving) {
  // A result equal to the prior level needs no edge; otherwise 0 becomes falling and 1 becomes
  // rising until the clock has settled.
  if (!clockMoving || q == DigitalLevelIndex(priorQ)) return q;
  if (q == kLow) return kFalling;
  if (q == kHigh) return kRising;
  return q;
}

// Preset and clear: their fall and release times and the TWPCL check.
void TrackPresetClear(int device, const FlipFlopPins& p, uint32_t tick, bool latch) {
  if (!Recording()) return;
  FlipFlopCheckRecord& r = ChecksOf(device);
  const int changed = D.ChangedNode;
  const int width = latch ? gated_timing::kTwpcl : edge_timing::kTwpcl;
  auto track = [&](int node, uint32_t& fall, uint32_t& release, int kind) {
    if (changed != node) return;
    // Each change to an active level restarts the width, so for a pin that goes falling and then
    // low it counts from the low.
    if (Active(Now(node))) {
      fall = tick;
      return;
    }
    // Going from rising to high is not a second release, so the width is checked once per pulse
    // and the release time stays at the first inactive level.
    if (!Active(Prior(node))) return;
    if (latch)
      CheckLatchTiming(device, width, tick, fall, kind - kPreset);
    else
      CheckFlipFlopTiming(device, width, tick, fall, kind);
    release = tick;
  };
  track(p.preset, r.presetFall, r.presetRelease, 2);
  track(p.clear, r.clearFall, r.clearRelease, 3);
}

// Steps common to JKFF and DFF: operating points, preset and clear. Returns
// true when they decided Q and QB.
bool PresetClear(const FlipFlopPins& p, int& q, int& qb, int& path) {
  const bool preset = Active(Now(p.preset));
  const bool clear = Active(Now(p.clear));
  // In an operating point the present levels are kept unless preset or clear forces them below,
  // and the final return then skips the clocked evaluation.
  if (Engine.OperatingPointPass) {
    path = 1;
    q = Now(p.q);
    qb = Now(p.qb);
  } else if (!preset && !clear && Prior(p.preset) == kLow && Prior(p.clear) == kLow) {
    // Both inputs released from low in the same change leave no defined winner, so both outputs
    // become unknown.
    q = qb = kUnknown;
    path = 2;
    return true;
  }
  if (preset) {
    q = kHigh;
    // With both active, Q and QB are high together, the one forced state in which they are not
    // complements.
    qb = clear ? kHigh : kLow;
    path = 2;
    return true;
  }
  if (clear) {
    q = kLow;
    qb = kHigh;
    path = 3;
    return true;
  }
  return Engine.OperatingPointPass != 0;
}

// Stricter than neither being active: a rising or unknown preset or clear also blocks the clocked
// result, and the outputs then keep their present levels.
bool BothHigh(const FlipFlopPins& p) { return Now(p.preset) == kHigh && Now(p.clear) == kHigh; }

// The clock of an edge-triggered flip-flop at a change: whether the clock
// changed and reached its active edge, the record's times of its last active
// and other edge, and the width checks of the level that each edge ends.
struct ClockEdge {
  bool clockChanged, active;
  // References into the device's check record, so assigning through a const ClockEdge still
  // updates the stored times.
  uint32_t& lastActive;
  uint32_t& lastOther;
  int widthAtActive, widthAtOther;
};
// A clocked input: its node, the record's time of its last change and the
// kind its checks report.
struct ClockedInput {
  int node;
  uint32_t* lastChange;
  int kind;
};

// The recorded timing checks of an edge-triggered flip-flop: at the active
// edge the width of the level it ends and the setup of each clocked input and
// of the preset and clear releases; at the other edge the active level's
// width; at a change of a clocked input its hold after the active edge.
void CheckEdgeTriggeredTiming(int device, uint32_t tick, const ClockEdge& edge,
                              std::initializer_list<ClockedInput> inputs) {
  const FlipFlopCheckRecord& r = ChecksOf(device);
  if (edge.clockChanged && edge.active) {
    // Set before the hold checks below, which measure from this time. `r` refers to the same
    // record that `edge` writes to.
    edge.lastActive = tick;
    CheckFlipFlopTiming(device, edge.widthAtActive, tick, edge.lastOther, 0);
    for (const ClockedInput& in : inputs)
      CheckFlipFlopTiming(device, edge_timing::kTsudclk, tick, *in.lastChange, in.kind);
    CheckFlipFlopTiming(device, edge_timing::kTsupcclkh, tick, r.presetRelease, 2);
    CheckFlipFlopTiming(device, edge_timing::kTsupcclkh, tick, r.clearRelease, 3);
  } else if (edge.clockChanged) {
    CheckFlipFlopTiming(device, edge.widthAtOther, tick, edge.lastActive, 0);
    edge.lastOther = tick;
  }
  // The hold is measured at the input's change, whose time is then stored as the reference for the
  // setup check at the next active edge.
  for (const ClockedInput& in : inputs) {
    if (D.ChangedNode != in.node) continue;
    CheckFlipFlopTiming(device, edge_timing::kThdclk, tick, edge.lastActive, in.kind);
    *in.lastChange = tick;
  }
}

void EvaluateJk(int device, const FlipFlopPins& p, uint32_t tick, int& q, int& qb, int& path) {
  FlipFlopCheckRecord& r = ChecksOf(device);
  const int clock = Now(p.clock);
  const bool clockChanged = D.ChangedNode == p.clock;
  // Going from high to falling and then from falling to low both qualify, so the result is worked
  // out again when the clock reaches its final level.
  const bool falling = Active(clock) && Prior(p.clock) != kLow;
  if (falling && BothHigh(p)) {
    // J and K are sampled as they were before this change. Only when something other than the
    // clock changes while the clock is still falling are their present levels used, so a late
    // change can still alter the result.
    const bool fromPrior = clock != kFalling || clockChanged;
    const int j = fromPrior ? Prior(p.data) : Now(p.data);
    const int k = fromPrior ? Prior(p.second) : Now(p.second);
    const int next = JkNextState(JkCode(j), JkCode(k), QCode(Prior(p.q)));
    q = next == 0 ? kLow : next == 1 ? kHigh : kUnknown;
    q = EdgeOf(q, D.PriorState[p.q], clock == kFalling);
    qb = LevelComplement(q);
    path = 4;
  }
  if (!Recording()) return;
  // The falling edge is active, so it ends the high level and is checked against the high width;
  // the rising edge is checked against the low width.
  const ClockEdge edge{clockChanged, falling, r.lastFalling, r.lastRising, edge_timing::kTwclkh, edge_timing::kTwclkl};
  CheckEdgeTriggeredTiming(device, tick, edge, {{p.data, &r.dataChange, 0}, {p.second, &r.kChange, 1}});
}

void EvaluateD(int device, const FlipFlopPins& p, uint32_t tick, int& q, int& qb, int& path) {
  FlipFlopCheckRecord& r = ChecksOf(device);
  const int clock = Now(p.clock);
  const bool clockChanged = D.ChangedNode == p.clock;
  // The D flip-flop works on the rising edge, and going from rising to high counts as part of it.
  const bool rising = (clock == kHigh || clock == kRising) && Prior(p.clock) != kHigh;
  if (rising && BothHigh(p) && clockChanged) {
    const int d = Prior(p.data);
    // D sampled while it is moving has no certain value, so Q becomes unknown.
    q = d == kRising || d == kFalling ? kUnknown : d;
    q = EdgeOf(q, D.PriorState[p.q], clock == kRising);
    qb = LevelComplement(q);
    // D changed while the clock is still rising: a definite D opposite to the present Q starts Q
    // moving towards it. With D high and Q low, Q becomes rising and QB falling. In other cases Q
    // stays and no path is set.
    path = 4;
  } else if (clock == kRising && D.ChangedNode == p.data && BothHigh(p)) {
    const int d = Now(p.data);
    const int present = Now(p.q);
    if (d == kHigh && present == kLow) q = kRising;
    if (d == kLow && present == kHigh) q = kFalling;
    if (q != present) {
      qb = LevelComplement(q);
      path = 4;
    }
  }
  if (!Recording()) return;
  // Mirror image of the JK case: the active edge ends the low level, so it takes the low width
  // check.
  const ClockEdge edge{clockChanged, rising, r.lastRising, r.lastFalling, edge_timing::kTwclkl, edge_timing::kTwclkh};
  CheckEdgeTriggeredTiming(device, tick, edge, {{p.data, &r.dataChange, 4}});
}

// NAND of three levels: an input 0 gives 1 at once; X stays X; otherwise the
// smaller level, R together with F giving X; complemented.
int Nand3Levels(int a, int b, int c) {
  int result = kHigh;
  bool seenRising = false, seenFalling = false;
  for (const int level : {a, b, c}) {
    // Tested before the unknown case below, so a 0 decides even after an unknown input: (X, R, 0)
    // gives 1.
    if (level == kLow) return kHigh;
    if (result == kUnknown) continue;
    if (level == kUnknown || level == kHighImpedance || level == kQuery) {
      result = kUnknown;
      continue;
    }
    seenRising |= level == kRising;
    seenFalling |= level == kFalling;
    result = seenRising && seenFalling ? kUnknown : std::min(result, level);
  }
  return LevelComplement(result);
}

// Solves the cross-coupled gates by iteration, taking q and qb as the starting state. With preset,
// clear, gate and S high, R low and Q/QB = 0/1, sBar is 0 and rBar is 1; the passes give 1/1, 1/0
// and 1/0, so the latch is set.
void SettleLatch(int preset, int clear, int gate, int s, int r, int& q, int& qb) {
  const int sBar = Nand3Levels(clear, s, gate);
  const int rBar = Nand3Levels(preset, r, gate);
  int q2 = q, qb2 = qb;
  for (int pass = 0; pass < 3; ++pass) {
    q2 = q;
    qb2 = qb;
    // Both gates are computed from the previous pass before either output is stored; using the new
    // Q for QB would favour one side.
    const int nextQ = Nand3Levels(preset, sBar, qb);
    const int nextQb = Nand3Levels(clear, rBar, q);
    q = nextQ;
    qb = nextQb;
  }
  // An output that still changed in the last pass has not settled. From 1/1 with both inner inputs
  // high, the passes alternate 0/0, 1/1, 0/0, so both outputs become unknown.
  if (DigitalLevelIndex(q) != DigitalLevelIndex(q2)) q = kUnknown;
  if (DigitalLevelIndex(qb) != DigitalLevelIndex(qb2)) qb = kUnknown;
}

// The checks when a latch's gate closes; the path code a DLTCH takes for the
// first failing one (15 by default, 13 for the gate width, 14 for data setup).
int GateClosingChecks(int device, uint32_t tick, bool dataThroughGate) {
  FlipFlopCheckRecord& r = ChecksOf(device);
  int path = -1;
  // All checks run and write their own warnings; just the first code is kept, so their order sets
  // the priority. The result is -1 when no check sets a code.
  auto fail = [&](int code) {
    if (path == -1) path = code;
  };
  if (CheckLatchTiming(device, gated_timing::kTsupcgh, tick, r.presetRelease, 0)) fail(15);
  if (CheckLatchTiming(device, gated_timing::kTsupcgh, tick, r.clearRelease, 1)) fail(15);
  if (CheckLatchTiming(device, gated_timing::kTwgh, tick, r.lastRising, 2)) fail(13);
  if (CheckLatchTiming(device, gated_timing::kTsupcgh, tick, r.dataChange, 2)) fail(15);
  if (CheckLatchTiming(device, gated_timing::kTsudg, tick, r.dataChange, 2) && r.outputChanged &&
      !dataThroughGate)
    fail(14);
  // The closing time is stored as the reference for the hold checks of later data changes.
  r.lastFalling = tick;
  return path;
}

void EvaluateLatch(int device, int kind, const FlipFlopPins& p, uint32_t tick, int& q, int& qb, int& path) {
  FlipFlopCheckRecord& r = ChecksOf(device);
  const int preset = Now(p.preset), clear = Now(p.clear), gate = Now(p.clock);
  const int s = Now(p.data);
  // A DLTCH is handled as an SR latch whose R is the complement of its data input.
  const int rLevel = kind == kDltch ? LevelComplement(s) : Now(p.second);
  const bool inactive = preset == kHigh && clear == kHigh;
  // With S and R low and opposite prior outputs there is nothing to settle, so q and qb keep the
  // present levels the caller put in them.
  if (!Engine.OperatingPointPass && inactive && s == kLow && rLevel == kLow &&
      DigitalLevelIndex(Prior(p.q)) != DigitalLevelIndex(Prior(p.qb))) {
    path = -1;
    return;
  }
  // Settling starts from the levels before this change, not from the present ones.
  q = Prior(p.q);
  qb = Prior(p.qb);
  SettleLatch(preset, clear, gate, s, rLevel, q, qb);
  if (Engine.OperatingPointPass) {
    path = 1;
    return;
  }
  const int changed = D.ChangedNode;
  const bool gateChanged = changed == p.clock;
  const bool gateOpen = gate == kHigh || gate == kRising;
  const bool gateShut = Active(gate);
  const bool dataNode = changed == p.data || (kind == kSrff && changed == p.second);
  // The path code later picks the delays: 2 and 3 use those of preset and clear, 4 those of the
  // gate, and the others those of the data input.
  if (changed == p.preset || changed == p.clear) {
    path = changed == p.preset ? 2 : 3;
  } else if (inactive && gateOpen) {
    if (gateChanged && Recording()) r.lastRising = tick;
    path = gateChanged ? 4 : changed == p.q ? 8 : 7;
  } else if (inactive && gateChanged && gateShut) {
    const int found = Recording() ? GateClosingChecks(device, tick, s == kLow && rLevel == kLow) : -1;
    path = kind == kSrff ? 5 : found;
  } else if (inactive && dataNode && gateShut && Recording()) {
    const int checkKind = kind == kDltch ? 4 : changed == p.data ? 5 : 6;
    path = CheckLatchTiming(device, gated_timing::kThdg, tick, r.lastFalling, checkKind) ? 7 : -1;
  }
  if (inactive && dataNode && Recording()) {
    // Remembers whether this data change moved Q; GateClosingChecks needs it to decide whether a
    // setup failure gets code 14.
    r.outputChanged = DigitalLevelIndex(q) != DigitalLevelIndex(Prior(p.q));
    r.dataChange = tick;
  }
  // Runs last and replaces a 4 set above, so a gate that passes through rising uses the data
  // delays. The gate delays remain for a gate that goes high while Q was not rising.
  if (gateChanged && (gate == kRising || (gate == kHigh && Prior(p.q) == kRising))) path = 7;
}

int StateOf(int level, int driveLow, int driveHigh) {
  return MakeState(level, DigitalLevelIndex(level) == kLow ? driveLow : driveHigh);
}

// Chooses the delay direction for an unknown result: from these levels it takes the low-to-high
// delays.
bool LowIsh(int level) { return level == kLow || level == kRising || level == kFalling; }

}  // namespace

// Code 2 means unknown: all 0/1 combinations that fit the inputs are tried, and an entry is
// definite only if they agree. J=1, K=2, Q=0 gives 1 for either K, while J=1, K=2, Q=1 gives 1 or
// 0 and so becomes 2.
void BuildJkTable() {
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      for (int q = 0; q < 3; ++q) {
        int agreed = -1;
        for (int jv = 0; jv < 2; ++jv)
          for (int kv = 0; kv < 2; ++kv)
            for (int qv = 0; qv < 2; ++qv) {
              if ((j != 2 && jv != j) || (k != 2 && kv != k) || (q != 2 && qv != q)) continue;
              const int next = jv == 0 && kv == 0 ? qv : jv == 1 && kv == 0 ? 1 : jv == 0 ? 0 : 1 - qv;
              // Once 2, an entry stays 2, because `next` is 0 or 1 and cannot match it.
              agreed = agreed == -1 || agreed == next ? next : 2;
            }
        jkTable[(j * 3 + k) * 3 + q] = static_cast<int8_t>(agreed);
      }
}

int JkNextState(int j, int k, int q) { return jkTable[(j * 3 + k) * 3 + q]; }

// Output 1 does all the work and stores QB's level and path; any other output just returns them.
// Output 1 must therefore be evaluated first at each change, or QB would be stale.
int EvaluateFlipFlop(uint32_t tick, int device, int kind, int outputIndex, int& pathCode, int& driveLow,
                     int& driveHigh) {
  FlipFlopCheckRecord& r = ChecksOf(device);
  driveLow = D.NominalDriveLow[device];
  driveHigh = D.NominalDriveHigh[device];
  if (outputIndex != 1) {
    pathCode = r.pathCode;
    return StateOf(r.qbLevel, driveLow, driveHigh);
  }
  const FlipFlopPins p = PinsOf(device);
  // The outputs start at their present levels with path -1, which is what remains when no
  // evaluator changes them.
  int q = Now(p.q), qb = Now(p.qb);
  int path = -1;
  const bool latch = kind == kSrff || kind == kDltch;
  TrackPresetClear(device, p, tick, latch);
  if (latch) {
    EvaluateLatch(device, kind, p, tick, q, qb, path);
  } else if (!PresetClear(p, q, qb, path)) {
    if (kind == kJkff)
      EvaluateJk(device, p, tick, q, qb, path);
    else
      EvaluateD(device, p, tick, q, qb, path);
  }
  r.qbLevel = qb;
  r.pathCode = path;
  pathCode = path;
  return StateOf(q, driveLow, driveHigh);
}

// Turns a new output state into events: the path code picks the low-to-high and high-to-low delay
// rows, and the timing mode the column. Returns the first nonzero status from ScheduleOutput.
int ScheduleFlipFlopOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state,
                           int pathCode) {
  const int kind = D.DeviceKindOf[device];
  const bool latch = kind == kSrff || kind == kDltch;
  int lh = edge_timing::kTppcqlh, hl = edge_timing::kTppcqhl;
  if (!latch && pathCode == 4) {
    lh = edge_timing::kTpclkqlh;
    hl = edge_timing::kTpclkqhl;
  } else if (latch && pathCode == 4) {
    lh = gated_timing::kTpgqlh;
    hl = gated_timing::kTpgqhl;
  } else if (latch && pathCode != 2 && pathCode != 3) {
    lh = gated_timing::kTpdqlh;
    hl = gated_timing::kTpdqhl;
  }
  const std::vector<int32_t>& delays = D.DeviceDelays[device];
  auto delay = [&](int first, int column) {
    const size_t index = static_cast<size_t>(first + column);
    // A delay missing from the device's table counts as 0 ticks.
    return index < delays.size() ? delays[index] : 0;
  };
  const int f = LevelOf(state);
  const int present = LevelOf(D.NodeState[node]);
  const int strength = state & kStrengthMask;
  const int mode = D.DeviceTimingMode[device];
  // These two levels are scheduled without delay, before the mode is looked at, so they are
  // handled in every mode.
  if (f == kHighImpedance || f == kQuery) return ScheduleOutput(tick, driveLow, driveHigh, node, device, state);
  if (mode >= 1 && mode <= 3) {
    const bool lowToHigh = f == kRising || f == kHigh || (f == kUnknown && LowIsh(present));
    return ScheduleOutput(tick + delay(lowToHigh ? lh : hl, mode - 1), driveLow, driveHigh, node, device, state);
  }
  // Mode 4 spreads a change over the range from column 0 to column 2; any mode outside 1 to 4
  // schedules nothing.
  if (mode != 4) return 0;
  const bool againstRise = present == kRising || present == kUnknown;
  const bool againstFall = present == kFalling || present == kUnknown;
  auto schedule = [&](int level, int first, int column) {
    return ScheduleOutput(tick + delay(first, column), driveLow, driveHigh, node, device, strength | level);
  };
  auto drop = [&] {
    if (D.Recording) DropPendingEvents(node, device);
  };
  switch (f) {
    case kLow:
      // From high to low at tick 100 with hl delays 5 and 12 in columns 0 and 2, falling is
      // scheduled at 105 and low at 112. If the output is rising or unknown, its pending events
      // are dropped while recording, and only the low at 112 follows.
      if (againstRise) drop();
      else if (const int status = schedule(kFalling, hl, 0)) return status;
      return schedule(kLow, hl, 2);
    case kHigh:
      if (againstFall) drop();
      else if (const int status = schedule(kRising, lh, 0)) return status;
      return schedule(kHigh, lh, 2);
    case kRising:
      if (againstFall) drop();
      // Reversing an output that is still falling gives no clean edge, so the overlap is scheduled
      // as unknown.
      return schedule(againstFall ? kUnknown : kRising, lh, 0);
    case kFalling:
      if (againstRise) drop();
      return schedule(againstRise ? kUnknown : kFalling, hl, 0);
    default: {
      const int first = LowIsh(present) ? lh : hl;
      if (const int status = schedule(kUnknown, first, 0)) return status;
      return schedule(kUnknown, first, 2);
    }
  }
}

// Clears the check times of each flip-flop and latch that has a record; the output states are set
// only when `setStates` is true.
void InitFlipFlopStates(bool setStates) {
  const int init = DigitalSettings.DIGINITSTATE;
  // 0 and 1 select the level of Q, and any other setting starts it unknown; QB gets the
  // complement.
  const int level = init == 0 ? kLow : init == 1 ? kHigh : kUnknown;
  for (int device = 1; device <= D.DeviceCount; ++device) {
    if (!IsFlipFlop(D.DeviceKindOf[device]) || !D.DeviceAux[device]) continue;
    ChecksOf(device).ClearTimes();
    if (!setStates) continue;
    const int q = level == kLow ? MakeState(level, D.DriveLow[device]) : MakeState(level, D.DriveHigh[device]);
    const int qbLevel = LevelComplement(level);
    const int qb = qbLevel == kLow ? MakeState(qbLevel, D.DriveLow[device]) : MakeState(qbLevel, D.DriveHigh[device]);
    for (const auto& [node, state] : {std::pair{D.OutputNode(device, 1), q}, std::pair{D.OutputNode(device, 2), qb}}) {
      if (node <= 0) continue;
      // All three copies get the same state, so the initial value does not look like an edge or a
      // pending change.
      D.PriorState[node] = D.ProjectedState[node] = D.NodeState[node] = static_cast<int16_t>(state);
    }
  }
}
