#pragma once
// The texts of the status bar: the prompt of a command or control, the mode
// pane's text, the clock and the progress percentage.

#include <cstdint>
#include <functional>
#include <string>

// What the prompts look up outside the string table; each is empty until the
// windows that know the answer install it.
struct PromptSources {
  // The probe's first node while it waits for the second one, else empty.
  std::function<std::string()> probeFirstNode;
  // The display name of the library component that carries a dynamic
  // command; nothing when none does.
  std::function<std::string(int command)> dynamicComponentName;
  int nextDynamicId = 32000;
};
PromptSources& Prompts();

// The prompt of an id (the string's text before its first "\n"), following
// the mappings of buttons, system commands, window lists, recent files and
// components; empty for 0 and for ids without a text.
std::string GetPromptText(int id);

// What the mode pane shows for a mode command: its tool tip cut at "(", with
// "&" removed and cut at a tab; 17584 gives "Graphic".
std::string ModeTextOfCommand(int modeCommand);

// The state the mode pane reads.
struct ModePaneState {
  bool dynamicDc = false;
  bool hasActiveFrame = false;
  int frameType = -1;
  int modeCommand = 0;
  bool runInProgress = false;  // a run goes on, not halted for the user
};
std::string ModePaneText(const ModePaneState& state);

// " h:mm AM " in 12-hour form.
std::string ClockText(int hour, int minute);

// The whole percentage of a position within low..high; 100 when the range is
// empty or reversed.
int ProgressPercent(std::int64_t low, std::int64_t high, std::int64_t position);

// A progress bar's state: it reports a new percentage only when it grows.
class ProgressCounter {
 public:
  void SetRange(std::int64_t low, std::int64_t high);
  // The text to show ("%d%%") when the percentage grew, else empty.
  std::string Advance(std::int64_t position);
  int Shown() const { return shown_; }

 private:
  std::int64_t low_ = 0;
  std::int64_t high_ = 100;
  int shown_ = 0;
};
