#pragma once
// The work done whenever the event queue runs dry: the status bar's read-outs,
// the timed auto-save, and the closing that waited for a run to end.

#include <cstdint>
#include <functional>

// Seconds of a clock that only moves forward (time since boot, not the time of
// day), so that changing the clock neither triggers nor delays an auto-save.
using SecondsClock = std::function<std::int64_t()>;
SecondsClock MonotonicSeconds();

// Saves every modified named document once "AutoSaveMin" minutes have passed
// since the last auto-save (or the start), when "AutoSaveEvery" is on. Never
// while a modal dialog is open, a run goes on or a run polls its keys.
class AutoSaveTimer {
 public:
  explicit AutoSaveTimer(SecondsClock clock);
  // True when it saved.
  bool Check();

 private:
  SecondsClock clock_;
  std::int64_t lastSave_;
};

struct IdleHooks {
  std::function<void()> updateReadouts;
  // Closes the main window again after the run it waited for has ended.
  std::function<void()> resumeClose;
};

// One idle pass.
void RunIdleWork(AutoSaveTimer& autoSave, const IdleHooks& hooks);
