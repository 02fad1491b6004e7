/*
 * Reads, writes, converts and looks up the shape libraries in ShapeFiles. ReadShapeFile takes the
 * header, then the layout that fits the extension, then rebuilds the packed records in the current
 * form and links embedded shapes by handle. LoadShapeFile adds the conversion step, which saves an
 * older library under a chosen name or drops it from the list. Writing uses the current layout
 * whatever version was read. Adding or removing a library can move the records, so references into
 * ShapeFiles must be taken again afterwards, and indexes after a removal.
 */
#include "circuit/shape_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "circuit/circuit_object.h"
#include "circuit/component_file.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/library_stream.h"
#include "core/message_codes.h"
#include "core/text_search.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_object.h"
#include "core/binary_stream.h"
#include "core/face_names.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"

std::vector<ShapeFile> ShapeFiles;

namespace {

constexpr std::string_view kShapeTag = "SHP";
constexpr int kShapeOpenFilter = 10129;
constexpr int kShapeSaveFilter = 10130;
constexpr int kStyleOkCancel = 0x01;  // message-box button styles
constexpr int kStyleYesNo = 0x04;

// The fewest bytes a shape occupies in each layout: name, rectangle, length.
constexpr int64_t kMinShapeBytesCounted = 2 + 16 + 4;
constexpr int64_t kMinShapeBytesFixed = kShapeNameFieldSize + 16 + 4;
// The 2 extra bytes are the shape number that stands before each shape in the old layout.
constexpr int64_t kMinShapeBytesOld = 2 + kMinShapeBytesFixed;

// A shape count is refused when the file cannot hold that many shapes.
bool CountFits(BinaryStream& stream, int64_t count, int64_t minShapeBytes) {
  // Refuses a damaged count before any shape is created. With 220 bytes left and 22 bytes per
  // shape, at most 10 are accepted.
  return count >= 0 && count <= StreamBytesLeft(stream) / minShapeBytes;
}

int ReadFixedName(BinaryStream& stream, HeapString& name) {
  char field[kShapeNameFieldSize];
  if (int code = stream.Read(field, sizeof field)) return code;
  // A name that fills the whole field has no terminating zero, so the length is bounded by the
  // field size.
  AssignHeapString(name, std::string_view(field, strnlen(field, sizeof field)));
  return status::kOk;
}

// Name, bounding rectangle, data length and data of one shape.
int ReadShapeBody(BinaryStream& stream, int32_t version, Shape& shape) {
  // From version 11 on the name carries its own length; earlier versions use a field of fixed
  // size.
  int code = version >= 11 ? stream.ReadCountedText(shape.name) : ReadFixedName(stream, shape.name);
  if (code != status::kOk) return code;
  shape.bounds.left = stream.ReadInt32();
  shape.bounds.top = stream.ReadInt32();
  shape.bounds.right = stream.ReadInt32();
  shape.bounds.bottom = stream.ReadInt32();
  int32_t length = stream.ReadInt32();
  if (stream.Error() != status::kOk) return stream.Error();
  // Checked against the rest of the file before the resize, so a wrong length cannot ask for more
  // memory than the file has bytes.
  if (length < 0 || length > StreamBytesLeft(stream)) return status::kBadFormat;
  shape.data.resize(static_cast<std::size_t>(length));
  return length > 0 ? stream.Read(shape.data.data(), shape.data.size()) : status::kOk;
}

int ReadCurrentLayout(BinaryStream& stream, ShapeFile& record) {
  int32_t count = stream.ReadInt32();
  if (stream.Error() != status::kOk) return stream.Error();
  if (!CountFits(stream, count, record.version >= 11 ? kMinShapeBytesCounted : kMinShapeBytesFixed))
    return status::kBadFormat;
  for (int32_t i = 0; i < count; ++i) {
    // The shape is appended before it is read, so a failure leaves a partial one behind;
    // ReadShapeFile clears the list in that case.
    if (int code = ReadShapeBody(stream, record.version, record.shapes.emplace_back())) return code;
  }
  return status::kOk;
}

int ReadOldLayout(BinaryStream& stream, ShapeFile& record) {
  int16_t count = ReadInt16(stream);
  int16_t tableSize = ReadInt16(stream);
  if (stream.Error() != status::kOk) return stream.Error();
  if (tableSize < 0 || !CountFits(stream, count, kMinShapeBytesOld)) return status::kBadFormat;
  // Version 7 gets one more entry, which makes the table size itself a valid number. A table size
  // of 5 allows numbers 1 to 5 in version 7 and 1 to 4 in version 8.
  record.oldNumbers.assign(static_cast<std::size_t>(tableSize) + (record.version == 7 ? 1 : 0), nullptr);
  for (int i = 0; i < count; ++i) {
    int16_t number = ReadInt16(stream);
    Shape& shape = record.shapes.emplace_back();
    if (int code = ReadShapeBody(stream, record.version, shape)) return code;
    // The number is judged only after the body is read, because the stream has to move past the
    // shape even when it is dropped.
    if (number < 1 || static_cast<std::size_t>(number) >= record.oldNumbers.size()) {
      record.shapes.pop_back();
      continue;
    }
    // The table holds addresses while more shapes are appended, so the shape container must not
    // move its elements. When a number occurs twice the later shape takes the entry, though both
    // stay in the list.
    record.oldNumbers[static_cast<std::size_t>(number)] = &shape;
  }
  return status::kOk;
}

// The header, by extension; the version goes into the record.
int ReadLayoutHeader(BinaryStream& stream, ShapeFile& record, std::string_view path, bool reportErrors) {
  int32_t version = 0;
  if (HasExtension(path, ".shp")) {
    int code = stream.ReadHeader(kShapeTag, version);
    if (code == status::kNotRecognizedFormat) {
      if (reportErrors) ReportMessage("EM", status::kNotRecognizedFormat, "File:", path);
      // The same code is returned when reportErrors is false: the caller learns of the failure,
      // but no message was shown.
      return status::kAlreadyReported;
    }
    if (code != status::kOk) return code;
    // Versions outside the range become 0, which leads to the shared refusal below.
    if (version < 9 || version > 11) version = 0;
  } else {
    // Files with another extension have no tag; they begin with a 16-bit version.
    version = ReadInt16(stream);
    if (stream.Error() != status::kOk) return stream.Error();
    if (version != 7 && version != 8) version = 0;
  }
  if (version == 0) {
    if (reportErrors) ReportMessage("E", kMessageVersionUnreadable, path);
    return status::kAlreadyReported;
  }
  record.version = version;
  return status::kOk;
}

// A version 9 TEXT record: the text moves from offset 22 to 54 and the
// default face name takes the 32 bytes between.
std::vector<uint8_t> WidenOldText(std::span<const uint8_t> data) {
  // The caller must pass at least the bytes before the face name. The resize fills the gap with
  // zeros and the copied name is cut one byte short of the field, so it stays terminated. A
  // 30-byte record becomes 62 bytes: 22, then 32, then the last 8.
  std::vector<uint8_t> wide(data.begin(), data.begin() + kTextFaceNameOffset);
  wide.resize(kTextOffset, 0);
  std::copy_n(kDefaultFaceName.begin(), std::min(kDefaultFaceName.size(), kTextFaceNameSize - 1),
              wide.begin() + kTextFaceNameOffset);
  wide.insert(wide.end(), data.begin() + kTextFaceNameOffset, data.end());
  return wide;
}

// Looks the index up again from the face name in the record, so the name and not the stored number
// decides the face.
void SetTextFaceIndex(std::vector<uint8_t>& data) {
  const char* face = reinterpret_cast<const char*>(data.data() + kTextFaceNameOffset);
  PutInt16(data, kTextFaceIndexOffset,
           static_cast<int16_t>(FindOrAddFaceName(std::string_view(face, strnlen(face, kTextFaceNameSize)))));
}

// An old embedded-shape record (kind = old shape number, 12 bytes; or any
// kind >= 0 with 32 bytes and the name at offset 10) as a 68-byte kind 1 record.
std::vector<uint8_t> ConvertOldEmbedded(const ShapeFile& record, const PackedShapeRecord& old) {
  std::string name;
  // In the 32-byte form the name fills bytes 10 to 31 and may lack a terminating zero. In the
  // 12-byte form the kind is the shape number: kind 3 takes the name of the shape in table entry
  // 3. An unknown number leaves the name empty, and an empty name finds no shape later.
  if (old.data.size() == 32) {
    const char* text = reinterpret_cast<const char*>(old.data.data() + 10);
    name.assign(text, strnlen(text, 22));
  } else if (static_cast<std::size_t>(old.kind) < record.oldNumbers.size() && record.oldNumbers[old.kind] != nullptr) {
    name = record.oldNumbers[old.kind]->name.View();
  }
  std::vector<uint8_t> data = NewEmbeddedShapeData(name);
  std::copy_n(old.data.begin(), 12, data.begin());
  return data;
}

bool IsOldEmbedded(const ShapeFile& record, const PackedShapeRecord& r) {
  if (r.kind < 0) return false;
  // A 12-byte record counts as old only when there is a number table, which the current layout
  // does not have; the 32-byte form is recognized by its size alone.
  return (r.data.size() == 12 && !record.oldNumbers.empty()) || r.data.size() == 32;
}

// Brings the packed records of every shape up to the current layout and links
// the embedded shapes to the shapes of the same file.
int FixShapeObjects(ShapeFile& record) {
  for (Shape& shape : record.shapes) {
    // The data is rebuilt in a new buffer because converted records change size. The first 2 bytes
    // are carried over and the records are appended behind them.
    std::vector<uint8_t> fixed(shape.data.empty() ? 0 : 2);
    if (!fixed.empty()) std::copy_n(shape.data.begin(), 2, fixed.begin());
    int code = ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& r) {
      int16_t kind = r.kind;
      std::vector<uint8_t> data(r.data.begin(), r.data.end());
      // Up to version 9 the text gains a default face name; from version 10 it already has one and
      // only its index is set. No record takes both steps.
      if (kind == kShapeText && record.version <= 9 && data.size() >= kTextFaceNameOffset) data = WidenOldText(r.data);
      if (kind == kShapeText && record.version >= 10 && data.size() >= kTextOffset) SetTextFaceIndex(data);
      if (IsOldEmbedded(record, r)) {
        data = ConvertOldEmbedded(record, r);
        kind = kShapeEmbedded;
      }
      // Runs after the conversion so that converted records are linked too. All shapes of the file
      // are already in memory, so a shape may embed one that comes later in the file.
      if (kind == kShapeEmbedded && data.size() >= kEmbeddedDataSize) {
        const char* name = reinterpret_cast<const char*>(data.data() + kEmbeddedNameOffset);
        Shape* target = FindShapeInFile(record, std::string_view(name, strnlen(name, kEmbeddedNameMax)));
        PutInt32(data, kEmbeddedHandleOffset, static_cast<int32_t>(ShapeHandle(target)));
      }
      WriteShapeObjectData(fixed, data, kind, r.flags);
    });
    // A failed walk returns before the assignment, so this shape keeps its data as read.
    if (code != status::kOk) return code;
    shape.data = std::move(fixed);
  }
  return status::kOk;
}

