#include "devices/ltra_coefficients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/status_codes.h"

namespace {

constexpr double kTiny = 1e-12;
constexpr double kPi = std::numbers::pi;

double ClampedExp(double x) { return std::exp(std::clamp(x, -350.0, 350.0)); }
double NonZero(double d) { return d == 0 ? kTiny : d; }

// Horner's rule from the highest coefficient (every list here has one and
// every t is finite, so starting from it is starting from 0 * t plus it).
double Polynomial(double t, std::initializer_list<double> c) {
  auto it = std::rbegin(c);
  double sum = *it;
  for (++it; it != std::rend(c); ++it) sum = sum * t + *it;
  return sum;
}

// The factors the RC line's erfc terms share at one time tau > 0: b/(4 tau),
// erfc of its root and exp of its negative.
struct RcFactors {
  double e, erfc, decay;
};

RcFactors RcFactorsAt(double tau, double b) {
  const double e = b / (4 * tau);
  return {e, e >= 100 ? 0 : ErfcApprox(std::sqrt(e)), ClampedExp(-e)};
}

double RcErfcTermOf(double x, double b, const RcFactors& f) {
  return f.erfc * (x + b / 2) - std::sqrt(x * b / kPi) * f.decay;
}

// An RC line's constants a = C/R and b = R C LEN^2 with their roots.
struct RcConstants {
  double a, b, rootA, rootB;
};

// The integrated responses of the RC line.
double RcF3Of(double tau, const RcConstants& line, const RcFactors& f) {
  return (2 * f.decay * std::sqrt(tau / kPi) - f.erfc * line.rootB) * line.rootA;
}

// The three responses of the RC line at one time, 0 up to 0.
std::array<double, 3> RcResponsesAt(double tau, const RcConstants& line) {
  if (tau <= 0) return {0, 0, 0};
  const RcFactors f = RcFactorsAt(tau, line.b);
  return {RcSqrtTerm(tau, line.a), RcErfcTermOf(tau, line.b, f), RcF3Of(tau, line, f)};
}

// For each of N responses that come together: h(K) as the first
// coefficient, then the slope differences back to index 1. at(j) gives them
// at t - times[j], once for each point; atTime(tau) at any tau.
template <std::size_t N, class F, class G>
void SlopeLists(const std::array<std::vector<double>*, N>& lists, const std::array<double*, N>& firsts, F at,
                G atTime, double t, const std::vector<double>& times, int k) {
  const double newest = t - times[k];
  std::array<double, N> atLater = at(k);  // at the point after j
  const double h = NonZero(newest);
  const std::array<double, N> atH = h == newest ? atLater : atTime(h);
  std::array<double, N> later;
  for (std::size_t n = 0; n < N; ++n) *firsts[n] = later[n] = atH[n] / h;
  for (int j = k - 1; j >= 0; --j) {
    const double delta = NonZero(times[j + 1] - times[j]);
    const std::array<double, N> atJ = at(j);
    for (std::size_t n = 0; n < N; ++n) {
      const double slope = (atJ[n] - atLater[n]) / delta;
      (*lists[n])[static_cast<std::size_t>(j) + 1] = slope - later[n];
      later[n] = slope;
    }
    atLater = atJ;
  }
}

// The Bessel functions' polynomials: below 3.75 in (x/3.75)^2, above it in
// 3.75/|x| times exp(|x|)/sqrt(|x|), the factor the two functions share.
double SmallArgument(double x) { return (x / 3.75) * (x / 3.75); }

double I0Small(double t) {
  return Polynomial(t, {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813});
}

double I1OverXSmall(double t) {
  return Polynomial(t, {0.5, 0.87890594, 0.51498869, 0.15084934, 0.02658733, 0.00301532, 0.00032411});
}

double LargeScale(double ax) { return std::exp(ax) / std::sqrt(ax); }

double I0Large(double ax, double scale) {
  return scale * Polynomial(3.75 / ax, {0.39894228, 0.01328592, 0.00225319, -0.00157565, 0.00916281, -0.02057706,
                                        0.02635537, -0.01647633, 0.00392377});
}

double I1Large(double x, double ax, double scale) {
  const double value = scale * Polynomial(3.75 / ax, {0.39894228, -0.03988024, -0.00362018, 0.00163801, -0.01031555,
                                                      0.02282967, -0.02895312, 0.01787654, -0.00420059});
  return x < 0 ? -value : value;
}

// I0, I1 and I1/x at one argument, the shared parts evaluated once.
struct BesselPair {
  double i0, i1, i1OverX;
};

BesselPair BesselI0AndI1(double x) {
  const double ax = std::fabs(x);
  if (ax < 3.75) {
    const double t = SmallArgument(x);
    const double i1OverX = I1OverXSmall(t);
    return {I0Small(t), x * i1OverX, i1OverX};
  }
  const double scale = LargeScale(ax);
  const double i1 = I1Large(x, ax, scale);
  return {I0Large(ax, scale), i1, i1 / x};
}

}  // namespace

