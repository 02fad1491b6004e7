#pragma once
// FindModelInLibraries: the search of a circuit's model libraries (list 0 of
// its LibraryLists) through their index files. Each library's index is read
// once and kept; it is rebuilt when it is missing, unreadable, incomplete or
// out of date (a recorded file time that differs from the file's time now,
// or a window's mark that its edits made it so), at most once per search.

#include <string>
#include <string_view>
#include <vector>

class ModelCircuit;

// Search modes.
namespace library_search {
inline constexpr int kModel = 1;             // read and file the model; its statement index
inline constexpr int kSubcircuit = 2;        // the .SUBCKT's position; file and line given back
inline constexpr int kMacroText = 3;         // the .MACRO line's text given back; 0
inline constexpr int kModelNames = 4;        // every matching model name (LPNP also PNP); -1
inline constexpr int kModelAlso = 5;         // as kModel
inline constexpr int kModelInLibrary = 6;    // as kModel, in one library
inline constexpr int kParamStatements = 7;   // every .PARAM/.FUNC read at scope 1; -1
inline constexpr int kSubcircuitInLibrary = 8;
inline constexpr int kMacroPosition = 9;     // the .MACRO's position; file given back
inline constexpr int kModelNamesOnly = 10;   // as kModelNames without PNP for LPNP
inline constexpr int kParamStatementsInLibrary = 11;  // at the scope given by the library number
inline constexpr int kLimitsReport = 12;     // every indexed file to the limits report; -1
inline constexpr int kHasFile = 13;          // 0 when an index names the file, else -1
}  // namespace library_search

struct LibrarySearch {
  int mode = library_search::kModel;
  int modelType = 0;
  std::string name;  // upper case (a file path for kHasFile)
  int library = 0;   // the one library of modes 6, 8 and 11
  int scope = -1;    // mode 11: the scope the statements go to; -1 the library number
  // A library of the list not to search (compared without regard to case):
  // the circuit's own text when its local copy is being replaced.
  std::string excludeFile;

  int status = 0;                  // 0, or the failure (reported) that ended the search
  std::string target;              // the file (modes 2, 8, 9) or the macro text (mode 3)
  int line = 0;                    // modes 2 and 8
  std::vector<std::string> names;  // modes 4 and 10
};

// Returns a statement index, a position, 0 or -1 as the mode says.
int FindModelInLibraries(ModelCircuit& circuit, LibrarySearch& search);