// The packed data as it goes to disk: the run-time shape handles of embedded
// records are written as 0.
std::vector<uint8_t> DiskData(const Shape& shape) {
  // Works on a copy, since the shapes in memory still need their handles. Only bytes are
  // overwritten, so offsets from walking the original also fit the copy.
  std::vector<uint8_t> data = shape.data;
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& r) {
    if (r.kind == kShapeEmbedded && r.data.size() >= kEmbeddedHandleOffset + 4)
      PutInt32(data, r.dataOffset + kEmbeddedHandleOffset, 0);
  });
  return data;
}

int WriteShapes(BinaryStream& stream, const ShapeFile& record) {
  stream.WriteHeader(kShapeTag, kShapeFileVersion);
  stream.WriteInt32(static_cast<int32_t>(record.shapes.size()));
  for (const Shape& shape : record.shapes) {
    stream.WriteCountedText(shape.name.View());
    for (int32_t v : {shape.bounds.left, shape.bounds.top, shape.bounds.right, shape.bounds.bottom})
      stream.WriteInt32(v);
    std::vector<uint8_t> data = DiskData(shape);
    stream.WriteInt32(static_cast<int32_t>(data.size()));
    if (!data.empty()) stream.Write(data.data(), data.size());
    if (stream.Error() != status::kOk) break;
  }
  return stream.Error();
}

}  // namespace

