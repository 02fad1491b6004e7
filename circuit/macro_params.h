#pragma once
// Macro parameters of Macro parts: the "Param:" attributes that follow FILE,
// and the old form in which VALUE holds the macro's name and its arguments in
// parentheses ("AMP(1,2)").

#include <string>
#include <string_view>
#include <vector>

class CircuitDocument;
class CircuitObject;

// After every body read: files before 7.00 split VALUE into FILE and "Param:"
// attributes; later files move the "Param:" attributes behind FILE.
void FixMacroParamAttributes(CircuitDocument& document);

// The last macro name and its declaration, kept between the parts of a load so
// that a macro file is read once per run of equal names.
struct MacroDeclCache {
  std::string name;
  std::string declaration;
  bool valid = false;
};
void SplitMacroValueToParams(CircuitDocument& document, CircuitObject& part, MacroDeclCache& cache);

// The parameter declaration of a macro: the text from the "(" of the first
// ".PARAMETERS" statement of its file's text area, or of a ".PARAMETERS" grid
// text (which wins); empty when there is no file or no statement.
std::string GetMacroParamDecl(std::string_view macroName);
// What the attribute dialog reads of a macro file: its parameter declaration
// (as GetMacroParamDecl gives it) and its ".HELP" lines (text area and grid
// texts). False when the file could not be read; the reader reported why.
struct MacroFileDeclarations {
  std::string parameters;
  std::vector<std::string> helpLines;
};
bool ReadMacroFileDeclarations(const std::string& path, MacroFileDeclarations& out);
// FILE, and the "Param:" values in parentheses when the macro has any.
std::string MacroCallText(const CircuitObject& part);

// Completes a macro name to the path of its ".MAC" or ".CIR" file; the scope
// code installs it. Without one no macro file is found.
using MacroFileResolver = std::string (*)(std::string_view macroName);
void SetMacroFileResolver(MacroFileResolver resolver);
