#pragma once
// Closing the main window: deferred while a run goes on (it stops the run and
// closes once the run has ended), the quit question, the save question of
// every modified document with answers for all of them, then every document
// window closed. Any Cancel or No keeps the program open.

#include <functional>

class DocumentView;

// What the close needs from the windows; empty members do nothing.
struct MainCloseHooks {
  // Asks the run to stop (the run's Esc).
  std::function<void()> stopRun;
  // The circuit view in analysis, null when none.
  std::function<DocumentView*()> analysedView;
  std::function<void()> closeAnalysisFrame;
  std::function<void()> leaveDynamicDc;
  std::function<void()> stopClock;
  std::function<void()> saveDockingState;
};

enum class MainCloseResult {
  kClosed,    // every document closed; the main window may go
  kRefused,   // a question was answered No or Cancel, or closing waits for a window
  kDeferred,  // a run is stopping; closing resumes when it has ended
};

constexpr int kQuitQuestion = 14063;

MainCloseResult CloseMainWindow(const MainCloseHooks& hooks);

// The run has ended since closing was deferred: closing may go on.
bool CloseWaitsForRunEnd();
