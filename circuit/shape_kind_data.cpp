/*
 * Reads and edits the byte blocks of polygons and of blocks with pins in place, and builds new pin
 * blocks. Stored counts pass through ClampedCount before a loop uses them, while the accessors
 * that take an index expect one below that count. Both layouts hold a rectangle beside their
 * coordinates, and the two must move together, because PolyScale and BlockPinExtent work from the
 * stored rectangle. MakeBlockData takes the pin places from BlockPinRows and the pin types from
 * the old block.
 */
#include "circuit/shape_kind_data.h"

#include <algorithm>

namespace {

int ClampedCount(int stored, std::size_t size, std::size_t header, std::size_t itemSize) {
  // The size test comes first because the unsigned subtraction below would wrap for a block
  // shorter than its header. A stored count of 100 in a 60-byte polygon gives (60 - 20) / 8 = 5.
  if (size < header || stored <= 0) return 0;
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(stored), (size - header) / itemSize));
}

std::size_t PolyPointOffset(int i) { return kPolyHeaderSize + 8 * static_cast<std::size_t>(i); }
std::size_t BlockEntryOffset(int i) { return kBlockHeaderSize + kBlockEntrySize * static_cast<std::size_t>(i); }

// Truncating integer scaling of one coordinate from [oldLow, oldHigh) onto
// [newLow, newHigh).
int32_t ScaleCoordinate(int32_t v, int32_t oldLow, int32_t oldHigh, int32_t newLow, int32_t newHigh) {
  // A value of 5 from 0..10 onto 0..7 gives 35 / 10 = 3, so repeated scaling can lose fractions;
  // oldHigh itself lands exactly on newHigh. The caller must rule out oldLow == oldHigh.
  int64_t scaled = static_cast<int64_t>(newHigh - newLow) * (v - oldLow) / (oldHigh - oldLow);
  return static_cast<int32_t>(scaled + newLow);
}

}  // namespace

int PolyPointCount(std::span<const uint8_t> poly) {
  if (poly.size() < kPolyHeaderSize) return 0;
  return ClampedCount(GetInt16(poly, 0), poly.size(), kPolyHeaderSize, 8);
}

ShapePoint PolyPoint(std::span<const uint8_t> poly, int i) { return GetPoint(poly, PolyPointOffset(i)); }

void SetPolyPoint(std::span<uint8_t> poly, int i, ShapePoint point) { PutPoint(poly, PolyPointOffset(i), point); }

ShapeRect PolyRect(std::span<const uint8_t> poly) { return poly.size() < kPolyHeaderSize ? ShapeRect{} : GetRect(poly, 4); }

void SetPolyRect(std::span<uint8_t> poly, const ShapeRect& rect) {
  if (poly.size() >= kPolyHeaderSize) PutRect(poly, 4, rect);
}

ShapeRect PolyBounds(std::span<const uint8_t> poly) {
  int count = PolyPointCount(poly);
  if (count == 0) return {};
  ShapePoint a = PolyPoint(poly, 0);
  ShapePoint b = count > 1 ? PolyPoint(poly, 1) : a;
  ShapeRect bounds = NormalizedRect({a.x, a.y, b.x, b.y});
  for (int i = 2; i < count; ++i) {
    ShapePoint p = PolyPoint(poly, i);
    bounds = UnionRect(bounds, {p.x, p.y, p.x, p.y});
  }
  return bounds;
}

void PolyOffset(std::span<uint8_t> poly, int32_t dx, int32_t dy) {
  int count = PolyPointCount(poly);
  for (int i = 0; i < count; ++i) {
    ShapePoint p = PolyPoint(poly, i);
    SetPolyPoint(poly, i, {p.x + dx, p.y + dy});
  }
  SetPolyRect(poly, OffsetRect(PolyRect(poly), dx, dy));
}

bool PolyScale(std::span<uint8_t> poly, const ShapeRect& rect) {
  ShapeRect old = PolyRect(poly);
  // An old rectangle without extent would divide by zero. A reversed new rectangle is accepted and
  // mirrors the points: x 0 from 0..10 onto 20..0 lands on 20.
  if (rect.Width() == 0 || rect.Height() == 0 || old.Width() == 0 || old.Height() == 0) return false;
  int count = PolyPointCount(poly);
  for (int i = 0; i < count; ++i) {
    ShapePoint p = PolyPoint(poly, i);
    SetPolyPoint(poly, i,
                 {ScaleCoordinate(p.x, old.left, old.right, rect.left, rect.right),
                  ScaleCoordinate(p.y, old.top, old.bottom, rect.top, rect.bottom)});
  }
  SetPolyRect(poly, rect);
  return true;
}

int BlockSideCount(std::span<const uint8_t> block) {
  if (block.size() < kBlockHeaderSize) return 0;
  // Halving drops an odd last entry: a stored 7 gives 3 per side.
  return ClampedCount(GetInt16(block, 0), block.size(), kBlockHeaderSize, kBlockEntrySize) / 2;
}

