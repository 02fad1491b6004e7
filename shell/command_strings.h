#pragma once
// The strings of the commands and controls: the status-bar prompt, then "\n"
// and the tool tip. Menus, tool bars and the status bar read this one source.

#include <string_view>

// The whole string of the id; empty when it has none.
std::string_view CommandString(int id);
// The text before the first "\n" (the prompt) and the text after it (the tip).
std::string_view CommandPrompt(int id);
std::string_view CommandTip(int id);
