/*
 * Registers a library in two stages: NameToRegister settles the name to be written, copying the
 * file or asking the user on the way, and AddLibraryToNomLib then adds the line unless the library
 * is reached already. The line goes into an open window's text when there is one, otherwise into
 * the file on disk. Files are read and rewritten whole, so a rewrite starts from the complete old
 * contents. ReadSubcktHeaderLine stands apart and only reads.
 */
#include "libedit/library_registration.h"

#include <cstdio>
#include <filesystem>

#include "core/composed_message.h"
#include "core/document_registry.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "libedit/library_lookup.h"
#include "netlist/library_list.h"
#include "netlist/spice_lines.h"

namespace {

constexpr int kStyleYesNoCancelQuestion = 0x23;

// The whole file; nothing when it cannot be opened (code set).
std::optional<std::string> ReadBytes(const std::string& path, int& code) {
  FilePtr file = OpenBinaryRead(path);
  if (!file) {
    code = ErrnoToMessageCode();
    return std::nullopt;
  }
  std::string bytes;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;) bytes.append(block, n);
  // fread returns 0 both at the end of the file and on an error, so ferror tells the two apart;
  // bytes read before an error are dropped, not returned.
  code = std::ferror(file.get()) ? ErrnoToMessageCode() : status::kOk;
  if (code != status::kOk) return std::nullopt;
  return bytes;
}

bool SameBytes(const std::string& a, const std::string& b) {
  int code = 0;
  const std::optional<std::string> first = ReadBytes(a, code);
  const std::optional<std::string> second = ReadBytes(b, code);
  // A file that cannot be read counts as different, so NameToRegister asks before replacing it.
  return first && second && *first == *second;
}

// Copies the file over the target through a temporary file; false when that failed.
bool CopyWhole(const std::string& source, const std::string& target) {
  int code = 0;
  const std::optional<std::string> bytes = ReadBytes(source, code);
  if (!bytes) return false;
  TextStream out;
  if (out.OpenReplace(target) != status::kOk) return false;
  out.WriteText(*bytes);
  return out.Close() == status::kOk;
}

// The name nom.lib gets for the file: the bare name of a copy in the library
// folder, or the path the user gave; none when the user cancelled.
std::optional<std::string> NameToRegister(std::string_view file, bool copy, int kind) {
  std::string source(file);
  ResolveFilePath(source, kind);
  std::string target = GetFileNameAndExt(source);
  CompleteFilePath(target, kind);
  const std::string bare = GetFileNameAndExt(source);
  // The file is already the one in the library folder: its bare name is enough, whether or not a
  // copy was wanted.
  if (EqualsNoCase(target, source)) return bare;
  if (!copy) return std::string(file);
  if (!std::filesystem::exists(target) || SameBytes(source, target)) {
    // A target that exists here has the same bytes, so nothing is written. When the copy fails,
    // the library is still registered, by its resolved path.
    if (std::filesystem::exists(target) || CopyWhole(source, target)) return bare;
    return source;
  }
  const int answer = ReportMessage(
      "FS", "The library folder already holds another %s:\n%s\n\nReplace it with %s?\n(No uses your file where it is.)",
      kStyleYesNoCancelQuestion, bare, target, source);
  if (answer == kButtonCancel) return std::nullopt;
  // No, and a Yes whose copy failed, both end at the resolved source path.
  if (answer == kButtonYes && CopyWhole(source, target)) return bare;
  return source;
}

bool EndsWithLineBreak(std::string_view text) {
  // Empty text counts as ended, so a line added to an empty file gets no blank line before it.
  return text.empty() || text.back() == '\n' || text.back() == '\r';
}

