#pragma once
// The .PARAM and .FUNC statements of a circuit's model libraries: read into
// the define table the first time a braced expression of a scope needs them,
// the circuit's libraries at scope 1 and a scope's own file at its level.

#include <deque>
#include <string_view>
#include <vector>

#include "circuit/grid_text.h"

class SpiceCircuit;

// What a circuit has read of its libraries' statements: the statement lines
// the define entries point to, and the scopes done.
struct LibraryParamState {
  std::deque<GridText> statements;
  bool circuitLoaded = false;
  std::vector<int> scopesLoaded;

  // With the define table: the entries made from the statements go with it.
  void Clear() { *this = LibraryParamState{}; }
};

// Loads what the level still lacks; 0 or the status of the failure the
// library search reported.
int EnsureScopeLibrariesLoaded(SpiceCircuit& circuit, LibraryParamState& state, int level);
// A library's .PARAM or .FUNC line as a statement of the circuit at the scope
// and line, into its define table. 0 or the reader's failure status.
int ReadLibraryParamStatement(SpiceCircuit& circuit, LibraryParamState& state, std::string_view text, int scope,
                              int line);
