#pragma once
// Header lines of printed pages and text reports composed from a left, a
// centre and a right text, in which a line break is the two characters '\'
// and 'n'.

#include <array>
#include <string>
#include <string_view>

class TextStream;

// Every match of the macro (compared without regard to case) replaced by the
// value, left to right; the replaced text is not searched again.
std::string& ReplaceInText(std::string& text, std::string_view macro, std::string_view value);

// The header lines, each ReportWidth characters wide before its trailing
// blanks are cut: the left text's line from column 0, the centre text's
// centred, the right text's ending at the last column. Returns the stream's
// status.
int WritePageHeaderLines(TextStream& stream, const std::array<std::string, 3>& texts);
