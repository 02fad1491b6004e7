#include "core/message_help.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/program_folders.h"

namespace {

constexpr std::uint64_t kWordSize = 4;
constexpr std::uint64_t kEntrySize = 8;

using Bytes = std::vector<unsigned char>;

// The 32-bit little-endian word at offset, nothing when it lies beyond the file.
std::optional<std::uint32_t> ReadWord(const Bytes& file, std::uint64_t offset) {
  if (offset + kWordSize > file.size()) return std::nullopt;
  return static_cast<std::uint32_t>(file[offset]) | static_cast<std::uint32_t>(file[offset + 1]) << 8 |
         static_cast<std::uint32_t>(file[offset + 2]) << 16 | static_cast<std::uint32_t>(file[offset + 3]) << 24;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text at a text offset: its length word and the bytes behind it.
std::optional<std::string> TextAt(const Bytes& file, std::uint64_t offset) {
  const auto length = ReadWord(file, offset);
  if (!length || offset + kWordSize + *length > file.size()) return std::nullopt;
  const auto* start = file.data() + offset + kWordSize;
  return std::string(start, start + *length);
}

std::optional<std::string> FindHelpText(const Bytes& file, int code) {
  const auto count = ReadWord(file, 0);
  if (!count || kWordSize + kEntrySize * *count > file.size()) return std::nullopt;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const std::uint64_t entry = kWordSize + kEntrySize * i;
    if (static_cast<int>(*ReadWord(file, entry + kWordSize)) == code) return TextAt(file, *ReadWord(file, entry));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadMessageHelpFile(const std::string& path, int code, bool* exists) {
  const auto file = ReadWholeFile(path);
  std::optional<std::string> text = file ? FindHelpText(*file, code) : std::nullopt;
  if (!exists) return text;
  *exists = text.has_value();
  return std::nullopt;
}

std::optional<std::string> LoadMessageHelp(int code, bool* exists) {
  return LoadMessageHelpFile(ProgramFolderPath(kMessageHelpFileName), code, exists);
}
