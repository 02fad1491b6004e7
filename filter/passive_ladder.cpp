#include "filter/passive_ladder.h"

#include <cmath>
#include <numbers>

namespace filter {

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<double> ButterworthValues(int n) {
  std::vector<double> g(n + 1, 0.0);
  for (int k = 1; k <= n; ++k) g[k] = 2.0 * std::sin((2 * k - 1) * kPi / (2.0 * n));
  return g;
}

std::vector<double> ChebyshevValues(int n, double ripple) {
  if (ripple <= 1e-6) ripple = 1e-6;
  const double x = ripple * 0.05757052389176741;
  const double beta = std::log(std::cosh(x) / std::sinh(x));
  const double gamma = std::sinh(beta / (2.0 * n));
  auto a = [n](int k) { return std::sin((2 * k - 1) * kPi / (2.0 * n)); };
  auto b = [n, gamma](int k) { return gamma * gamma + std::pow(std::sin(k * kPi / n), 2); };
  std::vector<double> g(n + 1, 0.0);
  g[1] = 2.0 * a(1) / gamma;
  for (int k = 2; k <= n; ++k) g[k] = 4.0 * a(k - 1) * a(k) / (b(k - 1) * g[k - 1]);
  return g;
}

struct Resonator {
  double c = 0, l = 0;
};

// The element of admittance y (shunt) or impedance z (series) transformed.
Resonator Transformed(int type, bool shunt, double y, double z, double w, double wb) {
  switch (type) {
    case kLowPass: return shunt ? Resonator{y / w, 0} : Resonator{0, z / w};
    case kHighPass: return shunt ? Resonator{0, 1 / (w * y)} : Resonator{1 / (w * z), 0};
    case kBandPass: return shunt ? Resonator{y / wb, wb / (w * w * y)} : Resonator{wb / (w * w * z), z / wb};
    case kNotch: return shunt ? Resonator{y * wb / (w * w), 1 / (y * wb)} : Resonator{1 / (z * wb), z * wb / (w * w)};
    default: return {};
  }
}

}  // namespace

std::vector<double> LadderElementValues(int response, int n, double ripple) {
  if (response == kButterworth) return ButterworthValues(n);
  if (response == kChebyshev) return ChebyshevValues(n, ripple);
  return {};
}

void PassiveLadderElements(FilterDesign& design, int n, double ripple, double r, double f, double bandwidth) {
  const std::vector<double> g = LadderElementValues(design.settings.response, n, ripple);
  if (g.empty()) return;
  const int type = design.settings.type;
  const bool dual = design.settings.passiveTopology == 1;
  const double w = 2 * kPi * f, wb = 2 * kPi * bandwidth;
  StageComponents& parts = design.parts;
  for (int k = 1; k <= n && (k - 1) / 2 + 1 < kSlots; ++k) {
    const int h = (k - 1) / 2 + 1;
    const bool odd = k % 2 == 1;
    const bool shunt = dual ? !odd : odd;
    const Resonator e = Transformed(type, shunt, g[k] / r, g[k] * r, w, wb);
    if (type == kLowPass || type == kHighPass) {
      if (e.c != 0) parts.c[0][h] = e.c;
      if (e.l != 0) parts.l[0][h] = e.l;
    } else {
      const int position = odd ? 0 : 1;  // the first or second element of the section
      parts.c[position][h] = e.c;
      parts.l[position][h] = e.l;
    }
  }
}

}  // namespace filter
