#pragma once
// The view transformation of a 3D plot: a scale matrix that maps the
// displayed ranges onto the plot width, rotations about X, Y and Z, and the
// screen scale and offset that the fit into the window sets. Points are row
// vectors multiplied from the left; only the first two columns reach the
// screen. Each view keeps its own.

#include <array>

#include "core/rect.h"
#include "shell/draw_context.h"

class Plot3dView;

struct Plot3dProjection {
  std::array<std::array<double, 4>, 4> m{};
  double sx = 1, sy = 1, ox = 0, oy = 0;
  double width = 0;  // of the plot rectangle
  std::array<int, 3> linear{1, 1, 1};

  // Logarithmic coordinates as log10 of their magnitude (0 for 0); screen
  // coordinates truncated and clamped to 32 bits, NaN giving 0.
  DrawPoint Project(double x, double y, double z) const;
  // M := diag(W / X span, (top - bottom) / Y span, -W / |Z span|, 1); false
  // when a span is 0 or not finite (nothing can be drawn).
  bool SetScaleMatrix(const Plot3dView& view, const Rect& plotRect);
  // M := M x the rotation about axis 0 (X), 1 (Y) or 2 (Z) by degrees.
  void RotateViewMatrix(double degrees, int axis);
  // The scale matrix and the three rotations of the angles (in contour mode
  // 90, 0 and the Z angle: a view from above).
  bool BuildViewMatrix(const Plot3dView& view, const Rect& plotRect, const std::array<double, 3>& angles);
};
