/*
 * Turns a library's text into logical SPICE lines, each with the place where it began. Open or
 * SetText loads the whole text and puts the cursor at the start, and Seek moves it to a place
 * recorded earlier. Next then takes one statement with its continuation lines from the cursor, a
 * byte position and a line count that advance together. The two free functions pick words out of
 * lines already in normal form.
 */
#include "netlist/library_text.h"

#include "core/char_classes.h"
#include "core/document_registry.h"
#include "core/legacy_text.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_stream.h"
#include "expr/continuation_lines.h"
#include "netlist/library_windows.h"

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

int ReadWholeFile(std::string_view path, std::string& text) {
  TextStream stream;
  // Text mode on Windows would turn CR LF into LF, and offsets after the first line would no
  // longer match the file.
  if (const int code = stream.OpenFileRead(path, "rb"); code != status::kOk) return code;
  text.clear();
  // Byte for byte, so that positions are file offsets.
  std::FILE* file = stream.File();
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return stream.Close();
}

}  // namespace

int LibraryText::Open(std::string_view path) {
  path_ = path;
  position_ = 0;
  line_ = 0;
  if (auto circuitText = CurrentLibraryWindows().CircuitFileText(path)) {
    kind_ = library_kind::kCircuitFile;
    text_ = std::move(*circuitText);
    return status::kOk;
  }
  kind_ = library_kind::kSpiceText;
  if (const OpenDocumentText* document = CurrentDocumentRegistry().FindDocumentToRead(path)) {
    text_ = document->Text();
    return status::kOk;
  }
  return ReadWholeFile(path, text_);
}

void LibraryText::SetText(std::string text) {
  text_ = std::move(text);
  kind_ = library_kind::kSpiceText;
  position_ = 0;
  line_ = 0;
}

// A negative position becomes 0 and one past the end becomes the end, where Next returns false.
// The line number is stored unchecked, so it must belong to the position.
void LibraryText::Seek(std::int64_t position, int line) {
  position_ = position < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(position), text_.size());
  line_ = line;
}

// The physical line at the position without its line end; the position moves
// past the line end (LF, CR LF or a lone CR).
std::string_view LibraryText::PhysicalLine(std::size_t& position) const {
  const std::size_t start = position;
  while (position < text_.size() && !IsLineEnd(text_[position])) ++position;
  const std::string_view line(text_.data() + start, position - start);
  if (position < text_.size() && text_[position] == '\r') ++position;
  if (position < text_.size() && text_[position] == '\n') ++position;
  return line;
}

// Only looks ahead: the position is a copy, so the caller still has to consume the line.
bool LibraryText::ContinuesStatement(std::size_t position) const {
  while (position < text_.size() && IsBlankOrTab(text_[position])) ++position;
  if (position >= text_.size()) return false;
  const char c = text_[position];
  return c == '+' || c == '*' || c == ';' || IsLineEnd(c);
}

bool LibraryText::Next(LibraryLine& line, bool raw) {
  if (position_ >= text_.size()) return false;
  line.position = static_cast<std::int64_t>(position_);
  line.line = line_;
  std::string joined(PhysicalLine(position_));
  ++line_;
  // A raw statement ends with its last "+" line: the comment and empty lines
  // after it are no text of it (its parameters would read them).
  std::size_t statementLength = joined.size();
  while (position_ < text_.size() && ContinuesStatement(position_)) {
    joined += '\n';
    const std::string_view physical = PhysicalLine(position_);
    joined += physical;
    ++line_;
    const std::size_t first = physical.find_first_not_of(" \t");
    // For ".PARAM A=1", "+ B=2" and "* note" the length stops at 10 + 1 + 5 = 16, while the
    // position still moves past the note. A comment between two "+" lines stays in.
    if (first != std::string_view::npos && physical[first] == '+') statementLength = joined.size();
  }
  // The length counts undecoded bytes, so the cut has to come before the decoding.
  if (raw) joined.resize(statementLength);
  DecodeLegacyText(joined);
  if (raw) {
    line.text = CopyUpperCase(joined);
    line.written.clear();
    return true;
  }
  JoinContinuationLines(joined, false);
  for (char& c : joined) {
    if (HasCharClass(c, CC_SPACE)) c = ' ';
  }
  TrimSpaces(joined);
  line.text = CopyUpperCase(joined);
  line.written = std::move(joined);
  return true;
}

// ".MODEL" matches ".MODEL X" but not ".MODELS X"; a tab after the word would not match.
bool LineBeginsWithWord(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word && (line.size() == word.size() || line[word.size()] == ' ');
}

std::string_view SecondWord(std::string_view line) {
  std::size_t start = line.find(' ');
  if (start == std::string_view::npos) return {};
  while (start < line.size() && line[start] == ' ') ++start;
  // A blank at the very end leaves start at the line's size, and substr then gives an empty view.
  const std::size_t end = line.find(' ', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}
