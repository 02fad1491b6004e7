#pragma once
// The statement keywords of circuit text lines and SPICE text, by index. The
// define table matches .DEFINE and .FUNC with them; the netlist code uses the
// whole table.

#include <cstddef>
#include <string_view>

enum StatementKeywordIndex : int {
  kKeywordInclude = 0,
  kKeywordInc = 1,
  kKeywordParameters = 2,
  kKeywordDefine = 3,
  kKeywordIc = 4,
  kKeywordNodeset = 5,
  kKeywordOptions = 6,
  kKeywordOpt = 7,
  kKeywordSkipLLoop = 8,
  kKeywordModel = 9,
  kKeywordLibrary = 10,
  kKeywordLib = 11,
  kKeywordMacro = 12,
  kKeywordParam = 13,
  kKeywordFunc = 14,
  kKeywordLoadop = 15,
  kKeywordTr = 16,
  kKeywordHelp = 17,
  kKeywordTf = 18,
  kKeywordSens = 19,
  kStatementKeywordCount = 20,
};

// The keyword of an index ("" for an index outside the table).
std::string_view StatementKeyword(int index);

// The keyword's length when the text begins with keyword `index` (compared
// without regard to case) followed by white space, the end or "("; else 0.
// When .INCLUDE, .OPTIONS, .LIBRARY or .PARAM fails, the next row (.INC, .OPT,
// .LIB, .FUNC) is tried.
std::size_t MatchStatementKeyword(std::string_view text, int index);

// The same with a case-sensitive compare.
std::size_t MatchStatementKeywordCase(std::string_view text, int index);
