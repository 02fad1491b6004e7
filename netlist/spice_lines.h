#pragma once
// Logical SPICE lines: one statement made of its physical line and every
// following line that begins (after blanks and tabs) with "+", "*" or ";" or
// is empty. Every reader of SPICE-like text reads through here.

#include <string>

#include "core/text_stream.h"

// Flags of ReadLogicalLine.
inline constexpr int kLogicalLineRaw = 1;             // no upper-casing or blank folding; marks and comments kept
inline constexpr int kLogicalLineStatementsOnly = 2;  // a line that does not begin with "." gives no text
inline constexpr int kLogicalLineKeepEnd = 4;         // trailing line breaks and blanks kept
inline constexpr int kLogicalLineStopAtComments = 8;  // comment and empty lines after the statement stay unread

// Set by callers that copy text verbatim: with kLogicalLineRaw the physical
// lines are then not joined either.
extern bool RawLineMode;

// Reads the next logical line into `text`. The stream's logical-line start
// becomes the line counter before the statement (messages show it plus 1).
// Unless raw, continuation marks and ";" comments are blanked, the text is
// upper-cased (a-z only), white space becomes blanks and the ends are trimmed.
// 0, 15007 at the end of the text, or the stream's error. `unfolded`, when
// given, receives the text before the case and blank folding: the same
// characters at the same positions in their case as written.
int ReadLogicalLine(TextStream& stream, std::string& text, int flags, std::string* unfolded = nullptr);

// ReadLogicalLine without flags.
int ReadStatementLine(TextStream& stream, std::string& text);
