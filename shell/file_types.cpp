#include "shell/file_types.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/recent_files.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"

extern char** environ;

namespace {

constexpr FileTypeRow kRows[] = {
    {"CIR", kFileTypeCircuit, kExtensionOfType, kDataFolders},
    {"MAC", kFileTypeCircuit, kExtensionOfType, kLibraryFolders},
    {"LBR", kFileTypeModelLibrary, kExtensionForced, kLibraryFolders},
    {"CKT", kFileTypeText, kExtensionFree, kDataFolders},
    {"LIB", kFileTypeText, kExtensionFree, kLibraryFolders},
    {"STM", kFileTypeText, kExtensionFree, kDataFolders},
    {"MDL", kFileTypeModelData, kExtensionForced, kLibraryFolders},
    {"RES", kFileTypeText, kExtensionFree, kLibraryFolders},
    {"CAP", kFileTypeText, kExtensionFree, kLibraryFolders},
    {"IND", kFileTypeText, kExtensionFree, kLibraryFolders},
};

OpenDocumentFrames* openFrames = nullptr;

// A program started to run beside this one is waited for on a thread of its
// own, so that its end is collected and leaves no zombie process behind.
void ReapWhenItEnds(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool RowMatches(const FileTypeRow& row, int key) { return key < 0 || row.type == key; }

std::string ExtensionOf(std::string_view name) {
  const std::string extension = GetExtension(name);
  return extension.empty() ? std::string() : extension.substr(1);
}

// Mode 1 for a name without extension: the first existing file of the key's
// extensions, each in its row's folders.
bool FindWithTableExtension(std::string& name, int key) {
  for (const FileTypeRow& row : kRows) {
    if (!RowMatches(row, key)) continue;
    std::string candidate = name + "." + std::string(row.extension);
    if (ResolveFilePath(candidate, row.folderKind) == status::kOk) {
      name = candidate;
      return true;
    }
  }
  return false;
}

void ForceTypeExtension(std::string& name, int key) {
  const std::string extension = ExtensionOf(name);
  bool ownExtensionsSeen = false, hasOwnExtension = false;
  for (const FileTypeRow& row : kRows) {
    if (row.type != key) continue;
    if (row.rule == kExtensionOfType) {
      ownExtensionsSeen = true;
      hasOwnExtension = hasOwnExtension || EqualsNoCase(extension, row.extension);
      continue;
    }
    if (row.rule == kExtensionForced) ReplaceExtension(name, row.extension);
    break;
  }
  if (ownExtensionsSeen && !hasOwnExtension) ReplaceExtension(name, "CIR");
}

}  // namespace

std::span<const FileTypeRow> FileTypeTable() { return kRows; }

int ResolveFileType(std::string& name, int mode, int key) {
  if (mode == kCompleteName && FindExtension(name) == std::string::npos && !FindWithTableExtension(name, key))
    return kFileNotFoundType;
  if (mode == kForceExtension) ForceTypeExtension(name, key);
  int type = kFileTypeText, folderKind = kDataFolders;
  const std::string extension = ExtensionOf(name);
  for (const FileTypeRow& row : kRows) {
    if (EqualsNoCase(row.extension, extension)) {
      type = row.type;
      folderKind = row.folderKind;
      break;
    }
  }
  if (mode == kForceExtension) TrimSpaces(name);
  CompleteFilePath(name, folderKind);
  return type;
}

std::vector<std::string> FileTypePlaces(std::string_view name, int key) {
  if (FindExtension(name) != std::string::npos) {
    int folderKind = kDataFolders;
    for (const FileTypeRow& row : kRows)
      if (EqualsNoCase(row.extension, ExtensionOf(name))) {
        folderKind = row.folderKind;
        break;
      }
    return FolderListPlaces(name, folderKind);
  }
  std::vector<std::string> places;
  for (const FileTypeRow& row : kRows) {
    if (!RowMatches(row, key)) continue;
    const std::vector<std::string> rowPlaces = FolderListPlaces(std::string(name) + "." + std::string(row.extension), row.folderKind);
    places.insert(places.end(), rowPlaces.begin(), rowPlaces.end());
  }
  return places;
}

std::optional<std::string> FindNamedFile(std::string_view name, std::string_view folder, int key,
                                         std::vector<std::string>& places) {
  places.clear();
  std::string path(name);
  TrimSpaces(path);
  NormalizeSeparators(path);
  if (path.empty()) return std::nullopt;
  if (path.front() != '/' && !folder.empty()) {
    std::string local(folder);
    if (local.back() != '/') local += '/';
    places = FileTypePlaces(local + path, key);
  }
  for (std::string& place : FileTypePlaces(path, key))
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(std::move(place));
  for (const std::string& place : places)
    if (auto found = FindFileNoCase(place); found && ExpandToFullPath(*found) == status::kOk) return found;
  return std::nullopt;
}

int ReportFileNotFound(const std::vector<std::string>& places) {
  std::string names;
  for (const std::string& place : places) names += (names.empty() ? "" : "', '") + place;
  SetMessageFileName(names);
  ReportMessage("E", status::kFileNotFound);
  return status::kAlreadyReported;
}

void SetOpenDocumentFrames(OpenDocumentFrames* frames) { openFrames = frames; }

void* CheckDocumentToOpen(std::string& out, std::string_view name, int flags, int type, int& status) {
  out = name;
  status = out.empty() ? status::kFileNotFound : status::kOk;
  if (status == status::kOk && !(flags & kOpenNameIsFinal)) {
    if (HasFolder(out)) {
      status = ResolveFilePath(out, type == kFileTypeModelLibrary ? kLibraryFolders : kDataFolders);
    } else if (ResolveFileType(out, kCompleteName, type) == kFileNotFoundType) {
      status = status::kFileNotFound;
    } else {
      status = CheckFileExists(out) == status::kOk ? status::kOk : status::kFileNotFound;
    }
  }
  if (status == status::kOk && openFrames) {
    void* frame = openFrames->FindDocumentFrame(out);
    if (!frame && (flags & kOpenSearchIncludes)) frame = openFrames->FindIncludeFrame(out);
    if (frame) {
      if (!(flags & kOpenSearchIncludes)) {
        if (!(flags & (kOpenNameIsFinal | kOpenNotRecent))) AddRecentFile(out);
        openFrames->ActivateFrame(frame);
      }
      return frame;
    }
  }
  if (status != status::kOk) {
    std::string full = out;
    MakeFullPath(full, kDataFolders);
    SetMessageFileName(GetFileNameAndExt(full));
    if (!(flags & kOpenSilently)) {
      ReportMessage("E", status);
      status = status::kAlreadyReported;
    }
  }
  return nullptr;
}

int RunModelProgram(std::string_view arguments) {
  const std::string program = ProgramFolderPath("paramfit");
  const std::string argument(arguments);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    ReapWhenItEnds(child);
    return status::kOk;
  }
  SetMessageFileName(program + " " + argument);
  ReportMessage("E", status::kFileNotFound);
  return status::kAlreadyReported;
}
