#include "expr/continuation_lines.h"

namespace {

// Blanks the character at `from` (a line feed too) and the text after it up
// to (not including) the next line feed; returns the position of that line
// feed (the end when there is none).
std::size_t BlankToLineEnd(std::string& text, std::size_t from) {
  text[from] = ' ';
  std::size_t i = from + 1;
  for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
  return i;
}

// Handles the start of the physical lines after the line feed at `lineFeed`;
// returns where scanning goes on.
std::size_t JoinAfterLineFeed(std::string& text, std::size_t lineFeed, bool keepMarks) {
  while (true) {
    std::size_t i = lineFeed + 1;
    for (; i < text.size() && (text[i] == ' ' || text[i] == '\t'); ++i) text[i] = ' ';
    if (i < text.size() && text[i] == '*') {
      lineFeed = BlankToLineEnd(text, i - 1);
      if (lineFeed >= text.size()) return lineFeed;
      continue;
    }
    if (!keepMarks && i < text.size() && text[i] == '+') text[i] = ' ';
    return i;
  }
}

}  // namespace

void JoinContinuationLines(std::string& text, bool keepMarks) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ';' && !keepMarks) {
      i = BlankToLineEnd(text, i);
    } else if (text[i] == '\n') {
      i = JoinAfterLineFeed(text, i, keepMarks);
    } else {
      ++i;
    }
  }
}
