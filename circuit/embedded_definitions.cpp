// Embedded shape and component definitions of 7.00 circuit files: a copy of
// every shape and component the circuit's parts use, so that the circuit opens
// where the libraries lack them. Definitions that the loaded libraries lack or
// hold differently go into "Import.shp" and "Import.cmp" in the writable folder
// (the program folder unless that cannot be written).

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_object.h"
#include "core/face_names.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

// Writes the shapes and components that a circuit's parts use as "shapedef" and "compdef"
// sections, and merges such sections into the loaded libraries on reading. Writing marks what is
// used, puts each marked definition out once and clears the marks. Reading gathers a section into
// a temporary definition, then looks for it by name and adds it to the import library if need be.
// The stream carries the shared state: import file indexes, added names and component renames.
// FixImportedShapeRefs must run before FinishImports, which saves the import files, or its changes
// miss that save.
constexpr std::size_t kShapeNameMax = 50;

// One row ties a file key to an object kind, for WriteShapeRecord and ReadRectObject alike, so a
// kind added to the table works in both directions. A kind that is not fillable neither writes nor
// reads the SOLID word.
struct RectKind {
  std::string_view key;
  int16_t kind;
  bool fillable;
};

// The object kinds stored as a rectangle, searched in this order.
constexpr RectKind kRectKinds[] = {
    {"Line", kShapeLine, false},         {"Current", kShapeCurrent, false},
    {"Switch", kShapeSwitch, false},     {"Led", kShapeLed, false},
    {"Seven Segment", kShapeSevenSegment, false}, {"Rectangle", kShapeRectangle, true},
    {"Ellipse", kShapeEllipse, true},    {"Diamond", kShapeDiamond, true},
};

constexpr std::string_view kPinLineNames[] = {"None", "Clock", "Inv", "InvClock", "Line"};

// Takes four 32-bit numbers in the order left, top, right, bottom. The caller has to make sure
// that 16 bytes are there.
ShapeRect RectAt(std::span<const uint8_t> data, std::size_t offset) {
  return {GetInt32(data, offset), GetInt32(data, offset + 4), GetInt32(data, offset + 8), GetInt32(data, offset + 12)};
}

