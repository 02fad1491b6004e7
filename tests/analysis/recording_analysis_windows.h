#pragma once
// The analysis windows of the tests: every call is recorded, and questions
// and the too-many-points warning get the answers the test sets.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_windows.h"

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
