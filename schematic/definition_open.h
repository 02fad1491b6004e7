#pragma once
// Info mode in a text: a double click on a statement opens the file it names.

#include <string_view>

class CCTDraw;

// The statement that holds the line (its first line is the first above its
// "+" lines, line 1 at the latest), at most 399 characters and cut at ';',
// opened as OpenDefinitionOfLine does from a text window; an "X" statement
// shows the definition of the subcircuit it calls, from the window's own text
// or from a library it names (or the default one).
void OpenDefinitionAtLine(CCTDraw& view, int line);

// The .SUBCKT statement of the name: in the window's own text, else in the
// file given (completed in the library folders), else in the libraries the
// text names and the default one. False when none has it.
bool ShowSubcircuitDefinition(CCTDraw& view, std::string_view name, std::string_view file);

// The .MACRO statement of the name in the libraries the window's text names
// and the default one. False when none has it.
bool ShowMacroDefinitionInLibraries(CCTDraw& view, std::string_view name);

// Nothing while an analysis is active. ".INCLUDE" or ".INC" opens the named
// file (completed in the library folders) as a text; ".LIBRARY" or ".LIB" the
// named library ("NOM.LIB" when none is named), a binary one as a model
// library, any other as a text; ".MACRO" the circuit file of the macro's
// name. Other statements open nothing.
void OpenDefinitionOfLine(std::string_view text);
