/*
 * Collects name and file pairs from .HELP lines and finds them again, and maps a few message codes
 * to help contexts. AddStatement pushes to both vectors together, so index i in one belongs to
 * index i in the other, which FindHelpFile relies on.
 */
#include "shell/help_statements.h"

#include "core/text_edits.h"
#include "core/text_search.h"

namespace {

constexpr std::string_view kHelpKeyword = ".HELP";

struct HelpContextRow {
  int code;
  int context;
};
constexpr HelpContextRow kHelpContexts[] = {{13258, 6124}, {10864, 6132}, {10859, 6015}};

std::string_view SkipBlanksAt(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

void HelpStatementTable::AddStatement(std::string_view line) {
  if (line.size() <= kHelpKeyword.size() || !EqualsNoCase(line.substr(0, kHelpKeyword.size()), kHelpKeyword)) return;
  // Without a blank after it the keyword is only the start of a longer word, such as .HELPER.
  if (line[kHelpKeyword.size()] != ' ' && line[kHelpKeyword.size()] != '\t') return;
  std::string_view rest = SkipBlanksAt(line.substr(kHelpKeyword.size()));
  const std::size_t nameEnd = std::min(rest.find_first_of(" \t"), rest.size());
  const std::string name(rest.substr(0, nameEnd));
  std::string file(SkipBlanksAt(rest.substr(nameEnd)));
  TrimSpaces(file);
  // Two characters are needed so that a lone quote is not taken for both ends.
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
    file = file.substr(1, file.size() - 2);
  else
    file = "Warning Missing Quotes on .help command for '" + name + "'.";
  names.push_back(name);
  files.push_back(std::move(file));
}

std::string HelpStatementTable::FindHelpFile(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (EqualsNoCase(names[i], name)) return files[i];
  return {};
}

int LookupHelpContext(int code) {
  for (const HelpContextRow& row : kHelpContexts)
    if (row.code == code) return row.context;
  return 0;
}
