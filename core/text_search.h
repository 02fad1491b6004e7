#pragma once
// Searches and tests on texts. Letters are compared without regard to case
// through the upper-case map of the character classes.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/char_classes.h"

// True when the texts are equal without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Position of the first occurrence of what in text, or nothing.
std::optional<std::size_t> FindTextNoCase(std::string_view text, std::string_view what);
std::optional<std::size_t> FindCharNoCase(std::string_view text, char c);

// 0 when the text matches the pattern, 1 otherwise. '?' matches any one
// character; a '*' or the end of the pattern ends the test as a match, whatever
// follows in the text; when the text ends first, the rest of the pattern must be
// made of '*' and '?' alone.
int MatchPattern(std::string_view pattern, std::string_view text);

// True when every character has at least one of the bits (an empty text too).
bool IsAllOfClass(std::string_view text, CharClassBits bits);

// Index at which the text's final run of digits begins; the length when it
// does not end in a digit.
std::size_t TrailingDigitsStart(std::string_view text);

// Orders names such as part names: R2 before R10. Negative, zero or positive.
// When either name is empty, the case-insensitive comparison of b with a (an
// empty name orders after any other). Otherwise each name, up to its first
// blank, is split into a run of digits, a run of other characters, digits,
// others and the rest; the fields compare in turn: numerically, without regard
// to case, numerically, without regard to case, and by the rest's leading
// digits. An empty numeric field orders after every number.
int CompareNumberedNames(std::string_view a, std::string_view b);