std::string RectText(const ShapeRect& r) { return FormatText("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom); }

// Stops at the first zero byte, after size bytes or at the end of the data, whichever comes first,
// so a field without a terminator is not read past the record.
std::string ZeroTerminated(std::span<const uint8_t> data, std::size_t offset, std::size_t size) {
  if (offset >= data.size()) return {};
  const std::size_t limit = std::min(size, data.size() - offset);
  const auto* begin = reinterpret_cast<const char*>(data.data() + offset);
  return std::string(begin, strnlen(begin, limit));
}

// ---------------------------------------------------------------- writing "shapedef"

void WriteShapeRecord(CircuitFileStream& stream, const PackedShapeRecord& record) {
  const std::span<const uint8_t> data = record.data;
  for (const RectKind& row : kRectKinds) {
    // A rectangle record of fewer than 16 bytes matches no row, falls through to the switch and,
    // having no case there, is left out of the file.
    if (row.kind != record.kind || data.size() < 16) continue;
    std::string value = RectText(RectAt(data, 0));
    // A filled rectangle comes out as "0,0,8,4,SOLID". The capitals matter, since ReadRectObject
    // accepts no other spelling.
    if (row.fillable && (record.flags & kShapeFilled)) value += ",SOLID";
    stream.WriteKeyText(row.key, value);
    return;
  }
  switch (record.kind) {
    case kShapeArc:
      if (data.size() < kArcDataSize) return;
      // The value is two groups of four numbers, but the reader takes them as one run of comma
      // fields, so the blanks round the middle comma are for the eye.
      stream.WriteKeyText("Arc", FormatText("%s , %d,%d,%d,%d", RectText(RectAt(data, 0)), GetInt32(data, 16),
                                            GetInt32(data, 20), GetInt32(data, 24), GetInt32(data, 28)));
      return;
    case kShapeText: {
      if (data.size() < kTextMinSize) return;
      const std::string face = ZeroTerminated(data, kTextFaceNameOffset, kTextFaceNameSize);
      // The face goes out by name and not by its index, which belongs to this run's table of
      // faces; ReadTextObject looks the index up again.
      stream.WriteKeyText("Text", FormatText("\"%s\",%s , %d,%d,\"%s\"", ZeroTerminated(data, kTextOffset, data.size()),
                                             RectText(RectAt(data, 0)), GetInt16(data, kTextFontOffset),
                                             int{data[kTextFontOffset + 4]}, face));
      return;
    }
    case kShapePolyClosed:
    case kShapePolyOpen: {
      const int count = PolyPointCount(data);
      const bool solid = record.kind == kShapePolyClosed && (record.flags & kShapeFilled);
      // A filled shape of three points starts with "3 ,Solid": the reader takes the count up to
      // the comma and the word after it. An open line gets no such word, even when its record has
      // the filled flag.
      stream.WriteKeyText(record.kind == kShapePolyClosed ? "PolyClosed" : "PolyOpen",
                          FormatText("%d %s", count, solid ? ",Solid" : ""));
      // One line per point, exactly as many as announced, because ReadPolyObject goes by the count
      // to know where the points end.
      for (int i = 0; i < count; ++i) {
        const ShapePoint point = PolyPoint(data, i);
        stream.WriteKeyText("PolyLine", FormatText("%d,%d", point.x, point.y));
      }
      return;
    }
    case kShapeBlock: {
      if (data.size() < kBlockHeaderSize) return;
      const int count = GetInt16(data, 0);
      // The word at offset 2 goes before the count at offset 0, the reverse of their order in the
      // record; ReadBlockObject expects it this way.
      stream.WriteKeyText("Block", FormatText("%s,%d,%d", RectText(BlockDataRect(data)), GetInt16(data, 2), count));
      // The second condition stops at the last whole entry in the data, should the record announce
      // more pins than it holds.
      for (int i = 0; i < count && kBlockHeaderSize + (i + 1) * kBlockEntrySize <= data.size(); ++i) {
        const int16_t type = BlockPinType(data, i);
        // A type outside 0 to 4 has no name and is written as an empty one, which the reader turns
        // into type 0, "None".
        const std::string_view name = type >= 0 && type <= 4 ? kPinLineNames[type] : std::string_view();
        const ShapePoint point = BlockPinPoint(data, i);
        stream.WriteKeyText("BlockLine", FormatText("\"%s\",%d,%d", name, point.x, point.y));
      }
      return;
    }
    case kShapeEmbedded: {
      // An embedded reference is written as long as its handle still leads to a shape; otherwise
      // the record is dropped.
      if (data.size() < kEmbeddedDataSize || !ShapeFromHandle(static_cast<uint32_t>(GetInt32(data, kEmbeddedHandleOffset)))) return;
      stream.WriteKeyText("Root", FormatText("\"%s\",%d,%d,%d", ZeroTerminated(data, kEmbeddedNameOffset, 52),
                                             GetInt32(data, 0), GetInt32(data, 4), GetInt16(data, 8)));
      return;
    }
    default:
      return;
  }
}

void WriteShapedefShape(CircuitFileStream& stream, const Shape& shape) {
  stream.WriteKeyText("Name", shape.name.View());
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& record) { WriteShapeRecord(stream, record); });
}

void WriteShapedefSections(CircuitFileStream& stream) {
  // Marks left over from earlier work would put unused shapes into the file, so every library is
  // cleared first.
  for (ShapeFile& file : ShapeFiles) ClearShapeMarks(file);
  for (const CircuitObject& object : stream.document->objects) {
    if (object.scope != 1 || !object.IsPart() || !object.component) continue;
    Shape* shape = object.component->shape;
    // The automatic macro shape and the built-in shape are not written as definitions. A shape
    // already marked is passed over, so its tree is walked once however many parts use it.
    if (shape && shape != AutoMacroShape && shape != &BuiltinShape && !shape->mark) MarkShapeTree(*shape);
  }
  for (ShapeFile& file : ShapeFiles) {
    // Walking the libraries and not the parts writes each marked shape once, in library order,
    // along with shapes that are marked without being a part's own.
    for (const Shape& shape : file.shapes) {
      if (!shape.mark) continue;
      stream.WriteSectionHeader("shapedef");
      WriteShapedefShape(stream, shape);
    }
  }
  for (ShapeFile& file : ShapeFiles) ClearShapeMarks(file);
}

// ---------------------------------------------------------------- reading "shapedef"

std::vector<uint8_t> RectData(std::string_view& cursor, std::size_t size) {
  // Advances the caller's cursor past the numbers it takes, so that ReadRectObject can read the
  // fill word next. The size has to be a multiple of 4, as each field fills four bytes.
  std::vector<uint8_t> data(size, 0);
  for (std::size_t offset = 0; offset < size; offset += 4) PutInt32(data, offset, TextToCoordinate(NextCommaField(cursor)));
  return data;
}

