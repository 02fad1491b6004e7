#pragma once
// The definitions a circuit needs before its parts are built: .DEFINE,
// .PARAM and .FUNC symbols, .MODEL statements, .LIB libraries and the
// statements that switch checks. They come from the global include file of
// the program folder, the text area of a circuit window and the statement
// lines of the circuit (texts placed on the schematic and lines read from
// the text area).

#include <string>

class CircuitObject;
class DefineTable;
class GridText;
class SpiceCircuit;
class TextStream;

// Modes of ReadDefinitionSources.
namespace definition_read {
inline constexpr int kForBuild = 0;         // everything a build needs
inline constexpr int kDefinitionsOnly = 2;  // the defines alone, to evaluate an expression
}  // namespace definition_read

// Flags of GatherCircuitModels.
namespace model_gathering {
inline constexpr int kFindModels = 0x1;    // the model statement of every part is looked up
inline constexpr int kExpand = 0x4;        // subcircuit calls are expanded
inline constexpr int kLastExpansion = 0x8;
}  // namespace model_gathering

// The global include file: "QVRL.INC" in the program folder.
std::string GetGlobalIncludePath();

// Reads the statement lines of a stream at the scope. .DEFINE lines go into
// the table at any depth; other dot lines outside .SUBCKT bodies, and only
// when a circuit is given, become statement lines of the circuit (a .PARAM
// or .FUNC of scope 0 entering the table at once). 0 or the first failure.
int ReadStatementLines(DefineTable& table, TextStream& stream, int scope, SpiceCircuit* circuit);

// The global include file into the table at scope 0; a missing file is no
// error. 0, or 15055 after reporting.
int ReadGlobalIncludeFile(DefineTable& table, SpiceCircuit* circuit);

// Empties the circuit's defines, model statements, libraries and scopes and
// reads them again from every source. Statement lines left by an earlier
// reading are dropped first. 0 or the first failure (reported).
int ReadDefinitionSources(SpiceCircuit& circuit, bool skipIncludeFile, int mode);

// ReadDefinitionSources outside a run, with the circuit made the active one:
// for a build's needs, or the definitions only for an evaluation (duplicate
// names then go unreported unless `reportDuplicates`).
int RefreshCircuitDefinitions(SpiceCircuit& circuit);
int RefreshDefinitionsForEval(SpiceCircuit& circuit, bool reportDuplicates);

// The .IC and .NODESET statement lines, define-expanded at their scopes,
// kept for the initial values the build makes once the parts exist. 0 or
// 15055.
int ReadInitialConditions(SpiceCircuit& circuit);

// Reads the definitions, the text and the options of the circuit, expands it
// as the flags say (a drawn circuit's macros and subcircuits too: the caller
// puts the drawing back by clearing the run arrays with the expansion bit)
// and (kFindModels) looks up the model of every part, or of the one part
// given, loading it from the libraries when needed. 0 or 15055.
int GatherCircuitModels(SpiceCircuit& circuit, const CircuitObject* part, int flags);

// Points the error location at a part (its page, or the line of the text it
// was read from) or a statement line (the line of its file), unless one is
// pending. Nothing outside an analysis. True when a location is recorded.
bool SetErrorJumpTarget(SpiceCircuit& circuit, const CircuitObject& part);
bool SetErrorJumpTarget(SpiceCircuit& circuit, const GridText& text);
