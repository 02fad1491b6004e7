/*
 * Keeps a table of device delays converted from seconds to femtoseconds and answers delay queries
 * from it. Build fills the table and has to run before the queries, which otherwise return 0.
 * OutputDelay chooses a delay function by model type, and those functions choose the triple for
 * the level and leave the lookup to Selected.
 */
#include "engine/digital/path_delays.h"

#include <cmath>

#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/flip_flops.h"

namespace {

using namespace digital_state;

// A far larger delay than any circuit has; keeps every sum of a path finite.
constexpr double kLongestDelay = 1e6;  // seconds

std::int64_t ToFemtoseconds(double seconds) {
  // The negated comparison also turns a NaN into 0, along with zero and negative times.
  if (!(seconds > 0)) return 0;
  return std::llround(std::fmin(seconds, kLongestDelay) / kPathDelayTick);
}

// The flip-flop and latch delays use the high-to-low entries for any level other than these two.
bool LowToHigh(int level) { return level == kRising || level == kHigh; }

}  // namespace

void PathDelays::Build() {
  // Devices are numbered from 1, so entry 0 stays empty.
  femtoseconds_.assign(static_cast<size_t>(Digital.DeviceCount) + 1, {});
  for (int device = 1; device <= Digital.DeviceCount; ++device)
    for (const double seconds : DeviceTimingSeconds(device))
      femtoseconds_[static_cast<size_t>(device)].push_back(ToFemtoseconds(seconds));
}

std::int64_t PathDelays::Selected(int device, int first) const {
  if (first < 0 || device < 1 || static_cast<size_t>(device) >= femtoseconds_.size()) return 0;
  int mode = Digital.DeviceTimingMode[device];
  if (mode == 4) mode = 3;
  if (mode < 1 || mode > 3) return 0;
  const std::vector<std::int64_t>& record = femtoseconds_[static_cast<size_t>(device)];
  // Mode 1, 2 or 3 picks the first, second or third entry: a triple starting at 12 gives index 13
  // in mode 2.
  const size_t index = static_cast<size_t>(first + mode - 1);
  return index < record.size() ? record[index] : 0;
}

std::int64_t PathDelays::GateDelay(int device, int level) const {
  return Selected(device, DelayTripleStart(LevelComplement(level), level));
}

std::int64_t PathDelays::EdgeFlipFlopDelay(int device, int level) const {
  return Selected(device, LowToHigh(level) ? edge_timing::kTpclkqlh : edge_timing::kTpclkqhl);
}

std::int64_t PathDelays::GatedLatchDelay(int device, int level) const {
  return Selected(device, LowToHigh(level) ? gated_timing::kTpgqlh : gated_timing::kTpgqhl);
}

std::int64_t PathDelays::OutputDelay(int device, int level) const {
  switch (Digital.DeviceModelType[device]) {
    case digital_model::kUgate: case digital_model::kUtgate: case digital_model::kNone:
      return GateDelay(device, level);
    case digital_model::kUeff: return EdgeFlipFlopDelay(device, level);
    case digital_model::kUgff: return GatedLatchDelay(device, level);
    default: return 0;
  }
}