void ReadTextObject(ShapeObjectList& list, std::string_view value) {
  std::string text;
  NextQuotedField(text, value);
  std::vector<uint8_t> data(57 + text.size(), 0);
  for (std::size_t offset = 0; offset < 16; offset += 4) PutInt32(data, offset, TextToCoordinate(NextCommaField(value)));
  PutInt16(data, kTextFontOffset, static_cast<int16_t>(TextToInt(NextCommaField(value))));
  data[kTextFontOffset + 4] = static_cast<uint8_t>(TextToInt(NextCommaField(value)));
  std::string face;
  NextQuotedField(face, value);
  // The index is found from the name, or made for a new face, since the file does not hold one.
  PutInt16(data, kTextFaceIndexOffset, static_cast<int16_t>(FindOrAddFaceName(face)));
  // At most one byte less than the field is copied. The data began as zeros, so the name keeps its
  // terminator even when it is cut.
  std::memcpy(data.data() + kTextFaceNameOffset, face.data(), std::min(face.size(), kTextFaceNameSize - 1));
  std::memcpy(data.data() + kTextOffset, text.data(), text.size());
  CreateShapeObject(list, data, {}, kShapeText, 0, kCreateUnresolved);
}

// Builds the reference from a name alone. The file has no handle for the shape, so the object is
// created as unresolved.
void ReadRootObject(ShapeObjectList& list, std::string_view value) {
  std::string name;
  NextQuotedField(name, value);
  std::vector<uint8_t> data = NewEmbeddedShapeData(name);
  PutInt32(data, 0, TextToCoordinate(NextCommaField(value)));
  PutInt32(data, 4, TextToCoordinate(NextCommaField(value)));
  // Keeps the lowest three bits, so the number ends up in 0 to 7: a 9 in the file becomes 1.
  PutInt16(data, 8, static_cast<int16_t>(TextToInt(NextCommaField(value)) & 7));
  CreateShapeObject(list, data, {}, kShapeEmbedded, 0, kCreateUnresolved);
}

// Reads up to count further lines with the key; a line with another key ends
// them (and is consumed). False when the section ended.
template <class Each>
bool ReadFollowingLines(CircuitFileStream& stream, int count, std::string_view wanted, Each each) {
  std::string key, value;
  for (int i = 0; i < count; ++i) {
    // False tells the caller that the section is over, so that it stops and does not ask for
    // another key, which would run on past this section.
    if (!stream.NextKey(key, value)) return false;
    if (key != wanted) return true;
    each(i, std::string_view(value));
  }
  return true;
}

bool ReadPolyObject(CircuitFileStream& stream, ShapeObjectList& list, std::string_view value, int16_t kind) {
  // The upper bound keeps the count within the 16 bits it is stored in and limits the memory a
  // damaged number can ask for.
  const int count = std::clamp(TextToInt(NextCommaField(value)), 0, 32000);
  const bool solid = EqualsNoCase(NextCommaField(value), "SOLID");
  // Eight bytes for each point and 28 besides, so three points take 52 bytes. Starting from zeros,
  // a point whose line is missing stays at 0,0.
  std::vector<uint8_t> data(static_cast<std::size_t>(count) * 8 + 28, 0);
  PutInt16(data, 0, static_cast<int16_t>(count));
  const bool more = ReadFollowingLines(stream, count, "POLYLINE", [&](int i, std::string_view point) {
    const int32_t x = TextToCoordinate(NextCommaField(point));
    SetPolyPoint(data, i, {x, TextToCoordinate(NextCommaField(point))});
  });
  // The file gives no rectangle for these objects, so it is worked out from the points, which must
  // all be in place by now.
  SetPolyRect(data, PolyBounds(data));
  CreateShapeObject(list, data, {}, kind, solid ? kShapeFilled : 0, kCreateUnresolved);
  return more;
}