// The line at the end of the file, rewritten whole; the file's own line
// break is used.
int AppendToFile(const std::string& path, std::string_view line) {
  int code = 0;
  std::optional<std::string> bytes = ReadBytes(path, code);
  if (bytes) {
    // One CR LF anywhere selects CR LF for both breaks added below. A file ending in an unfinished
    // line gets that line closed first, so the new line never runs into it.
    const std::string_view lineBreak = bytes->find("\r\n") != std::string::npos ? "\r\n" : "\n";
    if (!EndsWithLineBreak(*bytes)) bytes->append(lineBreak);
    bytes->append(line).append(lineBreak);
    TextStream out;
    code = out.OpenReplace(path);
    if (code == status::kOk) {
      out.WriteText(*bytes);
      code = out.Close();
    }
  }
  // A failed read arrives here with its own code, so an unreadable file is reported and not
  // created.
  if (code != status::kOk) {
    ReportMessage("EM", code, "File:", path);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

// The first word after ".SUBCKT".
std::string_view SubcktName(std::string_view line) {
  // Skips the 7 characters of ".SUBCKT", which the caller has checked for. ".SUBCKT  AMP 1 2"
  // gives "AMP"; the result points into the caller's line.
  std::string_view rest = line.substr(7);
  const std::size_t from = rest.find_first_not_of(' ');
  if (from == std::string_view::npos) return {};
  rest.remove_prefix(from);
  return rest.substr(0, rest.find(' '));
}

// nom.lib's own .lib lines (its open window's text first) name the library:
// the index search may not see a line appended a moment ago.
bool NomLibNames(const std::string& nomLib, const std::string& library) {
  TextStream stream;
  if (stream.OpenReadShared(nomLib, -1, 0, TextStream::kNoReadRange) != status::kOk) return false;
  std::string line, written;
  while (ReadLogicalLine(stream, line, kLogicalLineStatementsOnly, &written) == status::kOk) {
    // The keyword is tested on the processed line, but the name is taken from the text as written,
    // after the 5 characters of ".LIB ".
    if (line.starts_with(".LIB ") && EqualsNoCase(NormalizeLibraryName(written.substr(5)), library)) return true;
  }
  return false;
}

}  // namespace

void RegisterLibraryFile(std::string_view file, bool copy, int kind) {
  if (std::optional<std::string> name = NameToRegister(file, copy, kind)) AddLibraryToNomLib(*name);
}

int AddLibraryToNomLib(std::string_view name) {
  const std::string library = NormalizeLibraryName(name);
  const std::string nomLib = NormalizeLibraryName("");
  // Normalized names are compared, while the line appended below keeps the name as it was passed
  // in.
  if (EqualsNoCase(library, nomLib) || NomLibNames(nomLib, library)) return status::kOk;
  LibrarySearch search;
  search.mode = library_search::kHasFile;
  search.name = library;
  if (SearchLibraries(search) == 0) return status::kOk;
  const std::string line = FormatText(".lib \"%s\"", name);
  // When an open document takes the line, the file is not rewritten here.
  if (CurrentDocumentRegistry().AppendLineToOpenDocument(nomLib, line)) return status::kOk;
  return AppendToFile(nomLib, line);
}

std::optional<std::string> ReadSubcktHeaderLine(std::string_view file, std::string_view name, int& error) {
  error = status::kOk;
  std::string path(file);
  if (TrimSpaces(path).empty()) return std::nullopt;
  ResolveFilePath(path, kLibraryFolders);
  TextStream stream;
  if (const int code = stream.OpenReadShared(path, -1, 0, TextStream::kNoReadRange)) {
    error = code;
    return std::nullopt;
  }
  const std::string wanted = CopyUpperCase(name);
  std::string line;
  while (ReadLogicalLine(stream, line, 0) == status::kOk) {
    if (!line.starts_with(".SUBCKT ") || SubcktName(line) != wanted) continue;
    // The blanks left by the continuation marks fold into one.
    std::string joined;
    // Drops a blank that follows a blank: ".SUBCKT AMP 1   2" becomes ".SUBCKT AMP 1 2". The first
    // matching subcircuit in the file is the one returned.
    for (char c : line) {
      if (c != ' ' || joined.empty() || joined.back() != ' ') joined += c;
    }
    return joined;
  }
  return std::nullopt;
}
