#pragma once
// The five-state truth tables of digital values, indexed by state index
// (0 "0", 1 "R", 2 "F", 3 "1", 4 "X", 5 "Z", 6 "?", 7 no state); rows are the
// left operand, columns the right one.

#include <array>
#include <cstdint>

constexpr int kDigitalStateCount = 8;
constexpr int kFullStrength = 504;  // all six strength bits of a state word
constexpr int kStrengthMask = 0x1f8;
constexpr int kStateMask = 0x7;

using DigitalTable = std::array<std::array<int16_t, kDigitalStateCount>, kDigitalStateCount>;

extern const std::array<int16_t, kDigitalStateCount> DigitalNotTable;
extern const DigitalTable DigitalAndTable;
extern const DigitalTable DigitalOrTable;
extern const DigitalTable DigitalXorTable;
