#pragma once
// Points and rectangles in shape units (integers; the symbol grid is 8 units),
// and the little-endian field access that packed shape data is read through.

#include <cstddef>
#include <cstdint>
#include <span>

struct ShapePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ShapePoint&) const = default;
};

// Left, top, right, bottom. A LINE or CURRENT keeps its direction in the order
// of the corners, so a rectangle is not always normalised.
struct ShapeRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const ShapeRect&) const = default;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

ShapeRect NormalizedRect(const ShapeRect& rect);
// The smallest rectangle holding both (as left/top minimum, right/bottom maximum).
ShapeRect UnionRect(const ShapeRect& a, const ShapeRect& b);
ShapeRect OffsetRect(const ShapeRect& rect, int32_t dx, int32_t dy);
// Edges included.
inline bool ContainsPoint(const ShapeRect& r, ShapePoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The shape grid is 8 units; a coordinate is rounded to the nearest multiple.
constexpr int32_t kShapeGrid = 8;
ShapePoint SnapToShapeGrid(ShapePoint point);

// Field access inside a byte block. The caller has checked that the field
// lies inside the block.
int16_t GetInt16(std::span<const uint8_t> bytes, std::size_t offset);
int32_t GetInt32(std::span<const uint8_t> bytes, std::size_t offset);
void PutInt16(std::span<uint8_t> bytes, std::size_t offset, int16_t value);
void PutInt32(std::span<uint8_t> bytes, std::size_t offset, int32_t value);
ShapeRect GetRect(std::span<const uint8_t> bytes, std::size_t offset);
void PutRect(std::span<uint8_t> bytes, std::size_t offset, const ShapeRect& rect);
ShapePoint GetPoint(std::span<const uint8_t> bytes, std::size_t offset);
void PutPoint(std::span<uint8_t> bytes, std::size_t offset, ShapePoint point);
