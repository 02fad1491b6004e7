/*
 * Maps data points to screen pixels without perspective. BuildViewMatrix puts the scale and then
 * the three rotations into m, after which the caller sets sx, sy, ox and oy, and Project applies
 * both. The matrix has to be built again when the ranges, the angles or the plot rectangle change.
 */
#include "plots/plot3d_projection.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "plots/plot3d_view.h"

namespace {

double LogOf(double v) { return v == 0 ? 0 : std::log10(std::fabs(v)); }

// The range is tested first because casting a double that int cannot hold is undefined.
int ToScreen(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// high - low, or the decades between them on a logarithmic axis (0 when
// their ratio is 0).
double Span(double lo, double hi, int linear) {
  if (linear) return hi - lo;
  const double ratio = hi / lo;
  // From 1 to 1000 this is 3 decades; a falling range gives a negative span.
  return ratio == 0 ? 0 : std::log10(std::fabs(ratio));
}

using Matrix = std::array<std::array<double, 4>, 4>;

Matrix Identity() {
  Matrix r{};
  for (std::size_t i = 0; i < 4; ++i) r[i][i] = 1;
  return r;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j)
      for (std::size_t k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

bool Usable(double span) { return span != 0 && std::isfinite(span); }

}  // namespace

DrawPoint Plot3dProjection::Project(double x, double y, double z) const {
  if (!linear[0]) x = LogOf(x);
  if (!linear[1]) y = LogOf(y);
  if (!linear[2]) z = LogOf(z);
  // The third column, the depth, is not computed. The low ends of the ranges are not subtracted
  // either; the offset takes up that shift.
  const double a = x * m[0][0] + y * m[1][0] + z * m[2][0];
  const double b = x * m[0][1] + y * m[1][1] + z * m[2][1];
  return {ToScreen((ox + a) * sx), ToScreen((oy + b) * sy)};
}

bool Plot3dProjection::SetScaleMatrix(const Plot3dView& view, const Rect& plotRect) {
  linear = view.linear;
  width = plotRect.right - plotRect.left;
  const double xs = Span(view.low[0], view.high[0], linear[0]);
  const double ys = Span(view.low[1], view.high[1], linear[1]);
  const double zs = Span(view.high[2], view.low[2], linear[2]);
  // Set before the test, so that m is defined even on failure.
  m = Identity();
  if (!Usable(xs) || !Usable(ys) || !Usable(zs)) return false;
  Matrix scale = Identity();
  // X and Z both fill the plot width: a linear range of 10 on a width of 720 scales by 72.
  scale[0][0] = width / xs;
  scale[1][1] = (plotRect.top - plotRect.bottom) / ys;
  scale[2][2] = -width / std::fabs(zs);
  m = Multiply(m, scale);
  return true;
}

void Plot3dProjection::RotateViewMatrix(double degrees, int axis) {
  const double t = degrees * std::numbers::pi / 180;
  const double c = std::cos(t), s = std::sin(t);
  Matrix r = Identity();
  // The two coordinates the rotation mixes and the sign of the sine below
  // the diagonal.
  const std::size_t i = axis == 0 ? 1 : 0, j = axis == 2 ? 1 : 2;
  r[i][i] = r[j][j] = c;
  r[i][j] = axis == 1 ? -s : s;
  r[j][i] = axis == 1 ? s : -s;
  // Points are multiplied from the left, so a factor added on the right acts after those already
  // in m.
  m = Multiply(m, r);
}

bool Plot3dProjection::BuildViewMatrix(const Plot3dView& view, const Rect& plotRect,
                                       const std::array<double, 3>& angles) {
  if (!SetScaleMatrix(view, plotRect)) return false;
  const bool contour = view.contour != 0;
  // The order matters, as rotations do not commute. The 90 degrees of contour mode turn Y into the
  // depth that Project drops.
  RotateViewMatrix(contour ? 90 : angles[0], 0);
  RotateViewMatrix(contour ? 0 : angles[1], 1);
  RotateViewMatrix(angles[2], 2);
  return true;
}
