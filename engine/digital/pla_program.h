#pragma once
// Programmable logic arrays: the fuse program of a PLA part, from its DATA
// attribute (a radix letter and digits) or from a JEDEC fuse-map file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/digital/digital_circuit.h"

class CircuitObject;

struct PlaProgram : DigitalAux {
  std::vector<uint8_t> fuses;  // 1 connected, 0 open, 255 not yet defined while a file is read
  int device = 0;
  int fuseCount = 0;
  bool fromFile = false;
};

inline constexpr uint8_t kUndefinedFuse = 255;
// The most fuses a JEDEC file may declare (QF), checked before the fuse
// array is allocated.
inline constexpr int kMaxJedecFuses = 1 << 24;

// `fuseCount` fuses, all open, then the digits between the first two "$".
int ParsePlaData(const CircuitObject* part, std::string_view text, int fuseCount, PlaProgram& program);
// The fuse map of the file (a name completed through the data folders).
int ReadJedecFile(const CircuitObject* part, const std::string& fileName, PlaProgram& program);
// The same from the file's text; `path` names it in error locations.
int ParseJedecText(const CircuitObject* part, std::string_view text, const std::string& path, PlaProgram& program);
