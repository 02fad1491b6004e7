#include "schematic/definition_open.h"

#include <array>
#include <string>

#include "analysis/analysis_kind.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/text_search.h"
#include "netlist/lbr_file.h"
#include "netlist/library_list.h"
#include "schematic/cct_draw.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"

namespace {

constexpr std::size_t kMaxStatement = 399;

enum class NamedFile { kInclude, kLibrary, kMacro };

struct StatementKeyword {
  std::string_view word;
  NamedFile kind;
};
// Longer keywords first, so that ".INC" does not take ".INCLUDE".
constexpr std::array<StatementKeyword, 5> kKeywords = {{
    {".INCLUDE", NamedFile::kInclude},
    {".INC", NamedFile::kInclude},
    {".LIBRARY", NamedFile::kLibrary},
    {".LIB", NamedFile::kLibrary},
    {".MACRO", NamedFile::kMacro},
}};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string Unquoted(std::string_view text) {
  std::string name;
  for (const char c : Trimmed(text)) {
    if (c != '"') name.push_back(c);
  }
  return std::string(Trimmed(name));
}

// The keyword's row when the statement begins with it and a blank or the
// end follows.
const StatementKeyword* KeywordOf(std::string_view statement, std::string_view& rest) {
  for (const StatementKeyword& row : kKeywords) {
    if (statement.size() < row.word.size() || !EqualsNoCase(statement.substr(0, row.word.size()), row.word)) continue;
    rest = statement.substr(row.word.size());
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') continue;
    return &row;
  }
  return nullptr;
}

// The macro's name: the word after the keyword up to "(".
std::string MacroFile(std::string_view rest) {
  std::string name(Trimmed(rest));
  name = name.substr(0, name.find_first_of(" \t("));
  AddDefaultExtension(name);
  return name;
}

void OpenNamedFile(NamedFile kind, std::string_view rest) {
  switch (kind) {
    case NamedFile::kInclude: {
      std::string path = Unquoted(rest);
      if (path.empty()) return;
      CompleteFilePath(path, kLibraryFolders);
      OpenFileOfType(path, kFileTypeText);
      return;
    }
    case NamedFile::kLibrary: {
      const std::string path = NormalizeLibraryName(rest);
      OpenFileOfType(path, ReadLbrVersion(path) ? kFileTypeModelLibrary : kFileTypeText);
      return;
    }
    case NamedFile::kMacro: {
      std::string path = MacroFile(rest);
      OpenFileOfType(path, ResolveFileType(path, kCompleteName, kFileTypeCircuit));
      return;
    }
  }
}

}  // namespace

void OpenDefinitionAtLine(CCTDraw& view, int line) {
  const CTxtEdit& edit = view.TextArea();
  int first = line;
  while (first > 1 && edit.GetLine(first).starts_with('+')) --first;
  std::string statement;
  for (int n = first; n < edit.GetLineCount() && statement.size() < kMaxStatement; ++n) {
    if (n > first && !edit.GetLine(n).starts_with('+')) break;
    if (n > first) statement += ' ';
    statement += n > first ? edit.GetLine(n).substr(1) : edit.GetLine(n);
  }
  statement = statement.substr(0, std::min(statement.find(';'), kMaxStatement));
  OpenDefinitionOfLine(statement);
}

void OpenDefinitionOfLine(std::string_view text) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  std::string_view rest;
  const std::string_view statement = Trimmed(text);
  if (const StatementKeyword* row = KeywordOf(statement, rest)) OpenNamedFile(row->kind, rest);
}
