/*
 * Loads a QV4 component library into memory and converts its drawings into shape editor objects.
 * ReadQV4Library reads the whole file, then parses header, component records, shapes and drawings
 * in that order and checks the components against the shapes; on failure the library is left
 * empty. The conversion walks the drawing records of one shape, follows references to other shapes
 * with an added offset and collects the objects in a list, which ConvertQV4Shape packs into a new
 * shape of the editor's file.
 */
#include "circuit/qv4_library.h"

#include <cmath>
#include <cstring>
#include <set>

#include "circuit/arc_geometry.h"
#include "circuit/device_kind.h"
#include "circuit/library_stream.h"
#include "circuit/shape.h"
#include "circuit/shape_editor_file.h"
#include "circuit/shape_kind_data.h"
#include "core/binary_stream.h"
#include "core/status_codes.h"

namespace {

// The record's parts follow one another: two numbers and four label offsets fill bytes 0 to 11,
// the name bytes 12 to 28, the pin order starts at 29 and the mask is the last byte, 45.
constexpr std::size_t kComponentRecordSize = 46;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kNameField = 17;
constexpr std::size_t kPinOrderOffset = 29;
constexpr std::size_t kMaskOffset = 45;
constexpr std::size_t kShapeNameField = 16;
constexpr std::size_t kShapeUnused = 8;
constexpr int kMaxSubShapeDepth = 16;

// A cursor over the file's bytes; every read is checked against the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Compares with the bytes left instead of adding n to the position, so a large n cannot wrap
  // around.
  bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  // Does no check of its own: the caller must have asked Has for at least this many bytes. One Has
  // may cover several reads.
  std::span<const uint8_t> Take(std::size_t n) {
    std::span<const uint8_t> field = bytes_.subspan(at_, n);
    at_ += n;
    return field;
  }
  int16_t Int16() { return GetInt16(Take(2), 0); }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::string FieldText(std::span<const uint8_t> field) {
  const char* text = reinterpret_cast<const char*>(field.data());
  // Stops at the first zero byte or at the field's end, so a name that fills its field needs no
  // terminator.
  return std::string(text, strnlen(text, field.size()));
}

// The pin order bytes in the order of the kind's current pin names.
void ReorderPins(Qv4Component& component) {
  // The result is used without a null test, so the component must have passed ComponentFits, which
  // refuses unknown kinds.
  const DeviceKind* kind = FindDeviceKind(component.kind);
  std::array<uint8_t, kQv4PinOrderBytes>& b = component.pinOrder;
  switch (kind->pinNameId) {
    case 8420:
    case 8500: {
      // Rotates the first three bytes: 1, 2, 3 becomes 3, 1, 2.
      uint8_t b0 = b[0], b1 = b[1], b2 = b[2];
      b[0] = b2;
      b[1] = b0;
      b[2] = b1;
      break;
    }
    case 8430:
    case 8450:
      std::swap(b[0], b[1]);
      break;
    case 8490:
      // Exchanges the two pairs: 1, 2, 3, 4 becomes 3, 4, 1, 2.
      std::swap(b[0], b[2]);
      std::swap(b[1], b[3]);
      break;
    default:
      break;
  }
}

Qv4Component ReadComponent(std::span<const uint8_t> record) {
  Qv4Component component;
  component.shape = GetInt16(record, 0);
  component.kind = GetInt16(record, 2);
  for (std::size_t i = 0; i < 4; ++i) component.labelOffset[i] = GetInt16(record, 4 + 2 * i);
  component.name = FieldText(record.subspan(kNameOffset, kNameField));
  std::memcpy(component.pinOrder.data(), record.data() + kPinOrderOffset, kQv4PinOrderBytes);
  component.maskHigh = record[kMaskOffset];
  return component;
}

int ReadShapes(ByteReader& reader, Qv4Library& library) {
  for (int i = 0; i < kQv4RecordCount; ++i) {
    // Covers the fixed part of a shape in one test, 4 + 16 + 8 = 28 bytes; the pins behind it are
    // tested once their count is known.
    if (!reader.Has(4 + kShapeNameField + kShapeUnused)) return status::kEndOfFile;
    Qv4Shape shape;
    shape.firstDrawing = reader.Int16();
    int16_t pinCount = reader.Int16();
    shape.name = FieldText(reader.Take(kShapeNameField));
    reader.Take(kShapeUnused);
    // A negative count has to be refused before the cast below, which would turn it into a huge
    // size.
    if (pinCount < 0) return status::kBadFormat;
    if (!reader.Has(2 * static_cast<std::size_t>(pinCount))) return status::kEndOfFile;
    // Two signed bytes per pin, so a byte of 0xFC is read as -4.
    std::span<const uint8_t> pins = reader.Take(2 * static_cast<std::size_t>(pinCount));
    for (int16_t p = 0; p < pinCount; ++p)
      shape.pins.push_back({static_cast<int8_t>(pins[2 * p]), static_cast<int8_t>(pins[2 * p + 1])});
    library.shapes.push_back(std::move(shape));
  }
  return status::kOk;
}

int ReadDrawings(ByteReader& reader, Qv4Library& library) {
  if (!reader.Has(2)) return status::kEndOfFile;
  int16_t count = reader.Int16();
  if (count < 0) return status::kBadFormat;
  // A drawing record takes 14 bytes, seven 16-bit numbers, and the whole table is tested before
  // the first is read.
  if (!reader.Has(14 * static_cast<std::size_t>(count))) return status::kEndOfFile;
  for (int16_t i = 0; i < count; ++i) {
    Qv4Drawing drawing;
    for (int16_t& v : drawing) v = reader.Int16();
    library.drawings.push_back(drawing);
  }
  return status::kOk;
}

// A used component must name a shape of the file and a known kind, and its
// pin order bytes must name pins of that shape.
bool ComponentFits(const Qv4Component& component, const Qv4Library& library) {
  // A record without a name counts as unused and may hold anything in its other fields.
  if (component.name.empty()) return true;
  if (component.shape < 0 || component.shape >= kQv4RecordCount) return false;
  const DeviceKind* kind = FindDeviceKind(component.kind);
  if (kind == nullptr) return false;
  if (component.kind == 0 || kind->pinNameId == kPinNamesLettered) return true;
  std::size_t pins = library.shapes[static_cast<std::size_t>(component.shape)].pins.size();
  // The pin order has a fixed number of bytes, so the loop below would run past it for a shape
  // with more pins.
  if (pins > kQv4PinOrderBytes) return false;
  for (std::size_t i = 0; i < pins; ++i) {
    // Pin numbers count from 1: a shape with three pins accepts 1, 2 and 3.
    if (component.pinOrder[i] < 1 || component.pinOrder[i] > pins) return false;
  }
  return true;
}

int ParseLibrary(std::span<const uint8_t> bytes, Qv4Library& library) {
  ByteReader reader(bytes);
  // The header is three numbers and four skipped bytes, 6 + 4 = 10.
  if (!reader.Has(10)) return status::kEndOfFile;
  int16_t tag = reader.Int16(), used = reader.Int16(), used2 = reader.Int16();
  if (tag != 3 || used != kQv4UsedComponents || used2 != used) return status::kEndOfFile;
  reader.Take(4);
  if (!reader.Has(kComponentRecordSize * kQv4RecordCount)) return status::kEndOfFile;
  for (int i = 0; i < kQv4RecordCount; ++i) library.components.push_back(ReadComponent(reader.Take(kComponentRecordSize)));
  if (int code = ReadShapes(reader, library)) return code;
  if (int code = ReadDrawings(reader, library)) return code;
  // Runs after the shapes are read because the check needs their pin counts, and each component is
  // checked before its pins are reordered.
  for (Qv4Component& component : library.components) {
    if (!ComponentFits(component, library)) return status::kBadFormat;
    if (!component.name.empty()) ReorderPins(component);
  }
  return status::kOk;
}

// Drawing units are eighths of a grid unit. Halves round away from zero, so 12 gives 2 and -12
// gives -2.
int32_t Eighths(int16_t v) { return static_cast<int32_t>(std::lround(v / 8.0)); }

void AddObject(ShapeObjectList& list, int16_t kind, uint16_t flags, std::span<const uint8_t> data) {
  CreateShapeObject(list, data, {0, 0}, kind, flags, 0);
}

std::vector<uint8_t> RectBytes(const ShapeRect& rect) {
  std::vector<uint8_t> data(16);
  PutRect(data, 0, rect);
  return data;
}

std::vector<uint8_t> TriangleBytes(std::span<const ShapePoint> points) {
  std::vector<uint8_t> data(kPolyHeaderSize + 8 * points.size() + kPolySpareBytes);
  PutInt16(data, 0, static_cast<int16_t>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) SetPolyPoint(data, static_cast<int>(i), points[i]);
  // The bounds are computed from the points stored in the same buffer, so the count and the points
  // must be written first.
  SetPolyRect(data, PolyBounds(data));
  return data;
}

// The same numbers are prepared in several readings, as three points, a box and a circle, and the
// record type in d[0] picks one. For a circle with d[1] = d[2] = 80, d[3] = 16 and offset 32, the
// centre is 42, 42 and the radius 2, giving a box from 40 to 44. The radius gets no offset.
void ConvertRecord(const Qv4Drawing& d, ShapeObjectList& list, int32_t x0, int32_t y0) {
  ShapePoint p1{Eighths(d[1]) + x0, Eighths(d[2]) + y0};
  ShapePoint p2{Eighths(d[3]) + x0, Eighths(d[4]) + y0};
  ShapePoint p3{Eighths(d[5]) + x0, Eighths(d[6]) + y0};
  ShapeRect box{p1.x, p1.y, p2.x, p2.y};
  int32_t radius = Eighths(d[3]);
  ShapeRect circle{p1.x - radius, p1.y - radius, p1.x + radius, p1.y + radius};
  switch (d[0]) {
    // A line keeps its end points in file order; normalizing them as for a rectangle could flip
    // its slope.
    case -1: return AddObject(list, kShapeLine, 0, RectBytes(box));
    case -2: return AddObject(list, kShapeRectangle, 0, RectBytes(NormalizedRect(box)));
    case -7: return AddObject(list, kShapeRectangle, kShapeFilled, RectBytes(NormalizedRect(box)));
    case -3: return AddObject(list, kShapeEllipse, 0, RectBytes(circle));
    case -8: return AddObject(list, kShapeEllipse, kShapeFilled, RectBytes(circle));
    case -9:
    case -10: {
      const ShapePoint points[] = {p1, p2, p3};
      return AddObject(list, kShapePolyClosed, d[0] == -10 ? kShapeFilled : 0, TriangleBytes(points));
    }
    case -4: {
      std::optional<ArcPlacement> arc = ArcFromThreePoints(p1, p2, p3);
      // Three points that give no arc add nothing to the list.
      if (!arc) return;
      std::vector<uint8_t> data(kArcDataSize);
      PutRect(data, 0, arc->ellipse);
      PutPoint(data, kArcStartOffset, arc->start);
      PutPoint(data, kArcEndOffset, arc->end);
      return AddObject(list, kShapeArc, 0, data);
    }
    case -5: {
      int step = Eighths(d[2]);
      // The bottom edge depends on the step and half the count, rounded toward zero: d[2] = 32 and
      // d[4] = 8 give a step of 4 and a bottom of 4 * 4 + 20 = 36.
      ShapeRect block{44, 20, p2.x + 8, step * (d[4] / 2) + 20};
      std::optional<std::vector<uint8_t>> data = MakeBlockData(block, {}, step, -1);
      if (data) AddObject(list, kShapeBlock, 0, *data);
      return;
    }
    default:
      return;
  }
}

void ConvertShape(const Qv4Library& library, int n, ShapeObjectList& list, int32_t x0, int32_t y0,
                  std::set<int>& open) {
  // The set holds the shapes on the current path from the outermost one down, so its size is the
  // nesting depth.
  if (n < 0 || n >= static_cast<int>(library.shapes.size()) || open.size() >= kMaxSubShapeDepth) return;
  // A shape that is already open would contain itself; stopping here ends the recursion.
  if (!open.insert(n).second) return;
  // A shape's records run up to the first record of the next shape, and for the last shape to the
  // end of the table. With starts 5 and 9 these are records 5 to 8. A negative start counts as 0,
  // and an end not above the start gives no records.
  std::size_t first = static_cast<std::size_t>(std::max<int16_t>(library.shapes[static_cast<std::size_t>(n)].firstDrawing, 0));
  std::size_t end = static_cast<std::size_t>(n) + 1 < library.shapes.size()
                        ? static_cast<std::size_t>(std::max<int16_t>(library.shapes[static_cast<std::size_t>(n) + 1].firstDrawing, 0))
                        : library.drawings.size();
  end = std::min(end, library.drawings.size());
  for (std::size_t i = first; i < end; ++i) {
    const Qv4Drawing& d = library.drawings[i];
    // A positive first number is the index of another shape, placed at this record's point on top
    // of the offset so far. Zero and negative values go to ConvertRecord, which ignores types it
    // does not know.
    if (d[0] > 0)
      ConvertShape(library, d[0], list, Eighths(d[1]) + x0, Eighths(d[2]) + y0, open);
    else
      ConvertRecord(d, list, x0, y0);
  }
  // Lets the same shape be used again beside this one, as just nesting within itself is barred.
  open.erase(n);
}

}  // namespace