void InitShapeFileRecord(ShapeFile& record) {
  record.shapes.clear();
  record.editedShapeName.clear();
  record.path.clear();
  record.savedPath.clear();
  record.oldNumbers.clear();
  record.fileTime = 0;
}

// Only lists the library; nothing is read. A path already listed, compared without regard to case,
// returns its present index. A new entry can move the records and so invalidate references to
// them.
int AddShapeFile(std::string_view path) {
  for (std::size_t i = 0; i < ShapeFiles.size(); ++i) {
    if (EqualsNoCase(ShapeFiles[i].path, path)) return static_cast<int>(i);
  }
  ShapeFile& record = ShapeFiles.emplace_back();
  InitShapeFileRecord(record);
  record.path = path;
  return static_cast<int>(ShapeFiles.size()) - 1;
}

void RemoveShapeFile(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= ShapeFiles.size()) return;
  // Components must let go of the shapes before the erase destroys them. Libraries behind this one
  // move down by one index.
  for (const Shape& shape : ShapeFiles[static_cast<std::size_t>(n)].shapes) UnlinkShapeFromComponents(&shape);
  ShapeFiles.erase(ShapeFiles.begin() + n);
}

int ReadShapeFile(ShapeFile& record, std::string_view path, bool reportErrors) {
  record.oldNumbers.clear();
  record.shapes.clear();
  // Taken before the file is opened, so a change made during the read gives the file a newer time
  // than the one kept here.
  record.fileTime = FileModificationTime(path);
  BinaryStream stream;
  if (int code = stream.OpenRead(path)) return code;
  int code = ReadLayoutHeader(stream, record, path, reportErrors);
  if (code == status::kOk) code = HasExtension(path, ".shp") ? ReadCurrentLayout(stream, record) : ReadOldLayout(stream, record);
  if (code == status::kOk) code = FixShapeObjects(record);
  // The file is closed after a failure too, and the first error is the one returned.
  int closeCode = stream.Close();
  if (code == status::kOk) code = closeCode;
  if (code != status::kOk) {
    // A failed read leaves the record empty but does not remove it from the list; that is up to
    // the caller.
    record.shapes.clear();
    record.oldNumbers.clear();
  }
  return code;
}

