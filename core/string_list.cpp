#include "core/string_list.h"

#include <algorithm>

#include "core/char_classes.h"
#include "core/class_scanners.h"
#include "core/skip_blanks.h"
#include "core/status_codes.h"
#include "core/text_search.h"

namespace {

constexpr std::size_t kInitialEntries = 100;
constexpr std::size_t kClearedEntries = 10;
constexpr std::size_t kMinimumFreeEntries = 10;
constexpr std::size_t kGrowthEntries = 100;
constexpr std::size_t kLongEntry = 100;

enum class TokenKind { kName, kSpace, kOther };

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return HasCharClass(c, CC_DIGIT); }
bool IsLetter(char c) { return HasCharClass(c, CC_LOWER | CC_UPPER); }

template <class Predicate>
std::size_t RunLength(std::string_view text, std::size_t pos, Predicate belongs) {
  while (pos < text.size() && belongs(text[pos])) ++pos;
  return pos;
}

// A word runs over CC_WORD_DOT characters and '#', '?', ':' and ends behind a
// ':'; its first character is taken whatever it is (a leading quote belongs).
std::size_t WordLength(std::string_view text) {
  std::size_t pos = 1;
  while (pos < text.size() && (HasCharClass(text[pos], CC_WORD_DOT) || IsIn(text[pos], "#?:")))
    if (text[pos++] == ':') break;
  return pos;
}

// Digits and points, an exponent letter with its sign and digits, then the
// unit: 10K, 1MEG, 5NS, 1e-3V and 2.5% are one token each.
std::size_t NumberLength(std::string_view text) {
  std::size_t pos = RunLength(text, 0, [](char c) { return IsDigit(c) || c == '.'; });
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    pos = RunLength(text, pos, IsDigit);
  }
  return RunLength(text, pos, [](char c) { return IsLetter(c) || IsIn(c, "_$%"); });
}

std::size_t IdentifierLength(std::string_view text) {
  return RunLength(text, 1, [](char c) { return HasCharClass(c, CC_ALNUM) || IsIn(c, "_.:$"); });
}

std::size_t QuotedLength(std::string_view text) {
  const std::size_t close = text.find('"', 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// Length and kind of the token at the start of a non-empty text.
std::size_t TokenLength(std::string_view text, int mode, TokenKind& kind) {
  const char c = text[0];
  kind = TokenKind::kOther;
  if (((mode & kTokenizeWords) && HasCharClass(c, CC_WORD_DOT)) || IsIn(c, "#?'")) {
    kind = TokenKind::kName;
    return WordLength(text);
  }
  if (IsDigit(c) || c == '.') return NumberLength(text);
  if (IsLetter(c) || c == '_' || c == '$') {
    kind = TokenKind::kName;
    return IdentifierLength(text);
  }
  if (c == '"') return QuotedLength(text);
  if (HasCharClass(c, CC_SPACE)) kind = TokenKind::kSpace;
  return 1;
}

bool IsImportKeyword(std::string_view token) {
  constexpr std::string_view kImport = "IMPORT";
  if (token.size() != kImport.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i)
    if (ToUpperChar(token[i]) != kImport[i]) return false;
  return true;
}

// The second argument of an import group ends at the first ')' at nesting
// level 0, or right behind the ')' that closes the first nested group.
std::size_t SecondImportArgumentEnd(std::string_view text) {
  int depth = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '(') ++depth;
    if (text[pos] != ')') continue;
    if (depth == 0) return pos;
    if (--depth == 0) return pos + 1;
  }
  return text.size();
}

// The arguments of import(...) are raw texts: "(", the text up to the first
// comma (blanks kept), ",", the second argument and ")".
template <class Store>
void ReadImportGroup(std::string_view& rest, Store store) {
  SkipWhiteSpace(rest);
  if (rest.empty() || rest[0] != '(') return;
  store(rest.substr(0, 1));
  rest.remove_prefix(1);
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return;
  store(rest.substr(0, comma));
  store(rest.substr(comma, 1));
  rest.remove_prefix(comma + 1);
  const std::size_t end = SecondImportArgumentEnd(rest);
  store(rest.substr(0, end));
  rest.remove_prefix(end);
  if (rest.empty() || rest[0] != ')') return;
  store(rest.substr(0, 1));
  rest.remove_prefix(1);
}

}  // namespace

