/*
 * Finds the axis handle under the mouse and searches for the view angles that carry it towards a
 * dragged point. Hit test and search both place a handle by projecting the same corner of the
 * displayed box, so they agree on where it is. The search works on a copy of the projection and
 * returns angles; storing them in the view is left to the caller.
 */
#include "plots/plot3d_rotation.h"

#include <cmath>
#include <cstdlib>

#include "plots/plot3d_projection.h"
#include "plots/plot3d_view.h"

namespace {

constexpr int kHandleReach = 2;
constexpr int kSearchSteps = 23;  // 0, 4, ... 88 degrees
constexpr double kSearchStep = 4;

}  // namespace

DrawPoint AxisHandle(const Plot3dProjection& p, const Plot3dView& view, int axis) {
  std::array<double, 3> at = view.low;
  at[static_cast<std::size_t>(axis)] = view.high[static_cast<std::size_t>(axis)];
  return p.Project(at[0], at[1], at[2]);
}

int AxisHandleAt(const Plot3dProjection& p, const Plot3dView& view, DrawPoint point) {
  for (int axis = 0; axis < 3; ++axis) {
    const DrawPoint h = AxisHandle(p, view, axis);
    if (std::abs(h.x - point.x) <= kHandleReach && std::abs(h.y - point.y) <= kHandleReach) return axis;
  }
  return -1;
}

std::array<double, 3> RotateToPoint(const Plot3dProjection& p, const Plot3dView& view, int axis, DrawPoint point) {
  const auto fixed = static_cast<std::size_t>(axis);
  Plot3dProjection scaled = p;
  scaled.SetScaleMatrix(view, view.plotRect);
  const auto base = scaled.m;
  std::array<double, 3> best = view.angle;
  best[fixed] = std::trunc(view.angle[fixed]);
  double bestDistance = 88888;
  std::array<std::size_t, 2> others{};
  for (std::size_t a = 0, k = 0; a < 3; ++a)
    if (a != fixed) others[k++] = a;
  std::array<double, 3> trial = best;
  for (int i = 0; i < kSearchSteps; ++i) {
    for (int j = 0; j < kSearchSteps; ++j) {
      trial[others[0]] = i * kSearchStep;
      trial[others[1]] = j * kSearchStep;
      // The turns are applied to m, so each of the 23 x 23 trials starts again from the scale
      // matrix.
      scaled.m = base;
      for (int r = 0; r < 3; ++r) scaled.RotateViewMatrix(trial[static_cast<std::size_t>(r)], r);
      const DrawPoint h = AxisHandle(scaled, view, axis);
      // Whole pixels: 3.2 and 3.9 both count as 3, and the strict comparison then keeps the
      // earlier trial.
      const double distance = std::trunc(std::hypot(double(h.x - point.x), double(h.y - point.y)));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = trial;
      }
    }
  }
  return best;
}
