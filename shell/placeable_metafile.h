#pragma once
// The placeable Windows metafile file (.WMF): a 22-byte header (key
// 0x9AC6CDD7, handle, bounding box, units per inch, reserved, checksum) and
// the metafile records, led by the standard 18-byte metafile header whose
// size field counts 16-bit words.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rect.h"

inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableHeaderSize = 22;

struct PlaceableHeader {
  std::uint16_t handle = 0;
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::uint16_t right = 0;
  std::uint16_t bottom = 0;
  std::uint16_t unitsPerInch = 1000;
};

// The exclusive or of the ten 16-bit words before the checksum.
std::uint16_t PlaceableMetafileChecksum(const PlaceableHeader& header);
std::string PlaceableHeaderBytes(const PlaceableHeader& header);

// The metafile records of a placeable file's bytes (from its standard
// header on) and the bounding box, each word read unsigned. False for a wrong
// key, a short file or a size past the end.
bool ReadPlaceableMetafile(const std::string& bytes, Rect& box, std::string& records);
bool LoadPlaceableMetafile(std::string_view fileName, Rect& box, std::string& records);
