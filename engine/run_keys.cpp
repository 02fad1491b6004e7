/*
 * Reads keys for a running analysis through an installed source and keeps an Esc in shared state,
 * so later polls return it unread until ClearRunStop resets it.
 */
#include "engine/run_keys.h"

#include <cctype>

#include "engine/engine_state.h"
#include "engine/time_step_loop.h"

namespace {
RunKeySource* keySource = nullptr;
}

void SetRunKeySource(RunKeySource* source) { keySource = source; }

int PollRunKeys(RunFrame* frame, int n) {
  // With n = 4 the counter runs 1, 2, 3, 0, so the fourth call gets to the read; an n of 0 or less
  // gets there at once.
  RunKeys.PollCounter = n > 0 ? (RunKeys.PollCounter + 1) % n : 0;
  if (RunKeys.PollCounter != 0 || RunKeys.LastRunKey != 0) return RunKeys.LastRunKey;
  if (!keySource || keySource->PollingSuspended()) return 0;
  const int key = keySource->ReadPendingKey();
  if (key == 0) return 0;
  RunKeys.LastRunKey = std::toupper(key);
  if (RunKeys.LastRunKey == kEscapeKey) {
    Engine.StopRequested = 1;
    return kEscapeKey;
  }
  if (RunKeys.LastRunKey == 'P') {
    if (!frame || keySource->AttributeDialogOpen()) return 'P';
    keySource->TogglePlotting(*frame);
  }
  RunKeys.LastRunKey = 0;
  return 0;
}

void ClearRunStop() {
  RunKeys = RunKeyState();
  Engine.StopRequested = 0;
  TimeLoop.LoopStopRequested = 0;
}
