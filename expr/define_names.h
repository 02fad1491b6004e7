#pragma once
// Names, argument lists and error locations of define statements.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// 0 when the name may be defined; else 1 after reporting 10889 (a predefined
// name of the expression language used the same way, PI excepted: a define
// with arguments may not be named like a function of the language, one
// without arguments not like a name that takes none, such as T, TEMP or F) or
// 10886 (not an identifier).
int CheckDefineName(std::string_view name, int level, const void* source, int sourceKind,
                    bool hasArgs);

// Records where a define error lies for the jump-to-error command, unless a
// location is already recorded for the report to come or no circuit is active.
void SetErrorLocation(int level, const void* source, int sourceKind);

// The position of the ")" that closes a "(" at the start of the text (only
// parentheses count); 0 when the text does not start with "(" or the
// parenthesis is not closed.
std::size_t MatchParen(std::string_view text);

// Splits the text after a "(" at its top-level commas up to the ")" that
// closes it; the pieces are trimmed of blanks, and "()" gives no piece. The
// number of pieces, or -1 when there is no closing ")" or anything but blanks
// follows it.
int SplitArgumentList(std::vector<std::string>& pieces, std::string_view text);

// The upper-cased name qualified by its scope: "'QVRLINC'.R1" at level 0, the
// name alone at level 1 (or a negative level), the scope's name, a dot and the
// name deeper ("X1.R1"). A deeper level without an active circuit or scope
// entry gives the name alone.
std::string ScopedName(std::string_view name, int level);

class CircuitObject;

// ScopedName of the part's PART attribute at the part's scope level, asked of
// the active circuit; empty when there is no part, no active circuit or no
// name.
std::string PartScopedName(const CircuitObject* part);

// Every CR and LF becomes a blank and runs of blanks shrink to one.
void CollapseLineBreaks(std::string& text);