bool ReadBlockObject(CircuitFileStream& stream, ShapeObjectList& list, std::string_view value) {
  ShapeRect rect;
  rect.left = TextToCoordinate(NextCommaField(value));
  rect.top = TextToCoordinate(NextCommaField(value));
  rect.right = TextToCoordinate(NextCommaField(value));
  rect.bottom = TextToCoordinate(NextCommaField(value));
  const int16_t word = static_cast<int16_t>(TextToInt(NextCommaField(value)));
  const int count = std::clamp(TextToInt(NextCommaField(value)), 0, 32000);
  // A block without pins makes no object. True lets the caller carry on with the rest of the
  // section.
  if (count == 0) return true;
  std::vector<uint8_t> data(static_cast<std::size_t>(count) * 24 + 32, 0);
  PutInt16(data, 0, static_cast<int16_t>(count));
  PutInt16(data, 2, word);
  SetBlockDataRect(data, rect);
  const bool more = ReadFollowingLines(stream, count, "BLOCKLINE", [&](int i, std::string_view entry) {
    std::string name;
    NextQuotedField(name, entry);
    // Stays 0 when the name matches none in the table, so an unknown or empty name reads as
    // "None".
    int16_t type = 0;
    for (int16_t t = 0; t < 5; ++t) {
      if (EqualsNoCase(kPinLineNames[t], name)) type = t;
    }
    const std::size_t offset = kBlockHeaderSize + static_cast<std::size_t>(i) * kBlockEntrySize;
    PutInt16(data, offset, type);
    const int32_t x = TextToCoordinate(NextCommaField(entry));
    SetBlockPinPoint(data, i, {x, TextToCoordinate(NextCommaField(entry))});
  });
  CreateShapeObject(list, data, {}, kShapeBlock, 0, kCreateUnresolved);
  return more;
}

bool ReadRectObject(ShapeObjectList& list, std::string_view key, std::string_view value) {
  for (const RectKind& row : kRectKinds) {
    // The stream hands keys over in capitals, so the table's mixed-case names are raised to match.
    if (key != CopyUpperCase(row.key)) continue;
    std::vector<uint8_t> data = RectData(value, 16);
    // The rectangle kinds compare "SOLID" exactly.
    const uint16_t flags = row.fillable && NextCommaField(value) == "SOLID" ? kShapeFilled : 0;
    CreateShapeObject(list, data, {}, row.kind, flags, kCreateUnresolved);
    return true;
  }
  return false;
}

// Returns the list index of the import library, or -1 when the file does not exist yet. It does
// not create one, so that looking for a shape does not leave an empty library in the list.
int LoadImportShapeFile(CircuitFileStream& stream) {
  const std::string path = WritableFolderPath("Import.shp");
  // A library already open under this path is used as it stands; adding it again would list its
  // shapes twice.
  for (std::size_t i = 0; i < ShapeFiles.size(); ++i) {
    if (EqualsNoCase(ShapeFiles[i].path, path)) return stream.importShapeFile = static_cast<int>(i);
  }
  if (!std::filesystem::exists(path)) return -1;
  const int index = AddShapeFile(path);
  ReadShapeFile(ShapeFiles[static_cast<std::size_t>(index)], path, false);
  return stream.importShapeFile = index;
}

// Matches by name alone: a shape found in a loaded library is returned and the one from the
// circuit file is not compared with it. The search takes in the loaded libraries first, then
// Import.shp if it was not open yet, and a shape is added when both fail.
Shape* ImportShape(CircuitFileStream& stream, ShapeObjectList& list, const std::string& name) {
  Shape* found = FindShape(name);
  // The import library is loaded on the first miss and not before, so circuits whose shapes are
  // all known do not open it.
  if (!found && stream.importShapeFile < 0 && LoadImportShapeFile(stream) >= 0) found = FindShape(name);
  if (found) return found;
  // Neither listed nor on disk, so an empty library is started under that path; FinishImports
  // writes it later.
  if (stream.importShapeFile < 0) stream.importShapeFile = AddShapeFile(WritableFolderPath("Import.shp"));
  if (stream.importShapeFile < 0) return nullptr;
  ShapeFile& file = ShapeFiles[static_cast<std::size_t>(stream.importShapeFile)];
  Shape& shape = file.shapes.emplace_back();
  AssignHeapString(shape.name, name);
  // FinishImports uses this list both to decide whether the shape file needs saving and to tell
  // the user what was added.
  stream.addedShapes.push_back(name);
  PackShapeObjects(shape, list, false);
  return &shape;
}

int ReadShapedef(CircuitFileStream& stream) {
  ShapeObjectList list;
  std::string name;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "NAME") {
      name = CopyTextBounded(value, kShapeNameMax + 1);
    } else if (ReadRectObject(list, key, cursor)) {
    } else if (key == "TEXT") {
      ReadTextObject(list, value);
    } else if (key == "ARC") {
      CreateShapeObject(list, RectData(cursor, kArcDataSize), {}, kShapeArc, 0, kCreateUnresolved);
    } else if (key == "ROOT") {
      ReadRootObject(list, value);
    } else if (key == "POLYCLOSED" || key == "POLYOPEN") {
      // The object is created even when the section ended among its points. The loop then stops,
      // and the shape is still imported from what was read.
      if (!ReadPolyObject(stream, list, value, key == "POLYCLOSED" ? kShapePolyClosed : kShapePolyOpen)) break;
    } else if (key == "BLOCK") {
      if (!ReadBlockObject(stream, list, value)) break;
    }
  }
  // Waits for the end of the section, because the name may come on any line and the objects have
  // to be complete before they are packed.
  ImportShape(stream, list, name);
  // The list was this function's working copy. An added shape holds its own packed data, so the
  // objects are released whether or not the shape was needed.
  FreeShapeObjects(list);
  return stream.Error();
}

