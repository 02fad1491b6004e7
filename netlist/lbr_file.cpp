/*
 * Reads, converts and writes binary model libraries and keeps the model list in order. ReadLbrFile
 * opens the stream through OpenLbrStream, which settles the version; LbrReader then appends the
 * models, placing their values by maps built from the file's own type blocks or taken from the
 * fixed tables for old versions. An older library is written back through WriteLbrFile once the
 * old file has a backup name. WriteLbrFile checks the whole list before it opens the file, because
 * the writing helpers rely on texts that fit and on known types.
 */
#include "netlist/lbr_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/binary_stream.h"
#include "core/char_classes.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_statement_text.h"
#include "circuit/model_type.h"
#include "netlist/model_type_description.h"

namespace {

constexpr std::string_view kLbrTag = "LBR";
constexpr std::size_t kReservedBytes = 256;
constexpr std::size_t kRecordSize = 70;
// Value bytes 2, name 10, type 2 and memo 42 make 56; the name field of 24 makes the later record
// 70.
constexpr std::size_t kVersion4RecordSize = 56;
constexpr std::size_t kVersion4NameLength = 10;
// The float form of NotGivenValue, as old libraries stored it.
constexpr std::uint32_t kNotGivenFloatBits = 0x5d88d14b;

// A stored parameter order of an old version: entry i is the current index
// of the i-th stored value, -1 for a value that is dropped.
using ParamMap = std::vector<int>;

struct OldParamMap {
  std::int32_t version;
  int modelType;
  std::initializer_list<int> entries;
};

// The old parameter orders that differ from today's. Every other type of an
// old version stored its values in today's order, up to its count.
const OldParamMap kOldParamMaps[] = {
    {kLbrVersion4, model_type::kSine, {0, 1, 2, 3, 4, 5, 6, -1}},
    {kLbrVersion4, model_type::kNjf, {0, 1, 2, 4, 5, 7, 6, 9, 3, 14, 15, 10}},
    {kLbrVersion5, model_type::kResistor, {0, 1, 2, 3, 5, 6, 7, 8}},
};

std::optional<ParamMap> OldMap(std::int32_t version, int modelType) {
  for (const OldParamMap& map : kOldParamMaps) {
    if (map.version == version && map.modelType == modelType) return ParamMap(map.entries);
  }
  return std::nullopt;
}

// Version-4 type numbers that still exist under the same number.
bool IsVersion4Type(int type) { return (type >= 0 && type <= 6) || type == 8 || type == 9; }

int StoredParamCount(int modelType) { return ModelTypeRow(modelType).storedParamCount; }

// Types come from the file as signed numbers, so both ends of the range are tested before a type
// is used as an index.
bool IsKnownType(int modelType) { return modelType >= 0 && modelType < kModelTypeCount; }

std::uint16_t LittleUInt16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A field filled to its full width has no closing NUL; the length then stops at the width instead
// of running into the next field.
std::string FieldText(const std::uint8_t* p, std::size_t width) {
  const auto* text = reinterpret_cast<const char*>(p);
  return std::string(text, strnlen(text, width));
}

// The type must be set first, as it decides the number of values and their defaults. The reader
// calls this before it stores file values, so a parameter that the file lacks keeps its default.
void DefaultValues(LbrModel& model) {
  model.values.assign(StoredParamCount(model.modelType), ModelValue{});
  SetModelDefaults(model.values, model.modelType, true);
}

// Without a map the value goes to its own position. With one, a position past the map's end or
// mapped to -1 is dropped, and so is a target beyond the type's values. In a version 5 resistor,
// stored value 4 goes to index 5 and index 4 keeps its default; in a version 4 sine, stored value
// 7 is dropped.
void StoreValue(LbrModel& model, const ParamMap* map, std::size_t i, double value) {
  const int target = map ? (i < map->size() ? (*map)[i] : -1) : static_cast<int>(i);
  if (target >= 0 && target < static_cast<int>(model.values.size())) model.values[target].number = value;
}

// A float of an old library: the not-given marker, or the decimal value the
// float was written as (six significant digits).
double WidenOldFloat(std::uint32_t bits) {
  // The marker is compared by its bits, before the way through text could round it to a
  // neighbouring number.
  if (bits == kNotGivenFloatBits) return NotGivenValue;
  std::string text;
  // Casting the float for 0.1 straight to double would give 0.10000000149; its short decimal text
  // parses to 0.1 again.
  FormatNumber(text, std::bit_cast<float>(bits), -1, 0, 0);
  return ParseValue(text);
}

// The stream must stand just behind the header, or behind the version word of a headerless file,
// when reading starts. The reader holds references only, so the stream and the list must outlive
// it.
class LbrReader {
 public:
  LbrReader(BinaryStream& stream, LbrModelList& models) : stream_(stream), models_(models) {}

