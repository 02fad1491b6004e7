#include "shell/title_macros.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/date_time.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/report_width.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"

namespace {

UserIdentity identity;

constexpr std::size_t kMaxIdentityLength = 256;

std::vector<std::string_view> SplitHeaderLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find("\\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

void PlaceText(std::string& line, std::size_t column, std::string_view text) {
  if (column >= line.size()) return;
  text = text.substr(0, line.size() - column);
  line.replace(column, text.size(), text);
}

}  // namespace

UserIdentity& CurrentUser() { return identity; }

void ReadUserIdentity(std::string_view iniPath) {
  identity = {};
  std::ifstream file{std::string(iniPath)};
  std::string line;
  bool inSection = false;
  while (std::getline(file, line)) {
    TrimWhiteSpace(line);
    if (line.starts_with('[')) {
      inSection = EqualsNoCase(line, "[Quarvel]");
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    TrimWhiteSpace(key);
    std::string value = line.substr(equals + 1);
    TrimWhiteSpace(value);
    value = CopyTextBounded(value, kMaxIdentityLength + 1);
    if (EqualsNoCase(key, "UserName")) identity.user = value;
    if (EqualsNoCase(key, "CompanyName")) identity.company = value;
  }
}

std::string& ReplaceInText(std::string& text, std::string_view macro, std::string_view value) {
  if (macro.empty()) return text;
  std::size_t from = 0;
  while (from < text.size()) {
    const auto found = FindTextNoCase(std::string_view(text).substr(from), macro);
    if (!found) break;
    const std::size_t at = from + *found;
    text.replace(at, macro.size(), value);
    from = at + value.size();
  }
  return text;
}

std::string& ExpandGlobalMacros(std::string& text, std::string_view fileName) {
  const std::string nameExt = GetFileNameAndExt(fileName);
  ReplaceInText(text, "$qv", kProgramVersionText);
  ReplaceInText(text, "$date", LocaleDateText());
  ReplaceInText(text, "$time", LocaleTimeText());
  ReplaceInText(text, "$user", identity.user);
  ReplaceInText(text, "$company", identity.company);
  ReplaceInText(text, "$nameext", nameExt);
  return ReplaceInText(text, "$name", nameExt.substr(0, nameExt.find('.')));
}

std::string& ExpandPageMacros(std::string& text, std::string_view fileName, int page, int pageCount) {
  ReplaceInText(text, "$page", FormatText("%d", page));
  ReplaceInText(text, "$maxpage", FormatText("%d", pageCount));
  return ExpandGlobalMacros(text, fileName);
}

std::string AnalysisTitle(int kind, bool monteCarlo) {
  constexpr std::array<std::string_view, 3> kTitles = {"Transient Analysis", "AC Analysis", "DC Analysis"};
  const std::string title = kind >= 0 && kind < 3 ? std::string(kTitles[static_cast<std::size_t>(kind)]) : std::string();
  return monteCarlo ? FormatText("Monte Carlo %s", title) : title;
}

std::string PageHeaderTexts::ExpandLine(int which, std::string_view fileName, int analysisKind, bool monteCarlo) const {
  std::string line = texts[static_cast<std::size_t>(which)];
  ReplaceInText(line, "$analysis", AnalysisTitle(analysisKind, monteCarlo));
  return ExpandGlobalMacros(line, fileName);
}

int PageHeaderTexts::WriteTo(TextStream& stream, std::string_view fileName, int analysisKind, bool monteCarlo) const {
  std::array<std::string, 3> expanded;
  std::array<std::vector<std::string_view>, 3> lines;
  for (int i = 0; i < 3; ++i) {
    expanded[static_cast<std::size_t>(i)] = ExpandLine(i, fileName, analysisKind, monteCarlo);
    if (!expanded[static_cast<std::size_t>(i)].empty())
      lines[static_cast<std::size_t>(i)] = SplitHeaderLines(expanded[static_cast<std::size_t>(i)]);
  }
  const std::size_t width = static_cast<std::size_t>(std::max(ReportWidth, 1));
  const std::size_t count = std::max({lines[0].size(), lines[1].size(), lines[2].size()});
  for (std::size_t n = 0; n < count; ++n) {
    std::string line(width, ' ');
    if (n < lines[0].size()) PlaceText(line, 0, lines[0][n]);
    if (n < lines[1].size()) {
      const std::size_t length = std::min(lines[1][n].size(), width);
      PlaceText(line, (width - length) / 2, lines[1][n]);
    }
    if (n < lines[2].size()) {
      const std::size_t length = std::min(lines[2][n].size(), width);
      PlaceText(line, width - length, lines[2][n]);
    }
    TrimTrailingSpaces(line);
    stream.Printf("%s\n", line);
  }
  return stream.Error();
}
