/*
 * These handlers turn one dot statement into state of the circuit or the reader. They work on the
 * token list the reader has filled, except where a file name needs the unfolded line or an
 * expression the whole text. Some only set a flag or store the line, while .PARAM and .FUNC lines
 * go through one shared path into the define table. That path is reached from the reader's
 * dispatch with tokens in place, or from ReadFuncStatement, which tokenizes first.
 */
#include "netlist/dot_statements.h"

#include <algorithm>

#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/device_line.h"
#include "netlist/include_stack.h"
#include "netlist/library_list.h"
#include "netlist/model_statement.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kMissingQuotes = 15047;
// Source kind of defines read from lines of a text.
constexpr int kReadLineSource = -1;
constexpr int kBracedParam = 1;

// The loops below end at an empty token, so they rely on the list giving one at the end of the
// statement.
const std::string& Token(std::size_t index) { return SpiceReader().tokens[index]; }

// One value of a .PARAM item from the token index on: a braced group as the
// same text in parentheses, a sign joined to the token after it, or one token.
int ReadParamValue(std::size_t& index, std::string& value) {
  value.clear();
  if (Token(index) == "{") {
    int depth = 0;
    value = "(";
    for (++index; !Token(index).empty(); ++index) {
      if (Token(index) == "{") ++depth;
      // Depth counts inner groups only. In "{A+{B}}" the first "}" finds depth 1, lowers it to 0
      // and is kept; the second finds 0 and ends the group, giving "(A+{B})".
      if (Token(index) == "}" && depth-- == 0) break;
      value += Token(index);
    }
    // An empty token here means the statement ended before the group was closed.
    if (Token(index).empty()) return ReportMessage("E", kExpecting, "}"), status::kAlreadyReported;
    ++index;
    value += ')';
  } else if ((Token(index) == "+" || Token(index) == "-") && !Token(index + 1).empty()) {
    // "-" followed by "5" becomes the one value "-5", and both tokens are consumed.
    value = Token(index) + Token(index + 1);
    index += 2;
  } else if (!Token(index).empty() && Token(index) != ",") {
    value = Token(index++);
  }
  // Reached with nothing when the item ends at once or a comma stands where the value belongs, as
  // in "A=,".
  if (value.empty()) return ReportMessage("E", kExpecting, "<value>"), status::kAlreadyReported;
  ConvertSpiceExpression(value);
  return status::kOk;
}

// Both "=" and the comma between items are optional, so "A=1, B=2" and "A 1 B 2" read alike. The
// first failing item ends the statement, and the items before it have already been added.
int ReadParamItems(SpiceCircuit& circuit, const GridText& statement, int sourceKind) {
  DefineTable* defines = circuit.Defines();
  if (!defines) return status::kOk;
  // Token 0 is the keyword itself.
  std::size_t index = 1;
  std::string value;
  while (!Token(index).empty()) {
    const std::string name = Token(index++);
    if (Token(index) == "=") ++index;
    if (const int code = ReadParamValue(index, value)) return code;
    if (const int code = defines->Add(name, std::nullopt, value, statement.scope, &statement, sourceKind,
                                      kBracedParam, std::nullopt)) {
      return code;
    }
    if (Token(index) == ",") ++index;
  }
  return status::kOk;
}

int ReadFuncDefinition(SpiceCircuit& circuit, const GridText& statement, int sourceKind) {
  DefineTable* defines = circuit.Defines();
  if (!defines) return status::kOk;
  // The conversion edits its argument in place, so it gets a copy and the statement keeps its text
  // as written.
  std::string text = statement.text;
  ConvertSpiceExpression(text);
  return defines->ParseDefine(text, statement.scope, &statement, sourceKind, kKeywordFunc);
}

