#pragma once
// A copy of the build's program folder for a test that starts the program in a
// folder of its own: the libraries and data files the build put there, without
// the executable and the build system's folders (which only take room: the
// sanitizer build's executable alone is some 300 MB), and without settings an
// earlier run wrote. A build may be writing the folder while it is copied
// (the archiver's temporary files come and go), so an entry that is gone by
// the time it is copied is left out.

#include <filesystem>
#include <string>

inline void CopyProgramFolder(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    const bool buildOutput = name == "quarvel" || name == "CMakeFiles" || name.ends_with("_autogen") ||
                             name.ends_with(".cmake") || name.ends_with(".a");
    // Import.cmp and Import.shp (and the temporary files of their saves) hold
    // what an earlier run read from circuit files.
    const bool writtenByARun = name == "qvrl.dat" || name == "use.qv7" || name == "data" || name.starts_with("Import.");
    if (buildOutput || writtenByARun) continue;
    std::error_code error;
    fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive, error);
    if (error && fs::exists(entry.path())) throw fs::filesystem_error("cannot copy", entry.path(), error);
  }
}
