/*
 * Collects all matching names of a folder when a search starts, then hands them out one at a time,
 * so files created or deleted between calls do not disturb the sequence.
 */
#include "core/file_finder.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "core/file_names.h"

void FileFinder::Init() { names_.clear(); }

std::string FileFinder::First(std::string_view pattern) {
  Init();
  std::string folder = GetFolderOfPath(pattern);
  NormalizeSeparators(folder);
  std::string wildcard = GetFileNameAndExt(pattern);
  // fnmatch would demand a point in the name, and so miss names without an extension.
  if (wildcard == "*.*") wildcard = "*";
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = entry.path().filename().string();
    if (::fnmatch(wildcard.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names_.push_back(name);
  }
  // Descending order lets Next take names off the back cheaply and still return them in ascending
  // order.
  std::sort(names_.begin(), names_.end(), std::greater<>());
  return Next();
}

std::string FileFinder::Next() {
  if (names_.empty()) return {};
  std::string name = std::move(names_.back());
  names_.pop_back();
  return name;
}