  int ReadCurrent() {
    Skip(kReservedBytes);
    const std::int32_t typeCount = stream_.ReadInt32();
    // The error test ends the loop when a damaged count promises more blocks than the file has.
    for (std::int32_t t = 0; t < typeCount && stream_.Error() == status::kOk; ++t) ReadTypeBlock();
    const std::int32_t modelCount = stream_.ReadInt32();
    return ReadModels(modelCount, kLbrVersion);
  }

  int ReadVersion60001() {
    Skip(kReservedBytes);
    const std::int32_t modelCount = stream_.ReadInt32();
    return ReadModels(modelCount, kLbrVersion60001);
  }

  int ReadVersion4Or5(std::int32_t version) {
    const int modelCount = stream_.ReadUInt16();
    stream_.ReadUInt16();
    return ReadModels(modelCount, version);
  }

 private:
  int ReadModels(std::int32_t count, std::int32_t version) {
    // Starting from the stream's error means that a count that could not be read yields no models;
    // a zero or negative count yields none either.
    int code = stream_.Error();
    for (std::int32_t m = 0; m < count && code == status::kOk; ++m) code = ReadModel(version);
    return code;
  }

  void Skip(std::size_t n) {
    std::vector<std::uint8_t> ignored(n);
    stream_.Read(ignored.data(), n);
  }

  // Turns the stored parameter names into a map from stored position to current index, which
  // TakeValues uses later. If the file lists A, C, B and the current table is A, B, C, the map is
  // 0, 2, 1. The names of an unknown type are read too, since the next block starts after them.
  void ReadTypeBlock() {
    const std::int32_t type = stream_.ReadInt32();
    const std::int32_t count = stream_.ReadInt32();
    ParamMap map;
    std::string name;
    for (std::int32_t i = 0; i < count && stream_.Error() == status::kOk; ++i) {
      stream_.ReadCountedText(name);
      map.push_back(IsKnownType(type) ? ModelParamIndex(type, name) : -1);
    }
    if (IsKnownType(type)) typeMaps_[type] = std::move(map);
  }

  // The record of a model, then its values; a model that cannot be kept has
  // its values skipped, so that the next record is read from its place.
  int ReadModel(std::int32_t version) {
    const std::size_t size = version == kLbrVersion4 ? kVersion4RecordSize : kRecordSize;
    std::array<std::uint8_t, kRecordSize> record{};
    if (const int code = stream_.Read(record.data(), size); code != status::kOk) return code;
    // The size is a signed 16-bit number, so a word of 0x8000 or more turns negative and is
    // refused before it can size a buffer.
    const int valueBytes = static_cast<std::int16_t>(LittleUInt16(record.data()));
    if (valueBytes < 0) return status::kNotRecognizedFormat;
    LbrModel model;
    if (version == kLbrVersion4) {
      model.name = MakeIdentifierName(FieldText(record.data() + 2, kVersion4NameLength));
      model.modelType = static_cast<std::int16_t>(LittleUInt16(record.data() + 12));
      model.memo = FieldText(record.data() + 14, kVersion4RecordSize - 14);
    } else {
      model.name = FieldText(record.data() + 2, kLbrNameField);
      if (version == kLbrVersion5) model.name = MakeIdentifierName(model.name);
      model.modelType = static_cast<std::int16_t>(LittleUInt16(record.data() + 26));
      model.memo = FieldText(record.data() + 28, kLbrMemoField);
    }
    std::vector<std::uint8_t> values(static_cast<std::size_t>(valueBytes));
    if (const int code = stream_.Read(values.data(), values.size()); code != status::kOk) return code;
    if (TakeValues(model, version, values)) models_.push_back(std::move(model));
    return status::kOk;
  }

