#pragma once
// The texts of the attribute dialog's text pane: the skeleton of a new
// subcircuit, the name after a keyword, the stimulus name a COMMAND value
// gives, the definitions a pane's text replaces in the circuit's text, and
// the "Param:" attributes a macro file declares.

#include <string>
#include <string_view>

#include "circuit/circuit_object.h"
#include "netlist/circuit_text_area.h"
#include "shell/help_statements.h"

class CircuitDocument;
struct ComponentEntry;

// ".SUBCKT name " with each pin name and a blank, then "\r\n.ENDS name".
std::string SubcktSkeleton(std::string_view name, const ComponentEntry& component);

// The name after the first occurrence of the keyword (case-blind): the token
// after the blanks replaced, or " name " put in when no blank follows. The
// text unchanged when the keyword is not in it.
std::string ReplaceNameAfter(std::string_view text, std::string_view keyword, std::string_view name);

// The COMMAND value upper-cased with all white space removed, '_' in front
// when it cannot start a name.
std::string StimulusName(std::string_view command);

// The name of a ".define" that the text begins with (after blanks and
// comment lines); empty when it does not begin so.
std::string DefineNameOfText(std::string_view text);

// The first line of the area that begins with the keyword followed by the
// name (both case-blind), -1 when none.
int FindDefinitionLine(const CircuitTextArea& area, std::string_view keyword, std::string_view name);

// The ".define" statement of that name in the area (its continuation lines
// with it, lines joined by "\r\n"); empty when there is none.
std::string DefineStatementText(const CircuitTextArea& area, std::string_view name);

// Puts a pane's text (lines broken by "\r\n" or "\n") in place of the
// subcircuit definition (".SUBCKT name" to ".ENDS") or ".define" statement of
// that name, or at the area's insert line when there is none.
void WriteSubcktText(CircuitTextArea& area, std::string_view name, std::string_view text);
void WriteDefineText(CircuitTextArea& area, std::string_view name, std::string_view text);

// What rebuilding a macro part's parameters found.
enum class MacroParamResult { kNoFile, kFileNotFound, kUnreadable, kRebuilt };

// Rebuilds the "Param:" attributes of a macro part from the ".PARAMETERS"
// declaration of the file its FILE names and fills the help table from its
// ".HELP" lines; the resolved path goes to `path`. The attributes are left as
// they are when the file cannot be found or read.
MacroParamResult UpdateMacroParams(const CircuitDocument& circuit, CircuitObject& part, HelpStatementTable& help,
                                   std::string& path);