// ---------------------------------------------------------------- "compdef"

int PinNameIdOf(int kind) {
  // An unknown kind gives 0, so callers need not handle a missing row.
  const DeviceKind* row = FindDeviceKind(kind);
  return row ? row->pinNameId : 0;
}

// Most kinds give "name",x,y. Kinds that store their pin names put a type letter between them, and
// a second name before the letter if the pin type has one, as in "A","B",d,4,-2. ReadPin has to
// take the fields in the same order.
std::string PinValue(const ComponentEntry& entry, int i) {
  const ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
  std::string value = FormatText("\"%s\"", GetPinName(entry, i));
  if (PinNameIdOf(entry.kind) == kPinNamesStored) {
    if (IsNamedPinType(entry, i)) value += FormatText(",\"%s\"", SecondPinName(entry, i));
    const char letter = PinTypeLetter(entry, i);
    // The comma is written even when there is no letter, so an empty field holds its place and the
    // coordinates do not move up.
    value += ',';
    if (letter != '\0') value += letter;
  }
  value += FormatText(",%d,%d", pin.x, pin.y);
  // The label offset is left out as a pair when both parts are 0, and ReadPin stops early when
  // nothing follows the coordinates. If one part is not 0, both are written.
  if (pin.labelDx != 0 || pin.labelDy != 0) value += FormatText(",%d,%d", pin.labelDx, pin.labelDy);
  return value;
}

void WriteCompdef(CircuitFileStream& stream, const ComponentEntry& entry) {
  stream.WriteSectionHeader("compdef");
  stream.WriteKeyText("Name", entry.name.View());
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  // Definition has to come before the Pin lines, because ReadPin needs the kind to know which
  // fields a pin has.
  stream.WriteKeyText("Definition", kind ? kind->name : "");
  std::string_view shapeName = entry.shapeName.View();
  // A linked shape gives its present name, which may differ from the one stored in the entry; the
  // stored name serves when no shape is linked. The automatic shape goes by a fixed name that
  // ReadShapeOfEntry recognises.
  if (entry.shape == AutoMacroShape) {
    shapeName = kAutoMacroShapeName;
  } else if (entry.shape) {
    shapeName = entry.shape->name.View();
  }
  stream.WriteKeyText("Shape", shapeName);
  stream.WriteKeyInt("Mask", static_cast<int16_t>(entry.mask));
  if (entry.data1 != 0) stream.WriteKeyInt("Data1", entry.data1);
  if (entry.data2 != 0) stream.WriteKeyInt("Data2", entry.data2);
  if (!entry.memo.Empty()) stream.WriteKeyText("memo", entry.memo.View());
  stream.WriteKeyText("Label Offset", FormatText("%d,%d,%d,%d", entry.labelOffset[0], entry.labelOffset[1],
                                                 entry.labelOffset[2], entry.labelOffset[3]));
  // The count comes before the pins, as the reader makes room by it and ignores any Pin line
  // beyond that room.
  stream.WriteKeyInt("PinCnt", PinCount(entry));
  for (int i = 0; i < PinCount(entry); ++i) stream.WriteKeyText("Pin", PinValue(entry, i));
  if (entry.shape == AutoMacroShape) {
    // These four numbers are parted by blanks and not commas, and ReadCompdef splits them
    // accordingly.
    stream.WriteKeyText("AutoRect", FormatText("%d %d %d %d", entry.autoRect[0], entry.autoRect[1], entry.autoRect[2],
                                               entry.autoRect[3]));
  }
  if (entry.cost != 0) stream.WriteKeyText("Cost", FormatText("%.8g", entry.cost));
  if (entry.power != 0) stream.WriteKeyText("Power", FormatText("%.8g", entry.power));
}

