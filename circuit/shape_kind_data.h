#pragma once
// The kind data of the shape objects that carry a variable block: polygons,
// blocks with pin lines, texts and arcs. Every accessor checks the block's
// size, so a block read from a file that claims more points or pins than it
// holds is read only as far as it goes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "circuit/shape_geometry.h"

// POLY data: point count (signed 16), a 16-bit word, bounding rectangle at 4,
// points (x, y signed 32) from 20. Polygon blocks are made 8 bytes longer than
// the points need.
constexpr std::size_t kPolyHeaderSize = 20;
constexpr std::size_t kPolySpareBytes = 8;
int PolyPointCount(std::span<const uint8_t> poly);
ShapePoint PolyPoint(std::span<const uint8_t> poly, int i);
void SetPolyPoint(std::span<uint8_t> poly, int i, ShapePoint point);
ShapeRect PolyRect(std::span<const uint8_t> poly);
void SetPolyRect(std::span<uint8_t> poly, const ShapeRect& rect);
// The bounding rectangle of the points: the first two span it, the others
// widen it.
ShapeRect PolyBounds(std::span<const uint8_t> poly);
void PolyOffset(std::span<uint8_t> poly, int32_t dx, int32_t dy);
// Scales the points from the stored rectangle into the new one; refused (false)
// when either rectangle has no width or no height.
bool PolyScale(std::span<uint8_t> poly, const ShapeRect& rect);

// BLOCK data: pin-entry count n (signed 16, n/2 per side), a 16-bit word, the
// block rectangle at 4, 4 bytes, then n entries of 12 bytes from 20: pin-line
// type (signed 16), 2 bytes, pin end x and y (signed 32).
constexpr std::size_t kBlockHeaderSize = 20;
constexpr std::size_t kBlockEntrySize = 12;
enum BlockPinLine : int16_t { kPinLineNone = 0, kPinLineClock = 1, kPinLineInv = 2, kPinLineInvClock = 3, kPinLineLine = 4 };
// Entries per side (the usable entries are twice this).
int BlockSideCount(std::span<const uint8_t> block);
ShapeRect BlockDataRect(std::span<const uint8_t> block);
void SetBlockDataRect(std::span<uint8_t> block, const ShapeRect& rect);
int16_t BlockPinType(std::span<const uint8_t> block, int entry);
ShapePoint BlockPinPoint(std::span<const uint8_t> block, int entry);
void SetBlockPinPoint(std::span<uint8_t> block, int entry, ShapePoint point);
void SwapBlockEntries(std::span<uint8_t> block, int a, int b);
// A block wider than tall has its pins along the top (first side) and bottom.
bool IsWideBlock(const ShapeRect& rect);
// The two corners of the pin rows of a block rectangle, snapped to the grid.
void BlockPinRows(const ShapeRect& rect, ShapePoint& first, ShapePoint& second);
// New block data for the rectangle with pins every step units; count -1 takes
// as many as fit. Old data, when given, lends its pin-line types. Null when
// the count comes out below 1.
std::optional<std::vector<uint8_t>> MakeBlockData(const ShapeRect& rect, std::span<const uint8_t> oldData, int step,
                                                  int count);
// The block rectangle widened to take in the first entry of each side.
ShapeRect BlockPinExtent(std::span<const uint8_t> block);

// TEXT data: text rectangle, FontSpec at 16 (height, face index at 18, style
// byte at 20, colour byte at 21), face name (32 characters) at 22, the text
// zero-terminated from 54.
constexpr std::size_t kTextFontOffset = 16;
constexpr std::size_t kTextFaceIndexOffset = 18;
constexpr std::size_t kTextFaceNameOffset = 22;
constexpr std::size_t kTextFaceNameSize = 32;
constexpr std::size_t kTextOffset = 54;
constexpr std::size_t kTextMinSize = 55;

// ARC data: ellipse rectangle, start point at 16, end point at 24.
constexpr std::size_t kArcDataSize = 32;
constexpr std::size_t kArcStartOffset = 16;
constexpr std::size_t kArcEndOffset = 24;

// Embedded shape, packed: x, y, orientation (signed 16) at 8, 2 bytes, the
// run-time shape handle at 12, the shape name (52 bytes, zero-terminated) at 16.
constexpr std::size_t kEmbeddedDataSize = 68;
constexpr std::size_t kEmbeddedHandleOffset = 12;
constexpr std::size_t kEmbeddedNameOffset = 16;
constexpr std::size_t kEmbeddedNameMax = 51;