void StringListEntry::Set(std::string_view value) { text.assign(value.data(), value.size()); }

int StringListEntry::Reserve(std::size_t n) {
  if (text.capacity() >= n) return status::kOk;
  text = std::string();
  text.reserve(n);
  return status::kOk;
}

void StringListEntry::SetPrefix(std::string_view value, int n) {
  Set(value.substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)));
}

void StringListEntry::Append(std::string_view value) { text.append(value.data(), value.size()); }

int StringList::Reserve(std::size_t n) {
  if (n > entries_.size()) entries_.resize(n);
  return status::kOk;
}

void StringList::Init() {
  Reserve(kInitialEntries);
  for (std::size_t i = 0; i < kClearedEntries; ++i) entries_[i].text.clear();
}

void StringList::InsertAt(std::size_t index, std::string_view text) {
  const std::size_t used = UsedCount();
  Reserve(used + 3);
  index = std::min(index, used);
  // Entry used + 1 gives its storage to the new text; the terminator moves up.
  std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(index),
              entries_.begin() + static_cast<std::ptrdiff_t>(used + 1),
              entries_.begin() + static_cast<std::ptrdiff_t>(used + 2));
  entries_[index].Set(text);
  filledEnd_ = std::max(filledEnd_, used + 2);
}

void StringList::RemoveAt(std::size_t index) {
  const std::size_t used = UsedCount();
  if (index >= used) return;
  std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(index),
              entries_.begin() + static_cast<std::ptrdiff_t>(index + 1),
              entries_.begin() + static_cast<std::ptrdiff_t>(used + 1));
  std::string().swap(entries_[used].text);
}

void StringList::ShrinkLong() {
  for (StringListEntry& entry : entries_)
    if (entry.text.capacity() > kLongEntry) std::string(entry.text).swap(entry.text);
}

int StringList::Tokenize(std::string_view line, int mode) {
  if (entries_.empty()) Init();
  std::size_t count = 0;
  const auto store = [&](std::string_view token) { StoreToken(count, token); };
  std::string_view rest = line.starts_with('*') ? std::string_view() : line;
  while (true) {
    if (mode & kTokenizeSkipBlanks) SkipBlanks(rest, true);
    if (rest.empty() || rest[0] == ';') break;
    TokenKind kind;
    const std::size_t length = TokenLength(rest, mode, kind);
    const std::string_view token = rest.substr(0, length);
    rest.remove_prefix(length);
    if (kind == TokenKind::kSpace) continue;
    store(token);
    if (kind == TokenKind::kName && IsImportKeyword(token)) ReadImportGroup(rest, store);
  }
  EndTokens(count);
  return status::kOk;
}

int StringList::TokenizeLine(std::string_view line, bool wordMode) {
  Init();
  return Tokenize(line, wordMode ? kTokenizeWords : 0);
}

std::size_t StringList::UsedCount() const {
  std::size_t count = 0;
  while (count < entries_.size() && !entries_[count].text.empty()) ++count;
  return count;
}

const std::string& StringList::operator[](std::size_t index) const {
  static const std::string kEmpty;
  return index < entries_.size() ? entries_[index].text : kEmpty;
}

StringListEntry& StringList::Entry(std::size_t index) {
  Reserve(index + 1);
  filledEnd_ = std::max(filledEnd_, index + 1);
  return entries_[index];
}

void StringList::StoreToken(std::size_t& count, std::string_view token) {
  if (entries_.size() < count + kMinimumFreeEntries) Reserve(std::max(entries_.size(), count + kGrowthEntries));
  entries_[count++].Set(token);
  filledEnd_ = std::max(filledEnd_, count);
}

// Empties every entry from count on, so that reading past the last token
// always finds empty texts.
void StringList::EndTokens(std::size_t count) {
  Reserve(count + kMinimumFreeEntries);
  for (std::size_t i = count; i < std::min(filledEnd_, entries_.size()); ++i) entries_[i].text.clear();
  filledEnd_ = count;
}

bool IsDigitToken(const StringList& list, std::size_t index) {
  const std::string& text = list[index];
  return !text.empty() && IsAllOfClass(text, CC_DIGIT);
}
