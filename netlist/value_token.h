#pragma once
// ScanValueToken: the extent of one value in a statement, as in "R1 1 2
// 1k*(2+V(1)) TC=1m" or "BF=100 IS=1E-15".

#include <cstddef>
#include <string>
#include <string_view>

// Skips leading blanks and returns the length from the start of the text to the
// end of the value token; the token itself goes to `token`. A token is a chain
// of elements: a bracketed group ("(...)" or "{...}", nesting counted; an
// unclosed one runs to the end), or a number, or a word (the name of an
// expression function followed by "(" is a call and goes on). A leading sign belongs to the token.
// With operators allowed, an operator character after an element asks for one
// more element.
std::size_t ScanValueToken(std::string_view text, std::string* token, bool operatorsAllowed);
