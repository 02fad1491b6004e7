#pragma once
// Searching a folder for the names that match a wildcard pattern ('*' and '?',
// case ignored; "*.*" matches every name, as on Windows).

#include <string>
#include <string_view>
#include <vector>

class FileFinder {
 public:
  // No search, empty name.
  void Init();
  // Starts a search for "<folder>/<wildcard name>"; the first matching name
  // (without its folder), empty when nothing matches.
  std::string First(std::string_view pattern);
  // The next matching name, empty when there is none.
  std::string Next();

 private:
  std::vector<std::string> names_;  // matches still to be returned, in reverse order
};
