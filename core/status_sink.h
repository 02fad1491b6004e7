#pragma once
// The message pane of the status bar, as the headless layers see it: long file
// reads show their progress there. The shell installs its status bar; without
// one the texts go nowhere.

#include <string>
#include <string_view>

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  // Shows the text; an empty text clears the pane.
  virtual void ShowStatusText(std::string_view text) = 0;
};

// Installs the status bar; null restores the headless default, which shows nothing.
void SetStatusSink(StatusSink* sink);
void ShowStatusText(std::string_view text);
// The text shown last (empty after a clear), so that a long step can put it
// back when its own progress texts are done.
const std::string& ShownStatusText();
