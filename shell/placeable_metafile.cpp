/*
 * Builds the header bytes of a placeable metafile and, the other way, splits such a file into
 * bounding box and records. Both readers clear their outputs first, so a failed read leaves an
 * empty box and no records.
 */
#include "shell/placeable_metafile.h"

#include <array>

#include "core/file_bytes.h"
#include "core/little_endian.h"

namespace {

constexpr std::size_t kStandardHeaderSize = 18;

// The checksum and the written header share this list, so both see the same words in file order,
// the key's low half 0xCDD7 first.
std::array<std::uint16_t, 10> HeaderWords(const PlaceableHeader& header) {
  return {static_cast<std::uint16_t>(kPlaceableMetafileKey & 0xFFFF), static_cast<std::uint16_t>(kPlaceableMetafileKey >> 16),
          header.handle, header.left, header.top, header.right, header.bottom, header.unitsPerInch, 0, 0};
}

}  // namespace

std::uint16_t PlaceableMetafileChecksum(const PlaceableHeader& header) {
  std::uint16_t sum = 0;
  for (const std::uint16_t word : HeaderWords(header)) sum ^= word;
  return sum;
}

std::string PlaceableHeaderBytes(const PlaceableHeader& header) {
  std::string bytes;
  for (const std::uint16_t word : HeaderWords(header)) AppendLittle(bytes, word, 2);
  AppendLittle(bytes, PlaceableMetafileChecksum(header), 2);
  return bytes;
}

bool ReadPlaceableMetafile(const std::string& bytes, Rect& box, std::string& records) {
  box = Rect();
  records.clear();
  // The length test comes first, so the reads below stay inside at least 40 bytes.
  if (bytes.size() < kPlaceableHeaderSize + kStandardHeaderSize || ReadLittle(bytes, 0, 4) != kPlaceableMetafileKey) return false;
  // Doubling in 64 bits keeps a count of 0x80000000 words from wrapping to 0.
  const std::uint64_t size = std::uint64_t{ReadLittle(bytes, kPlaceableHeaderSize + 6, 4)} * 2;
  if (size < kStandardHeaderSize || size > bytes.size() - kPlaceableHeaderSize) return false;
  records = bytes.substr(kPlaceableHeaderSize, static_cast<std::size_t>(size));
  // The box starts at byte 6, after the four-byte key and two-byte handle.
  box = {static_cast<int>(ReadLittle(bytes, 6, 2)), static_cast<int>(ReadLittle(bytes, 8, 2)), static_cast<int>(ReadLittle(bytes, 10, 2)),
         static_cast<int>(ReadLittle(bytes, 12, 2))};
  return true;
}

bool LoadPlaceableMetafile(std::string_view fileName, Rect& box, std::string& records) {
  std::string bytes;
  box = Rect();
  records.clear();
  return ReadFileBytes(fileName, bytes) && ReadPlaceableMetafile(bytes, box, records);
}