ShapeRect BlockDataRect(std::span<const uint8_t> block) {
  return block.size() < kBlockHeaderSize ? ShapeRect{} : GetRect(block, 4);
}

void SetBlockDataRect(std::span<uint8_t> block, const ShapeRect& rect) {
  if (block.size() >= kBlockHeaderSize) PutRect(block, 4, rect);
}

int16_t BlockPinType(std::span<const uint8_t> block, int entry) { return GetInt16(block, BlockEntryOffset(entry)); }

ShapePoint BlockPinPoint(std::span<const uint8_t> block, int entry) {
  return GetPoint(block, BlockEntryOffset(entry) + 4);
}

void SetBlockPinPoint(std::span<uint8_t> block, int entry, ShapePoint point) {
  PutPoint(block, BlockEntryOffset(entry) + 4, point);
}

void SwapBlockEntries(std::span<uint8_t> block, int a, int b) {
  std::swap_ranges(block.begin() + BlockEntryOffset(a), block.begin() + BlockEntryOffset(a) + kBlockEntrySize,
                   block.begin() + BlockEntryOffset(b));
}

bool IsWideBlock(const ShapeRect& rect) { return rect.Height() < rect.Width(); }

// A tall block {32, 32, 96, 160} gives (19, 43) and (108, 164), which snap to (16, 40) and (112,
// 168): the pin ends lie at x 16 and 112. A square counts as tall.
void BlockPinRows(const ShapeRect& rect, ShapePoint& first, ShapePoint& second) {
  bool wide = IsWideBlock(rect);
  first = wide ? ShapePoint{rect.left + 12 - 1, rect.top - 12 - 1} : ShapePoint{rect.left - 12 - 1, rect.top + 12 - 1};
  second = wide ? ShapePoint{rect.right + 4, rect.bottom + 12} : ShapePoint{rect.right + 12, rect.bottom + 4};
  first = SnapToShapeGrid(first);
  second = SnapToShapeGrid(second);
  // A first row that snaps onto 8 next to an edge at 8 or less starts at 0.
  if (first.x == kShapeGrid && rect.left <= kShapeGrid) first.x = 0;
  // A tall block with top 0 gets y 11, which snaps to 8, so its first pin moves to 0.
  if (first.y == kShapeGrid && rect.top <= kShapeGrid) first.y = 0;
}

std::optional<std::vector<uint8_t>> MakeBlockData(const ShapeRect& rect, std::span<const uint8_t> oldData, int step,
                                                  int count) {
  bool wide = IsWideBlock(rect);
  ShapePoint first, second;
  BlockPinRows(rect, first, second);
  // The second corner is an end mark, not a pin place: from 40 to 168 with step 16 there are 8
  // pins, the last at 152.
  if (count == -1 && step > 0) count = wide ? (second.x - first.x) / step : (second.y - first.y) / step;
  if (count < 1) return std::nullopt;
  std::vector<uint8_t> block(static_cast<std::size_t>(count) * 24 + 32, 0);
  PutInt16(block, 0, static_cast<int16_t>(2 * count));
  PutRect(block, 4, rect);
  int oldSide = BlockSideCount(oldData);
  for (int side = 0; side < 2; ++side) {
    for (int j = 0; j < count; ++j) {
      int entry = side * count + j;
      // Types carry over by side and position, not by entry number, as the second side starts at
      // another entry when the count changes: going from 5 to 8 pins, old entry 5 lends its type
      // to new entry 8.
      int16_t type = j < oldSide ? BlockPinType(oldData, side * oldSide + j) : int16_t{kPinLineLine};
      int32_t along = (wide ? first.x : first.y) + j * step;
      int32_t across = side == 0 ? (wide ? first.y : first.x) : (wide ? second.y : second.x);
      PutInt16(block, BlockEntryOffset(entry), type);
      SetBlockPinPoint(block, entry, wide ? ShapePoint{along, across} : ShapePoint{across, along});
    }
  }
  return block;
}

ShapeRect BlockPinExtent(std::span<const uint8_t> block) {
  ShapeRect rect = BlockDataRect(block);
  int side = BlockSideCount(block);
  if (side == 0) return rect;
  // The pins that MakeBlockData lays along one side share their distance from the block, so one
  // entry per side is enough.
  ShapePoint a = BlockPinPoint(block, 0);
  ShapePoint b = BlockPinPoint(block, side);
  if (IsWideBlock(rect)) {
    rect.top = std::min({rect.top, a.y, b.y});
    rect.bottom = std::max({rect.bottom, a.y, b.y});
  } else {
    rect.left = std::min({rect.left, a.x, b.x});
    rect.right = std::max({rect.right, a.x, b.x});
  }
  return rect;
}
