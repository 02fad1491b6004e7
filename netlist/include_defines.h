#pragma once
// The .INCLUDE files named by the statement lines of a circuit or a macro
// scope: their .DEFINE lines go into the define table at the scope, their
// other statements become statement lines of that scope naming the file.

#include <string>
#include <string_view>

class SpiceCircuit;

// The file an .INCLUDE line names: the rest of the line with quotes made
// blanks and blanks collapsed, found in the library folders.
std::string IncludeFilePath(std::string_view line);

// Nothing for a line that is no .INCLUDE/.INC statement. 0, or 15055 after
// reporting a file that cannot be read or a define's fault.
int ReadDefinesFromFile(SpiceCircuit& circuit, std::string_view line, int level);
