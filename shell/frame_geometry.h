#pragma once
// Where document frames go inside the main window's client area: the
// overlapped pair of circuit and analysis windows, the watch layout, side by
// side tiling, and keeping a placement inside the client.

#include <vector>

#include "core/rect.h"

// The circuit and analysis frames overlapped: the back one fills the client,
// the front one takes its upper right quarter.
struct OverlapLayout {
  Rect back;
  Rect front;
};
OverlapLayout ArrangeOverlap(const Rect& client);

// The watch window at the left below three quarters of the height (half the
// width, a quarter of the height), the circuit at the upper left (half the
// width, three quarters of the height), the analysis at the right half.
struct WatchLayout {
  Rect watch;
  Rect circuit;
  Rect analysis;
};
WatchLayout ArrangeWatch(const Rect& client);

// count frames side by side in columns of equal width (the last one takes
// what the division leaves).
std::vector<Rect> TileVertical(const Rect& client, int count);

// Moves a rectangle into the client and shrinks it to fit there.
Rect ClampRectToClient(const Rect& rect, const Rect& client);

inline int Width(const Rect& r) { return r.right - r.left; }
inline int Height(const Rect& r) { return r.bottom - r.top; }
