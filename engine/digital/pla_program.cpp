/*
 * Turns the fuse program of a part into digital devices, one per output. AddPlaDevices takes the
 * fuses from the part's attribute text or, when a file is named, from JEDEC text that JedecReader
 * splits into fields ending at '*'. Both ways fill the same PlaProgram, in which 1 means
 * connected, although the two notations write that state with opposite digits. The devices made
 * for a part share this one program. Failures are reported where the details are known, and
 * kAlreadyReported goes back to the caller.
 */
#include "engine/digital/pla_program.h"

#include <cctype>
#include <climits>
#include <memory>

#include "core/error_location.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/file_paths.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/digital_texts.h"
#include "engine/digital/stimulus.h"

namespace {

constexpr int kBadRadix = 13234;
constexpr int kIllegalProgramValue = 13235;
constexpr int kNoFuseCount = 13236;
constexpr int kBadDefault = 13237;
constexpr int kMissingAddress = 13238;
constexpr int kSecondQf = 13239;
constexpr int kTooManyFuses = 13240;
constexpr int kUndefinedAddress = 13241;
constexpr int kNoData = 13242;
constexpr int kIllegalAddress = 13249;
constexpr int kTooMuchData = 13250;
constexpr size_t kLinePiece = 1 << 16;

// A decimal number of at most `limit`, read without overflow; false when
// there is no digit or the value exceeds the limit (the value is then the
// limit + 1 at most).
bool ReadBounded(std::string_view text, size_t& pos, long long limit, long long& value) {
  // Once value passes the limit it stops growing, but the remaining digits are still consumed.
  // With limit 16777216, "99999999999" stops at 99999999 after eight digits and comes back as
  // 16777217 with false.
  value = 0;
  const size_t start = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    if (value <= limit) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (value > limit) value = limit + 1;
  return pos > start && value <= limit;
}

// Reads one text once: pos_ runs forward and is not reset. text_, path_ and program_ refer to the
// caller's objects, which must outlive the reader.
class JedecReader {
 public:
  JedecReader(const CircuitObject* part, std::string_view text, const std::string& path, PlaProgram& program)
      : part_(part), text_(text), path_(path), program_(program) {}

  int Read() {
    std::string_view field;
    if (!NextField(field)) return Fail(kNoData);  // the design header only
    while (NextField(field)) {
      // Two '*' in a row give an empty field, and Field reads field[0], so it must not get that
      // far.
      if (field.empty()) continue;
      if (const int status = Field(field)) return status;
    }
    if (!haveData_) return Fail(kNoData);
    // Fuses that neither a data field nor the default reached still hold kUndefinedFuse; the
    // lowest such address goes into the message.
    for (int a = 0; a < program_.fuseCount; ++a)
      if (program_.fuses[static_cast<size_t>(a)] == kUndefinedFuse) return Fail(kUndefinedAddress, a);
    program_.fromFile = true;
    return 0;
  }

 private:
  template <class... Values>
  int Fail(int code, const Values&... values) {
    // The location is the line where the latest field began, since line_ has already moved past
    // that field.
    SetTextFileLineLocation(path_, fieldLine_);
    ReportMessage("NE", part_, code, values...);
    return status::kAlreadyReported;
  }

