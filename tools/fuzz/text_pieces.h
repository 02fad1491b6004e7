#pragma once
// A text cut into lines, each keeping its line end, and put together again.

#include <string>
#include <string_view>
#include <vector>

// Every piece ends at one of the `ends` characters (kept) or at the text's end.
inline std::vector<std::string> SplitKeepingEnds(const std::string& text, std::string_view ends) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(ends, start);
    end = end == std::string::npos ? text.size() : end + 1;
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

inline std::string JoinPieces(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}
