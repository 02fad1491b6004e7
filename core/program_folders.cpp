#include "core/program_folders.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "core/file_names.h"
#include "core/file_paths.h"

namespace {

std::string programFolder;
std::string rootFolder;
std::string writableFolder;
std::array<std::string, 3> folderLists;

void RemoveTrailingSeparator(std::string& folder) {
  while (folder.size() > 1 && IsFolderSeparator(folder.back())) folder.pop_back();
}

std::string JoinFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  path += '/';
  path += name;
  return path;
}

// Cuts "/ROOT:<folder>" out of the command line and returns the folder, or
// nothing when the option is absent.
std::optional<std::string> TakeRootOption(std::string& commandLine) {
  constexpr std::string_view kOption = "/ROOT:";
  const std::size_t start = commandLine.find(kOption);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t valueStart = start + kOption.size();
  std::size_t end = commandLine.find(' ', valueStart);
  if (end == std::string::npos) end = commandLine.size();
  std::string folder = commandLine.substr(valueStart, end - valueStart);
  commandLine.erase(start, end - start);
  NormalizeSeparators(folder);
  RemoveTrailingSeparator(folder);
  return folder;
}

std::string RunningProgramFile() {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : file.string();
}

std::string UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string folder;
  if (dataHome && *dataHome) folder = JoinFolder(dataHome, "quarvel");
  else folder = JoinFolder(JoinFolder(home && *home ? home : ".", ".local/share"), "quarvel");
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// A program folder that exists but cannot be written sends the program's own
// files to the per-user folder.
bool IsReadOnlyFolder(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) != 0;
}

// A path that names its place without a folder to start from: a leading
// separator, or a drive of a file written on Windows.
bool IsAbsolutePath(std::string_view path) {
  return (!path.empty() && IsFolderSeparator(path.front())) || (path.size() >= 2 && path[1] == ':');
}

// Each entry of a ';'-separated list through the conversion, empty entries and
// the order kept.
std::string MapFolderList(std::string_view list, std::string (*convert)(std::string_view)) {
  std::string mapped;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string_view entry = list.substr(start, end - start);
    if (!entry.empty()) mapped += convert(entry);
    if (end == list.size()) return mapped;
    mapped += ';';
    start = end + 1;
  }
}

}  // namespace

void InitProgramFolders(std::string& commandLine) { InitProgramFolders(commandLine, RunningProgramFile()); }

void InitProgramFolders(std::string& commandLine, std::string_view programFile) {
  std::string file(programFile);
  NormalizeSeparators(file);
  programFolder = GetFolderOfPath(file);
  if (programFolder.empty()) programFolder = ".";
  ExpandToFullPath(programFolder);
  RemoveTrailingSeparator(programFolder);
  writableFolder = IsReadOnlyFolder(programFolder) ? UserDataFolder() : programFolder;
  rootFolder = TakeRootOption(commandLine).value_or(writableFolder);
}

void FreeProgramFolders() {
  programFolder.clear();
  rootFolder.clear();
  writableFolder.clear();
}

const std::string& ProgramFolder() { return programFolder; }
const std::string& RootFolder() { return rootFolder; }
const std::string& WritableFolder() { return writableFolder; }

std::string ProgramFolderPath(std::string_view name) { return JoinFolder(programFolder, name); }
std::string RootFolderPath(std::string_view name) { return JoinFolder(rootFolder, name); }
std::string WritableFolderPath(std::string_view name) { return JoinFolder(writableFolder, name); }

std::string ProgramFileOrWritable(std::string_view name) {
  const std::string inProgram = ProgramFolderPath(name);
  if (writableFolder.empty() || writableFolder == programFolder || FindFileNoCase(inProgram)) return inProgram;
  const std::string inWritable = WritableFolderPath(name);
  return FindFileNoCase(inWritable) ? inWritable : inProgram;
}

std::string PathForSettingsFile(std::string_view path) {
  if (programFolder.empty() || !path.starts_with(programFolder)) return std::string(path);
  std::string_view rest = path.substr(programFolder.size());
  if (!rest.empty() && !IsFolderSeparator(rest.front())) return std::string(path);  // "/prog2" is not in "/prog"
  while (!rest.empty() && IsFolderSeparator(rest.front())) rest.remove_prefix(1);
  return rest.empty() ? std::string("./") : std::string(rest);
}

std::string PathFromSettingsFile(std::string_view path) {
  if (programFolder.empty() || path.empty() || IsAbsolutePath(path)) return std::string(path);
  while (path.starts_with("./") || path.starts_with(".\\")) path.remove_prefix(2);
  return JoinFolder(programFolder, path);
}

std::string FolderListForSettingsFile(std::string_view list) { return MapFolderList(list, PathForSettingsFile); }
std::string FolderListFromSettingsFile(std::string_view list) { return MapFolderList(list, PathFromSettingsFile); }

void ResetFolderPaths() {
  const std::string data = JoinFolder(writableFolder.empty() ? programFolder : writableFolder, "data/");
  folderLists[kDataFolders] = data;
  folderLists[kLibraryFolders] = JoinFolder(programFolder, "library/");
  folderLists[kPictureFolders] = data;
}

const std::string& GetFolderList(int kind) {
  if (kind >= kDataFolders && kind <= kPictureFolders) return folderLists[kind];
  return programFolder;
}

void SetFolderList(int kind, std::string_view list) {
  if (kind >= kDataFolders && kind <= kPictureFolders) folderLists[kind] = list;
}

std::string GetFirstFolder(int kind) {
  const std::string& list = GetFolderList(kind);
  return list.substr(0, list.find(';'));
}

std::optional<std::string_view> NextListFolder(std::string_view list, std::string& folder) {
  const std::size_t start = list.find_first_not_of(';');
  if (start == std::string_view::npos) {
    folder.clear();
    return std::nullopt;
  }
  list.remove_prefix(start);
  const std::size_t end = std::min(list.find(';'), list.size());
  folder = list.substr(0, end);
  list.remove_prefix(end);
  if (!list.empty()) list.remove_prefix(1);
  return list;
}

int FindFirstMissingFolder(std::string_view list, std::string& missing) {
  std::string folder;
  for (auto rest = NextListFolder(list, folder); rest; rest = NextListFolder(*rest, folder)) {
    std::string path = folder;
    NormalizeSeparators(path);
    if (!FindFileNoCase(path)) {
      missing = folder;
      return 0;
    }
  }
  missing.clear();
  return 1;
}
