#pragma once
// The stack of open SPICE text streams: stream 0 is the text being read (a
// text circuit, a library file, a subcircuit source), streams 1 to 14 the
// include files opened by .INCLUDE statements.

#include <array>
#include <string>
#include <string_view>

#include "core/text_stream.h"

class OpenDocumentText;

inline constexpr int kIncludeStreamCount = 15;

struct IncludeStack {
  std::array<TextStream, kIncludeStreamCount> streams;
  // The name messages show after "File:": the file path, or the window title
  // for a window's own text.
  std::array<std::string, kIncludeStreamCount> names;
  int depth = -1;  // the innermost open stream, -1 none

  TextStream& Innermost() { return streams[static_cast<std::size_t>(depth < 0 ? 0 : depth)]; }
  const std::string& InnermostName() const { return names[static_cast<std::size_t>(depth < 0 ? 0 : depth)]; }
};

// The reader's stack (program-wide; one reading at a time).
IncludeStack& SpiceIncludeStack();

// True while the stream has unread text.
bool StreamHasMore(TextStream& stream);

// StreamHasMore of the innermost stream; an exhausted include stream is
// popped and the stream below is tested. False only at depth 0 or below.
bool NextLineAvailable();

// Opens stream 0 on a document's text under a title; the depth becomes 0.
void OpenMainText(OpenDocumentText* text, std::string_view title);
// Opens stream 0 on a file; the depth becomes 0. The open status.
int OpenMainFile(std::string_view path);

// The file named by an .INCLUDE or .LIB line (as written, case kept): the
// text after the keyword, trimmed, its quotes removed. False when a quote is
// unmatched; the name then holds the text as written.
bool StatementFileArgument(std::string_view line, std::string& name);

// Where an include file is: a relative name is looked for in the folder of
// the including file first, then in the library folders; the case of the name
// is kept.
std::string ResolveIncludePath(std::string_view name, std::string_view includingName);

// Opens an include file on the next stream. A relative name is looked for in
// the folder of the including stream first, then in the library folders; the
// case of the name is kept. 15055 after reporting 10907 "Too many .includes."
// (scope for the message) when 15 streams are open; else the open status.
int PushIncludeStream(std::string_view path, int scope);

// Closes the innermost stream and lowers the depth; the close status.
int PopIncludeStream();

// Pops every stream, stream 0 included (depth -1).
void PopAllIncludeStreams();
