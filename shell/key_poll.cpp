/*
 * Hands a run its queued keys one at a time and pumps the event queue on the way when enough time
 * has passed.
 */
#include "shell/key_poll.h"

#include <chrono>

#include "shell/frame_state.h"
#include "shell/shell_flags.h"

MillisecondsClock MonotonicMilliseconds() {
  return [] {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  };
}

KeyPoll::KeyPoll(MillisecondsClock clock, std::function<void()> pump)
    : clock_(std::move(clock)), pump_(std::move(pump)) {}

int KeyPoll::ReadPendingKey() {
  const std::int64_t now = clock_();
  // A poll made from inside the pump finds KeyPollDepth raised and does not pump again.
  if (now - lastPump_ >= kPumpIntervalMs && KeyPollDepth == 0) {
    lastPump_ = now;
    ++pumps_;
    ++KeyPollDepth;
    if (pump_) pump_();
    --KeyPollDepth;
  }
  // 0 means that no key waits.
  if (keys_.empty()) return 0;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyPoll::TogglePlotting(RunFrame& frame) {
  if (togglePlotting) togglePlotting(frame);
}

bool KeyPoll::PollingSuspended() { return BatchMode != 0; }
