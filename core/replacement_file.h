#pragma once
// A file that replaces another only once it is complete. It is written under a
// unique temporary name in the target's folder and renamed over the target on
// Commit, so a failed or abandoned write leaves the old file as it was.

#include <cstdio>
#include <string>
#include <string_view>

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Discards a file that was not committed.
  ~ReplacementFile();

  // Creates the temporary file, opened with the stdio mode ("w+", "wb", "wb+").
  // Returns 0 or the errno code.
  int Create(std::string_view target, const char* mode);
  std::FILE* File() const { return file_; }
  bool IsOpen() const { return file_ != nullptr; }

  // Writes the file out to the disk and renames it over the target; the new
  // file keeps the permissions of the one it replaces. Returns 0, 16028 when
  // the data could not be written out, or the errno code of the rename; after a
  // failure the temporary file is gone and the target unchanged.
  int Commit();
  // Closes and removes the temporary file.
  void Discard();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};
