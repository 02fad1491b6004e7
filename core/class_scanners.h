#pragma once
// Scanners driven by the character classes. Every scan stops at the end of the
// text, also when the end's own class (byte 0 belongs to the delimiter sets)
// is among the bits being skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/char_classes.h"

// Index of the first character that has none of the bits; the length when all
// have one.
std::size_t SkipCharsOfClass(std::string_view text, CharClassBits bits);

// Moves the cursor past white space; returns how many characters it passed.
std::size_t SkipWhiteSpace(std::string_view& cursor);

// Copies characters into dst while they have one of the bits, at most size - 1
// of them (nothing when size is 0), and returns the index in src behind them.
std::size_t CopyCharsOfClass(std::string& dst, std::string_view src, CharClassBits bits, std::size_t size);

// A splitter with one program-wide scan: a text starts a new scan (the text is
// copied), std::nullopt continues the last one. Characters with one of the bits
// separate tokens. With CC_OPEN_BRACE among the bits, a '{' met between tokens
// starts a group that runs to its matching '}' inclusive and is one token.
// Returns nothing when no token is left.
std::optional<std::string> NextTokenOfClass(std::optional<std::string_view> text, CharClassBits bits);
