#include "core/skip_blanks.h"

#include "core/char_classes.h"

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

std::size_t LineEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !IsLineBreak(text[pos])) ++pos;
  return pos;
}

}  // namespace

std::size_t SkipBlanks(std::string_view& cursor, bool withComments) {
  std::size_t pos = 0;
  bool atLineStart = false;  // behind a line break, with only blanks since
  while (pos < cursor.size()) {
    const char c = cursor[pos];
    if (withComments && (c == ';' || (atLineStart && c == '*'))) {
      pos = LineEnd(cursor, pos);
    } else if (withComments && atLineStart && c == '+') {
      ++pos;
      atLineStart = false;
    } else if (HasCharClass(c, CC_SPACE)) {
      if (IsLineBreak(c)) atLineStart = true;
      ++pos;
    } else {
      break;
    }
  }
  cursor.remove_prefix(pos);
  return pos;
}
