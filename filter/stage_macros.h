#pragma once
// The stage drawings of the filter designer: the file "FILTER.BIN" in the
// program folder holds every stage circuit as a named list of records (parts,
// wires and node-name texts in grid units). The designer reads it whole,
// checks every field before it keeps anything, and loads one drawing at a
// time into a scratch circuit.
//
// Layout (little-endian): the 24-byte program header with tag "BIN"; int32 n
// (macros, at most 61) and m (records); n names of 8 bytes; n record counts;
// n first-record indices; m records of 40 bytes (see StageMacroRecord).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CircuitDocument;

namespace filter {

inline constexpr int kMaxStageMacros = 61;
inline constexpr std::size_t kStageMacroNameSize = 8;
inline constexpr std::size_t kStageRecordTextSize = 6;
inline constexpr std::size_t kStageRecordSize = 40;
inline constexpr std::size_t kStageFileFixedSize = 32;  // header, n and m
inline constexpr std::int32_t kStageFileVersion = 0x10000;

// Record kinds: a grid text, a wire, or the device kind of a part.
inline constexpr int kStageText = -2;
inline constexpr int kStageWire = -1;

struct StageMacroRecord {
  std::int16_t kind = 0;
  std::string text;  // grid text, or the part's PART name (up to 5 characters)
  std::int32_t x = 0, y = 0;
  std::int32_t partX = 0, partY = 0;    // PART attribute text offset
  std::int32_t valueX = 0, valueY = 0;  // VALUE attribute text offset
  std::int16_t orientation = 0;         // parts: 0-7
  std::int32_t endX = 0, endY = 0;      // wires: the second end
};

struct StageMacro {
  std::string name;  // up to 7 characters
  std::int32_t count = 0;
  std::int32_t first = 0;
};

struct StageMacroFile {
  std::vector<StageMacro> macros;
  std::vector<StageMacroRecord> records;

  // The first macro whose name equals the name without regard to case.
  const StageMacro* Find(std::string_view name) const;
  std::span<const StageMacroRecord> RecordsOf(const StageMacro& macro) const;
};

// True for the kinds a record may carry.
bool IsStageRecordKind(int kind);

// The file's bytes after its header, checked whole: 0 and the decoded file,
// or 5355 for any field out of range (the file is left untouched).
int DecodeStageMacroFile(std::span<const std::uint8_t> body, StageMacroFile& file);
// The bytes after the header of a file that holds these macros.
std::vector<std::uint8_t> EncodeStageMacroFile(const StageMacroFile& file);

std::string StageMacroFilePath();
// Reads the file at the path: 0; 13651 reported and 15055 when it cannot be
// opened; 5355 (no message) for a foreign or damaged file; 15002 when the
// records do not fit in memory. `file` changes only on success.
int ReadStageMacroFile(const std::string& path, StageMacroFile& file);
// Writes the file through a replacement; 0 or the stream's error.
int WriteStageMacroFile(const std::string& path, const StageMacroFile& file);

// Adds the macro's texts, wires and parts, moved by (dx, dy), to the circuit
// (each part with its default attributes, its PART name shown; a part whose
// kind no component library has is left out); false when no macro has the
// name.
bool AddStageMacro(CircuitDocument& circuit, const StageMacroFile& file, std::string_view name, int dx = 0,
                   int dy = 0);
// A scratch circuit holding the macro; null when no macro has the name.
std::unique_ptr<CircuitDocument> LoadStageMacro(const StageMacroFile& file, std::string_view name);

}  // namespace filter
