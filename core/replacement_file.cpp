#include "core/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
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

// True when the two files hold the same bytes.
bool SameBytes(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0 || a.st_size != b.st_size) return false;
  std::FILE* one = std::fopen(first.c_str(), "rb");
  std::FILE* other = std::fopen(second.c_str(), "rb");
  std::array<char, 8192> x;
  std::array<char, 8192> y;
  off_t compared = 0;
  bool same = one && other;
  for (std::size_t n; same && (n = std::fread(x.data(), 1, x.size(), one)) > 0; compared += static_cast<off_t>(n))
    same = std::fread(y.data(), 1, n, other) == n && std::memcmp(x.data(), y.data(), n) == 0;
  if (one) std::fclose(one);
  if (other) std::fclose(other);
  return same && compared == a.st_size;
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
  // A file that would not change is left as it is: writing it out to the
  // disk costs more than anything else a short batch run does.
  if (std::fflush(file_) == 0 && SameBytes(temporary_, target_)) {
    Discard();
    return status::kOk;
  }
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
