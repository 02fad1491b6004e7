#pragma once
// The progress bar of the status bar, as the run loops see it: a range is set
// when a run starts, positions follow, and the bar goes when the run ends.
// The main window installs its status bar; without one nothing is shown.

#include <cstdint>

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // Creates the bar when there is none and sets the range 0..maximum.
  virtual void SetProgress(std::int64_t maximum) = 0;
  // Moves the bar; the shown percentage only grows.
  virtual void SetPercent(std::int64_t position) = 0;
  virtual void EndProgress() = 0;
};

// Installs the status bar; null restores the headless default.
void SetProgressSink(ProgressSink* sink);
void SetProgress(std::int64_t maximum);
void SetPercent(std::int64_t position);
void EndProgress();