double BesselI0(double x) {
  const double ax = std::fabs(x);
  return ax < 3.75 ? I0Small(SmallArgument(x)) : I0Large(ax, LargeScale(ax));
}

double BesselI1OverX(double x) { return std::fabs(x) < 3.75 ? I1OverXSmall(SmallArgument(x)) : BesselI1(x) / x; }

double BesselI1(double x) {
  const double ax = std::fabs(x);
  return ax < 3.75 ? x * I1OverXSmall(SmallArgument(x)) : I1Large(x, ax, LargeScale(ax));
}

double ErfcApprox(double x) {
  const double t = 1 / (1 + 0.3275911 * x);
  return t * Polynomial(t, {0.254829592, -0.284496736, 1.421413741, -1.453152027, 1.061405429}) *
         ClampedExp(-x * x);
}

double RlcH2Response(double t, double delay, double alpha, double beta) {
  if (alpha == 0 || t < delay) return 0;
  const double x = t == delay ? 0 : alpha * std::sqrt(t * t - delay * delay);
  return alpha * alpha * delay * ClampedExp(-beta * t) * BesselI1OverX(x);
}

double RlcI0Term(double t, double delay, double beta) {
  if (!(t > delay) || beta == 0) return 0;
  return ClampedExp(-beta * t) * BesselI0(beta * std::sqrt(t * t - delay * delay)) - ClampedExp(-beta * delay);
}

namespace {

// The responses with e = exp(-beta t) given.
RlcResponses RlcResponsesWith(double t, double delay, double alpha, double beta, double decay, double e) {
  RlcResponses r;
  const bool h2 = alpha != 0 && !(t < delay);
  const bool w3 = t > delay && beta != 0;
  if (!h2 && !w3) return r;
  const double root = std::sqrt(t * t - delay * delay);
  const double xh = t == delay ? 0 : alpha * root;
  const double xw = beta * root;
  if (h2 && w3 && xh == xw) {
    const BesselPair i = BesselI0AndI1(xh);
    r.h2 = alpha * alpha * delay * e * i.i1OverX;
    r.w3 = e * i.i0 - decay;
    return r;
  }
  if (h2) r.h2 = alpha * alpha * delay * e * BesselI1OverX(xh);
  if (w3) r.w3 = e * BesselI0(xw) - decay;
  return r;
}

// RlcI0I1Term with e = exp(-beta x) given.
double I0I1TermWith(double x, double beta, double e) {
  if (beta == 0) return x;
  const double bx = beta * x;
  if (bx == 0) return 0;
  const BesselPair i = BesselI0AndI1(bx);
  return x * (i.i0 + i.i1) * e - x;
}

// The RLC line's three responses at the stored points of the present time,
// the exponential shared at each point; kept between points so that no point
// allocates. Apart, as the lists read them.
std::vector<double> h1Values;
std::vector<RlcResponses> responseValues;

void RlcValuesAt(double t, const std::vector<double>& times, int k, double delay, double alpha, double beta,
                 double decay) {
  h1Values.resize(static_cast<std::size_t>(k) + 1);
  responseValues.resize(static_cast<std::size_t>(k) + 1);
  for (std::size_t j = 0; j <= static_cast<std::size_t>(k); ++j) {
    const double tau = t - times[j];
    const double e = ClampedExp(-beta * tau);
    h1Values[j] = I0I1TermWith(tau, beta, e);
    responseValues[j] = RlcResponsesWith(tau, delay, alpha, beta, decay, e);
  }
}

}  // namespace

