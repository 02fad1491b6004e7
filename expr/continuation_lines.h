#pragma once
// Joining the physical lines of one SPICE statement: the line feeds stay, the
// continuation marks and comments between them become blanks.

#include <string>

// Rewrites the text in place, left to right. At each line feed the blanks and
// tabs that follow become blanks; a comment line ("*" after them) is blanked
// from the character before its "*" up to its own line feed, as long as
// comment lines follow; then, unless keepMarks, a "+" that follows becomes a
// blank. Unless keepMarks, a ";" blanks the rest of its physical line.
void JoinContinuationLines(std::string& text, bool keepMarks);
