/*
 * Turns offsets by an orientation code and combines two codes through a table.
 */
#include "circuit/orientation.h"

ShapePoint RotatePoint(int orientation, int32_t x, int32_t y) {
  ShapePoint p{x, y};
  switch (orientation & 3) {
    case 1: p = {-y, x}; break;
    case 2: p = {-x, -y}; break;
    case 3: p = {y, -x}; break;
    default: break;
  }
  if (orientation & 4) p.y = -p.y;
  return p;
}

ShapePoint TransformPoint(int orientation, int32_t x, int32_t y, int32_t originX, int32_t originY) {
  ShapePoint p = RotatePoint(orientation, x, y);
  return {p.x + originX, p.y + originY};
}

int OrientationAfter(int orientation, int op) {
  // Row is the operation, column the present orientation. Operation 1 on orientation 4 gives 7:
  // (x, y) becomes (x, -y), then (y, x), just what code 7 yields.
  static constexpr int kAfter[8][8] = {
      {0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 0, 7, 4, 5, 6}, {2, 3, 0, 1, 6, 7, 4, 5}, {3, 0, 1, 2, 5, 6, 7, 4},
      {4, 5, 6, 7, 0, 1, 2, 3}, {5, 6, 7, 4, 3, 0, 1, 2}, {6, 7, 4, 5, 2, 3, 0, 1}, {7, 4, 5, 6, 1, 2, 3, 0},
  };
  return kAfter[op & 7][orientation & 7];
}
