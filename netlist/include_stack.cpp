/*
 * Finds and opens nested SPICE include files and keeps track of the stream being read. The work
 * goes through one static IncludeStack: OpenMainText or OpenMainFile fills slot 0,
 * PushIncludeStream opens the slot above, and NextLineAvailable drops exhausted slots until one
 * has text. Relative paths are resolved against the name stored for the innermost slot, so names
 * and streams have to move together with the depth.
 */
#include "netlist/include_stack.h"

#include <filesystem>

#include "core/document_registry.h"
#include "core/file_paths.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"

namespace {

// A colon in second place marks a drive, so "C:a.inc" is not relative; neither is an empty path.
bool IsRelative(std::string_view path) {
  return !path.empty() && path.front() != '/' && path.front() != '\\' &&
         !(path.size() > 1 && path[1] == ':');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

std::string ResolveIncludePath(std::string_view name, std::string_view includingName) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (IsRelative(path)) {
    const std::string folder = FolderOf(includingName);
    // An including name without a slash, such as a window title, gives no folder, and the search
    // goes straight to the library folders.
    if (!folder.empty()) {
      if (std::optional<std::string> found = FindFileNoCase(folder + "/" + path)) return *found;
    }
  }
  std::string resolved = path;
  if (ResolveFilePath(resolved, kLibraryFolders) == status::kOk) return resolved;
  if (std::optional<std::string> found = FindFileNoCase(path)) return *found;
  return path;
}

bool StatementFileArgument(std::string_view line, std::string& name) {
  std::size_t start = 0;
  while (start < line.size() && line[start] != ' ' && line[start] != '\t') ++start;
  std::string text(line.substr(start));
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  std::string_view trimmed = Trim(text);
  const bool opens = trimmed.starts_with('"');
  // The size test lets a lone quote count as opening only, not as its own closing quote.
  const bool closes = trimmed.size() > 1 && trimmed.ends_with('"');
  if (opens != closes || trimmed == "\"") {
    name = trimmed;
    return false;
  }
  if (opens) trimmed = Trim(trimmed.substr(1, trimmed.size() - 2));
  name = trimmed;
  return true;
}

IncludeStack& SpiceIncludeStack() {
  static IncludeStack stack;
  return stack;
}

bool StreamHasMore(TextStream& stream) {
  if (stream.Mode() != TextStream::kReading) return false;
  const std::int64_t position = stream.Tell();
  const int lineNumber = stream.Line();
  std::string line;
  const int code = ReadStreamLine(stream, line, 2, false);
  // The trial read moves both the position and the line counter, so both are put back for the real
  // read.
  stream.Seek(position);
  stream.SetLine(lineNumber);
  return code == status::kOk;
}

bool NextLineAvailable() {
  IncludeStack& stack = SpiceIncludeStack();
  while (stack.depth >= 0) {
    if (StreamHasMore(stack.Innermost())) return true;
    // Stream 0 is left open when exhausted; closing it is up to the caller.
    if (stack.depth == 0) return false;
    PopIncludeStream();
  }
  return false;
}

void OpenMainText(OpenDocumentText* text, std::string_view title) {
  IncludeStack& stack = SpiceIncludeStack();
  stack.depth = 0;
  stack.streams[0].OpenDocument(text, 0, 0);
  stack.names[0] = title;
}

int OpenMainFile(std::string_view path) {
  IncludeStack& stack = SpiceIncludeStack();
  stack.depth = 0;
  stack.names[0] = path;
  return stack.streams[0].OpenReadShared(path, 0, 0, TextStream::kToEndOfFile);
}

int PushIncludeStream(std::string_view path, int scope) {
  IncludeStack& stack = SpiceIncludeStack();
  // The last slot is 14, so a push at depth 13 still fits and one at depth 14 is refused.
  if (stack.depth >= kIncludeStreamCount - 1) {
    ReportMessage("LE", scope, kTooManyIncludes);
    return status::kAlreadyReported;
  }
  // Must come before the depth is raised, while InnermostName still gives the including file.
  const std::string resolved = ResolveIncludePath(path, stack.InnermostName());
  // The slot is taken before the open is tried, so a failed open also needs one pop.
  ++stack.depth;
  stack.names[static_cast<std::size_t>(stack.depth)] = resolved;
  return stack.Innermost().OpenReadShared(resolved, 0, 0, TextStream::kToEndOfFile);
}

int PopIncludeStream() {
  IncludeStack& stack = SpiceIncludeStack();
  if (stack.depth < 0) return status::kOk;
  // Taken before the depth is lowered, because Innermost follows the depth.
  TextStream& stream = stack.Innermost();
  stack.names[static_cast<std::size_t>(stack.depth)].clear();
  --stack.depth;
  return stream.Close();
}

void PopAllIncludeStreams() {
  while (SpiceIncludeStack().depth >= 0) PopIncludeStream();
}
