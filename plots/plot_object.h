#pragma once
// PlotObject: a graphic object on an analysis plot (line, ellipse, rectangle,
// diamond, arc, pie, picture, polygon, text, tag, horizontal or vertical
// measure). Its points are data values on the axes of the curve it is
// attached to, so it follows zooming and re-scaling, or, for an absolute
// object (curve -1), fractions of the drawing area in 1/10000. Each belongs to
// one analysis kind and is drawn under (First) or above the grid and curves.

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/object_kinds.h"
#include "circuit/object_style.h"
#include "core/font_record.h"

// Bit of ObjectStyle::state besides kStateSelected: the object's curve no
// longer exists, so it is kept but not drawn.
inline constexpr std::uint8_t kStateOrphaned = 0x02;

// The scale a polygon vertex coordinate stands for: a number, or 100 pixels
// beyond the drawing area's low or high side whatever the zoom.
enum PolyVertexWord : int { kVertexNumber = 0, kVertexMin = 1, kVertexMax = 2 };

struct PolyVertex {
  double x = 0;
  int xWord = kVertexNumber;
  double y = 0;
  int yWord = kVertexNumber;
};

// The drawing area is 10000 units wide and high for absolute objects.
inline constexpr double kAbsoluteUnits = 10000;

struct PlotObject {
  // weight (1), pattern, line colour, fill colour (kNoColour: none), hatch
  // (10: solid) and the selected and orphaned bits.
  ObjectStyle style;
  std::string text;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  // Measure objects: the dimension line, a Y value for MeasureH, an X value
  // for MeasureV.
  double Posm = 0;
  int analysis = 0;  // analysis kind + 1
  int curve1 = -1;   // plot group of the first point; -1 absolute
  int alias1 = 0;    // AliasID of curve 1; -1 absolute, 0 not known (files without alias ids)
  int curve2 = -1;   // measure objects' second point; otherwise curve 1
  int alias2 = 0;
  FontSpec font;
  // Bits 8-11 the kind code, 0x10 locked, bits 0-1 the arrow heads of
  // line-like kinds and a rectangle's rounded corners.
  std::uint16_t kindWord = 0;
  std::vector<PolyVertex> vertices;
  int First = 0;  // drawn under the grid and curves

  std::uint16_t Kind() const { return kindWord & kObjectKindMask; }
  bool IsMeasure() const { return Kind() == kObjectMeasureH || Kind() == kObjectMeasureV; }
  bool Orphaned() const { return (style.state & kStateOrphaned) != 0; }
  bool Selected() const { return (style.state & kStateSelected) != 0; }
};

// X and Y 0, both words numbers.
PolyVertex& ClearPolyVertex(PolyVertex& vertex);
// Room for vertex n: when n is at or beyond the count, n + 1 vertices, the new
// ones cleared. 0 (the vector grows or the program ends, as every vector does).
int ReservePolyPoints(PlotObject& object, int n);
// Every numeric vertex Y divided by the divisor; a negative divisor turns the
// plot upside down, so MIN and MAX change places.
void NormalizePolyObject(PlotObject& object, double divisor);