void WriteCompdefSections(CircuitFileStream& stream) {
  ClearComponentMarks();
  for (const CircuitObject& object : stream.document->objects) {
    if (object.scope != 1 || !object.IsPart() || !object.component) continue;
    // The document's records point to entries they do not own; the mark is
    // the entry's own bookkeeping of this write.
    auto& entry = const_cast<ComponentEntry&>(*object.component);
    if (&entry == &NotFoundComponent || (entry.mask & kMaskWritten)) continue;
    WriteCompdef(stream, entry);
    // Marked after writing, so that the bit does not get into the Mask value in the file.
    entry.mask |= kMaskWritten;
  }
  ClearComponentMarks();
  // Entries outside the libraries (the circuit's own definitions) are not
  // reached by ClearComponentMarks; left marked, the next save would skip them.
  for (const CircuitObject& object : stream.document->objects) {
    if (object.IsPart() && object.component) const_cast<ComponentEntry&>(*object.component).mask &= ~kMaskWritten;
  }
}

void ReadPin(ComponentEntry& entry, int i, std::string_view value) {
  std::string name;
  NextQuotedField(name, value);
  std::string second;
  // Pins of kinds that do not store their names carry no letter in the file and get this one.
  char letter = 'a';
  if (PinNameIdOf(entry.kind) == kPinNamesStored) {
    NextQuotedField(second, value);
    const std::string_view field = NextCommaField(value);
    // An empty field is a pin without a letter, the counterpart of the bare comma that PinValue
    // writes.
    letter = field.empty() ? '\0' : field[0];
  }
  SetComponentPin(entry, i, letter, name, second.empty() ? nullptr : second.c_str());
  ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
  pin.x = static_cast<int16_t>(TextToInt(NextCommaField(value)));
  pin.y = static_cast<int16_t>(TextToInt(NextCommaField(value)));
  if (value.empty()) return;
  pin.labelDx = static_cast<int16_t>(TextToInt(NextCommaField(value)));
  pin.labelDy = static_cast<int16_t>(TextToInt(NextCommaField(value)));
}

void ReadShapeOfEntry(ComponentEntry& entry, std::string_view value) {
  // A shape may have been imported under another name than the one the circuit file uses. The
  // entry then takes the shape's present name, with the link left empty.
  if (const Shape* imported = FindShapeByImportName(value)) {
    AssignHeapString(entry.shapeName, imported->name.View());
    entry.shape = nullptr;
    return;
  }
  // The link may stay null when no library has the shape; the name is kept in either case, and
  // WriteCompdef falls back on it.
  entry.shape = EqualsNoCase(value, kAutoMacroShapeName) ? AutoMacroShape : FindShape(value);
  AssignHeapString(entry.shapeName, value);
}

// Same order as LoadImportShapeFile: a listed library is reused, a missing file gives -1 and is
// not created, and a file on disk is added and read.
int LoadImportComponentFile(CircuitFileStream& stream) {
  const std::string path = WritableFolderPath("Import.cmp");
  if (const int listed = FindComponentFileByPath(path); listed >= 0) return stream.importComponentFile = listed;
  if (!std::filesystem::exists(path)) return -1;
  const int index = AddComponentFile(path);
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(index)];
  ReadComponentLibrary(file, path, file.root, false, nullptr, false);
  return stream.importComponentFile = index;
}

// An empty numberedName means that the definition's own name is free. Otherwise the copy takes the
// numbered one, and a rename is noted that leads from the name in the circuit file to the new
// entry.
ComponentEntry* AddImportedComponent(CircuitFileStream& stream, const ComponentEntry& definition,
                                     const std::string& numberedName) {
  if (stream.importComponentFile < 0) LoadImportComponentFile(stream);
  if (stream.importComponentFile < 0) stream.importComponentFile = AddComponentFile(WritableFolderPath("Import.cmp"));
  if (stream.importComponentFile < 0) return nullptr;
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(stream.importComponentFile)];
  ComponentEntry* entry = file.entries.AddNew(kComponentEntryListId);
  InitComponentEntry(*entry);
  // The definition is the caller's temporary and is cleared right after the import, so the library
  // needs a copy of its own.
  CopyComponentEntry(*entry, definition, false);
  // Notes the name used in the circuit file, even if the entry is renamed just below.
  stream.addedComponents.emplace_back(definition.name.View());
  if (!numberedName.empty()) {
    SetComponentName(*entry, numberedName);
    stream.componentRenames.push_back({std::string(definition.name.View()), entry});
  }
  entry->group = -1;
  return entry;
}