int WriteShapeFile(ShapeFile& record) {
  if (ChangedOnDisk(record.path, record.fileTime)) {
    // Answering No leaves the file on disk as it is and also returns kOk, so that result does not
    // tell whether anything was written.
    if (ReportMessage("ES", kMessageChangedOnDisk, kStyleYesNo, record.path) != kButtonYes)
      return status::kOk;
  }
  BinaryStream stream;
  int code = stream.OpenReplace(record.path);
  if (code == status::kOk) {
    WriteShapes(stream, record);
    code = stream.Close();
  }
  if (code != status::kOk) {
    // The error is shown here with the file name, and the returned code tells callers not to show
    // it again.
    SetMessageFileName(record.path);
    ReportMessage("E", code);
    return status::kAlreadyReported;
  }
  // Refreshed so that the next save does not take this write for a change made by someone else.
  record.fileTime = FileModificationTime(record.path);
  return status::kOk;
}

// The index must be valid. On a result other than kOk the record may be gone from the list,
// because the conversion removes it when the user cancels.
int LoadShapeFile(int n) {
  ShapeFile& record = ShapeFiles[static_cast<std::size_t>(n)];
  std::string path = record.path;
  int code = ReadShapeFile(record, path, true);
  return code == status::kOk ? ConvertOldShapeFile(record, n) : code;
}

