#pragma once
// Shape objects: the unpacked drawing objects of a shape, as the shape editor,
// the embedded-definition reader and the drawing code work on them.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/shape_geometry.h"

class Shape;

enum ShapeKind : int16_t {
  kShapeLine = -1,
  kShapeRectangle = -2,
  kShapeEllipse = -3,
  kShapeArc = -4,
  kShapeBlock = -5,
  kShapeDiamond = -12,
  kShapeText = -13,
  kShapePolyClosed = -17,
  kShapePolyOpen = -19,
  kShapeSevenSegment = -22,
  kShapeLed = -23,
  kShapeSwitch = -24,
  kShapeCurrent = -25,
  kShapeEmbedded = 1,
};

// Flag word bits.
constexpr uint16_t kShapeSelected = 0x01;
constexpr uint16_t kShapeCreatedMarked = 0x02;  // set on objects made with option 0x01
constexpr uint16_t kShapeFilled = 0x08;          // "SOLID"

// Options of CreateShapeObject and UnpackShapeObjects.
constexpr int kCreateMarked = 0x01;
constexpr int kCreateUnresolved = 0x20;  // also create embedded shapes that are not found

// Options of CopyShapeObjects.
constexpr int kCopyClearDestination = 0x01;
constexpr int kCopyMove = 0x04;

struct ShapeObject;
using ShapeObjectList = std::list<ShapeObject>;

// The unpacked form of an embedded shape.
struct EmbeddedShape {
  ShapeObjectList objects;  // the embedded shape's own objects, placed and turned
  int16_t orientation = 0;
  Shape* shape = nullptr;   // null when unresolved
  std::string name;         // up to 51 characters
};

struct ShapeObject {
  std::vector<uint8_t> data;                // kind data; empty for the kinds without data
  std::unique_ptr<EmbeddedShape> embedded;  // kind 1 only
  ShapeRect rect;
  int16_t kind = 0;
  int16_t word = 1;  // set to 1 on creation; carried along
  uint16_t flags = 0;
};

// The name the shape editor shows for a kind; null for kinds it does not know.
// An embedded shape's name is its shape's (GetShapeObjectText).
const char* ShapeKindName(int16_t kind);

// Bytes of packed kind data: 16 or 32 for the fixed kinds, the size of the
// block for embedded shapes, POLY, TEXT and BLOCK, 0 for other kinds. With a
// counter the record header (8 bytes) is included and the counter incremented.
int32_t ShapeObjectDataSize(int16_t kind, int* counter, std::span<const uint8_t> data);
// Appends one packed record; nothing when the kind data size is 0. Returns the
// bytes appended.
int32_t WriteShapeObjectData(std::vector<uint8_t>& out, std::span<const uint8_t> data, int16_t kind,
                             uint16_t flags);
// A zeroed 68-byte packed embedded-shape record with the name copied in.
std::vector<uint8_t> NewEmbeddedShapeData(std::string_view name);
// The packed kind data of an object.
std::vector<uint8_t> ShapeObjectData(const ShapeObject& object);

// Creates an object from packed kind data at the offset and appends it to the
// list; null when nothing is created (a kind without support, an embedded
// shape not found without kCreateUnresolved, or data too short for its kind).
ShapeObject* CreateShapeObject(ShapeObjectList& list, std::span<const uint8_t> data, ShapePoint offset, int16_t kind,
                               uint16_t flags, int options);
void FreeShapeObjects(ShapeObjectList& list);
void DeleteShapeObject(ShapeObjectList& list, ShapeObject* object);
// Copies the selected objects of the source into the destination at the offset.
void CopyShapeObjects(ShapeObjectList& destination, ShapeObjectList& source, ShapePoint offset, int options);
void OffsetShapeObject(ShapeObject& object, int32_t dx, int32_t dy);

// The block rectangle for a BLOCK, else the object's rectangle.
ShapeRect ShapeObjectRect(const ShapeObject& object);
ShapeRect GetShapeObjectHitRect(const ShapeObject& object);
// Counts the objects that are not selected (mask 0) or whose flags have a bit
// of the mask, and unites their hit rectangles into bounds when given.
int GetShapeObjectsBounds(const ShapeObjectList& list, ShapeRect* bounds, uint16_t mask);
void SetShapeObjectRect(const ShapeRect& rect, ShapeObject& object);
// Sets a BLOCK object's rectangle from its data: the block rectangle widened to
// its pin lines.
void BlockRect(ShapeObject& object);
int ShapeObjectHandleCount(int16_t kind, const ShapeObject& object);
// Puts the kind's name into the buffer; other kinds leave it unchanged.
void GetShapeObjectText(int16_t kind, std::string& buffer, const ShapeObject& object);

// Replaces the list's objects by those of the shape's packed data at the
// offset; a null shape or one without data leaves the list empty. Embedded
// shapes that lead back into a shape being unpacked count as unresolved.
void UnpackShapeObjects(ShapeObjectList& list, const Shape* shape, ShapePoint offset, int options);
// Unselects the objects and packs them into the shape (with shift moving each
// by (-32, -32) first), then empties the list. The shape's bounds become the
// union of the objects' rectangles (a LINE's normalised), at least one unit
// wide and high; a list with nothing to store leaves the shape without data
// and with empty bounds.
void PackShapeObjects(Shape& shape, ShapeObjectList& list, bool shift);
