/*
 * Turns names as users and files give them into paths on disk. A name is trimmed and its
 * separators made '/', a bare name is tried under the folders of its kind, and the result is made
 * absolute and matched against the disk without regard to case. Most functions change the path in
 * place and return a status code. The steps depend on that order, since the folder tests and the
 * walk along a path look for '/'.
 */
#include "core/file_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/file_names.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMacroExtensionRequired = 12517;  // "%EMacro file's extension must be CIR or MAC."

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of a folder whose name equals the name without regard to case; the
// exact name wins, then the first in sorted order so that the choice is stable.
std::optional<std::string> FindEntryNoCase(const std::string& folder, const std::string& name) {
  // The folder must be empty or end in '/', because the name is appended directly.
  const std::string exact = folder + name;
  if (Exists(exact)) return exact;
  std::error_code error;
  std::vector<std::string> matches;
  // An empty folder means the working directory. A folder that cannot be opened gives no matches
  // rather than an exception.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string entryName = entry.path().filename().string();
    if (EqualsNoCase(entryName, name)) matches.push_back(entryName);
  }
  if (matches.empty()) return std::nullopt;
  return folder + *std::min_element(matches.begin(), matches.end());
}

// Resolves the path to the name on disk when it exists under another case.
int ExistsFixingCase(std::string& path) {
  if (auto found = FindFileNoCase(path)) {
    path = *found;
    return status::kOk;
  }
  // Nothing matched under any case, so this call supplies the errno code for the failure.
  return CheckFileExists(path);
}

bool IsCircuitExtension(std::string_view extension) {
  return EqualsNoCase(extension, ".CIR") || EqualsNoCase(extension, ".MAC");
}

}  // namespace

int CheckFileExists(std::string_view path) {
  struct stat info;
  if (::stat(std::string(path).c_str(), &info) == 0) return status::kOk;
  return status::kErrnoBase + errno;
}

// Walks the path from the left, replacing each part by its name on disk before looking inside it.
// With "lib/AMP.CIR" on disk, "LIB/amp.cir" first resolves to "lib/" and then to "lib/AMP.CIR".
std::optional<std::string> FindFileNoCase(std::string_view path) {
  std::string text(path);
  if (text.empty()) return std::nullopt;
  if (Exists(text)) return text;
  // An absolute path starts from the root, a relative one from the empty text, which stands for
  // the working directory.
  std::string resolved = text.front() == '/' ? "/" : "";
  std::size_t start = resolved.size();
  while (start < text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    // Empty parts from doubled separators are dropped; "." and ".." are copied without a lookup,
    // as a directory listing does not contain them.
    if (part.empty() || part == "." || part == "..") {
      if (!part.empty()) resolved += part + '/';
      continue;
    }
    auto entry = FindEntryNoCase(resolved, part);
    if (!entry) return std::nullopt;
    resolved = *entry;
    // The last part gets no separator unless the given path had one, so a file name stays usable
    // as a file.
    if (end < text.size()) resolved += '/';
  }
  return resolved;
}

int ExpandToFullPath(std::string& path) {
  if (path.empty()) return status::kNoFolderInName;
  std::error_code error;
  const fs::path full = fs::absolute(path, error);
  if (error) return status::kNoFolderInName;
  // Normalising works on the text alone: "/a/b/../c" becomes "/a/c" even if b is a symbolic link.
  // On the error returns above, the path is left unchanged.
  path = full.lexically_normal().string();
  return status::kOk;
}

int MakeFullPath(std::string& path, int kind) {
  TrimSpaces(path);
  NormalizeSeparators(path);
  if (!HasFolder(path)) {
    std::string folder = GetFirstFolder(kind);
    NormalizeSeparators(folder);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // If the kind has no folder, nothing is inserted and the name is expanded from the working
    // directory.
    path.insert(0, folder);
  }
  return ExpandToFullPath(path);
}

std::vector<std::string> FolderListPlaces(std::string_view name, int kind) {
  std::string path(name);
  NormalizeSeparators(path);
  std::vector<std::string> places;
  if (HasFolder(path)) {
    std::string full = path;
    if (ExpandToFullPath(full) == status::kOk) places.push_back(full);
    // An absolute name is not tried under the listed folders; a relative one such as
    // "models/d.lib" is.
    if (path.front() == '/') return places;
  }
  std::string folder;
  for (auto rest = NextListFolder(GetFolderList(kind), folder); rest; rest = NextListFolder(*rest, folder)) {
    std::string candidate = folder;
    NormalizeSeparators(candidate);
    // An entry ending in ':' takes the name directly, without a separator.
    if (candidate.back() != '/' && candidate.back() != ':') candidate += '/';
    places.push_back(candidate + path);
  }
  return places;
}

std::string SearchFolderList(std::string_view name, int kind) {
  for (std::string& place : FolderListPlaces(name, kind))
    if (ExistsFixingCase(place) == status::kOk) return place;
  return {};
}

int ResolveFilePath(std::string& path, int kind) {
  TrimSpaces(path);
  NormalizeSeparators(path);
  if (HasFolder(path)) {
    // A name with a folder is expanded from the working directory; the folder list is not searched
    // for it.
    const int code = MakeFullPath(path, kind);
    return code != status::kOk ? code : ExistsFixingCase(path);
  }
  const std::string bareName = path;
  const std::string found = SearchFolderList(bareName, kind);
  if (!found.empty()) path = found;
  // A bare name found nowhere lands in the first folder here, so the error code below describes
  // that place.
  int code = MakeFullPath(path, kind);
  if (code == status::kOk) code = ExistsFixingCase(path);
  // Undoes the guess of the first folder, so the caller can report or retry the name as it was
  // given, trimmed.
  if (code != status::kOk) path = bareName;
  return code;
}

int CompleteFilePath(std::string& path, int kind) {
  TrimSpaces(path);
  NormalizeSeparators(path);
  if (!HasFolder(path)) {
    const std::string found = SearchFolderList(path, kind);
    if (!found.empty()) path = found;
  }
  // The result is dropped on purpose of the fixed return value: if expansion fails, the path
  // simply stays unexpanded.
  MakeFullPath(path, kind);
  return status::kOk;
}

void PutFileInFolder(std::string& path, int kind) {
  std::string folder = GetFirstFolder(kind);
  if (folder.empty()) return;
  NormalizeSeparators(folder);
  if (folder.back() != '/') folder += '/';
  // With "/data" as the first folder, "/old/amp.cir" becomes "/data/amp.cir"; whether the file
  // exists there is not tested.
  path = folder + GetFileNameAndExt(path);
}

int MakeCircuitPath(std::string& result, std::string_view name) {
  result = name;
  AddDefaultExtension(result);
  if (!IsCircuitExtension(GetExtension(result))) return kMacroExtensionRequired;
  // The result is not passed on: 0 means that the extension is accepted, not that the file exists.
  // A bare name that is found nowhere stays bare.
  ResolveFilePath(result, kLibraryFolders);
  return status::kOk;
}
