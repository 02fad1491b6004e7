#pragma once
// Making a model, macro or subcircuit library known to the simulator: the
// file copied into the library folder when the user asks, and a ".lib" line
// for it appended to the master library "nom.lib" unless nom.lib reaches it
// already. Also the .SUBCKT line of a named subcircuit in a given file, which
// gives a new component its pins.

#include <optional>
#include <string>
#include <string_view>

// file: the name the user gave; copy: put a copy into the first library
// folder and register it by name; kind: the folder kind the name is completed
// through (the library folders). A library-folder file of that name with
// other bytes asks: Yes replaces it, No registers the user's file where it
// is, Cancel registers nothing.
void RegisterLibraryFile(std::string_view file, bool copy, int kind);

// Appends `.lib "<name>"` to nom.lib unless the name is nom.lib itself or a
// library nom.lib already reaches. An open nom.lib window gets the line in its
// text; otherwise the file is rewritten whole with the line at its end.
// 0, or the code of a failure (reported).
int AddLibraryToNomLib(std::string_view name);

// The .SUBCKT line (upper-cased, continuation lines joined) of the subcircuit
// of that name in the file, completed through the library folders. None when
// the file name is empty or the file has no such subcircuit (error 0), or
// when the file cannot be read (error its code).
std::optional<std::string> ReadSubcktHeaderLine(std::string_view file, std::string_view name, int& error);
