/*
 * Recognizes a statement keyword at the very start of a text line and returns its length, or 0 for
 * no match. Both public matchers share one path and differ only in case handling: the requested
 * row is tried first, then for some rows the one after it.
 */
#include "expr/statement_keyword.h"

#include <array>

#include "core/char_classes.h"

namespace {

// The order must follow StatementKeywordIndex, and each alternative must directly follow its long
// form, because Match tries index + 1.
constexpr std::array<std::string_view, kStatementKeywordCount> kKeywords = {
    ".INCLUDE", ".INC",    ".PARAMETERS", ".DEFINE", ".IC",     ".NODESET",     ".OPTIONS",
    ".OPT",     ".SKIP_L_LOOP", ".MODEL", ".LIBRARY", ".LIB",   ".MACRO",       ".PARAM",
    ".FUNC",    ".LOADOP", ".TR",         ".HELP",   ".TF",     ".SENS",
};

// The rows whose failure tries the row after them.
bool HasShortForm(int index) {
  return index == kKeywordInclude || index == kKeywordOptions || index == kKeywordLibrary ||
         index == kKeywordParam;
}

bool SameChar(char a, char b, bool ignoreCase) {
  return ignoreCase ? ToUpperChar(a) == ToUpperChar(b) : a == b;
}

std::size_t MatchOne(std::string_view text, int index, bool ignoreCase) {
  const std::string_view keyword = StatementKeyword(index);
  // The size test keeps the loop from reading past the text.
  if (keyword.empty() || text.size() < keyword.size()) return 0;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (!SameChar(text[i], keyword[i], ignoreCase)) return 0;
  }
  // The delimiter stops ".INCLUDE" from matching as ".INC".
  return (ClassAt(text, keyword.size()) & CC_END_OR_OPEN) != 0 ? keyword.size() : 0;
}

std::size_t Match(std::string_view text, int index, bool ignoreCase) {
  const std::size_t length = MatchOne(text, index, ignoreCase);
  // The length belongs to the row that matched: ".INC a" tested for kKeywordInclude gives 4.
  if (length != 0 || !HasShortForm(index)) return length;
  return MatchOne(text, index + 1, ignoreCase);
}

}  // namespace

std::string_view StatementKeyword(int index) {
  if (index < 0 || index >= kStatementKeywordCount) return {};
  return kKeywords[static_cast<std::size_t>(index)];
}

std::size_t MatchStatementKeyword(std::string_view text, int index) { return Match(text, index, true); }

std::size_t MatchStatementKeywordCase(std::string_view text, int index) {
  return Match(text, index, false);
}