  // False means that the type is not kept and the caller drops the model. Reading goes on either
  // way, as the value bytes have already been consumed.
  bool TakeValues(LbrModel& model, std::int32_t version, const std::vector<std::uint8_t>& bytes) {
    if (version == kLbrVersion4) {
      if (!IsVersion4Type(model.modelType)) return false;
      // A memo beginning with P or p turns a version 4 NPN, NMOS or NJF model into its P type.
      // This comes before DefaultValues, so the defaults are those of the final type.
      if (!model.memo.empty() && ToUpperChar(model.memo[0]) == 'P') model.modelType = PolarityTwin(model.modelType);
    }
    if (!IsKnownType(model.modelType)) return false;
    DefaultValues(model);
    const bool doubles = version == kLbrVersion || version == kLbrVersion60001;
    const std::size_t width = doubles ? 8 : 4;
    // A current file without a block for the type leaves the map empty, and the values are then
    // taken by position.
    std::optional<ParamMap> map = version == kLbrVersion ? typeMaps_[model.modelType] : OldMap(version, model.modelType);
    // Bytes after the last whole value are ignored: 20 bytes of doubles give 2 values.
    const std::size_t count = bytes.size() / width;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint64_t bits = 0;
      // Byte 0 is the lowest: 4b d1 88 5d becomes 0x5d88d14b, the marker that WidenOldFloat tests.
      for (std::size_t b = 0; b < width; ++b) bits |= static_cast<std::uint64_t>(bytes[i * width + b]) << (8 * b);
      const double value = doubles ? std::bit_cast<double>(bits) : WidenOldFloat(static_cast<std::uint32_t>(bits));
      StoreValue(model, map ? &*map : nullptr, i, value);
    }
    return true;
  }

  static int PolarityTwin(int type) {
    switch (type) {
      case model_type::kNpn: return model_type::kPnp;
      case model_type::kNmos: return model_type::kPmos;
      case model_type::kNjf: return model_type::kPjf;
      default: return type;
    }
  }

  BinaryStream& stream_;
  LbrModelList& models_;
  std::array<std::optional<ParamMap>, kModelTypeCount> typeMaps_;
};

// Opens the library and reads its version: the header's, else a headerless
// file's first two bytes (4 or 5), the stream then standing after them; 0 for
// anything else.
std::int32_t OpenLbrStream(BinaryStream& stream, std::string_view path, int& code) {
  std::int32_t version = 0;
  if ((code = stream.OpenRead(path)) != status::kOk) return 0;
  // A file that has the header but another version is refused here and not tried as headerless.
  if (stream.ReadHeader(kLbrTag, version) == status::kOk) {
    if (version == kLbrVersion || version == kLbrVersion60001) return version;
    code = status::kNotRecognizedFormat;
    return 0;
  }
  // ReadHeader has already consumed bytes, and a headerless file has its version in the very first
  // two, so the file is opened again from the start.
  stream.Close();
  if ((code = stream.OpenRead(path)) != status::kOk) return 0;
  const int headerless = stream.ReadUInt16();
  if (stream.Error() == status::kOk && (headerless == kLbrVersion4 || headerless == kLbrVersion5)) return headerless;
  code = status::kNotRecognizedFormat;
  return 0;
}

// The old file moved to the first free backup name (extension A to Z);
// false when none could be made.
bool MoveToBackupName(std::string_view path) {
  // A name in use is skipped, and a rename that fails goes on to the next letter. With LIB.A
  // present, LIB.LBR becomes LIB.B.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string backup(path);
    ReplaceExtension(backup, std::string(1, letter));
    if (FindFileNoCase(backup)) continue;
    if (std::rename(std::string(path).c_str(), backup.c_str()) == 0) return true;
  }
  return false;
}

int ConvertOldLibrary(const LbrModelList& models, std::string_view path) {
  // A missing backup does not count as a failure: the models are already in the list and can be
  // used.
  if (!MoveToBackupName(path)) return status::kOk;
  return WriteLbrFile(models, path);
}

