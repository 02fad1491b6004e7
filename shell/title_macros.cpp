/*
 * Replaces the "$" macros in title and header texts by their values and converts header texts
 * between their stored form and that of an edit control. ReadUserIdentity fills the shared
 * identity that ExpandGlobalMacros reads, so "$user" and "$company" expand to nothing until the
 * names are set. PageHeaderTexts runs each text through "$analysis" and the global macros before
 * the three are laid out as header lines. Replacement works in place, one macro after the other,
 * so a macro inside an inserted value is expanded too if its own step comes later.
 */
#include "shell/title_macros.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/page_header_lines.h"
#include "core/report_width.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"

namespace {

UserIdentity identity;

constexpr std::size_t kMaxIdentityLength = 256;

}  // namespace

UserIdentity& CurrentUser() { return identity; }

void ReadUserIdentity(std::string_view iniPath) {
  // Clearing first means a file that does not open leaves empty names, not those of an earlier
  // read.
  identity = {};
  std::ifstream file{std::string(iniPath)};
  std::string line;
  bool inSection = false;
  while (std::getline(file, line)) {
    TrimWhiteSpace(line);
    if (line.starts_with('[')) {
      // Any other heading turns the flag off again, so keys of the same name in other sections are
      // ignored.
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

std::string HeaderTextToEdit(std::string_view text) {
  std::string edit;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length test keeps a lone backslash at the end of the text as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      edit += "\r\n";
      ++i;
    } else {
      edit += text[i];
    }
  }
  return edit;
}

std::string EditToHeaderText(std::string_view text) {
  std::string header;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      header += "\\n";
      // CR LF is one break: without this skip the LF would add a second "\n" to the text.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      header += text[i];
    }
  }
  return header;
}

std::string& ExpandGlobalMacros(std::string& text, std::string_view fileName) {
  const std::string nameExt = GetFileNameAndExt(fileName);
  ReplaceInText(text, "$qv", kProgramVersionText);
  ReplaceInText(text, "$date", LocaleDateText());
  ReplaceInText(text, "$time", LocaleTimeText());
  ReplaceInText(text, "$user", identity.user);
  ReplaceInText(text, "$company", identity.company);
  // Has to come before "$name", which would match the start of "$nameext" and leave "ext" behind
  // the name.
  ReplaceInText(text, "$nameext", nameExt);
  // "amp.v2.cir" gives "amp"; without a dot, find returns npos and the whole name is taken.
  return ReplaceInText(text, "$name", nameExt.substr(0, nameExt.find('.')));
}

std::string& ExpandPageMacros(std::string& text, std::string_view fileName, int page, int pageCount) {
  ReplaceInText(text, "$page", FormatText("%d", page));
  ReplaceInText(text, "$maxpage", FormatText("%d", pageCount));
  return ExpandGlobalMacros(text, fileName);
}

std::string PageHeaderTexts::ExpandLine(int which, std::string_view fileName, int analysisKind, bool monteCarlo) const {
  std::string line = texts[static_cast<std::size_t>(which)];
  ReplaceInText(line, "$analysis", AnalysisTitle(analysisKind, monteCarlo));
  // The reference returned here is to the local line; the std::string return type copies it before
  // line is destroyed.
  return ExpandGlobalMacros(line, fileName);
}

int PageHeaderTexts::WriteTo(TextStream& stream, std::string_view fileName, int analysisKind, bool monteCarlo) const {
  std::array<std::string, 3> expanded;
  for (int i = 0; i < 3; ++i) expanded[static_cast<std::size_t>(i)] = ExpandLine(i, fileName, analysisKind, monteCarlo);
  return WritePageHeaderLines(stream, expanded);
}

std::array<std::string, 3> PageHeaderTexts::ToControls() const {
  return {HeaderTextToEdit(texts[0]), HeaderTextToEdit(texts[1]), HeaderTextToEdit(texts[2])};
}

void PageHeaderTexts::FromControls(const std::array<std::string, 3>& edits) {
  for (std::size_t i = 0; i < 3; ++i) texts[i] = EditToHeaderText(edits[i]);
}