// Unlike shapes, components are compared as well as looked up by name. An equal one is reused; a
// different one makes the circuit's version go in under a numbered name, so the user's library
// entry stays as it is.
ComponentEntry* ImportComponent(CircuitFileStream& stream, const ComponentEntry& definition) {
  const std::string_view name = definition.name.View();
  ComponentEntry* found = FindComponent(name, nullptr, true);
  if (!found && stream.importComponentFile < 0 && LoadImportComponentFile(stream) >= 0) {
    found = FindComponent(name, nullptr, true);
  }
  if (!found) return AddImportedComponent(stream, definition, {});
  if (ComponentDefinitionDiffers(definition, *found) == 0) return found;
  // Tries numbers until one is free or holds the same definition. If number 1 is taken by a
  // different component and 2 is free, the definition is added as number 2. Opening the circuit
  // again then finds that equal entry and adds nothing.
  for (int n = 1;; ++n) {
    const std::string numbered = MakeNumberedName(name, n);
    ComponentEntry* candidate = FindComponent(numbered, nullptr, false);
    if (!candidate) return AddImportedComponent(stream, definition, numbered);
    if (ComponentDefinitionDiffers(definition, *candidate) == 0) {
      // The component exists, but under another name than the circuit file uses, so the rename has
      // to be noted here too.
      stream.componentRenames.push_back({std::string(name), candidate});
      return candidate;
    }
  }
}

int ReadCompdef(CircuitFileStream& stream) {
  ComponentEntry entry;
  InitComponentEntry(entry);
  entry.kind = 0;
  int nextPin = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "NAME") {
      SetComponentName(entry, value);
    } else if (key == "MEMO") {
      SetComponentMemo(entry, value);
    } else if (key == "DEFINITION") {
      // A kind name that is not known counts as kind 0 and does not fail the file.
      entry.kind = std::max(DeviceKindByName(value), 0);
    } else if (key == "MASK") {
      entry.mask = static_cast<uint16_t>(TextToInt(value));
    } else if (key == "DATA1") {
      entry.data1 = static_cast<int16_t>(TextToInt(value));
    } else if (key == "DATA2") {
      entry.data2 = static_cast<int16_t>(TextToInt(value));
    } else if (key == "LABEL OFFSET") {
      for (int16_t& field : entry.labelOffset) field = static_cast<int16_t>(TextToInt(NextCommaField(cursor)));
    } else if (key == "PINCNT") {
      ResizeComponentPins(entry, std::clamp(TextToInt(value), 0, 32000));
    } else if (key == "PIN") {
      // Pins are numbered by the order of their lines. Lines beyond the announced count are passed
      // over, as is any Pin line that comes before PinCnt.
      if (nextPin < PinCount(entry)) ReadPin(entry, nextPin, value);
      ++nextPin;
    } else if (key == "SHAPE") {
      ReadShapeOfEntry(entry, value);
    } else if (key == "AUTORECT") {
      std::string_view rest = value;
      for (int16_t& field : entry.autoRect) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // The last number has no blank after it; find then gives npos, and the minimum turns that
        // into the rest of the text.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        field = static_cast<int16_t>(TextToInt(rest.substr(0, end)));
        rest.remove_prefix(end);
      }
    } else if (key == "COST") {
      entry.cost = TextToDouble(value);
    } else if (key == "POWER") {
      entry.power = TextToDouble(value);
    }
  }
  // Runs after the whole section is read, because comparing a half-filled definition would make it
  // look different and add a needless copy.
  ImportComponent(stream, entry);
  ClearComponentEntry(entry);
  return stream.Error();
}

// Adds nothing for an empty list. Each name ends its own line, so the extra line end before a
// second group shows as a blank line between the two.
void AppendNames(std::string& text, std::string_view title, const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (!text.empty()) text += "\n";
  text += title;
  for (const std::string& name : names) text += name + "\n";
}

}  // namespace

int ShapedefSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadShapedef(stream);
  // Versions from 0x70000 up get the definitions; saving as an older version leaves the sections
  // out without an error.
  if (stream.Version() > 0x6FFFF) WriteShapedefSections(stream);
  return stream.Error();
}

int CompdefSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadCompdef(stream);
  if (stream.Version() > 0x6FFFF) WriteCompdefSections(stream);
  return stream.Error();
}

std::string FinishImports(CircuitFileStream& stream) {
  // A library that was just searched is not written back; it takes at least one added entry to
  // save it.
  if (!stream.addedComponents.empty() && stream.importComponentFile >= 0) {
    WriteComponentLibrary(ComponentFiles[static_cast<std::size_t>(stream.importComponentFile)], 0x70000);
  }
  if (!stream.addedShapes.empty() && stream.importShapeFile >= 0) {
    WriteShapeFile(ShapeFiles[static_cast<std::size_t>(stream.importShapeFile)]);
  }
  std::string text;
  AppendNames(text, "Shape(s) added to import.shp\n", stream.addedShapes);
  AppendNames(text, "Component(s) added to import.cmp\n", stream.addedComponents);
  // The text is empty when nothing was added, so the caller can tell whether there is something to
  // report.
  return text;
}

