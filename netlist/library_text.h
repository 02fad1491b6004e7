#pragma once
// LibraryText: the text of one model library (a SPICE text file, the unsaved
// text of its window, or the text area of a circuit file) held in memory and
// read as logical SPICE lines with the byte position and line number at which
// each begins, so that an index can point back at a statement.
//
// A logical line is a statement's physical line and the lines after it that
// are empty or begin, after blanks, with "+", "*" or ";".

#include <cstdint>
#include <string>
#include <string_view>

// How the text was opened (the file-record types of an index).
namespace library_kind {
inline constexpr int kCircuitFile = 1;  // the text area of a circuit file
inline constexpr int kSpiceText = 2;    // a plain SPICE text file
inline constexpr int kBinary = 3;       // a binary model library
}  // namespace library_kind

struct LibraryLine {
  // Normal form: upper case, continuation lines joined, comments and line
  // breaks made blanks, white space made blanks. Raw form: the physical lines
  // upper-cased as written, joined by "\n".
  std::string text;
  std::string written;        // the normal form in its own case (file names)
  std::int64_t position = 0;  // byte offset of the statement's first line
  int line = 0;               // number of lines before it
};

class LibraryText {
 public:
  // Reads the library: the circuit text when the window layer gives one (kind
  // 1), else the unsaved text of an open window or the file (kind 2). Returns
  // 0 or the open error (the file name stored for the message).
  int Open(std::string_view path);
  // A text given directly (kind 2).
  void SetText(std::string text);

  int Kind() const { return kind_; }
  const std::string& Text() const { return text_; }
  const std::string& Path() const { return path_; }

  // Moves to a byte position; `line` is the number of lines before it.
  void Seek(std::int64_t position, int line);
  // The whole text as read.
  std::string_view Contents() const { return text_; }
  // The byte position of the next line to be read.
  std::int64_t Position() const { return static_cast<std::int64_t>(position_); }
  // The next logical line; false at the end.
  bool Next(LibraryLine& line, bool raw = false);

 private:
  std::string_view PhysicalLine(std::size_t& position) const;
  bool ContinuesStatement(std::size_t position) const;

  std::string path_;
  std::string text_;
  int kind_ = library_kind::kSpiceText;
  std::size_t position_ = 0;
  int line_ = 0;
};

// The statement keyword's text, for lines in normal form: true when the line
// begins with the word (exact, upper case) followed by a blank or the end.
bool LineBeginsWithWord(std::string_view line, std::string_view word);
// The word after the first word of a line in normal form (empty when none).
std::string_view SecondWord(std::string_view line);