int ReadLbrStream(BinaryStream& stream, LbrModelList& models, std::string_view path, std::int32_t& version) {
  int code = status::kOk;
  version = OpenLbrStream(stream, path, code);
  if (version == 0) return code;
  const bool old = version == kLbrVersion4 || version == kLbrVersion5;
  if (old) ShowStatusText(FormatText("Converting library %s", path));
  LbrReader reader(stream, models);
  code = version == kLbrVersion      ? reader.ReadCurrent()
                   : version == kLbrVersion60001 ? reader.ReadVersion60001()
                                                 : reader.ReadVersion4Or5(version);
  if (old) ShowStatusText("");
  return code;
}

// The field starts as all NULs, so the space after the text is zero. The text must not be longer
// than the width, or the copy would run past the field; CheckFieldsFit sees to that before writing
// starts.
int WriteFixedText(BinaryStream& stream, std::string_view text, std::size_t width) {
  std::vector<char> field(width, '\0');
  std::copy(text.begin(), text.end(), field.begin());
  return stream.Write(field.data(), width);
}

int WriteDouble(BinaryStream& stream, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint8_t bytes[8];
  for (int b = 0; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
  return stream.Write(bytes, 8);
}

int CheckFieldsFit(const LbrModelList& models) {
  for (const LbrModel& model : models) {
    for (const auto& [text, width] : {std::pair{std::string_view(model.name), kLbrNameField},
                                      std::pair{std::string_view(model.memo), kLbrMemoField}}) {
      // One place is kept for the closing NUL: a name of 23 characters passes, one of 24 is
      // refused.
      if (text.size() < width) continue;
      ReportMessage("sF", 'E', "The text '%s' is longer than the library can hold (%d characters).", text,
                    static_cast<int>(width - 1));
      return status::kAlreadyReported;
    }
    // WriteTypeBlocks uses the type as an array index without a test of its own.
    if (!IsKnownType(model.modelType)) return status::kNotRecognizedFormat;
  }
  return status::kOk;
}

// The names go out in the order in which WriteModel writes the values, so name i of a block
// belongs to value i of the models of that type.
void WriteTypeBlocks(BinaryStream& stream, const LbrModelList& models) {
  std::array<bool, kModelTypeCount> used{};
  for (const LbrModel& model : models) used[model.modelType] = true;
  stream.WriteInt32(static_cast<std::int32_t>(std::count(used.begin(), used.end(), true)));
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (!used[type]) continue;
    stream.WriteInt32(type);
    stream.WriteInt32(StoredParamCount(type));
    for (int i = 0; i < StoredParamCount(type); ++i) stream.WriteCountedText(ModelParamRow(type, i).name);
  }
}

void WriteModel(BinaryStream& stream, const LbrModel& model) {
  const int count = StoredParamCount(model.modelType);
  // ReadModel takes this 16-bit count as signed, so a type may have at most 4095 stored parameters
  // (32760 bytes).
  stream.WriteUInt16(static_cast<std::uint16_t>(count * 8));
  WriteFixedText(stream, model.name, kLbrNameField);
  stream.WriteUInt16(static_cast<std::uint16_t>(model.modelType));
  WriteFixedText(stream, model.memo, kLbrMemoField);
  for (int i = 0; i < count; ++i) {
    // A short value array is filled up with zeros, so that the record holds as many bytes as it
    // announces.
    WriteDouble(stream, i < static_cast<int>(model.values.size()) ? model.values[i].number : 0.0);
  }
}

}  // namespace

bool ReadLbrVersion(std::string_view path) {
  BinaryStream stream;
  int code = status::kOk;
  return OpenLbrStream(stream, path, code) != 0;
}

int ReadLbrFile(LbrModelList& models, std::string_view path, bool report) {
  BinaryStream stream;
  std::int32_t version = 0;
  int code = ReadLbrStream(stream, models, path, version);
  // The file is closed before ConvertOldLibrary renames it, as some platforms do not rename an
  // open file.
  stream.Close();
  // Only a complete read is converted; after a read error the file on disk stays as it was.
  if (code == status::kOk && version != kLbrVersion) code = ConvertOldLibrary(models, path);
  if (code == status::kOk || !report) return code;
  ReportMessage("E", code, path);
  return status::kAlreadyReported;
}

