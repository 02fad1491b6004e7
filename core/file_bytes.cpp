/*
 * Reads a file in blocks of 64 KB and gives up as soon as the total passes the limit, without
 * asking for the file's size first. On failure `bytes` may hold the part read so far.
 */
#include "core/file_bytes.h"

#include <cstdio>

#include "core/stdio_file.h"

bool ReadFileBytes(std::string_view name, std::string& bytes) {
  bytes.clear();
  FilePtr file = OpenBinaryRead(name);
  if (!file) return false;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (static_cast<std::int64_t>(bytes.size()) > kLargestReadFile) return false;
    // A short block means the end of the file or a read error, and ferror tells which. A file of
    // exactly 65536 bytes ends with a second, empty block.
    if (got < sizeof buffer) return std::ferror(file.get()) == 0;
  }
}