RlcResponses RlcResponsesAt(double t, double delay, double alpha, double beta, double decay) {
  return RlcResponsesWith(t, delay, alpha, beta, decay, ClampedExp(-beta * t));
}

double RlcI0I1Term(double x, double beta) { return I0I1TermWith(x, beta, ClampedExp(-beta * x)); }

double RcSqrtTerm(double x, double a) { return std::sqrt(4 * x * a / kPi); }

double RcErfcTerm(double x, double b) { return x == 0 ? 0 : RcErfcTermOf(x, b, RcFactorsAt(x, b)); }

double LineIntegral1(double a, double b, double y1, double y2, double x1, double x2) {
  if (x2 == x1) return 0;
  return ((b - x1) * (b - x1) - (a - x1) * (a - x1)) * (y2 - y1) / (x2 - x1) / 2 + y1 * (b - a);
}

double LineIntegral2(double a, double b, double c, double y1, double y2, double x1, double x2) {
  if (x2 == x1) return 0;
  // Cubes as products: a power costs as much as the rest of a list entry.
  const double u = b - x1, v = a - x1;
  const double cubes = (u * u * u - v * v * v) / 3;
  return (cubes - (c - x1) * (c - x1) * (b - a)) * (y2 - y1) / (x2 - x1) / 2 +
         y1 * ((b - c) * (b - c) - (a - c) * (a - c)) / 2;
}

double LineIntegral3(double a, double b, double c, double d, double y1, double y2, double x1, double x2) {
  if (x2 == x1) return 0;
  const double u = d - x1;
  const double fourths = (std::pow(b - x1, 4) - std::pow(a - x1, 4)) / 4;
  const double slopePart =
      ((fourths - std::pow(c - x1, 3) * (b - a)) / 3 - u * u * ((b - c) * (b - c) - (a - c) * (a - c)) / 2) *
      (y2 - y1) / (x2 - x1) / 2;
  return slopePart + y1 * ((std::pow(b - d, 3) - std::pow(a - d, 3)) / 3 - (b - d) * (b - a) * (c - d)) / 2;
}

bool StraightLineCheck(double x1, double y1, double x2, double y2, double x3, double y3, double rel, double abs) {
  const double a12 = std::fabs(x2 - x1) * (std::fabs(y1) + std::fabs(y2)) / 2;
  const double a23 = std::fabs(x3 - x2) * (std::fabs(y2) + std::fabs(y3)) / 2;
  const double a13 = std::fabs(x3 - x1) * (std::fabs(y1) + std::fabs(y3)) / 2;
  return std::fabs(a13 - a12 - a23) < (a12 + a23) * rel + abs;
}

int QuadraticInterpolationWeights(double t, double t1, double t2, double t3, double w[3]) {
  if (t1 == t2 || t2 == t3 || t1 == t3) return 1;
  for (int i = 0; i < 3; ++i) w[i] = 0;
  if (t == t1) return w[0] = 1, 0;
  if (t == t2) return w[1] = 1, 0;
  if (t == t3) return w[2] = 1, 0;
  w[0] = (t - t2) * (t - t3) / ((t1 - t2) * (t1 - t3));
  w[1] = (t - t1) * (t - t3) / ((t2 - t1) * (t2 - t3));
  w[2] = (t - t1) * (t - t2) / ((t3 - t1) * (t3 - t2));
  return 0;
}

