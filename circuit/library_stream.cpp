/*
 * Adds signed 16-bit numbers and doubles to the binary stream and answers questions about files
 * and their names. Doubles are stored lowest byte first whatever the machine's own order, so
 * ReadDouble and WriteDouble must change together.
 */
#include "circuit/library_stream.h"

#include <bit>
#include <cstdio>

#include "core/binary_stream.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/text_search.h"

int64_t StreamBytesLeft(BinaryStream& stream) {
  if (stream.File() == nullptr) return 0;
  long at = std::ftell(stream.File());
  return at < 0 ? 0 : FileLength(stream.File()) - at;
}

int16_t ReadInt16(BinaryStream& stream) { return static_cast<int16_t>(stream.ReadUInt16()); }

int WriteInt16(BinaryStream& stream, int16_t value) { return stream.WriteUInt16(static_cast<uint16_t>(value)); }

double ReadDouble(BinaryStream& stream) {
  uint8_t bytes[8] = {};
  if (stream.Read(bytes, sizeof bytes) != status::kOk) return 0;
  uint64_t bits = 0;
  // The last byte holds the sign and the top of the exponent, so 1.0 ends in the bytes F0 3F.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return std::bit_cast<double>(bits);
}

int WriteDouble(BinaryStream& stream, double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return stream.Write(bytes, sizeof bytes);
}

bool HasExtension(std::string_view path, std::string_view extension) {
  // The length is tested first because the subtraction would wrap round for a shorter path.
  return path.size() >= extension.size() && EqualsNoCase(path.substr(path.size() - extension.size()), extension);
}

std::string FileTitle(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The dot is sought only in the name after the last slash: a.b/c.d.lib gives c.d.
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool FileExists(std::string_view path) {
  FilePtr file(std::fopen(std::string(path).c_str(), "rb"));
  return file != nullptr;
}

bool ChangedOnDisk(std::string_view path, int64_t recordedTime) {
  // A zero time means none was recorded; then, and for a file that cannot be opened, the answer is
  // false. An older time on disk counts as a change too.
  return recordedTime != 0 && FileExists(path) && FileModificationTime(path) != recordedTime;
}
