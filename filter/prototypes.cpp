#include "filter/prototypes.h"

#include <cmath>
#include <numbers>

#include "filter/filter_messages.h"

namespace filter {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kOrderTooHigh = 13647;
constexpr int kBairstowIterations = 10000;

double Angle(int k, int n) { return k * kPi / (2.0 * n); }

void SetSection(FilterWorkArrays& w, int s, double a1, double a0) {
  w.a1[s] = a1;
  w.a0[s] = a0;
}

// Entry i and, provisionally, its conjugate in entry i + 1.
void SetPole(FilterWorkArrays& w, int i, double sigma, double omega) {
  w.sigma[i] = sigma;
  w.omega[i] = omega;
  w.sigma[i + 1] = sigma;
  w.omega[i + 1] = -omega;
}

void ButterworthPrototype(FilterWorkArrays& w, int n) {
  for (int i = 1; i <= n; ++i) {
    const double theta = Angle(2 * i - 1, n);
    SetPole(w, i, std::sin(theta), std::cos(theta));
    SetSection(w, i, 2.0 * std::sin(theta), 1.0);
  }
}

void ChebyshevPrototype(FilterWorkArrays& w, int n, double ripple) {
  if (ripple < 0.001) ripple = 0.001;
  const double epsilon = std::sqrt(std::pow(10.0, ripple / 10.0) - 1.0);
  const double phi = std::asinh(1.0 / epsilon) / n;
  for (int i = 1; i <= n; ++i) {
    const double theta = Angle(2 * i - 1, n);
    const double sigma = std::sinh(phi) * std::sin(theta);
    const double imag = std::cosh(phi) * std::cos(theta);
    w.sigma[i] = sigma;
    w.omega[i] = -imag;
    SetSection(w, i, 2.0 * sigma, sigma * sigma + imag * imag);
  }
}

void InverseChebyshevPrototype(FilterWorkArrays& w, int n, double atten) {
  const double e = std::sqrt(std::pow(10.0, atten / 10.0) - 1.0);
  const double phi = std::asinh(e) / n;
  for (int i = 1; i <= n; ++i) {
    const double theta = Angle(2 * i - 1, n);
    const double s = std::sinh(phi) * std::sin(theta);
    const double x = std::cosh(phi) * std::cos(theta);
    double m = s * s + x * x;
    if (m == 0) m = 1;
    w.sigma[i] = s / m;
    w.omega[i] = x / m;
    SetSection(w, i, 2.0 * w.sigma[i], w.sigma[i] * w.sigma[i] + w.omega[i] * w.omega[i]);
    double c = std::cos(theta);
    if (c == 0) c = 1;
    w.zero2[i] = 1.0 / (c * c);
  }
}

// Factors of the Bessel polynomials normalised to unit group delay at zero
// frequency: (a1, a0) per section; an odd order's first-order section s + p
// last, written (1, p).
struct BesselSection {
  double a1, a0;
};
constexpr int kBesselMaxOrder = 10;
constexpr BesselSection kBesselSections[kBesselMaxOrder][5] = {
    {{1, 1}},
    {{3, 3}},
    {{3.67781, 6.45943}, {1, 2.32219}},
    {{4.20758, 11.4878}, {5.79242, 9.140131}},
    {{4.64935, 18.1563}, {6.70391, 14.2725}, {1, 3.64674}},
    {{5.03186, 26.514}, {7.47142, 20.8528}, {8.49672, 18.8011}},
    {{5.37135, 36.5968}, {8.14028, 28.9365}, {9.51658, 25.6664}, {1, 4.97179}},
    {{5.67797, 48.432}, {8.73658, 38.5693}, {10.4097, 33.9347}, {11.1758, 31.9772}},
    {{5.95852, 62.0414}, {9.27688, 49.7885}, {11.2088, 43.6466}, {12.2587, 40.5893}, {1, 6.29702}},
    {{6.21783, 77.4427}, {9.77244, 62.6256}, {11.93506, 54.8392}, {13.2306, 50.5824}, {13.8441, 48.6675}},
};

void BesselPrototype(FilterWorkArrays& w, int n) {
  if (n < 1 || n > kBesselMaxOrder) return;
  const int sections = (n - 1) / 2 + 1;
  for (int k = 1; k <= sections; ++k) {
    const BesselSection& row = kBesselSections[n - 1][k - 1];
    SetSection(w, k, row.a1, row.a0);
    if (n % 2 == 1 && k == sections) {
      SetPole(w, k, row.a0, 0);
      continue;
    }
    const double delta = row.a1 * row.a1 - 4.0 * row.a0;
    if (delta < 0)
      SetPole(w, k, row.a1 / 2.0, std::sqrt(-delta) / 2.0);
    else
      SetPole(w, k, (row.a1 - std::sqrt(delta)) / 2.0, 0);
  }
}

// Σ q^(m+½)·sin((2m+1)v)/(1 − q^(2m+1)), up to the first term whose power of
// q is not above 1e-50.
double NomeSineSeries(double q, double v) {
  double sum = 0;
  for (int m = 0;; ++m) {
    const double power = std::pow(q, m + 0.5);
    sum += power * std::sin((2 * m + 1) * v) / (1.0 - std::pow(q, 2 * m + 1));
    if (power <= 1e-50) return sum;
  }
}

std::vector<double> Multiply(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> product(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  return product;
}

int EllipticPrototype(FilterWorkArrays& w, double omega, double ripple, int n) {
  if (omega == 0) omega = 1;
  const double k = 1.0 / omega;
  const double kc = std::sqrt(1.0 - k * k);
  const double bigKc = EllipticIntegralK(kc);
  const double bigK = EllipticIntegralK(k);
  const int r = n / 2;
  const int odd = n % 2;
  const int even = 1 - odd;
  std::vector<double> dn(r + 1, 0.0), zero(r + 1, 0.0);
  if (r >= 1) {
    const double q = std::exp(-kPi * bigKc / bigK);
    for (int i = 1; i <= r; ++i) {
      const double v = (2 * i - even) * kPi / (2.0 * n);
      const double sn = 2.0 * kPi * omega * NomeSineSeries(q, v) / bigK;
      zero[i] = omega / sn;
      dn[i] = std::sqrt(1.0 - 1.0 / (zero[i] * zero[i]));
    }
  }
  const double epsilon = std::sqrt(std::pow(10.0, ripple / 10.0) - 1.0);
  std::vector<double> tValues, vValues;
  if (odd) {
    tValues.push_back(1.0);
    vValues.push_back(-1.0);
  }
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i <= r; ++i) {
      tValues.push_back(dn[i]);
      vValues.push_back(-dn[i] * dn[i]);
    }
  const std::vector<double> t = ExpandPolynomial(tValues);
  std::vector<double> u(r + 1);
  for (int j = 0; j <= r; ++j) u[j] = epsilon * t[2 * j];
  const std::vector<double> uu = Multiply(u, u);
  std::vector<double> v = ExpandPolynomial(vValues);
  std::vector<double> characteristic(n + 1);
  for (int j = 0; j <= n; ++j)
    characteristic[j] = (odd ? -v[j] : v[j]) + (j < static_cast<int>(uu.size()) ? uu[j] : 0.0);

  Factorisation factors;
  if (!BairstowFactor(characteristic, factors)) return ReportFilterError(kOrderTooHigh);
  for (int j = 0; j < r; ++j) {
    const QuadraticFactor& f = factors.quadratics[j];
    const double sum = 1.0 + f.b + f.c;
    const double x = (1.0 + f.b / 2.0) / sum;
    const double w0 = std::pow(sum, -0.25);
    const double quality = 1.0 / std::sqrt(2.0 * (1.0 - x / (w0 * w0)));
    const int s = r - j;
    w.sigma[s] = w0 / (2.0 * quality);
    w.omega[s] = quality == 0 ? 0.0 : w0 * std::sqrt(1.0 - 1.0 / (4.0 * quality * quality));
    w.zero2[s] = zero[j + 1] * zero[j + 1];
  }
  if (odd) {
    w.sigma[r + 1] = std::sqrt(1.0 / (factors.realRoot - 1.0));
    w.omega[r + 1] = 0;
  }
  for (int i = 1; i <= n; ++i)
    SetSection(w, i, 2.0 * w.sigma[i], w.sigma[i] * w.sigma[i] + w.omega[i] * w.omega[i]);
  return 0;
}

}  // namespace

