#include "core/temp_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/status_codes.h"

namespace {

std::string TempFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string result = folder && *folder ? folder : "/tmp";
  if (result.back() != '/') result += '/';
  return result;
}

}  // namespace

int TempFilePath(std::string& result, std::string_view name) {
  const std::string extension = GetExtension(name);
  std::string pattern = TempFolder() + GetFileTitle(name) + "-XXXXXX" + extension;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int descriptor = ::mkstemps(buffer.data(), static_cast<int>(extension.size()));
  if (descriptor < 0) return ErrnoToMessageCode();
  ::close(descriptor);
  result = buffer.data();
  return status::kOk;
}

int MakeUnusedExtension(std::string& path) {
  for (int number = 0; number < kMaxUnusedExtensions; ++number) {
    std::string candidate = path;
    ReplaceExtension(candidate, std::to_string(number));
    if (!FindFileNoCase(candidate)) {
      path = candidate;
      return status::kOk;
    }
  }
  return status::kErrnoBase + EEXIST;
}
