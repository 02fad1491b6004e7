/*
 * Encodes shapes as byte vectors with the low byte first, whatever the host's byte order. The
 * rectangle bytes open the arc data, while the polygon data puts a count and a zero word before
 * its rectangle. Packed then joins finished records into one stream: a count, then kind, flags,
 * data length and data for each.
 */
#pragma once
// Builders of packed shape data for the shape tests.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "circuit/shape_geometry.h"

namespace shape_test {

inline void AppendInt16(std::vector<uint8_t>& out, int16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
}

inline void AppendInt32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

inline std::vector<uint8_t> RectData(ShapeRect r) {
  std::vector<uint8_t> d;
  for (int32_t v : {r.left, r.top, r.right, r.bottom}) AppendInt32(d, v);
  return d;
}

inline std::vector<uint8_t> ArcData(ShapeRect ellipse, ShapePoint start, ShapePoint end) {
  std::vector<uint8_t> d = RectData(ellipse);
  for (int32_t v : {start.x, start.y, end.x, end.y}) AppendInt32(d, v);
  return d;
}

// POLY data with the customary 8 spare bytes.
inline std::vector<uint8_t> PolyData(std::initializer_list<ShapePoint> points, ShapeRect rect) {
  // The rectangle is written as given, not computed from the points, so the caller must pass
  // matching bounds. Three points make 2 + 2 + 16 + 24 + 8 = 52 bytes.
  std::vector<uint8_t> d;
  AppendInt16(d, static_cast<int16_t>(points.size()));
  AppendInt16(d, 0);
  for (int32_t v : {rect.left, rect.top, rect.right, rect.bottom}) AppendInt32(d, v);
  for (ShapePoint p : points) {
    AppendInt32(d, p.x);
    AppendInt32(d, p.y);
  }
  d.resize(d.size() + 8, 0);
  return d;
}

struct Record {
  int16_t kind;
  uint16_t flags;
  std::vector<uint8_t> data;
};

inline std::vector<uint8_t> Packed(std::initializer_list<Record> records) {
  std::vector<uint8_t> out;
  AppendInt16(out, static_cast<int16_t>(records.size()));
  for (const Record& r : records) {
    AppendInt16(out, r.kind);
    AppendInt16(out, static_cast<int16_t>(r.flags));
    // The length covers the data alone, without the eight header bytes.
    AppendInt32(out, static_cast<int32_t>(r.data.size()));
    out.insert(out.end(), r.data.begin(), r.data.end());
  }
  return out;
}

}  // namespace shape_test
