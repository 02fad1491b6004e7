#include "core/stdio_file.h"

#include <sys/stat.h>

#include <string>

#include "core/message_args.h"

namespace {

FilePtr OpenNamed(std::string_view name, const char* mode) {
  SetMessageFileName(name);
  return FilePtr(std::fopen(std::string(name).c_str(), mode));
}

}  // namespace

FilePtr OpenBinaryRead(std::string_view name) { return OpenNamed(name, "rb"); }

FilePtr OpenBinaryWrite(std::string_view name) { return OpenNamed(name, "wb"); }

FilePtr OpenBinaryReadWrite(std::string_view name) { return OpenNamed(name, "wb+"); }

std::int64_t FileLength(std::FILE* file) {
  struct stat info {};
  return fstat(fileno(file), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

std::int64_t FileModificationTime(std::string_view name) {
  struct stat info {};
  return stat(std::string(name).c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}
