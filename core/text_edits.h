#pragma once
// Edits of a text in place, and copies that take part of a text. White space
// means the CC_SPACE class (tab, LF, VT, FF, CR, blank); "spaces" and "blanks"
// mean the character 32 alone. Each edit returns the text it changed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

std::string& AppendCharInPlace(std::string& text, char c);
std::string& TrimWhiteSpace(std::string& text);
std::string& TrimTrailingWhiteSpace(std::string& text);
// Trailing, then leading blanks; tabs stay.
std::string& TrimSpaces(std::string& text);
std::string& TrimTrailingSpaces(std::string& text);
std::string& TrimLeadingSpaces(std::string& text);
// Every run of blanks becomes one blank.
std::string& CollapseSpaces(std::string& text);
std::string& ReplaceChar(std::string& text, char from, char to);
std::string& RemoveChar(std::string& text, char c);
std::string& RemoveWhiteSpace(std::string& text);
// Pads with blanks up to the width; a longer text is cut at the width.
std::string& PadWithSpaces(std::string& text, std::size_t width);

// Ends the text before its first c and returns what followed the c; nothing
// (and the text unchanged) when there is no c.
std::optional<std::string> CutAtChar(std::string& text, char c);

// A copy through the upper-case map.
std::string CopyUpperCase(std::string_view text);
// The text up to, not including, the first stop character (all of it without one).
std::string CopyUntilChar(std::string_view text, char stop);
// The text up to its first blank.
std::string CopyFirstWord(std::string_view text);
// At most size - 1 characters of the text, the way a buffer of that size holds
// them; an empty text for size 0.
std::string CopyTextBounded(std::string_view text, std::size_t size);

// The list holds items separated by one character; appends the item (after a
// separator when the list is not empty) unless the list already holds it as a
// whole item.
void AddUniqueToList(std::string& list, std::string_view item, char separator);
