#include "filter/order_estimate.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "expr/real_math.h"
#include "filter/filter_design.h"

namespace filter {

namespace {

// Frequency factors that put the 3-dB point of a unit-delay Bessel
// polynomial of orders 2 to 9 at 1.
constexpr double kBesselThreeDb[] = {1.359, 1.753, 2.111, 2.424, 2.699, 2.947, 3.174, 3.386};
constexpr int kBesselFirst = 2, kBesselLast = 9;

int Ceiling(double x) { return static_cast<int>(std::ceil(x)); }

// g_k of the reverse Bessel polynomial of the order, scaled to its 3-dB point.
std::vector<double> BesselCoefficients(int order) {
  std::vector<double> c(order + 1);
  for (int k = 0; k <= order; ++k) {
    double value = 1;  // (2N − k)! / (2^(N−k)·k!·(N − k)!)
    for (int i = order - k + 1; i <= 2 * order - k; ++i) value *= i;
    for (int i = 1; i <= order - k; ++i) value /= 2.0;
    for (int i = 2; i <= k; ++i) value /= i;
    c[k] = value;
  }
  const double f = kBesselThreeDb[order - kBesselFirst];
  std::vector<double> g(order + 1);
  for (int k = 0; k <= order; ++k) g[k] = std::pow(f, k) * c[k] / c[0];
  return g;
}

}  // namespace

double NomeLogRatio(double x) { return std::log(x + 2 * std::pow(x, 5) + 15 * std::pow(x, 9)) / std::numbers::pi; }

int EstimateEllipticOrder(double ripple, double fp, double atten, double fst) {
  const double l = (std::pow(10.0, atten / 10.0) - 1.0) / (std::pow(10.0, ripple / 10.0) - 1.0);
  const double u = (1.0 + 1.0 / (2.0 * l)) / (16.0 * l);
  const double s = std::sqrt(fst / fp);
  const double q0 = (s - 1.0) / (2.0 * (s + 1.0));
  return Ceiling(NomeLogRatio(u) * NomeLogRatio(q0));
}

BesselPoint BesselResponseAt(int order, double omega) {
  const std::vector<double> g = BesselCoefficients(order);
  double re = 0, im = 0, dre = 0, dim = 0;
  for (int k = 0; k <= order; ++k) {
    const int j = k / 2;
    const double sign = j % 2 == 0 ? 1.0 : -1.0;
    if (k % 2 == 0) {
      re += sign * g[k] * std::pow(omega, k);
      if (k > 0) dre += sign * k * g[k] * std::pow(omega, k - 1);
    } else {
      im += sign * g[k] * std::pow(omega, k);
      dim += sign * k * g[k] * std::pow(omega, k - 1);
    }
  }
  const double magnitude = re * re + im * im;
  return {4.343 * std::log(magnitude), (re * dim - im * dre) / magnitude};
}

int EstimateBesselOrder(double atten, double ratio) {
  for (int n = kBesselFirst; n <= kBesselLast; ++n)
    if (BesselResponseAt(n, ratio).attenuation > atten) return n;
  return 10;
}

int EstimateOrder(int response, const OrderInputs& in, int previous) {
  switch (response) {
    case kButterworth:
      if (in.ratio != 0 && in.e != 0 && std::log(in.ratio) != 0) return Ceiling(std::log(in.e) / std::log(in.ratio));
      return previous;
    case kChebyshev:
    case kInverseChebyshev: {
      double e = in.e, omega = in.omega;
      return Ceiling(AcoshClamped(e) / AcoshClamped(omega));
    }
    case kBessel: return EstimateBesselOrder(in.atten, in.fst / in.fp);
    case kElliptic: return EstimateEllipticOrder(in.ripple, in.fp, in.atten, in.fst);
    default: return previous;
  }
}

}  // namespace filter
