#pragma once
// What analysis control asks of the windows: the analysis limits window
// opened and focused on a field, Yes/No questions, timed messages, a text
// file shown in a window and the wait cursor. The Qt windows implement it.
// Without windows (batch runs) nothing opens or shows, every question is
// answered Yes and the too-many-points warning is cancelled. Runs show their
// progress in the status bar when the windows say so (the "Analysis Progress
// Bar" preference; never headless).

#include <string_view>

#include "engine/run_host.h"

class CWnd;

class AnalysisWindows {
 public:
  virtual ~AnalysisWindows() = default;
  // Opens the limits window (or brings it to the top); null when it is not
  // open afterwards.
  virtual const CWnd* OpenLimitsWindow() { return nullptr; }
  // Closes the limits window as the user would, when it is open.
  virtual void CloseLimitsWindow() {}
  // focusKind 1: the limit field row; 2: curve row `row`, column `column`.
  virtual void FocusLimitField(int /*focusKind*/, int /*row*/, int /*column*/) {}
  // kAnswerYes or kAnswerNo.
  virtual int Ask(int /*message*/, std::string_view /*text*/) { return kAnswerYes; }
  virtual void ShowTimedMessage(std::string_view /*text*/, int /*milliseconds*/) {}
  virtual void ShowTextFile(std::string_view /*path*/) {}
  virtual void SetWaitCursor(bool /*on*/) {}
  // Posts a command to the main frame (17142 opens the DSP parameters).
  virtual void PostCommand(int /*command*/) {}
  // The too-many-points warning with its interval choice preset to
  // `suggested`: the interval chosen, or 0 when cancelled.
  virtual int AskThinningInterval(std::string_view /*countText*/, int /*suggested*/) { return 0; }
  // Whether a run shows its progress bar in the status bar.
  virtual bool ShowsProgress() const { return false; }
  // The windows that show values of the present point (the watch window,
  // WATCH comments) show them afresh: when a run waits at a point and when
  // it ends.
  virtual void ShowRunValues() {}
};
