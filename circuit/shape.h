#pragma once
// A shape: the drawn symbol of a component, a named list of drawing objects
// kept packed. Packed object data is a signed 16-bit object count, then per
// object a record: signed 16-bit kind, unsigned 16-bit flag word, signed 32-bit
// data length n and n bytes of kind data, all little-endian.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "circuit/shape_geometry.h"
#include "core/heap_string.h"

class Shape {
 public:
  Shape();
  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  std::vector<uint8_t> data;  // packed objects; empty when the shape has none
  int32_t mark = 0;           // 1 while the shape is marked as used
  HeapString name;
  ShapeRect bounds;
  HeapString importName;  // the name it came under from a circuit file; null otherwise

  // The 32-bit value that packed embedded-shape records hold in place of a
  // pointer to this shape. Never 0, never reused; it dies with the shape.
  uint32_t Handle() const { return handle_; }

 private:
  uint32_t handle_;
};

// The live shape of a handle; null for 0 and for a shape that no longer exists.
Shape* ShapeFromHandle(uint32_t handle);
uint32_t ShapeHandle(const Shape* shape);

// Marks a component drawn as an automatic box; never dereferenced for data.
extern Shape* const AutoMacroShape;
constexpr std::string_view kAutoMacroShapeName = "AutoMacro";

// The shape of components whose own shape is missing: one RECTANGLE 0,0,20,20.
extern Shape BuiltinShape;
constexpr std::string_view kBuiltinShapeName = "Shape not Found";
void InitBuiltinShape();

void InitShapeRecord(Shape& shape);
void FreeShapeRecord(Shape& shape);
// Copies the packed data, the name and the bounding rectangle.
void CopyShapeData(Shape& destination, const Shape& source);

// Sets the mark of the shape and of every shape that its embedded records
// link to, through any depth. A marked shape is not followed again, so shapes
// that embed each other end the walk.
void MarkShapeTree(Shape& shape);

// One record of packed object data.
struct PackedShapeRecord {
  int16_t kind;
  uint16_t flags;
  std::size_t dataOffset;  // offset of the kind data in the packed block
  std::span<const uint8_t> data;
};

// Walks the records of packed data, calling visit for each in order. Returns
// 0, or 15009 when the count is negative or a record's header or data runs
// past the end of the block (the records before it have been visited). Empty
// data holds no records.
int ForEachPackedRecord(std::span<const uint8_t> packed, const std::function<void(const PackedShapeRecord&)>& visit);