int LinearInterpolationWeights(double t, double t1, double t2, double w[2]) {
  if (t1 == t2) return 1;
  if (t == t1) return w[0] = 1, w[1] = 0, 0;
  if (t == t2) return w[0] = 0, w[1] = 1, 0;
  const double u = (t - t1) / (t2 - t1);
  w[0] = 1 - u;
  w[1] = u;
  return 0;
}

int RcCoefficients(LtraCoefficients& c, double a, double b, double t, const std::vector<double>& times, int k) {
  if (k >= static_cast<int>(c.h1.size())) return status::kInsufficientMemory;
  const RcConstants line{a, b, std::sqrt(a), std::sqrt(b)};
  const auto atTime = [&line](double tau) { return RcResponsesAt(tau, line); };
  SlopeLists<3>({&c.h1, &c.h2, &c.h3}, {&c.first1, &c.first2, &c.first3},
                [&](int j) { return atTime(t - times[static_cast<std::size_t>(j)]); }, atTime, t, times, k);
  return status::kOk;
}

int RlcAuxiliaryIndex(double delay, double t, const std::vector<double>& times, int k) {
  if (delay == 0) return k;
  if (t - delay <= 0) return 0;
  for (int f = k; f >= 0; --f) {
    if (t - times[f] > delay) return f;
    if (t - times[f] == delay) return f - 1;
  }
  return 0;
}

int RlcCoefficients(LtraCoefficients& c, double delay, double alpha, double beta, double t,
                    const std::vector<double>& times, int k, int& auxiliary) {
  if (k >= static_cast<int>(c.h1.size())) return status::kInsufficientMemory;
  const int f = RlcAuxiliaryIndex(delay, t, times, k);
  auxiliary = f;
  const double decay = ClampedExp(-beta * delay);
  RlcValuesAt(t, times, k, delay, alpha, beta, decay);
  SlopeLists<1>({&c.h1}, {&c.first1}, [](int j) { return std::array{h1Values[static_cast<std::size_t>(j)]}; },
                [beta](double tau) { return std::array{RlcI0I1Term(tau, beta)}; }, t, times, k);
  std::fill(c.h2.begin(), c.h2.end(), 0.0);
  std::fill(c.h3.begin(), c.h3.end(), 0.0);
  c.first2 = c.first3 = 0;
  if (f <= 0) return status::kOk;
  const double atDelay = RlcResponsesAt(delay, delay, alpha, beta, decay).h2;
  const double tauF = t - times[f];
  const double d = NonZero(tauF - delay);
  RlcResponses atA = responseValues[static_cast<std::size_t>(f)];  // at the newer end of the interval below
  c.first2 = LineIntegral2(delay, tauF, delay, atDelay, atA.h2, delay, tauF) / d;
  c.first3 = LineIntegral1(delay, tauF, 0, atA.w3, delay, tauF) / d;
  double previousN = c.first2;
  double previousP = c.first3;
  double atP = atDelay;  // H2 at the point after m, the delay itself for m = f
  for (int m = f; m >= 1; --m) {  // f is at most k
    const double tauA = t - times[m];
    const double tauB = t - times[m - 1];
    const double delta = NonZero(times[m] - times[m - 1]);
    const double tauP = m == k ? 0 : t - times[m + 1];
    const RlcResponses atB = responseValues[static_cast<std::size_t>(m) - 1];
    const double n = LineIntegral2(tauA, tauB, tauA, atA.h2, atB.h2, tauA, tauB) / delta;
    c.h2[m] = LineIntegral1(tauP, tauA, atP, atA.h2, tauP, tauA) + n - previousN;
    previousN = n;
    const double p = LineIntegral1(tauA, tauB, atA.w3, atB.w3, tauA, tauB) / delta;
    c.h3[m] = p - previousP;
    previousP = p;
    atP = atA.h2;
    atA = atB;
  }
  return status::kOk;
}
