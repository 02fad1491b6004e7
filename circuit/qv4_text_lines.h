#pragma once
// The grid-text lines of a converted QV4 circuit: .DEFINE statements that
// nothing uses any more become comments.

#include <string_view>

class CircuitDocument;

// Whether a text line begins with the statement keyword (".DEFINE", ".pin",
// ...), without regard to case.
bool StartsWithKeyword(std::string_view line, std::string_view keyword);

// Every ".DEFINE" grid text whose name is used by no other grid text that
// begins with "." (".MUTUAL" lines do not count, nor uses right after an at
// sign) becomes a comment (its first character "*") and is selected; repeated
// until no line changes, since a define may be used only by another one.
// Returns the number of lines changed.
int CommentUnusedQv4Defines(CircuitDocument& document);

// A part whose QV4 name began with a digit got a new name: in every ".MUTUAL"
// grid text the first whole-word occurrence of the old name (between blanks
// or the ends of the line) becomes the new name. Returns the lines changed.
int RenameInQv4Mutuals(CircuitDocument& document, std::string_view oldName, std::string_view newName);
