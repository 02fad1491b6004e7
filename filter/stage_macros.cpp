/*
 * Reads and writes the binary library of stage drawings and places its macros in a circuit.
 * Reading goes from the stream to a byte block, which DecodeStageMacroFile checks and turns into
 * macros and records; writing encodes the same layout in the same order. A macro owns no records
 * but names a range in the shared list, and AddStageMacro walks that range to create texts, wires
 * and parts. The encoder and decoder must change together, as each spells out the field positions
 * for itself.
 */
#include "filter/stage_macros.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "core/binary_stream.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "filter/filter_messages.h"
#include "netlist/device_line.h"

namespace filter {

using device_kind::kCapacitor;
using device_kind::kGround;
using device_kind::kInductor;
using device_kind::kOpamp;
using device_kind::kPulseSource;
using device_kind::kResistor;

namespace {

constexpr int kFileMissing = 13651;
constexpr std::string_view kTag = "BIN";

// Little-endian fields of a byte block; every read is bounds-checked by the
// caller's size test first.
class Fields {
 public:
  explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::int32_t Int32(std::size_t at) const {
    // The top byte is widened to unsigned first, since shifting a byte of 0x80 or more by 24 as an
    // int would reach the sign bit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes_[at]) | bytes_[at + 1] << 8 |
                                     bytes_[at + 2] << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
  }
  std::int16_t Int16(std::size_t at) const { return static_cast<std::int16_t>(bytes_[at] | bytes_[at + 1] << 8); }
  // A NUL-terminated text within its field; false when the field has no NUL.
  bool Text(std::size_t at, std::size_t size, std::string& text) const {
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(size), 0);
    // A field without a NUL is refused, so the text never runs on into the next field.
    if (end == begin + static_cast<std::ptrdiff_t>(size)) return false;
    text.assign(begin, end);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

class Bytes {
 public:
  void Int32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  }
  void Int16(std::int16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xff));
    out_.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xff));
  }
  void Text(std::string_view text, std::size_t size) {
    // Text that is too long is cut to size - 1 and the rest filled with zeros, so Fields::Text
    // always finds an end. "LSE" in 8 bytes is three letters and five zeros.
    const std::size_t n = std::min(text.size(), size - 1);
    out_.insert(out_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out_.insert(out_.end(), size - n, 0);
  }
  // Moves the buffer out, so call it last.
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

bool DecodeRecord(const Fields& f, std::size_t at, StageMacroRecord& r) {
  r.kind = f.Int16(at);
  if (!IsStageRecordKind(r.kind) || !f.Text(at + 2, kStageRecordTextSize, r.text)) return false;
  r.x = f.Int32(at + 8), r.y = f.Int32(at + 12);
  r.partX = f.Int32(at + 16), r.partY = f.Int32(at + 20);
  r.valueX = f.Int32(at + 24), r.valueY = f.Int32(at + 28);
  // The last 8 bytes depend on the kind: a wire keeps its second end there, a part its orientation
  // in the first two.
  if (r.kind == kStageWire) {
    r.endX = f.Int32(at + 32), r.endY = f.Int32(at + 36);
  } else if (r.kind != kStageText) {
    r.orientation = f.Int16(at + 32);
    if (r.orientation < 0 || r.orientation > 7) return false;
  }
  return true;
}

void EncodeRecord(Bytes& out, const StageMacroRecord& r) {
  out.Int16(r.kind);
  out.Text(r.text, kStageRecordTextSize);
  for (const std::int32_t v : {r.x, r.y, r.partX, r.partY, r.valueX, r.valueY}) out.Int32(v);
  if (r.kind == kStageWire) {
    out.Int32(r.endX), out.Int32(r.endY);
  } else {
    // 2 + 2 + 4 bytes match the two int32 of a wire, which keeps every record at 40 bytes.
    out.Int16(r.kind == kStageText ? 0 : r.orientation), out.Int16(0), out.Int32(0);
  }
}

}  // namespace

