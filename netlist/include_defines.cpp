/*
 * Reads the file named by an .INCLUDE line and sorts its lines: defines go to the circuit's define
 * table, other dot statements become text objects of the document, and the rest is dropped. A
 * define that fails ends the reading at once, and what was added before it stays.
 */
#include "netlist/include_defines.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/library_text.h"
#include "netlist/spice_circuit.h"

namespace {

// Include file names are cut to the width the statement allows.
constexpr std::size_t kMaxIncludeName = 259;

}  // namespace

std::string IncludeFilePath(std::string_view line) {
  // The match result is the offset of the text after the keyword. It is 0 for any other line,
  // which ReadDefinesFromFile turns away before calling here.
  std::string name(line.substr(MatchStatementKeyword(line, kKeywordInclude)));
  // Quotes become blanks first, so that the trim below also removes the blanks they leave at both
  // ends.
  std::replace(name.begin(), name.end(), '"', ' ');
  CollapseSpaces(name);
  TrimSpaces(name);
  if (name.size() > kMaxIncludeName) name.resize(kMaxIncludeName);
  const std::string found = SearchFolderList(name, kLibraryFolders);
  // With no hit in the library folders the name itself is returned, and the caller tries to open
  // that.
  if (found.empty()) return name;
  return FindFileNoCase(found).value_or(found);
}

int ReadDefinesFromFile(SpiceCircuit& circuit, std::string_view line, int level) {
  if (MatchStatementKeyword(line, kKeywordInclude) == 0) return status::kOk;
  const std::string path = IncludeFilePath(line);
  LibraryText file;
  if (const int status = file.Open(path); status != status::kOk) {
    ReportMessage("dE", circuit.View(), status, SetMessageFileName(path));
    return status::kAlreadyReported;
  }
  DefineTable& defines = *circuit.Defines();
  for (LibraryLine statement; file.Next(statement);) {
    // rfind from position 0 can match only at the start of the line.
    if (statement.written.rfind(".DEFINE", 0) == 0) {
      const int status =
          defines.ParseDefine(statement.written, level, nullptr, define_source::kIncludeFile, kKeywordDefine);
      if (status != status::kOk) return status;
      continue;
    }
    if (statement.text.empty() || statement.text[0] != '.') continue;
    GridText& text = *circuit.document.NewTextObject();
    text.text = statement.written;
    text.page = -1;  // a statement line, not drawn on any page
    text.node = 0;
    text.scope = static_cast<std::int16_t>(level);
    text.sourcePath = path;
  }
  return status::kOk;
}