  // A field starts at a letter, digit or '*' and ends with the next '*'.
  bool NextField(std::string_view& field) {
    while (pos_ < text_.size() && !std::isalnum(static_cast<unsigned char>(text_[pos_])) && text_[pos_] != '*') {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('*', pos_);
    // Text after the last '*' has no terminator and ends the reading instead of forming a field.
    if (end == std::string_view::npos) return false;
    fieldLine_ = line_;
    field = text_.substr(pos_, end - pos_);
    for (const char c : field) line_ += c == '\n';
    pos_ = end + 1;
    return true;
  }

  int Field(std::string_view field) {
    switch (std::toupper(static_cast<unsigned char>(field[0]))) {
      case 'Q': return FuseCount(field);
      case 'F': return DefaultFuse(field);
      case 'L': return FuseData(field, false);
      case 'K': return FuseData(field, true);
      default: return 0;
    }
  }

  int FuseCount(std::string_view field) {
    if (field.size() < 2 || std::toupper(static_cast<unsigned char>(field[1])) != 'F') return 0;
    if (haveCount_) return Fail(kSecondQf);
    size_t pos = 2;
    long long count = 0;
    if (!ReadBounded(field, pos, kMaxJedecFuses, count)) return Fail(kTooManyFuses);
    program_.fuseCount = static_cast<int>(count);
    haveCount_ = true;
    return 0;
  }

  int DefaultFuse(std::string_view field) {
    size_t pos = 1;
    while (pos < field.size() && std::isspace(static_cast<unsigned char>(field[pos]))) ++pos;
    if (pos >= field.size() || (field[pos] != '0' && field[pos] != '1')) return Fail(kBadDefault);
    // A JEDEC 0 is a connected fuse, which PlaProgram stores as 1; FuseData inverts its bits in
    // the same way.
    defaultFuse_ = field[pos] == '0' ? 1 : 0;
    return 0;
  }

  int FuseData(std::string_view field, bool hex) {
    if (!haveCount_) return Fail(kNoFuseCount);
    // The array is filled at the first data field with the default known at that moment, so an F
    // field takes effect only when it comes earlier. Later data fields overwrite single fuses and
    // keep the rest.
    if (!haveData_) {
      program_.fuses.assign(static_cast<size_t>(program_.fuseCount), defaultFuse_);
      haveData_ = true;
    }
    size_t pos = 1;
    if (pos >= field.size() || std::isspace(static_cast<unsigned char>(field[pos]))) return Fail(kMissingAddress);
    if (field[pos] == '-') return Fail(kIllegalAddress, -1);
    long long address = 0;
    if (!ReadBounded(field, pos, INT_MAX, address)) return Fail(kIllegalAddress, static_cast<int>(std::min<long long>(address, INT_MAX)));
    std::string bits;
    for (; pos < field.size(); ++pos) {
      const char c = field[pos];
      // Blanks separate the address from the data and may also break up the data. Without one
      // after the address, decimal data digits would be read as part of it.
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      if (hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return Fail(kIllegalProgramValue, std::string(1, c));
        // ExpandStimulusValue knows upper-case hexadecimal digits only; a lower-case one would
        // come back as four copies of itself.
        bits.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        continue;
      }
      if (c != '0' && c != '1') return Fail(kIllegalProgramValue, std::string(1, c));
      bits.push_back(c);
    }
    if (hex) bits = ExpandStimulusValue(bits, "4", true);
    // "L4 0110 1" has address 4 and bits 01101, so fuses 4 to 8 become 1, 0, 0, 1, 0.
    for (const char c : bits) {
      if (address >= program_.fuseCount) return Fail(kTooManyFuses);
      program_.fuses[static_cast<size_t>(address++)] = c == '0' ? 1 : 0;
    }
    return 0;
  }

  const CircuitObject* part_;
  std::string_view text_;
  const std::string& path_;
  PlaProgram& program_;
  size_t pos_ = 0;
  int line_ = 1;
  int fieldLine_ = 1;
  bool haveCount_ = false;
  bool haveData_ = false;
  uint8_t defaultFuse_ = kUndefinedFuse;
};

int ReadTextFile(const std::string& path, std::string& text) {
  TextStream stream;
  if (const int status = stream.OpenRead(path)) return status;
  std::string piece;
  for (;;) {
    const int status = ReadStreamLine(stream, piece, static_cast<int>(kLinePiece), false);
    if (status == 15007) break;
    if (status) return status;
    text += piece;
    // A piece that fills the buffer is taken as part of a longer line and gets no line break; an
    // extra one could split a number and would shift the line counts in messages.
    if (piece.size() + 1 < kLinePiece) text += '\n';
  }
  return stream.Close();
}

int FuseCountOf(const DigitalPartSpec& spec) {
  // Relies on the order of the kinds: those from kPlandc on have a true and a complement fuse per
  // input. Four inputs and three outputs need 12 fuses, or 24 with complements.
  const bool complement = spec.kind >= digital_kind::kPlandc;
  return spec.firstCount * spec.secondCount * (complement ? 2 : 1);
}

// A name made only of quotes becomes empty, which AddPlaDevices takes as no file.
std::string WithoutQuotes(std::string text) {
  std::erase(text, '"');
  return text;
}

}  // namespace

int ParsePlaData(const CircuitObject* part, std::string_view text, int fuseCount, PlaProgram& program) {
  program.fuseCount = fuseCount;
  program.fuses.assign(static_cast<size_t>(fuseCount), 0);
  if (text.empty()) return 0;
  const char radix = text[0];
  const char* digit = radix == 'B' ? "1" : radix == 'O' ? "3" : radix == 'X' ? "4" : nullptr;
  if (!digit) {
    ReportMessage("NE", part, kBadRadix);
    return status::kAlreadyReported;
  }
  const size_t open = text.find('$', 1);
  if (open == std::string_view::npos) return 0;
  const size_t close = text.find('$', open + 1);
  std::string digits;
  for (const char c : text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1))
    if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
  const std::string bits = ExpandStimulusValue(digits, digit, true);
  for (size_t i = 0; i < bits.size(); ++i) {
    // A character that is no digit of the radix comes back repeated, so an octal 8 arrives here as
    // 888 and is reported. Surplus bits are still checked but not stored, and fuses without a
    // digit stay open.
    if (bits[i] != '0' && bits[i] != '1') {
      ReportMessage("NE", part, kIllegalProgramValue, std::string(1, bits[i]));
      return status::kAlreadyReported;
    }
    if (i < program.fuses.size()) program.fuses[i] = bits[i] == '1' ? 1 : 0;
  }
  return 0;
}

