#pragma once
// What analysis control asks of the windows, answered by the windows: Yes/No
// questions and messages through the message reporter, the timed message,
// a text file opened in its window, the wait cursor, posted commands, the
// progress preference, and the limits window through the handlers its window
// registers.

#include <functional>

#include "analysis/analysis_windows.h"

class AnalysisView;

class QtAnalysisWindows : public AnalysisWindows {
 public:
  explicit QtAnalysisWindows(AnalysisView& view) : view_(view) {}

  const CWnd* OpenLimitsWindow() override;
  void CloseLimitsWindow() override;
  void FocusLimitField(int focusKind, int row, int column) override;
  int Ask(int message, std::string_view text) override;
  void ShowTimedMessage(std::string_view text, int milliseconds) override;
  void ShowTextFile(std::string_view path) override;
  void SetWaitCursor(bool on) override;
  void PostCommand(int command) override;
  int AskThinningInterval(std::string_view countText, int suggested) override;
  // The "Analysis Progress Bar" preference.
  bool ShowsProgress() const override;
  // The watch window, and what the owner adds (the circuit's text area).
  void ShowRunValues() override;
  std::function<void()> showCircuitValues;

 private:
  AnalysisView& view_;
};

// The limits window's side, registered by its window; without one the
// limits calls do nothing.
struct LimitsWindowHandlers {
  std::function<const CWnd*(AnalysisView& view)> open;
  std::function<void()> close;
  std::function<void(int focusKind, int row, int column)> focus;
  std::function<int(std::string_view countText, int suggested)> askThinning;
};
LimitsWindowHandlers& LimitsHandlers();
