/*
 * Builds an output file's path in steps whose order matters: the circuit's dot is hidden first,
 * then the extension set, the folder exchanged, and the finished path matched against existing
 * files.
 */
#include "analysis/analysis_file_name.h"

#include <filesystem>

#include "analysis/analysis_kind.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"

std::string AnalysisFileName(std::string_view circuitPath, int kind, std::string_view suffix,
                             CircuitExtension extension) {
  std::string path(circuitPath);
  if (extension == CircuitExtension::kKeptInName) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder, as in "run.1/amp", and stays.
    if (dot != std::string::npos && dot >= nameStart) path[dot] = '_';
  }
  // The check keeps the index inside the letters; a kind out of range gets 'F'.
  const char letter = IsAnalysisKind(kind) ? AnalysisLetters[static_cast<std::size_t>(kind)] : 'F';
  ReplaceExtension(path, std::string(1, letter) + std::string(suffix));
  if (!GetFolderList(kDataFolders).empty()) {
    // Only the circuit's own file name: a name such as "../x" cannot leave the folder.
    const std::string name = GetFileNameAndExt(path);
    path = std::filesystem::path(GetFirstFolder(kDataFolders)).append(name).string();
  }
  if (std::optional<std::string> existing = FindFileNoCase(path)) return *existing;
  return path;
}
