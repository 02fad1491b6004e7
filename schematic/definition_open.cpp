/*
 * Resolves a statement of circuit text to the file or definition it names and shows it. A line is
 * first joined with its "+" lines; an "X" statement then leads to a search for the subcircuit it
 * calls, while other statements are matched against a keyword table whose row picks how the file
 * is opened. Definitions are shown through the one shared JumpTarget, reset before it is filled so
 * that nothing of an earlier jump remains. The searches stop at the first match, so their order
 * decides which definition wins.
 */
#include "schematic/definition_open.h"

#include <array>
#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "circuit/text_area_lines.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/lbr_file.h"
#include "netlist/library_list.h"
#include "netlist/library_scan.h"
#include "netlist/refresh_models.h"
#include "schematic/cct_draw.h"
#include "schematic/jump_target.h"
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

// Trims twice: first around the quotes, then inside them, so that the text " a b.inc " in quotes
// gives a b.inc. Blanks within the name stay.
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
    // The rest is written even when the blank test below then rejects the row, so callers may use
    // it only when a row is returned.
    rest = statement.substr(row.word.size());
    // Without this test ".LIBX" would pass as ".LIB" with the file name "X".
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') continue;
    return &row;
  }
  return nullptr;
}

// The macro's name: the word after the keyword up to "(".
std::string MacroFile(std::string_view rest) {
  std::string name(Trimmed(rest));
  // " AMP(A,B)" is cut to "AMP" before the extension is added; a name without a parameter list is
  // kept whole.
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
      // A nonzero version marks a binary library, which needs the model library window rather than
      // a text window.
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

// The subcircuit an "X" line calls: upper case, tabs as blanks, cut at ';',
// " TEXT:" and " PARAMS:", then its last word.
std::string SubcktNameOf(std::string_view statement) {
  // Upper case lets the cuts below match in any case, and turning tabs into blanks first lets a
  // cut that begins with a blank also match after a tab. "x1 in out amp params: g=2" becomes "X1
  // IN OUT AMP", whose last word is "AMP".
  std::string text = CopyUpperCase(statement);
  for (char& c : text)
    if (c == '\t') c = ' ';
  for (const std::string_view cut : {std::string_view(";"), std::string_view(" TEXT:"), std::string_view(" PARAMS:")})
    text = text.substr(0, text.find(cut));
  const std::string_view trimmed = Trimmed(text);
  const std::size_t blank = trimmed.find_last_of(' ');
  // The view points into the local text, so the word is copied out before that text goes. A
  // statement of one word gives that word.
  return std::string(blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1));
}

// Finds a top-level .SUBCKT, or a .MACRO, of the name in a library and keeps
// its place.
class DefinitionFinder : public LibraryScanSink {
 public:
  // The macro flag lets just one of the two callbacks below match, so a .SUBCKT does not answer a
  // search for a .MACRO of the same name.
  DefinitionFinder(std::string_view name, bool macro) : name_(name), macro_(macro) {}
  int File(int, std::string_view) override { return 0; }
  int ModelLine(const LibraryLine&, const SplitStatement&, int) override { return 0; }
  int EndsOutsideSubcircuit(const LibraryLine&) override { return 0; }
  // A match returns 1, the scan result that ShowLibraryDefinition takes as found; 0 is no match.
  int Subcircuit(std::string_view name, std::int64_t, int line) override { return !macro_ && Take(name, line); }
  // A macro's name ends at its parameter list.
  int Macro(std::string_view name, std::int64_t, int line) override {
    return macro_ && Take(name.substr(0, name.find('(')), line);
  }
  int Line() const { return line_; }

 private:
  bool Take(std::string_view name, int line) {
    if (!EqualsNoCase(name, name_)) return false;
    line_ = line;
    return true;
  }

  std::string name_;
  bool macro_;
  // Stays -1 until a name matches, so it is meaningful only after a successful scan.
  int line_ = -1;
};

