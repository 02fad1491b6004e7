#pragma once
// Library index files (".INX"): per library, every .MODEL, .SUBCKT, .MACRO
// and top-level .PARAM/.FUNC statement of the library and of the libraries it
// names, with its byte position and line, so that a search reads only the
// one statement it needs.
//
// Layout (little-endian, no padding): version (2 bytes: 5 when complete,
// 0xFFFF while being written), record count (4), records. A record begins
// with its type byte; a counted text is a 2-byte length and the characters.
//   1, 2, 3  file record: time (4), name (counted), checked (1, written 0);
//            1 a circuit file's text, 2 plain SPICE text, 3 a binary library
//   20       .MODEL: name (counted), model type (1); in a text file also
//            position (4) and line (4)
//   21, 22   .SUBCKT, .MACRO: name (counted), position (4), line (4)
//   23       .PARAM or .FUNC: position (4), line (4)
// Records 20 to 23 belong to the file record before them; the first file
// record is the indexed library. Time is the file's modification time in
// seconds since 1970 (32 bits); an index whose recorded time differs from the
// file's time now is out of date.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ModelCircuit;

namespace index_record {
inline constexpr int kCircuitFile = 1;
inline constexpr int kSpiceText = 2;
inline constexpr int kBinaryLibrary = 3;
inline constexpr int kModel = 20;
inline constexpr int kSubcircuit = 21;
inline constexpr int kMacro = 22;
inline constexpr int kParamStatement = 23;
}  // namespace index_record

inline constexpr std::uint16_t kLibraryIndexVersion = 5;
inline constexpr std::uint16_t kLibraryIndexBeingWritten = 0xFFFF;

// The index file of a library: its name with "_" and the extension appended
// (NOM.LIB gives NOM_LIB.INX), beside the library when that folder is
// writable, else in the per-user cache folder ($XDG_CACHE_HOME or
// ~/.cache, then quarvel/index/ and a folder named after the library's
// folder), which is created when missing.
std::string LibraryIndexFileName(std::string_view library);

// Writes the index of the library (and of every library it names). 0, or
// 15055 after the failure was reported; a failed generation leaves no index.
int GenerateLibraryIndex(ModelCircuit& circuit, std::string_view library);

// The index without its version; nothing when the file cannot be read, is
// empty or is not a complete index of version 5.
std::optional<std::vector<std::uint8_t>> ReadLibraryIndexImage(std::string_view indexFile);

// One record of a loaded image.
struct IndexRecord {
  int type = 0;
  std::uint32_t time = 0;  // file records
  std::string_view name;   // file, model, subcircuit and macro records
  std::size_t checkedOffset = 0;  // file records: the offset of the checked byte
  int modelType = 0;              // model records
  std::int64_t position = -1;     // not in model records of binary libraries
  int line = 0;
};

// Walks the records of an image in order.
class IndexWalker {
 public:
  explicit IndexWalker(const std::vector<std::uint8_t>& image);
  // The next record; false at the end and for a record that cannot be read
  // (Broken() then tells).
  bool Next(IndexRecord& record);
  bool Broken() const { return broken_; }
  // The type of the file record the last records belong to.
  int FileKind() const { return fileKind_; }

 private:
  bool Take(std::size_t n, std::size_t& at);
  std::uint32_t Int32();
  std::string_view CountedText();

  const std::vector<std::uint8_t>& image_;
  std::size_t at_ = 0;
  std::uint32_t left_ = 0;
  int fileKind_ = 0;
  bool broken_ = false;
};
