#pragma once
// What analysis control asks of the windows: the analysis limits window
// opened and focused on a field, Yes/No questions, timed messages, a text
// file shown in a window and the wait cursor. The Qt windows implement it;
// the headless implementation answers every question with its preset answer
// and records each call. Runs show their progress in the status bar when the
// windows say so (the "Analysis Progress Bar" preference; never headless).

#include <string>
#include <string_view>
#include <vector>

#include "engine/run_host.h"

class CWnd;

class AnalysisWindows {
 public:
  virtual ~AnalysisWindows() = default;
  // Opens the limits window (or brings it to the top); null when it is not
  // open afterwards.
  virtual const CWnd* OpenLimitsWindow() = 0;
  // Closes the limits window as the user would, when it is open.
  virtual void CloseLimitsWindow() = 0;
  // focusKind 1: the limit field row; 2: curve row `row`, column `column`.
  virtual void FocusLimitField(int focusKind, int row, int column) = 0;
  // kAnswerYes or kAnswerNo.
  virtual int Ask(int message, std::string_view text) = 0;
  virtual void ShowTimedMessage(std::string_view text, int milliseconds) = 0;
  virtual void ShowTextFile(std::string_view path) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // Posts a command to the main frame (17142 opens the DSP parameters).
  virtual void PostCommand(int command) = 0;
  // The too-many-points warning with its interval choice preset to
  // `suggested`: the interval chosen, or 0 when cancelled.
  virtual int AskThinningInterval(std::string_view countText, int suggested) = 0;
  // Whether a run shows its progress bar in the status bar.
  virtual bool ShowsProgress() const = 0;
  // The windows that show values of the present point (the watch window,
  // WATCH comments) show them afresh: when a run waits at a point and when
  // it ends.
  virtual void ShowRunValues() = 0;
};

class RecordingAnalysisWindows : public AnalysisWindows {
 public:
  struct Call {
    // "limits", "close limits", "focus", "ask", "message", "file", "wait", "thin", "command", "values"
    std::string what;
    int a = 0, b = 0, c = 0;
    std::string text;
  };

  int answer = kAnswerYes;
  int thinningAnswer = 0;  // cancel
  bool showsProgress = false;
  std::vector<Call> calls;

  const CWnd* OpenLimitsWindow() override {
    calls.push_back({"limits", 0, 0, 0, {}});
    return nullptr;
  }
  void CloseLimitsWindow() override { calls.push_back({"close limits", 0, 0, 0, {}}); }
  void FocusLimitField(int focusKind, int row, int column) override {
    calls.push_back({"focus", focusKind, row, column, {}});
  }
  int Ask(int message, std::string_view text) override {
    calls.push_back({"ask", message, 0, 0, std::string(text)});
    return answer;
  }
  void ShowTimedMessage(std::string_view text, int milliseconds) override {
    calls.push_back({"message", milliseconds, 0, 0, std::string(text)});
  }
  void ShowTextFile(std::string_view path) override { calls.push_back({"file", 0, 0, 0, std::string(path)}); }
  void SetWaitCursor(bool on) override { calls.push_back({"wait", on ? 1 : 0, 0, 0, {}}); }
  void PostCommand(int command) override { calls.push_back({"command", command, 0, 0, {}}); }
  int AskThinningInterval(std::string_view countText, int suggested) override {
    calls.push_back({"thin", suggested, 0, 0, std::string(countText)});
    return thinningAnswer;
  }
  bool ShowsProgress() const override { return showsProgress; }
  void ShowRunValues() override { calls.push_back({"values", 0, 0, 0, {}}); }
};