// The statement's tokens are in the reader's token list.
int ReadTokenizedFuncStatement(SpiceCircuit& circuit, const GridText& statement, int sourceKind) {
  // The keyword is matched in the statement's text, not in the tokens. Another statement, such as
  // .OPTIONS, falls through with 0.
  if (MatchStatementKeyword(statement.text, kKeywordFunc)) return ReadFuncDefinition(circuit, statement, sourceKind);
  if (MatchStatementKeyword(statement.text, kKeywordParam)) return ReadParamItems(circuit, statement, sourceKind);
  return status::kOk;
}

}  // namespace

int ReadModelStatementLine(SpiceCircuit& circuit, std::string_view line) {
  const IncludeStack& stack = SpiceIncludeStack();
  ModelStatementSource source;
  source.kind = stack.depth > 0 ? model_source::kTextFile : model_source::kCircuitText;
  // Depth 0 or below selects slot 0, as an index must not be negative.
  source.line = SpiceIncludeStack().streams[static_cast<std::size_t>(std::max(stack.depth, 0))].LogicalLineStart();
  source.fileName = stack.InnermostName();
  return ParseModelStatement(circuit, line, circuit.LastScopeIndex(), source);
}

int ReadOpStatement(SpiceCircuit&, std::string_view) {
  SpiceReader().operatingPointSeen = true;
  return status::kOk;
}

int ReadNodesetStatement(SpiceCircuit& circuit, std::string_view line) {
  // The line is a view, so a copy is stored to outlast the reading of this line.
  SpiceReader().initialConditionStatements.emplace_back(std::string(line), circuit.LastScopeIndex());
  return status::kOk;
}

int StatementFileName(std::string& name) {
  if (StatementFileArgument(SpiceReader().unfoldedLine, name)) return status::kOk;
  // The name is set before the report because the message text inserts it.
  SetMessageFileName(name);
  ReportMessage("E", kMissingQuotes);
  return status::kAlreadyReported;
}

int ReadIncludeStatement(SpiceCircuit& circuit, std::string_view line) {
  std::string name;
  if (const int code = StatementFileName(name)) return code;
  const int code = PushIncludeStream(name, circuit.LastScopeIndex());
  // These two codes need no more work here. With any other, the stream is popped before the error
  // is reported on the including line.
  if (code == status::kOk || code == status::kAlreadyReported) return code;
  PopIncludeStream();
  return ReportLineError(code, line, name);
}

int ReadLibStatement(SpiceCircuit& circuit, std::string_view) {
  std::string name;
  if (const int code = StatementFileName(name)) return code;
  FindLibraryInList(circuit.libraries, name, 0, false);
  return status::kOk;
}

int ReadLoadopStatement(SpiceCircuit&, std::string_view) {
  SpiceReader().loadOperatingPoint = true;
  return status::kOk;
}

int ReadStatementObject(SpiceCircuit& circuit, std::string_view line) {
  const IncludeStack& stack = SpiceIncludeStack();
  // The define table is handed this object's address as the source, so the statement is an object
  // of the document and not a local.
  GridText& statement = *circuit.document.NewTextObject();
  statement.text = line;
  statement.page = -1;
  statement.node = -1;
  statement.y = SpiceIncludeStack().streams[static_cast<std::size_t>(std::max(stack.depth, 0))].LogicalLineStart();
  // The scope has to be set before the call below, which adds the defines at statement.scope.
  statement.scope = static_cast<std::int16_t>(circuit.LastScopeIndex());
  statement.sourcePath = stack.InnermostName();
  return ReadTokenizedFuncStatement(circuit, statement, kReadLineSource);
}

int ReadFuncStatement(SpiceCircuit& circuit, const GridText& statement, int sourceKind) {
  // Only the tokens come from this upper-case copy, with its line breaks collapsed. A .FUNC is
  // parsed from the statement's own text. Tokens the reader held before are replaced.
  std::string text = CopyUpperCase(statement.text);
  CollapseLineBreaks(text);
  if (const int code = SpiceReader().tokens.Tokenize(text, kTokenizeWords)) return code;
  return ReadTokenizedFuncStatement(circuit, statement, sourceKind);
}
