#pragma once
// The handlers of the dot statements that the SPICE reader runs itself
// (rows of the dot-command table). Each takes the circuit and the statement;
// the tokens are in the reader's token list.

#include <string_view>

class GridText;
class SpiceCircuit;

// .MODEL: parsed into the circuit's model statements at the current scope.
int ReadModelStatementLine(SpiceCircuit& circuit, std::string_view line);
// .OP: the operating point was asked for.
int ReadOpStatement(SpiceCircuit& circuit, std::string_view line);
// .IC and .NODESET: kept with their scope for the initial values.
int ReadNodesetStatement(SpiceCircuit& circuit, std::string_view line);
// .INC and .INCLUDE: the named file is read next (name in its own case;
// 15047 "Missing Quotes in %s." for a quote on one side only).
int ReadIncludeStatement(SpiceCircuit& circuit, std::string_view line);
// .LIB and .LIBRARY: the named library ("NOM.LIB" when none) joins the
// circuit's library list 0.
int ReadLibStatement(SpiceCircuit& circuit, std::string_view line);
// .LOADOP: a saved operating point is loaded.
int ReadLoadopStatement(SpiceCircuit& circuit, std::string_view line);
// .PARAM, .FUNC and .OPTIONS: kept as a statement line of the circuit (page
// -1, the source line as y, the scope); .PARAM and .FUNC also enter the
// circuit's define table.
int ReadStatementObject(SpiceCircuit& circuit, std::string_view line);

// A .PARAM or .FUNC statement line of the circuit into its define table at
// the line's scope (other lines are left alone); sourceKind tells where the
// line comes from (define_source, or -1 for a line read from a text). The
// reader's token list is used. 0 or 15055.
int ReadFuncStatement(SpiceCircuit& circuit, const GridText& statement, int sourceKind);

// The file name of an include or library statement: the text after the
// keyword and blanks in its case as written (the reader's unfolded line),
// trimmed, one pair of quotes removed. 15047 after reporting a quote on one
// side only.
int StatementFileName(std::string& name);