int ReadQV4Library(std::string_view path, Qv4Library& library) {
  // Cleared before anything can fail, so an early return never leaves data of an earlier library.
  library = Qv4Library{};
  BinaryStream stream;
  if (int code = stream.OpenRead(path)) return code;
  // A negative byte count becomes 0, which the header test then reports as the end of the file.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max<int64_t>(StreamBytesLeft(stream), 0)));
  if (int code = stream.Read(bytes.data(), bytes.size())) return code;
  stream.Close();
  int code = ParseLibrary(bytes, library);
  if (code != status::kOk) library = Qv4Library{};
  return code;
}

void ConvertQV4Drawing(const Qv4Library& library, int n, ShapeObjectList& list, int32_t x0, int32_t y0) {
  std::set<int> open;
  ConvertShape(library, n, list, x0, y0, open);
}

Shape* ConvertQV4Shape(const Qv4Library& library, int n) {
  ShapeFile* file = ShapeEditorFile();
  // Tested before a shape is appended, so a bad index leaves the editor's file unchanged.
  if (file == nullptr || n < 0 || n >= static_cast<int>(library.shapes.size())) return nullptr;
  Shape& shape = file->shapes.emplace_back();
  AssignHeapString(shape.name, "$" + library.shapes[static_cast<std::size_t>(n)].name);
  ShapeObjectList list;
  // The offset puts the drawing's origin at 32, 32 in the new shape.
  ConvertQV4Drawing(library, n, list, 32, 32);
  PackShapeObjects(shape, list, true);
  // The shape stays owned by the editor's file, so the caller must not delete it.
  return &shape;
}
