// Gates, pull resistors, delay lines and PLA outputs: their levels and the
// gate scheduler.

#include <algorithm>

#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "engine/engine_state.h"
#include "expr/digital_tables.h"

namespace {

using namespace digital_state;
using namespace digital_kind;

DigitalCircuit& D = Digital;

constexpr int kNoTransition = 18;

// First index of the delay triple by old level (row) and new level (column):
// 0 TPLH, 3 TPHL, 6 TPLZ, 9 TPHZ, 12 TPZL, 15 TPZH.
constexpr int8_t kDelaySelectTable[8][8] = {
    {18, 0, 18, 0, 0, 6, 18, 18},  {3, 18, 18, 0, 0, 9, 18, 18},  {3, 18, 18, 0, 0, 6, 18, 18},
    {3, 18, 3, 18, 3, 9, 18, 18},  {3, 18, 18, 0, 18, 9, 18, 18}, {12, 18, 18, 15, 12, 18, 18, 18},
    {0, 0, 0, 0, 0, 0, 0, 0},      {0, 0, 0, 0, 0, 0, 0, 0},
};

bool Undriven(int state) { return StrengthOf(state) == 0; }

// The state of an input entry; a negative node number reads the complement
// of the node's level (PLA complement fuses) with the node's strength.
int InputState(int32_t entry) {
  if (entry >= 0) return D.NodeState[entry];
  const int state = D.NodeState[-entry];
  return (state & kStrengthMask) | LevelComplement(LevelOf(state));
}

// The walk that AND and OR share: an undriven input, Z or X makes the result
// X, an input at the dominant level decides the gate at once, and every other
// level joins the result through combine(result, level) while the result is
// not X.
template <class Combine>
int GateLevels(const int32_t* inputs, int count, int identity, int dominant, Combine combine) {
  int result = identity;
  for (int p = 0; p < count; ++p) {
    const int state = InputState(inputs[p]);
    const int level = LevelOf(state);
    if (Undriven(state) || level == kHighImpedance || level == kUnknown) {
      result = kUnknown;
      continue;
    }
    if (level == dominant) return dominant;
    if (result != kUnknown) result = combine(result, level);
  }
  return result;
}

// AND over the inputs. With `plaMix` any mix of R and F gives F, else the
// later of R and F decides as the walk meets them.
int AndLevels(const int32_t* inputs, int count, bool plaMix) {
  bool seenRising = false, seenFalling = false;
  return GateLevels(inputs, count, kHigh, kLow, [&](int result, int level) {
    result = std::min(result, level);
    if (plaMix) {
      seenRising |= level == kRising;
      seenFalling |= level == kFalling;
      return seenRising && seenFalling ? kFalling : result;
    }
    if (level == kRising && seenFalling) result = kFalling;
    if (level == kFalling && seenRising) result = kRising;
    seenRising |= level == kRising;
    seenFalling |= level == kFalling;
    return result;
  });
}

int OrLevels(const int32_t* inputs, int count) {
  return GateLevels(inputs, count, kLow, kHigh, [](int result, int level) { return std::max(result, level); });
}

int XorLevels(const int32_t* inputs) {
  return DigitalXorTable[LevelOf(InputState(inputs[0]))][LevelOf(InputState(inputs[1]))];
}

// The level of a buffer input: X when undriven or X.
int BufferLevel(int32_t input) {
  const int state = InputState(input);
  if (Undriven(state) || LevelOf(state) == kUnknown) return kUnknown;
  return LevelOf(state);
}

// AO/OA: groups of equal size, their count in the entries after the inputs.
int GroupLevels(int kind, const int32_t* inputs, int groupSize, int groups) {
  const bool andOr = kind == kAo || kind == kAoi;
  int result = andOr ? kLow : kHigh;
  for (int g = 0; g < groups; ++g) {
    const int32_t* group = inputs + g * groupSize;
    if (andOr)
      result = DigitalOrTable[result][AndLevels(group, groupSize, false)];
    else
      result = DigitalAndTable[result][OrLevels(group, groupSize)];
  }
  return result;
}

int GateLevel(int modelType, int device, int kind, int outputCount) {
  const int32_t* inputs = &D.PinList[D.PinStart[device]];
  int count = D.Pins(device) - outputCount;
  if (modelType == digital_model::kUtgate) --count;  // the enable pin
  if (modelType == digital_model::kUdly) return LevelOf(D.NodeState[inputs[0]]);
  switch (kind) {
    case kBuf: case kBuf3: return BufferLevel(inputs[0]);
    case kInv: case kInv3: return BufferLevel(inputs[0]);  // complemented by the caller
    case kAnd: case kNand: case kAnd3: case kNand3: case kPland: case kPlnand: case kPlandc: case kPlnandc:
      return AndLevels(inputs, count, IsPla(kind));
    case kOr: case kNor: case kOr3: case kNor3: case kPlor: case kPlnor: case kPlorc: case kPlnorc:
      return OrLevels(inputs, count);
    case kXor: case kNxor: case kXor3: case kNxor3: case kPlxor: case kPlnxor: case kPlxorc: case kPlnxorc:
      return count >= 2 ? XorLevels(inputs) : kUnknown;
    case kAo: case kOa: case kAoi: case kOai: {
      const int groupSize = inputs[count - 2];
      const int groups = inputs[count - 1];
      return groupSize > 0 ? GroupLevels(kind, inputs, groupSize, groups) : kUnknown;
    }
    case kPullup: return kHigh;
    case kPulldn: return kLow;
    default: return kQuery;
  }
}

}  // namespace

