#pragma once
// QV4 component libraries, the oldest layout, which carries its own shape
// drawings (all little-endian):
//   three signed 16-bit words 3, 200, 200; 4 bytes not used;
//   202 component records of 46 bytes (0 to 199 used): shape number, device
//     kind, four label-offset values in eighths of a grid unit (signed 16
//     each), the name (zero-terminated, at most 16 characters) at 12, one pin
//     order byte per pin from 29 (the 1-based shape pin of pin i), and at 45
//     the byte that becomes the high byte of the entry's Mask;
//   202 shape records: first drawing-record index, pin count n (signed 16),
//     name (16 bytes), 8 bytes not used, n pairs of signed bytes (each pin's x
//     and y in grid units);
//   a signed 16-bit count of drawing records of seven signed 16-bit values:
//     kind, x1, y1, x2, y2, x3, y3 in eighths of a shape unit; a kind above 0
//     places the shape of that number at (x1, y1).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/shape_object.h"

class Shape;

constexpr int kQv4RecordCount = 202;
constexpr int kQv4UsedComponents = 200;
constexpr int kQv4PinOrderBytes = 16;

struct Qv4Component {
  int16_t shape = 0;
  int16_t kind = 0;
  std::array<int16_t, 4> labelOffset{};
  std::string name;
  std::array<uint8_t, kQv4PinOrderBytes> pinOrder{};  // brought to the kind's current pin order
  uint8_t maskHigh = 0;
};

struct Qv4Shape {
  int16_t firstDrawing = 0;
  std::string name;
  std::vector<ShapePoint> pins;
};

using Qv4Drawing = std::array<int16_t, 7>;

struct Qv4Library {
  std::vector<Qv4Component> components;
  std::vector<Qv4Shape> shapes;
  std::vector<Qv4Drawing> drawings;
};

// Reads a QV4 file: 0, the open error, 15007 when the header words are wrong
// or the file ends early, 15009 for counts, shape numbers, kinds or pin order
// bytes that the file cannot hold. Nothing is reported.
int ReadQV4Library(std::string_view path, Qv4Library& library);

// The objects of shape n, coordinates divided by 8 and rounded, moved by
// (x0, y0), its sub-shapes placed through any depth. A sub-shape that leads
// back into a shape being converted is left out.
void ConvertQV4Drawing(const Qv4Library& library, int n, ShapeObjectList& list, int32_t x0, int32_t y0);
// A new shape "$" and the QV4 name in the shape library of the shape editor,
// holding the conversion of shape n; null when no shape library is listed.
Shape* ConvertQV4Shape(const Qv4Library& library, int n);
