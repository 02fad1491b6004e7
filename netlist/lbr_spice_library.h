#pragma once
// Convert to SPICE library: a binary model library written as a SPICE text
// library, one .MODEL statement per named model of the analog types (LPNP
// excepted) in type order, each preceded by its memo as a "***" comment.

#include <string_view>

#include "netlist/lbr_file.h"

// Writes the text file (replacing it) with a header that names the file, the
// user, the company and, when it is not empty, the date stamp. 0 or the
// stream's error.
int WriteLbrAsSpiceLibrary(const LbrModelList& models, std::string_view path, std::string_view user,
                           std::string_view company, std::string_view dateStamp);
