#pragma once
// The state variables file (extension TOP): a binary image of the engine's
// whole state at the present point, so that a later run of the same circuit
// starts from it. After the 24-byte header ("TOP", version 3.00) an int32
// gives the size of the image that follows:
//
//   int32 E, the pending digital events
//   the solution vector, the accepted-point copy and the one before it
//   the magnetic core states (five doubles per core)
//   the charge states and the current states (four doubles per state)
//   per digital interface, in list order: DtoA 8 doubles, AtoD 3 doubles,
//     DAC 3 doubles and 4 int32, ADC 2 doubles
//   the three digital node state arrays and the two output value arrays
//     (count + 1 int16 each)
//   the time step and the step history (eight doubles)
//   E events of 18 bytes: tick relative to TMAX, node, driver, state (int32
//     each), two code bytes
//   the tick length and TMAX (doubles), then per digital device 24 bytes per
//     input and per output (int64 times relative to TMAX in ticks)
//
// Every value is little-endian. Reading checks that the image is exactly the
// size the present circuit needs; digital times are carried over to the
// present tick length.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int32_t kStateFileVersion = 0x30000;

// The document's path with its extension replaced by TOP.
std::string StateFileName(std::string_view documentPath);

// Writes the engine's state into the file, or reads it back (pending digital
// events are scheduled again only when transient is set). Afterwards every
// zero entry of the step history takes the largest of them, or maxStep when
// all are zero. 0, or 15055 after the failure was reported with the file.
int ReadWriteStateFile(bool write, std::string_view path, double maxStep, bool transient = true);
