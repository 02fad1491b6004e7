#pragma once
// Plain stdio files for the readers and writers that handle bytes themselves.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Open a file with "rb", "wb" or "wb+" after storing the name as the pending
// message argument; null on failure (errno tells why).
FilePtr OpenBinaryRead(std::string_view name);
FilePtr OpenBinaryWrite(std::string_view name);
FilePtr OpenBinaryReadWrite(std::string_view name);

// Length in bytes of an open file.
std::int64_t FileLength(std::FILE* file);
// Last-modification time of a file in seconds since 1970; 0 when unreadable.
std::int64_t FileModificationTime(std::string_view name);
