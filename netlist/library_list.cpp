/*
 * Turns library names into full paths and looks them up in a circuit's lists, where comparing the
 * completed paths without regard to case keeps a library from being listed twice in the same list.
 */
#include "netlist/library_list.h"

#include "core/file_paths.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"

std::string NormalizeLibraryName(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  RemoveChar(path, '"');
  TrimWhiteSpace(path);
  if (path.empty()) path = kMasterLibraryName;
  // A file that is not found still gets a completed path, so its entry can be compared like the
  // others.
  if (ResolveFilePath(path, kLibraryFolders) != 0) CompleteFilePath(path, kLibraryFolders);
  return path;
}

int FindLibraryInList(LibraryLists& lists, std::string_view name, int listNumber, bool searchLower) {
  const std::string path = NormalizeLibraryName(name);
  for (int list = searchLower ? 0 : listNumber; list <= listNumber; ++list) {
    for (std::size_t i = 0; i < lists[list].size(); ++i) {
      if (EqualsNoCase(lists[list][i].fileName, path)) return static_cast<int>(i);
    }
  }
  lists[listNumber].push_back({path, nullptr});
  return static_cast<int>(lists[listNumber].size()) - 1;
}

void FreeLibraryList(LibraryLists& lists, int listNumber) { lists[listNumber].clear(); }
