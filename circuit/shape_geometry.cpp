/*
 * Does the rectangle arithmetic and grid rounding for shape drawings, and moves integers in and
 * out of packed data one byte at a time, low byte first. Point and rectangle access is built on
 * the 32-bit functions, so the byte order is fixed only in the integer functions. No state is kept
 * and no offset is checked.
 */
#include "circuit/shape_geometry.h"

#include <algorithm>

ShapeRect NormalizedRect(const ShapeRect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

ShapeRect UnionRect(const ShapeRect& a, const ShapeRect& b) {
  // Corners are compared as they stand, so a rectangle with swapped corners must go through
  // NormalizedRect first.
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

ShapeRect OffsetRect(const ShapeRect& rect, int32_t dx, int32_t dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

namespace {

int32_t SnapCoordinate(int32_t v) {
  // Floor division, so that negative coordinates round the same way.
  int64_t shifted = static_cast<int64_t>(v) + kShapeGrid / 2;
  // A half rounds up on both sides of zero: 12 becomes 16, and -12 becomes -8. Plain division
  // would cut towards zero and send -5 to 0 instead of -8.
  int64_t cells = shifted >= 0 ? shifted / kShapeGrid : -((-shifted + kShapeGrid - 1) / kShapeGrid);
  return static_cast<int32_t>(cells * kShapeGrid);
}

}  // namespace

ShapePoint SnapToShapeGrid(ShapePoint point) { return {SnapCoordinate(point.x), SnapCoordinate(point.y)}; }

int16_t GetInt16(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

int32_t GetInt32(std::span<const uint8_t> bytes, std::size_t offset) {
  // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
  // 24 would not fit a signed int.
  uint32_t v = static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
               (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
  return static_cast<int32_t>(v);
}

void PutInt16(std::span<uint8_t> bytes, std::size_t offset, int16_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(v);
  bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
}

void PutInt32(std::span<uint8_t> bytes, std::size_t offset, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

ShapeRect GetRect(std::span<const uint8_t> bytes, std::size_t offset) {
  return {GetInt32(bytes, offset), GetInt32(bytes, offset + 4), GetInt32(bytes, offset + 8),
          GetInt32(bytes, offset + 12)};
}

void PutRect(std::span<uint8_t> bytes, std::size_t offset, const ShapeRect& rect) {
  PutInt32(bytes, offset, rect.left);
  PutInt32(bytes, offset + 4, rect.top);
  PutInt32(bytes, offset + 8, rect.right);
  PutInt32(bytes, offset + 12, rect.bottom);
}

ShapePoint GetPoint(std::span<const uint8_t> bytes, std::size_t offset) {
  return {GetInt32(bytes, offset), GetInt32(bytes, offset + 4)};
}

void PutPoint(std::span<uint8_t> bytes, std::size_t offset, ShapePoint point) {
  PutInt32(bytes, offset, point.x);
  PutInt32(bytes, offset + 4, point.y);
}
