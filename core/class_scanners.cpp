#include "core/class_scanners.h"

namespace {

bool InClass(char c, CharClassBits bits) { return HasCharClass(c, bits); }

// The open scan of NextTokenOfClass: its own copy of the text and the position
// of the next character to look at.
struct TokenScan {
  std::string text;
  std::size_t pos = 0;
};

TokenScan& CurrentScan() {
  static TokenScan scan;
  return scan;
}

// End of the brace group that begins at pos: behind its matching '}', or the
// end of the text when it is never closed.
std::size_t BraceGroupEnd(std::string_view text, std::size_t pos) {
  int depth = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '{') ++depth;
    if (text[pos] == '}' && --depth == 0) return pos + 1;
  }
  return text.size();
}

}  // namespace

std::size_t SkipCharsOfClass(std::string_view text, CharClassBits bits) {
  std::size_t pos = 0;
  while (pos < text.size() && InClass(text[pos], bits)) ++pos;
  return pos;
}

std::size_t SkipWhiteSpace(std::string_view& cursor) {
  const std::size_t skipped = SkipCharsOfClass(cursor, CC_SPACE);
  cursor.remove_prefix(skipped);
  return skipped;
}

std::size_t CopyCharsOfClass(std::string& dst, std::string_view src, CharClassBits bits, std::size_t size) {
  dst.clear();
  if (size == 0) return 0;
  std::size_t pos = 0;
  while (pos < src.size() && pos < size - 1 && InClass(src[pos], bits)) ++pos;
  dst.assign(src.substr(0, pos));
  return pos;
}

// The character that ends a token is left in place rather than overwritten, so
// that a '{' right behind a token still starts its group on the next call.
std::optional<std::string> NextTokenOfClass(std::optional<std::string_view> text, CharClassBits bits) {
  TokenScan& scan = CurrentScan();
  if (text) scan = TokenScan{std::string(*text), 0};
  const std::string_view rest = scan.text;
  const bool braceGroups = (bits & CC_OPEN_BRACE) != 0;
  std::size_t pos = scan.pos;
  while (pos < rest.size() && InClass(rest[pos], bits) && !(braceGroups && rest[pos] == '{')) ++pos;
  if (pos >= rest.size()) {
    scan.pos = rest.size();
    return std::nullopt;
  }
  std::size_t end = pos;
  if (braceGroups && rest[pos] == '{') {
    end = BraceGroupEnd(rest, pos);
  } else {
    while (end < rest.size() && !InClass(rest[end], bits)) ++end;
  }
  scan.pos = end;
  return std::string(rest.substr(pos, end - pos));
}
