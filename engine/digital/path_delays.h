#pragma once
// Propagation delays of the digital devices outside a run, as the listing of
// signal paths sums them: every device's timing in whole femtoseconds,
// 64-bit, so that long paths neither wrap nor saturate as the run's 32-bit
// ticks would. A delay is that of a change of the output to a level, coming
// from the opposite level, for the device's delay selection; a worst-case
// selection counts as the maximum. Nothing is scheduled.

#include <cstdint>
#include <vector>

inline constexpr double kPathDelayTick = 1e-15;  // seconds

class PathDelays {
 public:
  // Reads the timing of every device of the digital tables.
  void Build();
  // The delay of a device of any class by its class: gates (22, 23) and the
  // sources of paths (stimuli, switches, states) by GateDelay, edge
  // flip-flops (24) by EdgeFlipFlopDelay, gated latches (25) by
  // GatedLatchDelay, every other class 0.
  std::int64_t OutputDelay(int device, int level) const;
  std::int64_t GateDelay(int device, int level) const;
  // From the clock edge to the output.
  std::int64_t EdgeFlipFlopDelay(int device, int level) const;
  // From the gate to the output.
  std::int64_t GatedLatchDelay(int device, int level) const;

 private:
  // The entry of the triple that starts at `first` for the device's
  // delay selection; 0 when the record is shorter.
  std::int64_t Selected(int device, int first) const;

  std::vector<std::vector<std::int64_t>> femtoseconds_;
};
