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

bool IsIdentifierCharacter(char c) { return HasCharClass(c, CC_IDENT); }

// The name as a whole word of the line, not right after an at sign.
bool UsesName(std::string_view line, std::string_view name) {
  for (std::size_t position = line.find(name); position != std::string_view::npos;
       position = line.find(name, position + 1)) {
    const std::size_t end = position + name.size();
    if (position > 0 && (IsIdentifierCharacter(line[position - 1]) || line[position - 1] == '@')) continue;
    if (end < line.size() && IsIdentifierCharacter(line[end])) continue;
    return true;
  }
  return false;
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
