#pragma once
// The help-bar description of an attribute of the attribute dialog's list.

#include <string>

#include "circuit/circuit_object.h"
#include "shell/help_statements.h"

// A macro's "Param:" attribute: what the macro file's .HELP statements give
// for the parameter. PART: the part-name help of the device kind. Otherwise
// the help string of the device kind's slot or of the attribute kind; empty
// when there is none.
std::string AttributeDescription(const CircuitObject& part, const Attribute& attribute,
                                 const HelpStatementTable& macroHelp);
