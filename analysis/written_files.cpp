/*
 * Keeps one process-wide list of written paths, which TakeWrittenFiles hands over and empties.
 */
#include "analysis/written_files.h"

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

}  // namespace

void NoteWrittenFile(std::string_view path) {
  std::vector<std::string>& notes = Notes();
  // The comparison is exact, so two spellings of one path are both kept.
  if (std::find(notes.begin(), notes.end(), path) == notes.end()) notes.emplace_back(path);
}

std::vector<std::string> TakeWrittenFiles() {
  std::vector<std::string> files;
  std::error_code error;
  for (std::string& path : Notes())
    if (std::filesystem::exists(path, error)) files.push_back(std::move(path));
  Notes().clear();
  return files;
}
