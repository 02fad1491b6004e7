/*
 * Cuts key lines into parts and converts line breaks to and from their stored form. NextCommaField
 * is the basic step: it shortens the caller's view on each call, and FindSubKeyValue repeats it
 * until a name matches or the list is empty. The views returned point into the caller's text, so
 * that text must outlive them.
 */
#include "core/key_line_split.h"

#include <charconv>

#include "core/char_classes.h"
#include "core/legacy_text.h"
#include "core/text_compare.h"
#include "core/text_edits.h"

namespace {

std::string_view TrimmedView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && HasCharClass(text[begin], CC_SPACE)) ++begin;
  while (end > begin && HasCharClass(text[end - 1], CC_SPACE)) --end;
  return text.substr(begin, end - begin);
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

}  // namespace

void SplitKeyValue(std::string_view line, std::string& key, std::string& value) {
  const std::size_t equals = line.find('=');
  key = CopyUpperCase(TrimmedView(line.substr(0, equals)));
  value = equals == std::string_view::npos ? std::string() : std::string(TrimmedView(line.substr(equals + 1)));
}

std::string_view NextCommaField(std::string_view& cursor) {
  cursor = WithoutLeadingBlanks(cursor);
  const std::size_t comma = cursor.find(',');
  const std::string_view field = cursor.substr(0, comma);
  // A trailing comma leaves the cursor as empty as the last field does: "a," and "a" both end
  // after one call.
  cursor = comma == std::string_view::npos ? std::string_view() : cursor.substr(comma + 1);
  return field;
}

std::optional<std::string_view> FindSubKeyValue(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    const std::string_view pair = NextCommaField(list);
    const std::size_t equals = pair.find('=');
    // The list has already moved past this field, so skipping a pair without '=' still makes
    // progress.
    if (equals == std::string_view::npos) continue;
    if (SameTextNoCase(TrimmedView(pair.substr(0, equals)), name)) return TrimmedView(pair.substr(equals + 1));
  }
  return std::nullopt;
}

void NextQuotedField(std::string& buffer, std::string_view& list) {
  buffer.clear();
  list = WithoutLeadingBlanks(list);
  if (list.starts_with(',')) {
    list.remove_prefix(1);
    return;
  }
  // Nothing but blanks is consumed here, so a caller looping until the list is empty has to take
  // the unquoted field itself.
  if (!list.starts_with('"')) return;
  const std::size_t close = list.find('"', 1);
  // Commas inside the quotes belong to the field: from "a,b","c" the buffer gets a,b and the list
  // keeps "c". Without a closing quote the rest of the list is the field.
  buffer = list.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  RestoreLineBreaks(buffer);
  list = close == std::string_view::npos ? std::string_view() : WithoutLeadingBlanks(list.substr(close + 1));
  if (list.starts_with(',')) list.remove_prefix(1);
}

int ParseIndexedKey(std::string_view key, std::string_view name, int& index) {
  const std::size_t open = key.find('[');
  if (open == std::string_view::npos) return -1;
  const int order = key.substr(0, open).compare(name);
  if (order != 0) return order;
  const std::string_view digits = key.substr(open + 1);
  int parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // The digits must run straight into ']': "3]" gives index 3, while "3" and "3x]" return 1 and
  // leave index untouched.
  if (error != std::errc() || end == digits.data() + digits.size() || *end != ']') return 1;
  index = parsed;
  return 0;
}

std::string StoreLineBreaks(std::string_view text) {
  std::string stored;
  stored.reserve(text.size());
  for (const char c : text) {
    // CR LF shrinks to one byte, since the CR alone carries the break.
    if (c == '\n') continue;
    stored.push_back(c == '\r' ? kStoredLineBreak : c);
  }
  return stored;
}

void RestoreLineBreaks(std::string& text) {
  if (text.find(kStoredLineBreak) == std::string::npos) return;
  std::string restored;
  restored.reserve(text.size() + 16);
  for (const char c : text) {
    if (c == kStoredLineBreak) {
      restored += "\r\n";
    } else {
      restored.push_back(c);
    }
  }
  text = std::move(restored);
}
