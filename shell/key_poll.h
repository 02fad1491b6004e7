#pragma once
// The keys of a run: the run's loops ask for a pending key at every step; the
// event queue is pumped at most every 30 ms, so that the window stays alive
// without slowing the run. Keys that arrive during a pump are queued here by
// the window layer's event filter.

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/run_keys.h"

using MillisecondsClock = std::function<std::int64_t()>;
MillisecondsClock MonotonicMilliseconds();

class KeyPoll : public RunKeySource {
 public:
  static constexpr int kPumpIntervalMs = 30;

  KeyPoll(MillisecondsClock clock, std::function<void()> pump);
  int ReadPendingKey() override;
  void TogglePlotting(RunFrame& frame) override;
  bool PollingSuspended() override;

  void QueueKey(int key) { keys_.push_back(key); }
  int PumpCount() const { return pumps_; }
  std::function<void(RunFrame&)> togglePlotting;

 private:
  MillisecondsClock clock_;
  std::function<void()> pump_;
  std::int64_t lastPump_ = INT64_MIN / 2;
  std::deque<int> keys_;
  int pumps_ = 0;
};
