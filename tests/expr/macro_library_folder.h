#pragma once
// A temporary library folder for the macro tests, holding empty macro files;
// it is the library folder list while it lives.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/program_folders.h"

class LibraryFolder {
 public:
  LibraryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarvel-macro-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    previous_ = GetFolderList(kLibraryFolders);
    SetFolderList(kLibraryFolders, path_);
  }
  ~LibraryFolder() {
    SetFolderList(kLibraryFolders, previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  LibraryFolder(const LibraryFolder&) = delete;
  LibraryFolder& operator=(const LibraryFolder&) = delete;

  std::string Add(const std::string& name) {
    std::ofstream(Path(name)) << "";
    return Path(name);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};