// The libraries a text names in ".LIB" statements, then the default one.
std::vector<std::string> LibrariesOf(std::string_view text) {
  std::vector<std::string> libraries;
  for (const std::string& line : SplitTextLines(text)) {
    std::string_view rest;
    const StatementKeyword* row = KeywordOf(Trimmed(line), rest);
    if (row && row->kind == NamedFile::kLibrary) libraries.push_back(NormalizeLibraryName(rest));
  }
  // The default library goes last, so libraries named in the text take precedence and the list is
  // never empty.
  libraries.push_back(NormalizeLibraryName(""));
  return libraries;
}

// The first library that defines the name opens at its statement.
bool ShowLibraryDefinition(const std::vector<std::string>& libraries, std::string_view name, bool macro) {
  for (const std::string& library : libraries) {
    // Each library gets its own finder, so a line number cannot carry over from another file.
    DefinitionFinder finder(name, macro);
    if (ScanLibrary(library, finder) != 1) continue;
    JumpTarget& target = JumpTarget::Get();
    target = JumpTarget{};
    target.kind = JumpTarget::kTextOffset;
    // A definition in a library is located by file and line, one in the window's own text by
    // window and character offset.
    target.filePath = library;
    target.textLine = finder.Line();
    target.Go();
    return true;
  }
  return false;
}

// The definition in the window's own text, else in its libraries, is shown.
void OpenSubcircuitOfLine(CCTDraw& view, std::string_view statement) {
  const std::string name = SubcktNameOf(statement);
  if (!name.empty()) ShowSubcircuitDefinition(view, name, "");
}

}  // namespace

bool ShowSubcircuitDefinition(CCTDraw& view, std::string_view name, std::string_view file) {
  if (name.empty()) return false;
  JumpTarget& target = JumpTarget::Get();
  int firstLine = 0, lineCount = 0;
  if (FindSubcircuitDefinition(view.TextArea().Text(), name, firstLine, lineCount)) {
    target = JumpTarget{};
    target.kind = JumpTarget::kTextOffset;
    target.window = &view;
    target.textOffset = view.TextArea().LineIndex(firstLine);
    target.Go();
    return true;
  }
  std::vector<std::string> libraries = LibrariesOf(view.TextArea().Text());
  // Put in front, so the given file is searched before the libraries the text names.
  if (!file.empty()) libraries.insert(libraries.begin(), NormalizeLibraryName(file));
  return ShowLibraryDefinition(libraries, name, false);
}

bool ShowMacroDefinitionInLibraries(CCTDraw& view, std::string_view name) {
  return !name.empty() && ShowLibraryDefinition(LibrariesOf(view.TextArea().Text()), name, true);
}

void OpenDefinitionAtLine(CCTDraw& view, int line) {
  const CTxtEdit& edit = view.TextArea();
  int first = line;
  while (first > 1 && edit.GetLine(first).starts_with('+')) --first;
  std::string statement;
  // The length is tested before a line is added, so the last one may run past the limit; the cut
  // after the loop brings the statement back to 399 characters.
  for (int n = first; n < edit.GetLineCount() && statement.size() < kMaxStatement; ++n) {
    if (n > first && !edit.GetLine(n).starts_with('+')) break;
    // The blank replaces the "+", so that "X1 A B" followed by "+AMP" becomes "X1 A B AMP" and the
    // last word is still the subcircuit's name.
    if (n > first) statement += ' ';
    statement += n > first ? edit.GetLine(n).substr(1) : edit.GetLine(n);
  }
  // Without a ';' find gives npos, the largest value, and the minimum is then the length limit.
  statement = statement.substr(0, std::min(statement.find(';'), kMaxStatement));
  // The "X" branch does not pass through OpenDefinitionOfLine, so the analysis test is needed here
  // as well.
  if (CurrentAnalysisKind != kNoAnalysis) return;
  if (statement.starts_with('X') || statement.starts_with('x')) return OpenSubcircuitOfLine(view, statement);
  OpenDefinitionOfLine(statement);
}

void OpenDefinitionOfLine(std::string_view text) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  std::string_view rest;
  const std::string_view statement = Trimmed(text);
  if (const StatementKeyword* row = KeywordOf(statement, rest)) OpenNamedFile(row->kind, rest);
}