int ConvertOldShapeFile(ShapeFile& record, int n) {
  if (record.version >= kShapeFileVersion) return status::kOk;
  std::string chosen;
  if (ReportMessage("ES", kMessageOldFileLoaded, kStyleOkCancel, record.path) == kButtonOk) {
    chosen = GetLibraryFileDialogs().SaveFileDialog(ProgramFolder(), FileTitle(record.path) + ".SHP",
                                                    kShapeSaveFilter);
  }
  // Cancelling the message or the file dialog both arrive here with an empty name. The record
  // reference is invalid once the library is removed.
  if (chosen.empty()) {
    RemoveShapeFile(n);
    return status::kAlreadyReported;
  }
  // The remembered time belongs to the old file, not to the one about to be written under the
  // chosen name.
  record.fileTime = 0;
  record.path = chosen;
  WriteShapeFile(record);
  return status::kOk;
}

void LoadShapeLibraries() {
  if (ShapeFiles.empty()) AddShapeFile(ProgramFolderPath("Standard.shp"));
  // The index advances only after a success. When the second of three libraries fails, the third
  // moves to index 1 and is loaded next.
  for (std::size_t i = 0; i < ShapeFiles.size();) {
    std::size_t before = ShapeFiles.size();
    int code = LoadShapeFile(static_cast<int>(i));
    if (code == status::kOk) {
      ++i;
      continue;
    }
    // An unchanged size means LoadShapeFile did not remove the record itself; without this test
    // the following library would be lost as well.
    if (ShapeFiles.size() == before) RemoveShapeFile(static_cast<int>(i));
    ReportMessage("E", code);
  }
}

void SaveAllShapeFiles() {
  for (ShapeFile& record : ShapeFiles) {
    if (!record.path.empty()) WriteShapeFile(record);
  }
}

void FreeShapeLibraries() { ShapeFiles.clear(); }

// Serves both directions. Reading only lists the paths, and AddShapeFile merges repeated ones; the
// contents are loaded separately.
int ShapeFilesSection(SectionFile& file) {
  if (file.IsWriting()) {
    for (const ShapeFile& record : ShapeFiles) file.WriteKeyText("SHAPE_FILE", PathForSettingsFile(record.path));
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "SHAPE_FILE")) AddShapeFile(PathFromSettingsFile(value));
  }
  return file.Error();
}

Shape* FindShapeInFile(const ShapeFile& record, std::string_view name) {
  if (name.empty()) return nullptr;
  // The two reserved names are tried before the library's own shapes, so a shape stored under one
  // of them is not found by name.
  if (EqualsNoCase(name, "AUTOMACRO")) return AutoMacroShape;
  if (EqualsNoCase(name, BuiltinShape.name.View())) return &BuiltinShape;
  for (const Shape& shape : record.shapes) {
    if (EqualsNoCase(shape.name.View(), name)) return const_cast<Shape*>(&shape);
  }
  return nullptr;
}

// The first library in list order wins when several hold the name. The reserved names are resolved
// through a library record too, so an empty list gives null even for them.
Shape* FindShape(std::string_view name) {
  for (const ShapeFile& record : ShapeFiles) {
    if (Shape* shape = FindShapeInFile(record, name)) return shape;
  }
  return nullptr;
}

bool IsLoadedShape(const Shape* shape) {
  for (const ShapeFile& record : ShapeFiles) {
    for (const Shape& s : record.shapes) {
      // Only addresses are compared and the pointer is never followed, so a pointer to a shape
      // already freed can be asked about.
      if (&s == shape) return true;
    }
  }
  return false;
}

void ClearShapeMarks(ShapeFile& record) {
  for (Shape& shape : record.shapes) shape.mark = 0;
}

void FreeShapeImportNames() {
  for (ShapeFile& record : ShapeFiles) {
    for (Shape& shape : record.shapes) FreeHeapBlock(shape.importName);
  }
}

