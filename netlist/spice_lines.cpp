/*
 * Reads one statement from a TextStream together with the lines that belong to it. The end of a
 * statement shows only once the next line has been read, so the stream is then set back to the
 * start of that line, position and line number together. The collected text is joined, trimmed and
 * folded to upper case as the flags ask.
 */
#include "netlist/spice_lines.h"

#include <limits>

#include "core/status_codes.h"
#include "expr/continuation_lines.h"

// Has an effect only together with kLogicalLineRaw; continuation lines then stay unjoined.
bool RawLineMode = false;

namespace {

constexpr int kUnlimitedLine = std::numeric_limits<int>::max();

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::size_t FirstNonBlank(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlankOrTab(line[i])) ++i;
  return i;
}

// An empty line, or one whose first character after blanks is "+", "*" or
// ";", belongs to the statement before it.
bool ContinuesStatement(const std::string& line) {
  const std::size_t i = FirstNonBlank(line);
  return i == line.size() || line[i] == '+' || line[i] == '*' || line[i] == ';';
}

bool IsContinuation(const std::string& line) {
  const std::size_t i = FirstNonBlank(line);
  return i < line.size() && line[i] == '+';
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Upper case for a-z, white space made blanks, both ends trimmed.
void FoldStatement(std::string& text) {
  std::string folded;
  folded.reserve(text.size());
  for (char c : text) {
    if (IsWhiteSpace(c)) c = ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Only leading blanks are dropped here; runs inside the text keep their length.
    if (c == ' ' && folded.empty()) continue;
    folded += c;
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  text = std::move(folded);
}

void CutTrailingBreaks(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
}

// Where the statement text ends when comment lines after it stay unread.
struct StatementEnd {
  std::int64_t position = 0;
  int line = 0;
  std::size_t length = 0;
};

}  // namespace

int ReadLogicalLine(TextStream& stream, std::string& text, int flags, std::string* unfolded) {
  text.clear();
  stream.SetLogicalLineStart(stream.Line());
  std::string line;
  if (const int code = ReadStreamLine(stream, line, kUnlimitedLine, false)) {
    if (code == status::kEndOfFile) stream.SetLine(stream.LogicalLineStart());
    return code;
  }
  text.assign(line, FirstNonBlank(line));
  StatementEnd end{stream.Tell(), stream.Line(), text.size()};
  for (;;) {
    const std::int64_t position = stream.Tell();
    const int lineNumber = stream.Line();
    const int code = ReadStreamLine(stream, line, kUnlimitedLine, false);
    if (code == status::kEndOfFile) {
      stream.SetLine(lineNumber);
      break;
    }
    if (code != status::kOk) return code;
    if (!ContinuesStatement(line)) {
      stream.Seek(position);
      stream.SetLine(lineNumber);
      break;
    }
    text += '\n';
    text += line;
    // Only "+" lines move the end. Given the lines "R1 1 0", "+ 5k" and "* note",
    // kLogicalLineStopAtComments ends the text after 5k and leaves the note for the next read.
    if (IsContinuation(line)) end = {stream.Tell(), stream.Line(), text.size()};
  }
  if (flags & kLogicalLineStopAtComments) {
    stream.Seek(end.position);
    stream.SetLine(end.line);
    text.resize(end.length);
  }
  // A skipped statement gives empty text with kOk, its following lines already consumed, and
  // unfolded is not written.
  if ((flags & kLogicalLineStatementsOnly) && !text.starts_with('.')) {
    text.clear();
    return status::kOk;
  }
  const bool raw = (flags & kLogicalLineRaw) != 0;
  // Joining must come before FoldStatement, which turns line breaks into blanks.
  if (!(RawLineMode && raw)) JoinContinuationLines(text, raw);
  if (!(flags & kLogicalLineKeepEnd)) CutTrailingBreaks(text);
  // The caller gets the joined text before its case is changed.
  if (unfolded) *unfolded = text;
  if (!raw) FoldStatement(text);
  return status::kOk;
}

int ReadStatementLine(TextStream& stream, std::string& text) { return ReadLogicalLine(stream, text, 0); }
