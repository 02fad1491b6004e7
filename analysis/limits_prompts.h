#pragma once
// The prompts the limits window's own status bar shows for the control under
// the mouse: a cell shows its column header's, a limit field the prompt of
// its kind and index, an option box the prompt of its box, any other control
// its own id's; and the texts of the window's own ids.

#include <string_view>

inline constexpr int kLimitsFirstFieldId = 17131;
inline constexpr int kLimitsFirstHeaderId = 17126;

// The id whose prompt the control shows.
int LimitsPromptId(int kind, int controlId);
// The prompt of option box `box` of a row (LimitsOptionBox order).
int LimitsOptionPromptId(int box);
// The text of one of the window's ids; empty for ids the window does not own
// (OK, Cancel, Help and Properties have the program's common prompts).
std::string_view LimitsPromptText(int id);
