#include "netlist/library_params.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/status_codes.h"
#include "expr/define_circuit.h"
#include "netlist/dot_statements.h"
#include "netlist/library_list.h"
#include "netlist/library_search.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

// The statements are lines of the circuit's own text kind.
constexpr int kLibraryLineSource = -1;

bool Done(const LibraryParamState& state, int level) {
  return std::find(state.scopesLoaded.begin(), state.scopesLoaded.end(), level) != state.scopesLoaded.end();
}

// A scope's own file, searched at its level; a library entry the search added
// is taken out of the list again.
int LoadScopeFile(SpiceCircuit& circuit, int level, const std::string& path) {
  auto& list = circuit.libraries[0];
  const std::size_t before = list.size();
  LibrarySearch search;
  search.mode = library_search::kParamStatementsInLibrary;
  search.library = FindLibraryInList(circuit.libraries, path, 0, false);
  search.scope = level;
  FindModelInLibraries(circuit, search);
  if (list.size() > before) list.erase(list.begin() + static_cast<std::ptrdiff_t>(before), list.end());
  return search.status;
}

// Every library of the circuit at scope 1, the libraries they name included.
// A library file that is not there holds nothing: this scan runs on its own,
// and a missing library is reported when a model or subcircuit is looked up.
int LoadCircuitLibraries(SpiceCircuit& circuit) {
  for (std::size_t i = 0; i < circuit.libraries[0].size(); ++i) {
    std::error_code ignored;
    if (!std::filesystem::exists(circuit.libraries[0][i].fileName, ignored)) continue;
    LibrarySearch search;
    search.mode = library_search::kParamStatementsInLibrary;
    search.library = static_cast<int>(i);
    search.scope = 1;
    FindModelInLibraries(circuit, search);
    if (search.status != status::kOk) return search.status;
  }
  return status::kOk;
}

}  // namespace

int EnsureScopeLibrariesLoaded(SpiceCircuit& circuit, LibraryParamState& state, int level) {
  if (!state.circuitLoaded) {
    state.circuitLoaded = true;
    state.scopesLoaded.insert(state.scopesLoaded.end(), {0, 1});
    if (const int status = LoadCircuitLibraries(circuit)) return status;
  }
  if (Done(state, level)) return status::kOk;
  state.scopesLoaded.push_back(level);
  const std::optional<DefineScope> scope = circuit.Scope(level);
  if (!scope || scope->path.empty()) return status::kOk;
  return LoadScopeFile(circuit, level, scope->path);
}

int ReadLibraryParamStatement(SpiceCircuit& circuit, LibraryParamState& state, std::string_view text, int scope,
                              int line) {
  GridText& statement = state.statements.emplace_back();
  statement.text = std::string(text);
  statement.page = -1;
  statement.y = line;
  statement.scope = static_cast<std::int16_t>(scope);
  // The load may come in the middle of a line the reader is handling.
  StringList readerTokens = SpiceReader().tokens;
  const int status = ReadFuncStatement(circuit, statement, kLibraryLineSource);
  SpiceReader().tokens = std::move(readerTokens);
  return status;
}
