/*
 * Cuts text into candidate names at delimiters and braces. ScanDefineToken keeps no position,
 * while NextDefineCandidate continues one remembered scan, so starting a second text drops the
 * first. The token mode is shared by all functions here, and a change takes effect even in the
 * middle of a scan.
 */
#include "expr/define_tokenizer.h"

#include "core/char_classes.h"

namespace {

DefineTokenMode tokenMode = DefineTokenMode::kFull;

struct RememberedScan {
  std::string_view text;
  std::size_t position = 0;
  bool active = false;
};

RememberedScan remembered;

bool IsBrace(char c) { return c == '{' || c == '}'; }

bool IsDelimiter(char c) {
  if (c == '/') return tokenMode == DefineTokenMode::kFull;
  return HasCharClass(c, CC_EXPR_DELIM);
}

}  // namespace

void SetDefineTokenMode(DefineTokenMode mode) { tokenMode = mode; }

void ScanDefineToken(std::string_view text, std::size_t from, std::size_t& start,
                     std::size_t& length) {
  std::size_t i = from;
  while (i < text.size() && IsDelimiter(text[i])) ++i;
  start = i;
  if (i >= text.size()) {
    length = 0;
    return;
  }
  // A brace is a token of its own even next to a name: "{A+B}" gives "{", "A", "B" and "}".
  if (IsBrace(text[i])) {
    length = 1;
    return;
  }
  std::size_t end = i;
  while (end < text.size() && !IsDelimiter(text[end]) && !IsBrace(text[end])) ++end;
  length = end - i;
}

std::optional<std::string_view> NextDefineCandidate(std::optional<std::string_view> text) {
  if (text) remembered = {*text, 0, true};
  if (!remembered.active || remembered.position >= remembered.text.size()) {
    remembered.active = false;
    return std::nullopt;
  }
  std::size_t start = 0, length = 0;
  ScanDefineToken(remembered.text, remembered.position, start, length);
  // For "A+" the calls give "A", then an empty token at the end, then nothing.
  remembered.position = start + length;
  return remembered.text.substr(start, length);
}

bool HasDefineQuickTestChar(std::string_view text) {
  for (char c : text) {
    if (IsBrace(c) || IsDelimiter(c)) return true;
  }
  return false;
}
