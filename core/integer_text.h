#pragma once
// Integers as text.

#include <string>
#include <string_view>

// The decimal text of n; returns the buffer.
std::string& IntToText(std::string& buffer, int n);

// The integer a text begins with, as "%d" reads it: blanks, an optional sign
// and digits; 0 when there are no digits. Saturates at the int range.
int LeadingInteger(std::string_view text);

// n followed by "st", "nd", "rd" or "th" (11th, 12th, 13th, but 111st, 22nd);
// 0 gives "none". Returns the buffer.
std::string& OrdinalText(std::string& buffer, int n);