// ---------------------------------------------------------------- imported shape references

namespace {

// Limits how deep copied shapes may pull in further ones. Shapes at levels 0 to 15 still bring
// theirs along; at level 16 a reference to a shape outside the file stays as it is.
constexpr int kMaxImportDepth = 16;

// Takes the name up to its zero byte, or the whole field if there is none. A record too short to
// reach the name gives an empty one, which the caller skips.
std::string EmbeddedRecordName(std::span<const uint8_t> data) {
  if (data.size() < kEmbeddedNameOffset) return {};
  const auto name = data.subspan(kEmbeddedNameOffset, std::min(data.size() - kEmbeddedNameOffset, kEmbeddedNameMax + 1));
  const auto end = std::find(name.begin(), name.end(), uint8_t{0});
  return std::string(name.begin(), end);
}

// Rewrites the name in place, so the shape's data keeps its length and the offsets of its other
// records stay valid. The offset has to come from a record at least kEmbeddedDataSize long.
void SetEmbeddedRecordName(Shape& shape, std::size_t dataOffset, std::string_view name) {
  uint8_t* field = shape.data.data() + dataOffset + kEmbeddedNameOffset;
  // The whole field is cleared first, so that nothing of a longer old name remains and a name cut
  // to the limit still ends in a zero.
  std::fill_n(field, kEmbeddedNameMax + 1, uint8_t{0});
  std::copy_n(name.begin(), std::min(name.size(), kEmbeddedNameMax), field);
}

// Looks in one library alone, unlike the version without a file that ReadShapeOfEntry calls, so a
// reference is not renamed to a shape kept elsewhere.
Shape* FindShapeByImportName(ShapeFile& file, std::string_view name) {
  for (Shape& shape : file.shapes)
    if (EqualsNoCase(shape.importName.View(), name)) return &shape;
  return nullptr;
}

void FixImportedShapeRefsOf(CircuitFileStream& stream, Shape& shape, int depth) {
  ShapeFile& file = ShapeFiles[static_cast<std::size_t>(stream.importShapeFile)];
  // Keeps an offset and a copy of the name, so the changes below need no view into the data that
  // the walk handed out.
  struct Reference {
    std::size_t dataOffset;
    std::string name;
  };
  std::vector<Reference> references;
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& record) {
    if (record.kind == kShapeEmbedded && record.data.size() >= kEmbeddedDataSize) {
      references.push_back({record.dataOffset, EmbeddedRecordName(record.data)});
    }
  });
  for (const Reference& reference : references) {
    // A reference that the import library can answer by itself needs no change.
    if (reference.name.empty() || FindShapeInFile(file, reference.name) != nullptr) continue;
    // The shape is in the library, but under a new name: the reference still has the name from the
    // circuit file, which the shape keeps as its import name.
    if (const Shape* renamed = FindShapeByImportName(file, reference.name)) {
      SetEmbeddedRecordName(shape, reference.dataOffset, renamed->name.View());
      continue;
    }
    const Shape* found = FindShape(reference.name);
    // With no such shape in any library, or at the depth limit, the reference keeps its name.
    if (found == nullptr || depth >= kMaxImportDepth) continue;
    // The shape being fixed lives in this same list and is used again after the addition, as are
    // the pointers held by FixImportedShapeRefs, so the list must not move its elements when it
    // grows.
    Shape& copy = file.shapes.emplace_back();
    CopyShapeData(copy, *found);
    // The first import name is passed on, so a shape copied more than once can still be found by
    // the name it started with.
    AssignHeapString(copy.importName, found->importName.IsNull() ? found->name.View() : found->importName.View());
    stream.addedShapes.emplace_back(copy.name.View());
    // The copy may refer to shapes that the import library lacks in turn, so it gets the same
    // treatment one level deeper.
    FixImportedShapeRefsOf(stream, copy, depth + 1);
  }
}

}  // namespace

void FixImportedShapeRefs(CircuitFileStream& stream) {
  // No import library was opened or made during this load, so there is nothing to fix.
  if (stream.importShapeFile < 0) return;
  ShapeFile& file = ShapeFiles[static_cast<std::size_t>(stream.importShapeFile)];
  // Shapes copied in during the walk are fixed by the walk itself.
  std::vector<Shape*> shapes;
  // The shapes present at the start are noted first, because the walk adds to the list it would
  // otherwise be running over.
  for (Shape& shape : file.shapes) shapes.push_back(&shape);
  for (Shape* shape : shapes) FixImportedShapeRefsOf(stream, *shape, 0);
}
