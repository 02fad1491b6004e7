#include "core/text_edits.h"

#include <algorithm>

#include "core/char_classes.h"

namespace {

bool IsWhiteSpace(char c) { return HasCharClass(c, CC_SPACE); }
bool IsBlank(char c) { return c == ' '; }

template <class Predicate>
std::string& TrimTrailing(std::string& text, Predicate drop) {
  std::size_t end = text.size();
  while (end > 0 && drop(text[end - 1])) --end;
  text.erase(end);
  return text;
}

template <class Predicate>
std::string& TrimLeading(std::string& text, Predicate drop) {
  std::size_t begin = 0;
  while (begin < text.size() && drop(text[begin])) ++begin;
  text.erase(0, begin);
  return text;
}

template <class Predicate>
std::string& RemoveIf(std::string& text, Predicate drop) {
  text.erase(std::remove_if(text.begin(), text.end(), drop), text.end());
  return text;
}

bool ListHoldsItem(std::string_view list, std::string_view item, char separator) {
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = list.find(separator, begin);
    if (list.substr(begin, end - begin) == item) return true;
    if (end == std::string_view::npos) return false;
    begin = end + 1;
  }
}

}  // namespace

std::string& AppendCharInPlace(std::string& text, char c) {
  text.push_back(c);
  return text;
}

std::string& TrimWhiteSpace(std::string& text) { return TrimLeading(TrimTrailing(text, IsWhiteSpace), IsWhiteSpace); }

std::string& TrimTrailingWhiteSpace(std::string& text) { return TrimTrailing(text, IsWhiteSpace); }

std::string& TrimSpaces(std::string& text) { return TrimLeadingSpaces(TrimTrailingSpaces(text)); }

std::string& TrimTrailingSpaces(std::string& text) { return TrimTrailing(text, IsBlank); }

std::string& TrimLeadingSpaces(std::string& text) { return TrimLeading(text, IsBlank); }

std::string& CollapseSpaces(std::string& text) {
  const auto end = std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; });
  text.erase(end, text.end());
  return text;
}

std::string& ReplaceChar(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string& RemoveChar(std::string& text, char c) {
  return RemoveIf(text, [c](char x) { return x == c; });
}

std::string& RemoveWhiteSpace(std::string& text) { return RemoveIf(text, IsWhiteSpace); }

std::string& PadWithSpaces(std::string& text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::optional<std::string> CutAtChar(std::string& text, char c) {
  const std::size_t pos = text.find(c);
  if (pos == std::string::npos) return std::nullopt;
  std::string rest = text.substr(pos + 1);
  text.erase(pos);
  return rest;
}

std::string CopyUpperCase(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) c = ToUpperChar(c);
  return copy;
}

std::string CopyUntilChar(std::string_view text, char stop) { return std::string(text.substr(0, text.find(stop))); }

std::string CopyFirstWord(std::string_view text) { return CopyUntilChar(text, ' '); }

std::string CopyTextBounded(std::string_view text, std::size_t size) {
  if (size == 0) return {};
  return std::string(text.substr(0, size - 1));
}

void AddUniqueToList(std::string& list, std::string_view item, char separator) {
  if (!list.empty() && ListHoldsItem(list, item, separator)) return;
  if (!list.empty()) list += separator;
  list += item;
}
