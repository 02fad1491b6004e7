#pragma once
// Library searches outside any open circuit: an empty circuit made for the
// call gets the default libraries (NOM.LIB and what it reaches), the search
// runs on it, and its run data are cleared again.

#include <functional>

#include "netlist/library_search.h"

class ModelCircuit;

// Runs the search; `use` gets the circuit and the result when the search
// found something (a result of 0 or more and no failure). Returns the result.
int SearchLibraries(LibrarySearch& search, const std::function<void(ModelCircuit&, int)>& use = {});