int ParseJedecText(const CircuitObject* part, std::string_view text, const std::string& path, PlaProgram& program) {
  JedecReader reader(part, text, path, program);
  return reader.Read();
}

int ReadJedecFile(const CircuitObject* part, const std::string& fileName, PlaProgram& program) {
  std::string path = fileName;
  ResolveFilePath(path, kDataFolders);
  std::string text;
  if (const int status = ReadTextFile(path, text)) {
    ReportMessage("NEt", part, status, path.c_str(), path.c_str());
    return status::kAlreadyReported;
  }
  return ParseJedecText(part, text, path, program);
}

int AddPlaDevices(const DigitalPartSpec& spec) {
  auto program = std::make_shared<PlaProgram>();
  const std::string file = WithoutQuotes(spec.file);
  const int status = file.empty() ? ParsePlaData(spec.part, spec.data, FuseCountOf(spec), *program)
                                  : ReadJedecFile(spec.part, file, *program);
  if (status) return status;
  const bool complement = spec.kind >= digital_kind::kPlandc;
  const int inputs = spec.firstCount;
  // By default the true and complement fuses of an input are neighbours. With three inputs and
  // complements, stride is 2 and rowStride 6, so output 1, input 2 (both counted from 0) uses
  // fuses 10 and 11.
  int start = 0, compStart = 1, stride = complement ? 2 : 1;
  int rowStride = stride * inputs;
  if (program->fromFile) {
    start = static_cast<int>(spec.plaOffset);
    compStart = static_cast<int>(spec.plaCompOffset);
    // plaInScale also resets the row length, so plaOutScale has to be applied after it to win.
    if (spec.plaInScale > 0) {
      stride = static_cast<int>(spec.plaInScale);
      rowStride = stride * inputs;
    }
    if (spec.plaOutScale > 0) rowStride = static_cast<int>(spec.plaOutScale);
  }
  for (int j = 0; j < spec.secondCount; ++j) {
    std::vector<int> entries;
    for (int i = 0; i < inputs; ++i) {
      const long long address = start + static_cast<long long>(j) * rowStride + static_cast<long long>(i) * stride;
      const long long comp = address + (compStart - start);
      const long long last = complement ? std::max(address, comp) : address;
      if (address < 0 || last >= program->fuseCount) {
        ReportMessage("NE", spec.part, kTooMuchData);
        return status::kAlreadyReported;
      }
      const int node = i < static_cast<int>(spec.pins.size()) ? spec.pins[static_cast<size_t>(i)] : 0;
      if (program->fuses[static_cast<size_t>(address)] == 1)
        entries.push_back(node);
      else if (complement && program->fuses[static_cast<size_t>(comp)] == 1)
        entries.push_back(-node);
    }
    const size_t out = static_cast<size_t>(inputs + j);
    // Output nodes follow the input nodes in pins. The output closes the list, after a varying
    // number of inputs in which a negative number marks the complement.
    entries.push_back(out < spec.pins.size() ? spec.pins[out] : 0);
    const int device = AppendDigitalDevice(spec, spec.kind, digital_model::kUpld, entries, 1);
    // Device numbers start at 1, so 0 means that no output has been added yet.
    if (program->device == 0) program->device = device;
    Digital.DeviceAux[static_cast<size_t>(device)] = program;
  }
  return 0;
}
