#include "core/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/status_codes.h"

namespace {

// Permissions for the new file: those of the file it replaces, else what a
// plain create would give under the process's umask.
mode_t PermissionsFor(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

int ReplacementFile::Create(std::string_view target, const char* mode) {
  Discard();
  target_ = target;
  std::string pattern = target_ + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return ErrnoToMessageCode();
  temporary_ = name.data();
  file_ = fdopen(descriptor, mode);
  if (file_) return status::kOk;
  const int code = ErrnoToMessageCode();
  close(descriptor);
  unlink(temporary_.c_str());
  temporary_.clear();
  return code;
}

int ReplacementFile::Commit() {
  if (!file_) return status::kWriteFailed;
  const bool written = std::fflush(file_) == 0 && fchmod(fileno(file_), PermissionsFor(target_)) == 0 &&
                       fsync(fileno(file_)) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    Discard();
    return status::kWriteFailed;
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int code = ErrnoToMessageCode();
    Discard();
    return code;
  }
  temporary_.clear();
  return status::kOk;
}

void ReplacementFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}
