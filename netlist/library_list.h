#pragma once
// LibraryList: the model libraries a circuit searches. List 0 holds the
// libraries to search in the order they were named (.LIB statements of the
// circuit and its includes, and the default NOM.LIB); list 1 is the work list
// of one index generation: the library being indexed and every library it
// names. Each entry keeps the library's index image once it is loaded.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kMasterLibraryName = "NOM.LIB";

struct LibraryEntry {
  std::string fileName;  // full path, case kept
  // The index file without its version: the record count, then the records.
  // Shared, so that a walk keeps its image while a nested search (an AKO base
  // looked up from a model being read) loads the index again.
  std::shared_ptr<std::vector<std::uint8_t>> image;
};

using LibraryList = std::vector<LibraryEntry>;
using LibraryLists = std::array<LibraryList, 2>;

// Line breaks collapsed, every double quote and the blanks around the name
// removed, "NOM.LIB" for an empty name, then completed to a full path through
// the library folders (an existing file also under another case).
std::string NormalizeLibraryName(std::string_view name);

// The index of the library in the list (or, with searchLower, in the lists 0
// up to it), names compared without regard to case; a library not found is
// appended to the given list. Returns the index.
int FindLibraryInList(LibraryLists& lists, std::string_view name, int listNumber, bool searchLower);

void FreeLibraryList(LibraryLists& lists, int listNumber);