bool IsInvertingKind(int kind) {
  switch (kind) {
    case kInv: case kNand: case kNor: case kNxor: case kAoi: case kOai: case kInv3: case kNand3:
    case kNor3: case kNxor3: case kPlnand: case kPlnor: case kPlnxor: case kPlnandc: case kPlnorc:
    case kPlnxorc:
      return true;
    default:
      return false;
  }
}

int DelayTripleStart(int oldLevel, int newLevel) {
  const int entry = kDelaySelectTable[oldLevel & 7][newLevel & 7];
  return entry == kNoTransition ? -1 : entry;
}

int SelectDelay(int device, int oldState, int newLevel, int driveLow, int driveHigh, int column) {
  const std::vector<int32_t>& delays = D.DeviceDelays[device];
  if (delays.empty()) return 0;
  int row = LevelOf(oldState);
  int col = newLevel & 7;
  if (D.DeviceModelType[device] == digital_model::kUtgate) {
    if (StrengthOf(oldState) == 0) row = kHighImpedance;
    const int drive = DigitalLevelIndex(newLevel) == kLow ? driveLow : driveHigh;
    if (drive == 0) col = kHighImpedance;
  }
  const int entry = kDelaySelectTable[row][col];
  const size_t index = entry == kNoTransition ? 0 : static_cast<size_t>(entry + column);
  // A record shorter than the table asks for (a gate's Z columns) delays by 0.
  return index < delays.size() ? delays[index] : 0;
}

int EvaluateGate(int modelType, uint32_t tick, int device, int kind, int outputIndex, int outputCount,
                 int& outputNode, int& driveLow, int& driveHigh) {
  (void)tick;
  (void)outputIndex;
  if (kind == kLogicexp || kind == kPindly || kind == kConstraint) {
    DigitalAux* aux = D.DeviceAux[device].get();
    if (!aux) return 0;
    return aux->Evaluate(device, D.OutputIndex, outputNode, driveLow, driveHigh);
  }
  int level = GateLevel(modelType, device, kind, outputCount);
  if (IsInvertingKind(kind)) level = LevelComplement(level);
  driveLow = D.NominalDriveLow[device];
  driveHigh = D.NominalDriveHigh[device];
  if (modelType == digital_model::kUtgate) {
    const int enable = D.Pin(device, D.Pins(device) - outputCount - 1);
    if (LevelOf(D.NodeState[enable]) != kHigh) driveLow = driveHigh = 0;
  }
  const int strength = DigitalLevelIndex(level) != kLow ? driveHigh : driveLow;
  return MakeState(level, strength);
}

namespace {

int DelayOf(int device, int modelType, int oldState, int level, int driveLow, int driveHigh, int column) {
  if (modelType == digital_model::kUdly) {
    const std::vector<int32_t>& delays = D.DeviceDelays[device];
    return static_cast<size_t>(column) < delays.size() ? delays[column] : 0;
  }
  return SelectDelay(device, oldState, level, driveLow, driveHigh, column);
}

}  // namespace

int ScheduleWorstCase(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state,
                      const WorstCaseDelay& delayOf) {
  const int f = LevelOf(state);
  const int m = LevelOf(D.NodeState[node]);
  const int strength = state & kStrengthMask;
  const bool againstRise = m == kRising || m == kUnknown;
  const bool againstFall = m == kFalling || m == kUnknown;
  int first = f;
  bool drop = false;
  switch (f) {
    case kRising: drop = againstFall; first = drop ? kUnknown : kRising; break;
    case kFalling: drop = againstRise; first = drop ? kUnknown : kFalling; break;
    case kHigh: drop = againstFall; first = drop ? -1 : kRising; break;
    case kLow: drop = againstRise; first = drop ? -1 : kFalling; break;
    default: break;
  }
  if (drop && D.Recording) DropPendingEvents(node, device);
  if (first >= 0) {
    const int delay = delayOf(m, first, 0);
    if (const int status = ScheduleOutput(tick + delay, driveLow, driveHigh, node, device, strength | first))
      return status;
  }
  if (f != kLow && f != kHigh && f != kUnknown) return 0;
  const int delay = delayOf(m, f == kLow ? kLow : kHigh, 2);
  return ScheduleOutput(tick + delay, driveLow, driveHigh, node, device, strength | f);
}

int ScheduleGateOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state) {
  int mode = D.DeviceTimingMode[device];
  int present = GetOutputDriveValue(device, node);
  if (D.PathQueryMode) {
    present = LevelComplement(LevelOf(state));
    if (mode == 4) mode = 3;
  }
  const int modelType = D.DeviceModelType[device];
  if (mode == 4)
    return ScheduleWorstCase(tick, driveLow, driveHigh, node, device, state, [&](int present, int level, int column) {
      return DelayOf(device, modelType, present, level, driveLow, driveHigh, column);
    });
  if (mode < 1 || mode > 3) return 0;
  const int delay =
      DelayOf(device, modelType, present, LevelOf(state), driveLow, driveHigh, mode - 1);
  return ScheduleOutput(tick + delay, driveLow, driveHigh, node, device, state);
}
