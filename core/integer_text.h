#pragma once
// Integers as text.

#include <string>

// The decimal text of n; returns the buffer.
std::string& IntToText(std::string& buffer, int n);

// n followed by "st", "nd", "rd" or "th" (11th, 12th, 13th, but 111st, 22nd);
// 0 gives "none". Returns the buffer.
std::string& OrdinalText(std::string& buffer, int n);