bool IsStageRecordKind(int kind) {
  // The decoder refuses any kind missing from this list, so a new part kind in the source reader
  // must be added here as well.
  constexpr int kKinds[] = {kStageText, kStageWire, kResistor, kInductor, kCapacitor, kPulseSource, kGround, kOpamp};
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// The pointer leads into `macros` and is valid only until that vector changes.
const StageMacro* StageMacroFile::Find(std::string_view name) const {
  for (const StageMacro& macro : macros)
    if (EqualsNoCase(macro.name, name)) return &macro;
  return nullptr;
}

// Does no range check: first and count must lie within `records`, as the decoder ensures for what
// it reads.
std::span<const StageMacroRecord> StageMacroFile::RecordsOf(const StageMacro& macro) const {
  return std::span<const StageMacroRecord>(records).subspan(static_cast<std::size_t>(macro.first),
                                                            static_cast<std::size_t>(macro.count));
}

int DecodeStageMacroFile(std::span<const std::uint8_t> body, StageMacroFile& file) {
  constexpr int kBad = status::kNotRecognizedFormat;
  if (body.size() < 8) return kBad;
  const Fields f(body);
  const std::int32_t n = f.Int32(0), m = f.Int32(4);
  if (n < 0 || n > kMaxStageMacros || m < 0) return kBad;
  const std::size_t macros = static_cast<std::size_t>(n), records = static_cast<std::size_t>(m);
  // Each macro takes 8 + 4 + 4 bytes. With n = 2 the names start at 8, the counts at 24, the first
  // indices at 32 and the records at 40.
  const std::size_t recordStart = 8 + 16 * macros;
  // Dividing the space left, instead of multiplying the record count, cannot overflow. Extra bytes
  // after the last record are accepted.
  if (body.size() < recordStart || (body.size() - recordStart) / kStageRecordSize < records) return kBad;
  StageMacroFile read;
  read.macros.resize(macros);
  for (std::size_t i = 0; i < macros; ++i) {
    StageMacro& macro = read.macros[i];
    if (!f.Text(8 + kStageMacroNameSize * i, kStageMacroNameSize, macro.name)) return kBad;
    macro.count = f.Int32(8 + kStageMacroNameSize * macros + 4 * i);
    macro.first = f.Int32(8 + (kStageMacroNameSize + 4) * macros + 4 * i);
    // Written as a subtraction because first + count could overflow. With m = 10 and count 4,
    // first may be 6 but not 7.
    if (macro.count < 0 || macro.first < 0 || macro.first > m - macro.count) return kBad;
  }
  read.records.resize(records);
  for (std::size_t i = 0; i < records; ++i)
    if (!DecodeRecord(f, recordStart + kStageRecordSize * i, read.records[i])) return kBad;
  file = std::move(read);
  return 0;
}

std::vector<std::uint8_t> EncodeStageMacroFile(const StageMacroFile& file) {
  Bytes out;
  out.Int32(static_cast<std::int32_t>(file.macros.size()));
  out.Int32(static_cast<std::int32_t>(file.records.size()));
  // Three passes, because names, counts and first indices are stored as separate arrays.
  for (const StageMacro& macro : file.macros) out.Text(macro.name, kStageMacroNameSize);
  for (const StageMacro& macro : file.macros) out.Int32(macro.count);
  for (const StageMacro& macro : file.macros) out.Int32(macro.first);
  for (const StageMacroRecord& record : file.records) EncodeRecord(out, record);
  return out.Take();
}

std::string StageMacroFilePath() { return ProgramFolderPath("FILTER.BIN"); }

int ReadStageMacroFile(const std::string& path, StageMacroFile& file) {
  BinaryStream stream;
  if (stream.OpenRead(path) != 0) return ReportFilterError(kFileMissing, path);
  std::int32_t version = 0;
  if (stream.ReadHeader(kTag, version) != 0) return status::kNotRecognizedFormat;
  const std::int64_t length = FileLength(stream.File());
  // Without this test a shorter length would wrap round in the unsigned subtraction below.
  if (length < static_cast<std::int64_t>(BinaryStream::kHeaderSize)) return status::kNotRecognizedFormat;
  std::vector<std::uint8_t> body;
  // The size comes from the file's length, so a failed allocation is turned into a status instead
  // of an exception.
  try {
    body.resize(static_cast<std::size_t>(length) - BinaryStream::kHeaderSize);
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  if (stream.Read(body.data(), body.size()) != 0) return status::kNotRecognizedFormat;
  stream.Close();
  return DecodeStageMacroFile(body, file);
}

int WriteStageMacroFile(const std::string& path, const StageMacroFile& file) {
  BinaryStream stream;
  if (const int st = stream.OpenReplace(path)) return st;
  stream.WriteHeader(kTag, kStageFileVersion);
  const std::vector<std::uint8_t> body = EncodeStageMacroFile(file);
  stream.Write(body.data(), body.size());
  return stream.Close();
}

namespace {

void AddText(CircuitDocument& circuit, const StageMacroRecord& r, int dx, int dy) {
  GridText* text = circuit.NewTextObject();
  text->text = r.text;
  text->x = r.x + dx, text->y = r.y + dy;
  // Runs after the text and position are set, so that it sees the finished object.
  UpdateGridTextNodeFlag(*text);
}

void AddWire(CircuitDocument& circuit, const StageMacroRecord& r, int dx, int dy) {
  CircuitObject* wire = circuit.NewCircuitObject();
  wire->kind = kWire;
  wire->x1 = r.x + dx, wire->y1 = r.y + dy, wire->x2 = r.endX + dx, wire->y2 = r.endY + dy;
}

void AddPart(CircuitDocument& circuit, const StageMacroRecord& r, int dx, int dy) {
  const ComponentEntry* component = FindComponentByKind(r.kind);
  // Tested before the object is created, so a missing component leaves no half-built part in the
  // circuit.
  if (!component) return;
  CircuitObject* part = circuit.NewCircuitObject();
  part->kind = kPart;
  part->component = component;
  part->orientation = r.orientation;
  part->x1 = r.x + dx, part->y1 = r.y + dy;
  InitPartNodeArray(*part);
  // The defaults come first; set later, they could replace the record's name and offsets.
  SetDefaultPartAttributes(circuit, *part, PartDefaults{}, *component);
  // A ground's record carries no name or text offsets of use, so it keeps its defaults.
  if (r.kind == kGround) return;
  Attribute& name = SetPartAttribute(&circuit, *part, kAttrPart, r.text);
  name.flags = kAttrShowValue;
  name.offsetX = r.partX, name.offsetY = r.partY;
  // Only a part that has a VALUE attribute gets the offset; none is created for it.
  if (Attribute* value = FindPartAttribute(part, kAttrValue)) value->offsetX = r.valueX, value->offsetY = r.valueY;
}

}  // namespace

// Objects are added to what the circuit already holds, so repeated calls with different offsets
// can build up a chain of stages.
bool AddStageMacro(CircuitDocument& circuit, const StageMacroFile& file, std::string_view name, int dx, int dy) {
  const StageMacro* macro = file.Find(name);
  if (!macro) return false;
  for (const StageMacroRecord& r : file.RecordsOf(*macro)) {
    if (r.kind == kStageText)
      AddText(circuit, r, dx, dy);
    else if (r.kind == kStageWire)
      AddWire(circuit, r, dx, dy);
    else
      AddPart(circuit, r, dx, dy);
  }
  return true;
}

std::unique_ptr<CircuitDocument> LoadStageMacro(const StageMacroFile& file, std::string_view name) {
  auto circuit = std::make_unique<CircuitDocument>();
  return AddStageMacro(*circuit, file, name) ? std::move(circuit) : nullptr;
}

}  // namespace filter
