#include "circuit/qv4_text_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "circuit/circuit_document.h"
#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/text_compare.h"

namespace {

// The name of a ".DEFINE name value" line; empty for other lines.
std::string_view DefineName(std::string_view text) {
  constexpr std::string_view kDefine = ".DEFINE";
  if (!StartsWithKeyword(text, kDefine) || text.size() == kDefine.size() || text[kDefine.size()] != ' ') return {};
  std::string_view rest = text.substr(kDefine.size());
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
  return rest.substr(0, rest.find(' '));
}

// The first occurrence of the word whose neighbours are no word characters
// (the ends of the line never are); npos when there is none.
template <typename IsWordCharacter>
std::size_t FindWord(std::string_view line, std::string_view word, IsWordCharacter isWordCharacter) {
  for (std::size_t position = line.find(word); position != std::string_view::npos;
       position = line.find(word, position + 1)) {
    const std::size_t end = position + word.size();
    if (position > 0 && isWordCharacter(line[position - 1])) continue;
    if (end < line.size() && isWordCharacter(line[end])) continue;
    return position;
  }
  return std::string_view::npos;
}

// The name used in the line; a name right after an at sign is not a use.
bool UsesName(std::string_view line, std::string_view name) {
  const auto joins = [](char c) { return HasCharClass(c, CC_IDENT) || c == '@'; };
  return FindWord(line, name, joins) != std::string_view::npos;
}

bool CountsAsUse(const GridText& text) {
  return StartsWithKeyword(text.text, ".") && !StartsWithKeyword(text.text, ".MUTUAL");
}

bool IsUsedElsewhere(const CircuitDocument& document, const GridText& define, std::string_view name) {
  for (const GridText& text : document.gridTexts) {
    if (&text != &define && CountsAsUse(text) && UsesName(text.text, name)) return true;
  }
  return false;
}

// The first occurrence of the word between blanks or the ends of the line.
std::size_t FindBlankDelimitedWord(std::string_view line, std::string_view word) {
  return FindWord(line, word, [](char c) { return c != ' '; });
}

}  // namespace

bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
  return line.size() >= keyword.size() && SameTextNoCase(line.substr(0, keyword.size()), keyword);
}

int CommentUnusedQv4Defines(CircuitDocument& document) {
  int changed = 0;
  for (bool again = true; again;) {
    again = false;
    for (GridText& text : document.gridTexts) {
      const std::string name(DefineName(text.text));
      if (name.empty() || IsUsedElsewhere(document, text, name)) continue;
      text.text[0] = '*';
      text.style.state |= kStateSelected;
      ++changed;
      again = true;
    }
  }
  return changed;
}

int RenameInQv4Mutuals(CircuitDocument& document, std::string_view oldName, std::string_view newName) {
  if (oldName.empty()) return 0;
  int changed = 0;
  for (GridText& text : document.gridTexts) {
    if (!StartsWithKeyword(text.text, ".MUTUAL")) continue;
    const std::size_t position = FindBlankDelimitedWord(text.text, oldName);
    if (position == std::string::npos) continue;
    text.text.replace(position, oldName.size(), newName);
    ++changed;
  }
  return changed;
}
