#pragma once
// The string table: every message and prompt text under its number. A text that
// begins with "%E" is an error and one that begins with "%W" a warning.

#include <string>
#include <string_view>

struct MessageRow {
  int number;
  std::string_view text;
};

// The text of a number as it stands in the table; empty when there is none.
std::string_view FindMessageText(int number);

// The text with a leading "%E" or "%W" turned into "#E" or "#W", so that the
// marker is no conversion when the text is used as a format.
std::string LoadText(int number);

// The text unchanged.
std::string LoadTextRaw(int number);