int WriteLbrFile(const LbrModelList& models, std::string_view path) {
  if (const int code = CheckFieldsFit(models); code != status::kOk) return code;
  BinaryStream stream;
  stream.OpenReplace(path);
  stream.WriteHeader(kLbrTag, kLbrVersion);
  const std::vector<std::uint8_t> reserved(kReservedBytes, 0);
  stream.Write(reserved.data(), reserved.size());
  WriteTypeBlocks(stream, models);
  stream.WriteInt32(static_cast<std::int32_t>(models.size()));
  for (const LbrModel& model : models) {
    // Single writes are not checked; the loop stops once the stream has an error, and the result
    // comes from Close.
    if (stream.Error() != status::kOk) break;
    WriteModel(stream, model);
  }
  return stream.Close();
}

int NewLbrModel(LbrModelList& models, int modelType) {
  LbrModel& model = models.emplace_back();
  model.modelType = modelType;
  DefaultValues(model);
  return static_cast<int>(models.size()) - 1;
}

// The type is tested first, so n falls only at models of that type: for types A, B, A and n = 1
// the third model is returned. The pointer holds only until the list grows or is rebuilt.
LbrModel* NthLbrModelOfType(LbrModelList& models, int modelType, int n) {
  for (LbrModel& model : models) {
    if (model.modelType == modelType && n-- == 0) return &model;
  }
  return nullptr;
}

int CountLbrModelsOfType(const LbrModelList& models, int modelType) {
  return static_cast<int>(std::count_if(models.begin(), models.end(),
                                        [&](const LbrModel& model) { return model.modelType == modelType; }));
}

int FindLbrModelIndex(const LbrModelList& models, std::string_view name, int modelType) {
  int index = 0;
  for (const LbrModel& model : models) {
    if (model.modelType != modelType) continue;
    if (EqualsNoCase(model.name, name)) return index;
    ++index;
  }
  return -1;
}

// Each model is compared with those kept so far, so the first in list order wins: R1, r1, R2 of
// one type leave R1 and R2.
void RemoveDuplicateLbrModels(LbrModelList& models) {
  LbrModelList kept;
  for (LbrModel& model : models) {
    if (model.name.empty() || FindLbrModelIndex(kept, model.name, model.modelType) >= 0) continue;
    kept.push_back(std::move(model));
  }
  models = std::move(kept);
}

// Makes one pass per type. Models are moved out, but the old list keeps its length and type
// numbers, so later passes and the percentage still work: with 30 of 120 models placed the status
// shows 25%.
void SortLbrModelsByType(LbrModelList& models) {
  LbrModelList sorted;
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (!IsAnalogModelType(type) || StoredParamCount(type) == 0) continue;
    ShowStatusText(FormatText("Sorting %-20s %d%%", ModelTypeDescription(type),
                              models.empty() ? 0 : static_cast<int>(sorted.size() * 100 / models.size())));
    const std::size_t first = sorted.size();
    for (LbrModel& model : models) {
      if (model.modelType == type) sorted.push_back(std::move(model));
    }
    // Only the part added for this type is sorted, and names that compare equal keep their list
    // order.
    std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(first), sorted.end(),
                     [](const LbrModel& a, const LbrModel& b) { return CompareNumberedNames(a.name, b.name) < 0; });
  }
  ShowStatusText("");
  models = std::move(sorted);
}

// Duplicates go first, while the list order still decides which one stays.
void SortLbrModels(LbrModelList& models) {
  RemoveDuplicateLbrModels(models);
  SortLbrModelsByType(models);
}

// Trimming comes first, so outer blanks vanish instead of becoming "_": " BC 107-A " gives
// "BC_107_A". Characters are replaced one for one, so the result is never longer than the text.
std::string MakeIdentifierName(std::string_view text) {
  std::string name(text);
  TrimWhiteSpace(name);
  for (char& c : name) {
    if (!HasCharClass(c, CC_ALNUM)) c = '_';
  }
  return name;
}

std::string LbrModelText(const LbrModel& model, bool textMode) {
  return FormatModelStatement(model.modelType, textMode ? model_text::kContinuationPlus : 0, model.values,
                              StoredParamCount(model.modelType), model.name, nullptr, nullptr);
}
