#pragma once
// The eight resize handles of a rectangle, shared by the painters, the hit
// tests and the tracker: where they lie, which edges each one moves, and the
// corner ordering of dragged rectangles.

#include "core/rect.h"
#include "shell/document_view.h"

// Edge bits of a handle code: the edges that the handle moves.
inline constexpr int kEdgeLeft = 0x100;
inline constexpr int kEdgeRight = 0x200;
inline constexpr int kEdgeTop = 0x400;
inline constexpr int kEdgeBottom = 0x800;
// Enable mask of every handle, and the bit that sets the handles outside the
// rectangle.
inline constexpr int kAllHandles = 0xFF;
inline constexpr int kHandlesOutside = 0x100;

// Left, right, top, bottom, middle x and middle y of a rectangle whose edges
// are moved outwards by the inflation.
struct HandlePoints {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int middleX = 0;
  int middleY = 0;
};

HandlePoints GetHandlePoints(const Rect& rect, int inflation);
// The point equals (x, y) or lies within the tolerance of it on both axes.
bool PointNear(int x, int y, Point point, int tolerance);
// The edge code of the first enabled handle within the tolerance of the point,
// else 0.
int HitTestResizeHandle(const Rect& rect, Point point, int tolerance, int mask);

// Left <= right and top <= bottom.
Rect NormalizeRect(const Rect& rect);
// Orders the coordinates of two points so that the first is the top-left one.
void SortCorners(Point& first, Point& second);