Shape* FindShapeByImportName(std::string_view text) {
  for (ShapeFile& record : ShapeFiles) {
    for (Shape& shape : record.shapes) {
      // Shapes without an import name are skipped, so they cannot match an empty text.
      if (!shape.importName.IsNull() && EqualsNoCase(shape.importName.View(), text)) return &shape;
    }
  }
  return nullptr;
}

std::optional<ShapeRect> GetPartShapeBounds(const CircuitObject& part) {
  const ComponentEntry* component = part.component;
  if (component == nullptr || component->shape == nullptr) return std::nullopt;
  // An AutoMacro box differs from part to part, so its bounds come from the part's own pins, and
  // there are none until those exist. Other shapes share the bounds stored in the library.
  if (component->shape != AutoMacroShape) return component->shape->bounds;
  if (!part.autoMacroPins) return std::nullopt;
  const Rect& box = part.autoMacroPins->bounds;
  return ShapeRect{box.left, box.top, box.right, box.bottom};
}

// Derives the name by one of two patterns. "Analog.cmp" keeps all but its last 3 characters and
// becomes "Analog.shp"; "lib/COMP2.DAT" keeps its folder and the rest after "comp" and becomes
// "lib/SHAPE2.DAT". Other names fail and leave output unchanged.
int CompanionShapeFileName(std::string& output, std::string_view componentLibraryPath) {
  std::string_view path = componentLibraryPath;
  if (HasExtension(path, ".cmp")) {
    output = std::string(path.substr(0, path.size() - 3)) + "shp";
    return status::kOk;
  }
  std::size_t slash = path.find_last_of("/\\");
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = path.substr(nameStart);
  if (name.size() < 4 || !EqualsNoCase(name.substr(0, 4), "comp")) return status::kAlreadyReported;
  output = std::string(path.substr(0, nameStart)) + "SHAPE" + std::string(name.substr(4));
  return status::kOk;
}

// Reads into the caller's record without listing it or converting an old version. The user is
// asked for a file when no companion name can be derived or its read fails. The record's path is
// set only after a successful read.
int OpenCompanionShapeFile(ShapeFile& record, std::string& name, std::string_view componentLibraryPath) {
  if (CompanionShapeFileName(name, componentLibraryPath) == status::kOk &&
      ReadShapeFile(record, name, true) == status::kOk) {
    record.path = name;
    return status::kOk;
  }
  name = GetLibraryFileDialogs().OpenFileDialog(ProgramFolder(), kShapeOpenFilter, "Open Shape");
  if (name.empty()) return status::kAlreadyReported;
  int code = ReadShapeFile(record, name, true);
  if (code == status::kOk) record.path = name;
  return code;
}

int LoadCompanionShapeFile(std::string_view componentLibraryPath) {
  std::string companion;
  int n = -1;
  if (CompanionShapeFileName(companion, componentLibraryPath) == status::kOk) {
    n = AddShapeFile(companion);
    // The record is looked up by index after AddShapeFile, which may have moved the list.
    // ReadShapeFile is called directly so that the conversion question waits until one file has
    // been read.
    if (ReadShapeFile(ShapeFiles[static_cast<std::size_t>(n)], companion, true) != status::kOk) {
      RemoveShapeFile(n);
      n = -1;
    }
  }
  if (n < 0) {
    std::string chosen = GetLibraryFileDialogs().OpenFileDialog(ProgramFolder(), kShapeOpenFilter, "Open Shape");
    if (chosen.empty()) return -1;
    n = AddShapeFile(chosen);
    if (ReadShapeFile(ShapeFiles[static_cast<std::size_t>(n)], chosen, true) != status::kOk) {
      RemoveShapeFile(n);
      return -1;
    }
  }
  // A cancelled conversion has removed the record, so -1 is returned in place of an index that no
  // longer belongs to it.
  return ConvertOldShapeFile(ShapeFiles[static_cast<std::size_t>(n)], n) == status::kOk ? n : -1;
}
