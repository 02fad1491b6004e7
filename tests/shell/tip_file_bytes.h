/*
 * Builds the file image in memory from 32-bit numbers, low byte first: the count, then an offset
 * and a zero for each tip, then each text behind its length.
 */
#pragma once
// The bytes of a tip file holding the tips, in order.

#include <cstdint>
#include <string>
#include <vector>

inline void PutInt32(std::vector<uint8_t>& bytes, std::size_t at, int32_t value) {
  // Grows the buffer only when needed, so the same call can append a number or overwrite one.
  if (bytes.size() < at + 4) bytes.resize(at + 4);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

inline std::vector<uint8_t> TipFile(const std::vector<std::string>& tips) {
  std::vector<uint8_t> bytes;
  PutInt32(bytes, 0, static_cast<int32_t>(tips.size()));
  // The texts start behind the index; with two tips that is 4 + 16 = 20.
  std::size_t at = 4 + 8 * tips.size();
  for (std::size_t i = 0; i < tips.size(); ++i) {
    PutInt32(bytes, 4 + 8 * i, static_cast<int32_t>(at));
    PutInt32(bytes, 8 + 8 * i, 0);
    // Grows the buffer to exactly at + 4, so the insert below lands right behind the length.
    PutInt32(bytes, at, static_cast<int32_t>(tips[i].size()));
    bytes.insert(bytes.end(), tips[i].begin(), tips[i].end());
    at = bytes.size();
  }
  return bytes;
}
