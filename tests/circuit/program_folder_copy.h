#pragma once
// A copy of the build's program folder for a test that starts the program in a
// folder of its own: the libraries and data files the build put there, without
// the executables and the build system's folders (which only take room: the
// sanitizer build's window program alone is some 390 MB, and a suite running
// fifteen tests at a time filled the disk with copies), and without settings and
// indexes an earlier run wrote. A build may be writing the folder while it is
// copied (the archiver's temporary files come and go), and a test running
// beside may be replacing a library index in it (a temporary file renamed over
// the old one), so a file that is gone by the time it is copied is left out.

#include <filesystem>
#include <string>

namespace program_folder_copy {

// Entries of the program folder itself that the copy leaves out.
inline bool LeftOutOfCopy(const std::string& name) {
  const bool buildOutput = name == "quarvel" || name == "quarvel_windows" || name == "CMakeFiles" ||
                           name.ends_with("_autogen") || name.ends_with(".cmake") || name.ends_with(".a");
  // Import.cmp and Import.shp (and the temporary files of their saves) hold
  // what an earlier run read from circuit files.
  const bool writtenByARun = name == "qvrl.dat" || name == "use.qv7" || name == "data" || name.starts_with("Import.");
  return buildOutput || writtenByARun;
}

// A library index (name.INX, and the temporary file of its replacement),
// written beside the libraries by a run.
inline bool IsLibraryIndex(const std::string& name) { return name.find(".INX") != std::string::npos; }

}  // namespace program_folder_copy

inline void CopyProgramFolder(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  using namespace program_folder_copy;
  fs::create_directories(to);
  std::error_code error;
  for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if ((entry.depth() == 0 && LeftOutOfCopy(name)) || IsLibraryIndex(name)) {
      entry.disable_recursion_pending();
      continue;
    }
    // Lexical: a file that vanished has no canonical path to take it from.
    const fs::path target = fs::path(to) / entry->path().lexically_relative(from);
    std::error_code copyError;
    if (entry->is_directory(copyError)) {
      fs::create_directories(target, copyError);
    } else {
      fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, copyError);
    }
    // A file that vanished while it was copied is left out, even when a new
    // file of its name has come since.
    if (copyError && copyError != std::errc::no_such_file_or_directory)
      throw fs::filesystem_error("cannot copy", entry->path(), copyError);
  }
  if (error) throw fs::filesystem_error("cannot read", from, error);
}
