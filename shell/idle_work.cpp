/*
 * Runs one idle pass in a fixed order: read-outs, timed save, then a close that waited for a run.
 */
#include "shell/idle_work.h"

#include <chrono>

#include "shell/frame_state.h"
#include "shell/main_close.h"
#include "shell/preference_values.h"
#include "shell/window_list.h"

SecondsClock MonotonicSeconds() {
  return [] {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
  };
}

// clock_ is declared before lastSave_, so it is ready when the first reading is taken.
AutoSaveTimer::AutoSaveTimer(SecondsClock clock) : clock_(std::move(clock)), lastSave_(clock_()) {}

bool AutoSaveTimer::Check() {
  if (AModalDialogIsOpen() || KeyPollDepth != 0 || AnalysisRun.Running || !Prefs().autoSaveEvery) return false;
  const std::int64_t now = clock_();
  // Whole minutes count: with a setting of 2, 119 seconds give 1 and do not save yet.
  if ((now - lastSave_) / 60 < Prefs().autoSaveMinutes) return false;
  SaveModifiedWindows();
  lastSave_ = now;
  return true;
}

void RunIdleWork(AutoSaveTimer& autoSave, const IdleHooks& hooks) {
  if (hooks.updateReadouts) hooks.updateReadouts();
  autoSave.Check();
  if (CloseWaitsForRunEnd() && hooks.resumeClose) hooks.resumeClose();
}
