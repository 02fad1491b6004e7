#pragma once
// SkipBlanks: the white-space skipper of the SPICE reader, over texts that may
// hold several physical lines of one statement.

#include <cstddef>
#include <string_view>

// Moves the cursor over white space and returns how many characters it passed.
// With withComments it also passes a ';' comment to the end of its line and, at
// a line break, a following line that begins (after blanks and tabs) with '*',
// or the '+' that begins a continuation line.
std::size_t SkipBlanks(std::string_view& cursor, bool withComments);
