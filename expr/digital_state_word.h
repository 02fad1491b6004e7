#pragma once
// A digital state word of the simulator: the state index (into "0RF1XZ?") in
// bits 0-2 and the drive strength in bits 3-8.

#include "expr/digital_tables.h"

namespace digital_state {
constexpr int kLow = 0;
constexpr int kRising = 1;
constexpr int kFalling = 2;
constexpr int kHigh = 3;
constexpr int kUnknown = 4;  // X
constexpr int kHighImpedance = 5;
}  // namespace digital_state

// The level a state word settles at: rising counts as high, falling as low,
// every other state as itself.
constexpr int DigitalLevelIndex(int stateWord) {
  const int index = stateWord & kStateMask;
  if (index == digital_state::kRising) return digital_state::kHigh;
  if (index == digital_state::kFalling) return digital_state::kLow;
  return index;
}
