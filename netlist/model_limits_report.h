#pragma once
// The model library sanity check (command 17313): every model of every
// library of the library list is compared with the model parameter limits and
// each violation is written to the report "Sanity.doc" in the root folder.

#include <string_view>

class ModelCircuit;

inline constexpr std::string_view kLimitsReportFile = "Sanity.doc";

// Writes "File:<path>" and a line per unnamed model and per violation of the
// library's models to the open limits report. Binary libraries are read
// whole; in text libraries the .MODEL statements outside subcircuits are
// parsed into the scratch circuit, checked and freed again. A file that
// cannot be opened gets a line of its own.
void CheckLibraryLimits(ModelCircuit& scratch, std::string_view path);

// The command: writes the report for the libraries of a circuit without a
// text of its own (NOM.LIB and what it names) and shows it in a text window.
// 0 or the report file's error.
int CheckModelLibraryLimits();