double EllipticIntegralK(double k) {
  double product = 1.0;
  double kj = k;
  do {
    const double root = std::sqrt(1.0 - kj * kj);
    kj = (1.0 - root) / (1.0 + root);
    product *= 1.0 + kj;
  } while (kj > 1e-50);
  return kPi / 2.0 * product;
}

std::vector<double> ExpandPolynomial(const std::vector<double>& values) {
  std::vector<double> coefficients{1.0};
  for (const double v : values) coefficients = Multiply(coefficients, {v, 1.0});
  return coefficients;
}

bool BairstowFactor(std::vector<double> ascending, Factorisation& out) {
  out = {};
  // Descending, monic.
  std::vector<double> a(ascending.rbegin(), ascending.rend());
  const double lead = a[0];
  for (double& x : a) x /= lead;
  while (a.size() - 1 > 2) {
    const std::size_t degree = a.size() - 1;
    double r = 0, s = 0;  // divisor y² − r·y − s
    std::vector<double> b(degree + 1), c(degree + 1);
    bool converged = false;
    for (int iteration = 0; iteration < kBairstowIterations && !converged; ++iteration) {
      for (std::size_t i = 0; i <= degree; ++i) {
        b[i] = a[i] + (i >= 1 ? r * b[i - 1] : 0.0) + (i >= 2 ? s * b[i - 2] : 0.0);
        c[i] = b[i] + (i >= 1 ? r * c[i - 1] : 0.0) + (i >= 2 ? s * c[i - 2] : 0.0);
      }
      double det = c[degree - 2] * c[degree - 2] - c[degree - 1] * c[degree - 3];
      if (det == 0) det = 0.001;
      const double dr = (-b[degree - 1] * c[degree - 2] + b[degree] * c[degree - 3]) / det;
      const double ds = (-b[degree] * c[degree - 2] + b[degree - 1] * c[degree - 1]) / det;
      r += dr;
      s += ds;
      // Scaled by the size of the factor: an absolute bound finer than the
      // spacing of doubles near b and c would never be met.
      converged = std::fabs(dr) + std::fabs(ds) <= 1e-15 * (1.0 + std::fabs(r) + std::fabs(s));
    }
    if (!converged) return false;
    out.quadratics.push_back({-r, -s});
    // Deflate by the converged factor.
    std::vector<double> quotient(degree - 1);
    for (std::size_t i = 0; i + 2 <= degree; ++i)
      quotient[i] = a[i] + (i >= 1 ? r * quotient[i - 1] : 0.0) + (i >= 2 ? s * quotient[i - 2] : 0.0);
    a.swap(quotient);
  }
  if (a.size() == 3) out.quadratics.push_back({a[1], a[2]});
  if (a.size() == 2) {
    out.realRoot = -a[1];
    out.hasRealRoot = true;
  }
  return true;
}

int ComputePrototype(FilterDesign& design, int response, int n, double ripple, double omega, double atten) {
  FilterWorkArrays& w = design.work;
  int st = 0;
  switch (response) {
    case kButterworth: ButterworthPrototype(w, n); break;
    case kChebyshev: ChebyshevPrototype(w, n, ripple); break;
    case kBessel: BesselPrototype(w, n); break;
    case kElliptic: st = EllipticPrototype(w, omega, ripple, n); break;
    case kInverseChebyshev: InverseChebyshevPrototype(w, n, atten); break;
    default: break;
  }
  if (st) return st;
  if (design.stageTableReset)
    for (int s = 1; s <= n && s <= kStageEntries; ++s)
      if (w.a1[s] != 0) design.q0[s - 1] = std::sqrt(w.a0[s]) / w.a1[s];
  return 0;
}

}  // namespace filter
