/*
 * Loads and saves component library files and keeps the program's list of them. A load checks the
 * header, which fills a ReadContext, then reads the group tree, the palette names in old layouts,
 * and the entries; LoadComponentFile afterwards converts an old library and builds the name index.
 * Saving writes the same field order as the current layout is read in, so the read and write
 * functions must change together. Failures travel up as status codes, and a library that
 * LoadComponentFile cannot load leaves the list.
 */
#include "circuit/component_library_file.h"

#include <algorithm>
#include <limits>

#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/library_stream.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/binary_stream.h"
#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/text_search.h"

namespace {

constexpr std::string_view kComponentTag = "CMP";
constexpr int32_t kVersionWithSpareWord = 0x7000A;
constexpr int kComponentSaveFilter = 10127;
constexpr int kStyleOkCancel = 0x01;  // message-box button styles
constexpr int kStyleYesNo = 0x04;
constexpr int kPaletteNames = 8;

// The fewest bytes of a group (name length, id, child count) and of an entry
// (four counted texts' lengths or the old shape number, five words, the label
// offset and PinCnt).
constexpr int64_t kMinGroupBytes = 6;
constexpr int64_t kMinEntryBytes = 26;
// Position x and y plus label offset x and y, two bytes each; pin texts come on top of this.
constexpr int64_t kPinBytes = 8;

// Stays null until SetPaletteNameSink is called; the names are then read and dropped.
PaletteNameSink paletteNameSink = nullptr;

bool IsOldLayout(int32_t version) { return version == 13 || version == 14; }

// Decides whether pin texts are present in the stream, for reading and writing alike. An unknown
// kind counts as having none.
bool StoresPinTexts(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row != nullptr && row->pinNameId == kPinNamesStored;
}

// What the reader must know of the file while it reads the entries.
struct ReadContext {
  int32_t version = 0;
  // Files with the .cmp extension carry no such number and keep 9, so their entries never get
  // kMaskOldPinTexts here.
  int16_t pinTextLayout = 9;
  // Needed to turn old shape numbers into shapes; for named shapes it is only the second place to
  // look. May be null.
  ShapeFile* shapeFile = nullptr;
};

// Reads a group and then its children recursively. Parent pointers stay null here, and the callers
// set them once the whole tree stands.
int ReadGroup(BinaryStream& stream, ComponentGroup& node, int16_t depth) {
  if (int code = stream.ReadCountedText(node.name)) return code;
  node.id = ReadInt16(stream);
  int16_t childCount = ReadInt16(stream);
  if (stream.Error() != status::kOk) return stream.Error();
  // Checks the count against the bytes left before anything is allocated: with 60 bytes left, 10
  // children pass and 11 are refused.
  if (childCount < 0 || childCount > StreamBytesLeft(stream) / kMinGroupBytes) return status::kBadFormat;
  // Keeps the same depth limit as AddChild, which also bounds the recursion on a damaged file.
  if (childCount > 0 && depth >= kMaxGroupDepth) return status::kBadFormat;
  node.type = kComponentGroupType;
  node.depth = depth;
  node.parent = nullptr;
  node.children.resize(static_cast<std::size_t>(childCount));
  for (ComponentGroup& child : node.children) {
    if (int code = ReadGroup(stream, child, static_cast<int16_t>(depth + 1))) return code;
  }
  return status::kOk;
}

// The names lie between the groups and the entries, so they must be read even when nobody wants
// them. Only positions 1 to 8 with a non-empty name reach the sink; position 0 is read and
// skipped.
int ReadPaletteNames(BinaryStream& stream, bool loadPaletteNames) {
  int16_t count = ReadInt16(stream);
  if (stream.Error() != status::kOk) return stream.Error();
  if (count < 0 || count > StreamBytesLeft(stream) / 2) return status::kBadFormat;
  for (int i = 0; i < count; ++i) {
    std::string name;
    if (int code = stream.ReadCountedText(name)) return code;
    if (loadPaletteNames && paletteNameSink != nullptr && i >= 1 && i <= kPaletteNames && !name.empty())
      paletteNameSink(i, name);
  }
  return status::kOk;
}

void ResolveOldShape(ComponentEntry& entry, int16_t number, const ShapeFile* shapeFile) {
  // A number that is zero, negative or beyond the table leaves the entry without a shape, and
  // ReadEntry then gives it a substitute.
  if (shapeFile == nullptr || number <= 0 || static_cast<std::size_t>(number) >= shapeFile->oldNumbers.size()) return;
  if (Shape* shape = shapeFile->oldNumbers[static_cast<std::size_t>(number)]) SetComponentShape(entry, shape);
}

// The shape of a current-layout entry. "AutoMacro" is known by its name, so
// whether an AutoRect follows never depends on the shape libraries loaded.
void ResolveShapeName(ComponentEntry& entry, const ShapeFile* shapeFile) {
  std::string_view name = entry.shapeName.View();
  if (EqualsNoCase(name, kAutoMacroShapeName)) {
    entry.shape = AutoMacroShape;
    return;
  }
  // FindShape is asked first; the shape file of this read is tried only when that finds nothing.
  entry.shape = FindShape(name);
  if (entry.shape == nullptr && shapeFile != nullptr) entry.shape = FindShapeInFile(*shapeFile, name);
}

// Only sizes the pin list, because the entry's name stands between the pin count and the pin data.
// With 40 bytes left, at most 5 pins are accepted.
int ReadPins(BinaryStream& stream, ComponentEntry& entry, int16_t pinCount) {
  if (pinCount < 0 || pinCount > StreamBytesLeft(stream) / kPinBytes) return status::kBadFormat;
  ResizeComponentPins(entry, pinCount);
  return status::kOk;
}

// The data is grouped by field, not by pin: all positions, then all label offsets, then all texts
// where the kind stores them.
int ReadPinData(BinaryStream& stream, ComponentEntry& entry) {
  for (ComponentPin& pin : entry.pins) {
    pin.x = ReadInt16(stream);
    pin.y = ReadInt16(stream);
  }
  for (ComponentPin& pin : entry.pins) {
    pin.labelDx = ReadInt16(stream);
    pin.labelDy = ReadInt16(stream);
  }
  if (!StoresPinTexts(entry.kind)) return stream.Error();
  for (ComponentPin& pin : entry.pins) {
    if (int code = ReadSmallString(pin, stream)) return code;
  }
  return stream.Error();
}

// The file holds the AutoRect values in 32 bits, memory in 16: 40000 becomes 32767 instead of
// wrapping to a negative number.
int16_t ClampToInt16(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

int ReadEntryTail(BinaryStream& stream, ComponentEntry& entry, int32_t version) {
  // An old layout has no rectangle in the file, even when its shape number leads to
  // AutoMacroShape.
  if (!IsOldLayout(version) && entry.shape == AutoMacroShape) {
    for (int16_t& v : entry.autoRect) v = ClampToInt16(stream.ReadInt32());
  }
  // Versions 13 and 14 fall below both limits, so their entries end with the pin data.
  if (version > 0x6FFFF) {
    entry.power = ReadDouble(stream);
    entry.cost = ReadDouble(stream);
  }
  // The spare word is read only to reach the next entry; its value is dropped.
  if (version > 0x70009) stream.ReadUInt16();
  return stream.Error();
}

// Reads one entry strictly in file order. There are no markers between fields, so one field too
// many or too few shifts everything after it.
int ReadEntry(BinaryStream& stream, const ReadContext& context, ComponentEntry& entry) {
  InitComponentEntry(entry);
  int16_t oldNumber = 0;
  int code = status::kOk;
  if (IsOldLayout(context.version)) oldNumber = ReadInt16(stream);
  else code = stream.ReadCountedText(entry.shapeName);
  if (code != status::kOk) return code;
  entry.kind = ReadInt16(stream);
  entry.mask = stream.ReadUInt16();
  entry.group = ReadInt16(stream);
  entry.data1 = ReadInt16(stream);
  entry.data2 = ReadInt16(stream);
  if ((code = stream.ReadCountedText(entry.memo))) return code;
  for (int16_t& v : entry.labelOffset) v = ReadInt16(stream);
  int16_t pinCount = ReadInt16(stream);
  if (stream.Error() != status::kOk) return stream.Error();
  // Must come before the pin data: for an unknown kind nobody can tell whether pin texts follow.
  if (FindDeviceKind(entry.kind) == nullptr) return status::kBadFormat;
  if ((code = ReadPins(stream, entry, pinCount))) return code;
  if ((code = stream.ReadCountedText(entry.name))) return code;
  if (StoresPinTexts(entry.kind) && context.pinTextLayout < 9) entry.mask |= kMaskOldPinTexts;
  if ((code = ReadPinData(stream, entry))) return code;
  // The shape must be settled before the tail is read, since AutoMacroShape decides whether a
  // rectangle follows.
  if (IsOldLayout(context.version)) ResolveOldShape(entry, oldNumber, context.shapeFile);
  else ResolveShapeName(entry, context.shapeFile);
  if ((code = ReadEntryTail(stream, entry, context.version))) return code;
  // The substitute comes only after the tail, which has to judge by the shape found for the file's
  // own name or number.
  if (entry.shape == nullptr) SetComponentShape(entry, FirstLibraryShape());
  return status::kOk;
}

int ReadEntries(BinaryStream& stream, const ReadContext& context, ComponentFile& record) {
  // Old layouts store the entry count in 16 bits, later ones in 32.
  int32_t count = IsOldLayout(context.version) ? ReadInt16(stream) : stream.ReadInt32();
  if (stream.Error() != status::kOk) return stream.Error();
  if (count < 0 || count > StreamBytesLeft(stream) / kMinEntryBytes) return status::kBadFormat;
  for (int32_t i = 0; i < count; ++i) {
    // The entry joins the list before it is read, so a failure leaves a half-filled one there;
    // ReadComponentLibrary then clears the list.
    ComponentEntry* entry = record.entries.AddNew(kComponentEntryListId);
    if (int code = ReadEntry(stream, context, *entry)) return code;
  }
  return status::kOk;
}

// The header by extension; 15055 after the message when it is not ours.
int ReadLibraryHeader(BinaryStream& stream, std::string_view path, bool reportErrors, ReadContext& context) {
  // Zero stands for a version this reader does not know; both branches below reduce such versions
  // to it, so one message serves both.
  int32_t version = 0;
  if (HasExtension(path, ".cmp")) {
    int code = stream.ReadHeader(kComponentTag, version);
    if (code == status::kNotRecognizedFormat) {
      // With reportErrors off the message is left out, but the returned code is the same.
      if (reportErrors) ReportMessage("EM", status::kNotRecognizedFormat, "File:", path);
      return status::kAlreadyReported;
    }
    if (code != status::kOk) return code;
    bool known = version == kComponentLibraryVersionQv6 || version == kComponentLibraryVersion ||
                 version == kVersionWithSpareWord;
    if (!known) version = 0;
  } else {
    // Without the .cmp extension the file has no tag, just two words: the version, which must be
    // 13 or 14, and the pin text layout.
    version = ReadInt16(stream);
    context.pinTextLayout = ReadInt16(stream);
    if (stream.Error() != status::kOk) return stream.Error();
    if (!IsOldLayout(version)) version = 0;
  }
  if (version == 0) {
    if (reportErrors) ReportMessage("E", kMessageVersionUnreadable, path);
    return status::kAlreadyReported;
  }
  context.version = version;
  return status::kOk;
}

int ReadLibraryBody(BinaryStream& stream, ComponentFile& record, ComponentGroup& root, bool loadPaletteNames,
                    ReadContext& context) {
  // The previous tree and entries go first, so reading into a used record replaces its contents
  // instead of adding to them.
  FreeComponentGroupTree(root);
  root = ComponentGroup{};
  record.entries.Clear();
  if (int code = ReadGroup(stream, root, 0)) return code;
  root.SetParents();
  if (IsOldLayout(context.version)) {
    if (int code = ReadPaletteNames(stream, loadPaletteNames)) return code;
  }
  return ReadEntries(stream, context, record);
}

int WriteEntry(BinaryStream& stream, const ComponentEntry& entry, int32_t version) {
  // One flag decides both the name written and whether the rectangle follows, because the reader
  // infers the rectangle from the name.
  bool autoMacro = entry.shape == AutoMacroShape;
  // An entry without a shape writes its stored shape name, so the name is not lost by saving.
  std::string_view shapeName = autoMacro ? kAutoMacroShapeName
                               : entry.shape != nullptr ? entry.shape->name.View()
                                                        : entry.shapeName.View();
  stream.WriteCountedText(shapeName);
  WriteInt16(stream, static_cast<int16_t>(entry.kind));
  stream.WriteUInt16(entry.mask);
  for (int16_t v : {entry.group, entry.data1, entry.data2}) WriteInt16(stream, v);
  stream.WriteCountedText(entry.memo.View());
  for (int16_t v : entry.labelOffset) WriteInt16(stream, v);
  WriteInt16(stream, PinCount(entry));
  stream.WriteCountedText(entry.name.View());
  for (const ComponentPin& pin : entry.pins) {
    WriteInt16(stream, pin.x);
    WriteInt16(stream, pin.y);
  }
  for (const ComponentPin& pin : entry.pins) {
    WriteInt16(stream, pin.labelDx);
    WriteInt16(stream, pin.labelDy);
  }
  if (StoresPinTexts(entry.kind)) {
    for (const ComponentPin& pin : entry.pins) stream.WriteCountedText(pin.text);
  }
  if (autoMacro) {
    for (int16_t v : entry.autoRect) stream.WriteInt32(v);
  }
  // Must be the same limit as in ReadEntryTail, or the reader would lose its place at the next
  // entry.
  if (version > 0x6FFFF) {
    WriteDouble(stream, entry.power);
    WriteDouble(stream, entry.cost);
  }
  return stream.Error();
}

int WriteLibrary(BinaryStream& stream, const ComponentFile& record, int32_t version) {
  stream.WriteHeader(kComponentTag, version);
  WriteComponentGroup(stream, record.root);
  stream.WriteInt32(record.entries.Count());
  for (const ComponentEntry& entry : record.entries) {
    if (WriteEntry(stream, entry, version) != status::kOk) break;
  }
  return stream.Error();
}

// Offers to save an old library under a new name in the current layout; 15055
// when the user declines.
int ConvertOldComponentFile(ComponentFile& record) {
  // Stays empty when the user cancels either the message or the file dialog. The error code
  // returned then makes LoadComponentFile drop the library from the list.
  std::string chosen;
  if (ReportMessage("ES", kMessageOldFileLoaded, kStyleOkCancel, record.path) == kButtonOk) {
    chosen = GetLibraryFileDialogs().SaveFileDialog(ProgramFolder(), FileTitle(record.path) + ".cmp",
                                                    kComponentSaveFilter);
  }
  if (chosen.empty()) return status::kAlreadyReported;
  // The time belonged to the old file; WriteComponentLibrary records the new one after a
  // successful save.
  record.fileTime = 0;
  AssignHeapString(record.root.name, chosen);
  record.path = chosen;
  record.savedPath = chosen;
  WriteComponentLibrary(record, kComponentLibraryVersion);
  return status::kOk;
}

}  // namespace

void SetPaletteNameSink(PaletteNameSink sink) { paletteNameSink = sink; }

int ReadComponentGroup(BinaryStream& stream, ComponentGroup& node) {
  int code = ReadGroup(stream, node, 0);
  // Parents are set only for a completely read tree; after a failure the pointers remain null.
  if (code == status::kOk) node.SetParents();
  return code;
}

// Writes name, id and child count, then the children, parent before child. Depth is not stored, as
// the reader derives it from the nesting.
int WriteComponentGroup(BinaryStream& stream, const ComponentGroup& node) {
  stream.WriteCountedText(node.name.View());
  WriteInt16(stream, node.id);
  WriteInt16(stream, node.ChildCount());
  for (const ComponentGroup& child : node.children) WriteComponentGroup(stream, child);
  return stream.Error();
}

int ReadComponentLibrary(ComponentFile& record, std::string_view path, ComponentGroup& root, bool loadPaletteNames,
                         ShapeFile* shapeFile, bool reportErrors) {
  // Taken before reading, so that a file changed later no longer matches the recorded time when
  // WriteComponentLibrary checks it.
  record.fileTime = FileModificationTime(path);
  BinaryStream stream;
  // A file that cannot be opened leaves the entries and the group tree as they were.
  if (int code = stream.OpenRead(path)) return code;
  ReadContext context;
  context.shapeFile = shapeFile;
  int code = ReadLibraryHeader(stream, path, reportErrors, context);
  if (code == status::kOk) record.version = context.version;
  // Old layouts know shapes only by number, so without a given shape file the companion one must
  // load first, or the read fails.
  if (code == status::kOk && IsOldLayout(context.version) && shapeFile == nullptr) {
    int n = LoadCompanionShapeFile(path);
    if (n < 0) code = status::kAlreadyReported;
    else context.shapeFile = &ShapeFiles[static_cast<std::size_t>(n)];
  }
  if (code == status::kOk) code = ReadLibraryBody(stream, record, root, loadPaletteNames, context);
  // The stream is closed after a failure too, but an earlier error takes precedence over the one
  // from closing.
  int closeCode = stream.Close();
  if (code == status::kOk) code = closeCode;
  // A partly read library keeps no entries, although groups read so far may remain in root.
  if (code != status::kOk) record.entries.Clear();
  return code;
}

int WriteComponentLibrary(ComponentFile& record, int32_t version) {
  // Only a save in the current version guards against outside changes and updates the recorded
  // time; writing another version does neither.
  bool current = version == kComponentLibraryVersion;
  if (current && ChangedOnDisk(record.path, record.fileTime)) {
    // Answering no leaves the file and the record untouched and still counts as success.
    if (ReportMessage("ES", kMessageChangedOnDisk, kStyleYesNo, record.path) != kButtonYes) return status::kOk;
  }
  BinaryStream stream;
  int code = stream.OpenReplace(record.path);
  if (code == status::kOk) {
    WriteLibrary(stream, record, version);
    code = stream.Close();
  }
  if (code != status::kOk) {
    SetMessageFileName(record.path);
    ReportMessage("E", code);
    return status::kAlreadyReported;
  }
  if (current) record.fileTime = FileModificationTime(record.path);
  return status::kOk;
}

int ComponentFilesSection(SectionFile& file) {
  if (file.IsWriting()) {
    // Written in list order, so the order of lookups is the same after the next start.
    for (const ComponentFile& record : ComponentFiles) file.WriteKeyText("COMPONENT_FILE", record.path);
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (!EqualsNoCase(key, "COMPONENT_FILE")) continue;
    // Folders in the stored value are dropped: "libs/Parts.cmp" is looked up as "Parts.cmp". This
    // only adds records; their contents are read by LoadComponentFile.
    std::string name = NormalizeCmpFileName(value);
    if (!name.empty()) AddComponentFile(ProgramFileOrWritable(name));
  }
  return file.Error();
}

// The index must be valid. After a failure the record is gone and later libraries have moved down
// one place, so references and indexes into the list must be taken again.
int LoadComponentFile(int n) {
  ComponentFile& record = ComponentFiles[static_cast<std::size_t>(n)];
  std::string path = record.path;
  int code = ReadComponentLibrary(record, path, record.root, true, nullptr, true);
  if (code == status::kOk && IsOldLayout(record.version)) code = ConvertOldComponentFile(record);
  if (code == status::kOk) {
    // The index is built last because it points into the finished entry list.
    record.BuildIndex(-1, true);
    return status::kOk;
  }
  RemoveComponentFile(n);
  ReportMessage("E", code);
  return status::kAlreadyReported;
}

int LoadComponentLibraries() {
  // The position advances only on success, since a failed library is removed and the next one
  // takes its place. If the second of three fails, position 1 is tried again and now holds the
  // third.
  for (std::size_t i = 0; i < ComponentFiles.size();) {
    if (LoadComponentFile(static_cast<int>(i)) == status::kOk) ++i;
  }
  if (!ComponentFiles.empty()) return status::kOk;
  // The list is empty here, so the standard library lands at position 0.
  AddComponentFile(GetStandardCmpPath());
  return LoadComponentFile(0) == status::kOk ? status::kOk : status::kAlreadyReported;
}

void SaveAllComponentFiles() {
  for (ComponentFile& record : ComponentFiles) {
    if (!record.path.empty()) WriteComponentLibrary(record, kComponentLibraryVersion);
  }
}

std::string GetStandardCmpPath() { return ProgramFolderPath("Standard.cmp"); }

// Reduces a path to a bare file name ending in .cmp: "old/Parts.lib" gives "Parts.cmp" and
// "a.b.lib" gives "a.b.cmp". An empty result means that no usable name was left, as with ".lib" or
// a path ending in a separator.
std::string NormalizeCmpFileName(std::string_view name) {
  std::size_t cut = name.find_last_of("/\\:");
  std::string base(cut == std::string_view::npos ? name : name.substr(cut + 1));
  if (base.empty() || base == "." || base == "..") return {};
  if (HasExtension(base, ".cmp")) return base;
  std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  if (base.empty()) return {};
  return base + ".cmp";
}

int OpenComponentFileByName(std::string_view fileName) {
  // A library the program folder does not hold is made in the writable folder
  // (the program folder unless that is read-only), where the component list
  // finds it again at the next start.
  std::string path = ProgramFileOrWritable(fileName);
  if (!FileExists(path)) path = WritableFolderPath(fileName);
  int listed = FindComponentFileByPath(path);
  // A library already in the list is returned as it stands and not read again, which keeps changes
  // not yet saved.
  if (listed >= 0) return listed;
  int n = AddComponentFile(path);
  // A file that does not exist yet still gets a record, which stays empty until something is
  // added.
  if (FileExists(path)) {
    ComponentFile& record = ComponentFiles[static_cast<std::size_t>(n)];
    // Reads quietly: no messages and no palette names passed on. Unlike LoadComponentFile, this
    // path neither builds the name index nor removes the record when reading fails.
    ReadComponentLibrary(record, path, record.root, false, nullptr, false);
  }
  return n;
}
