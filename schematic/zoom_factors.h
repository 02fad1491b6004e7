#pragma once
// The zoom factors of a circuit pane (logical units per pixel; larger shows
// more of the drawing) and the rules that step and normalise them.

#include <array>

inline constexpr std::array<double, 9> kZoomFactors = {8.0, 4.0, 8.0 / 3.0, 2.0, 4.0 / 3.0, 1.0, 2.0 / 3.0, 0.5, 0.25};

// A factor that is 0, negative, not finite or beyond 1/100 .. 100 is painted
// as 1.0.
double UsableZoom(double zoom);
// The factor after Zoom In (in true) or Zoom Out from the current one; a factor
// not in the list becomes 1.0. Factors compare at 1/100.
double SteppedZoom(double zoom, bool in);
// The list factor equal to the value at 1/100, else 1.0.
double NormalizeScale(double scale);
// The window and viewport extents of the mapping for a factor.
struct ZoomExtents {
  int window = 24;
  int viewport = 24;
};
ZoomExtents ExtentsForZoom(double zoom);
