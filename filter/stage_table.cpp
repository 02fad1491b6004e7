/*
 * Converts between the stage table a user sees (F0, Q0, FN) and the section coefficients the
 * design works with. The band transforms split a low-pass prototype section into two sections
 * placed symmetrically about the design frequency, or one for the last stage of an odd design.
 * When stageTableReset is set they write the table from the result; when it is clear they finish
 * by loading the table over it. Section s in the work arrays is row s - 1 in the table, whereas
 * the gains are read at s.
 */
#include "filter/stage_table.h"

#include <cmath>
#include <numbers>

namespace filter {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double DesignFrequency(const FilterDesign& design) {
  const double f = design.work.designFrequency;
  // 1 in place of 0 keeps the divisions by the frequency finite.
  return f == 0 ? 1.0 : f;
}

double TableQ(FilterDesign& design, int index) {
  // The default is written into the design itself, so a Q of 0 shows as 1 in the table afterwards.
  if (design.q0[index] == 0) design.q0[index] = 1.0;
  return design.q0[index];
}

bool IsSingleStage(int n, int s) { return n % 2 == 1 && s == n; }

// The numerator constant that gives a band stage the gain g at the design
// frequency (all values in the scale of c).
double BandStageConstant(double g, double a0, double q, double fz, double c, double previous) {
  const double fp = std::sqrt(a0) / kTwoPi;
  const double denominator = std::fabs(fz * fz - c * c);
  // With the zero exactly on the design frequency no constant can give the gain there, so the
  // earlier one stays.
  if (denominator == 0) return previous;
  // The inverse of the section's response at c. With fp = 1, c = 1, q = 1 and fz = 2 the result is
  // g / 3.
  return g * std::sqrt(std::pow(fp * c / q, 2) + std::pow(fp * fp - c * c, 2)) / denominator;
}

void SetBandConstants(FilterDesign& design, int s, double q1, double q2, double c) {
  FilterWorkArrays& w = design.work;
  const double g = design.gain[s];
  // Reads a0 and zero2 of both sections, so these must be set before the call.
  w.stageK[s] = BandStageConstant(g, w.a0[s], q1, std::sqrt(w.zero2[s]), c, w.stageK[s]);
  w.stageK[s + 1] = BandStageConstant(g, w.a0[s + 1], q2, std::sqrt(w.zero2[s + 1]), c, w.stageK[s + 1]);
}

}  // namespace

void LoadStageFromTable(FilterDesign& design, int type, double c, int n, int s) {
  FilterWorkArrays& w = design.work;
  const double f = DesignFrequency(design);
  const double w1 = design.f0[s - 1] / f;
  const double w2 = design.f0[s] / f;
  double t = 0, u = 0;
  auto inverse = [&](double fn) { return fn == 0 ? 0.0 : f / fn; };
  switch (type) {
    case kLowPass: t = design.fn[s - 1] / f, u = design.fn[s] / f; break;
    // High-pass values are inverted to the low-pass scale; an FN of 0 means no zero and stays 0.
    case kHighPass: t = inverse(design.fn[s - 1]), u = inverse(design.fn[s]); break;
    case kBandPass:
    case kNotch: t = c * design.fn[s - 1] / f, u = c * design.fn[s] / f; break;
    default: break;
  }
  w.zero2[s] = t * t;
  w.a0[s] = w1 * w1;
  w.a1[s] = w1 / TableQ(design, s - 1);
  w.zero2[s + 1] = u * u;
  const bool lowHigh = type == kLowPass || type == kHighPass;
  // In an odd design the last pair shares its call with the first-order section: for n = 5, s = 2
  // is the pair and 3 the single pole.
  if (lowHigh && n % 2 == 1 && s == n / 2) {
    // Twice the pole, because SectionPolesFromCoefficients halves it. At f = 1000 an F0 of 500
    // gives a pole of 0.5 for low-pass and 2 for high-pass, the values WriteFirstOrderStageRow
    // turns back into 500.
    if (design.q0[s] != 0) w.a1[s + 1] = type == kLowPass ? 2.0 * w2 : 2.0 / w2;
  } else {
    w.a0[s + 1] = w2 * w2;
    w.a1[s + 1] = w2 / TableQ(design, s);
  }
  if (lowHigh) {
    SectionPolesFromCoefficients(w, n, s);
  } else if (!IsSingleStage(n, s)) {
    const double g = design.gain[s];
    // Both Q values are nonzero here, since TableQ has replaced any 0 above.
    w.stageK[s] = BandStageConstant(g, w.a0[s], design.q0[s - 1], t, c, w.stageK[s]);
    w.stageK[s + 1] = BandStageConstant(g, w.a0[s + 1], design.q0[s], u, c, w.stageK[s + 1]);
  }
}

void SectionPolesFromCoefficients(FilterWorkArrays& w, int n, int s) {
  // Sigma is kept positive for a pole in the left half-plane. With a1 = 1 and a0 = 1, delta is -3,
  // sigma 0.5 and omega 0.866; with a1 = 3 and a0 = 2 the poles are real and the smaller, 1, is
  // taken.
  const double delta = w.a1[s] * w.a1[s] - 4.0 * w.a0[s];
  if (delta < 0) {
    w.sigma[s] = w.a1[s] / 2.0;
    w.omega[s] = std::sqrt(-delta) / 2.0;
  } else {
    w.omega[s] = 0;
    w.sigma[s] = (w.a1[s] - std::sqrt(delta)) / 2.0;
  }
  w.sigma[s + 1] = w.sigma[s];
  w.omega[s + 1] = -w.omega[s];
  // Comes after the conjugate has been stored, because it replaces that entry with the first-order
  // pole.
  if (n % 2 == 1 && s == n / 2) {
    w.sigma[s + 1] = w.a1[s + 1] / 2.0;
    w.omega[s + 1] = 0;
  }
}

void WriteLowHighStageRow(FilterDesign& design, int type, int s) {
  const FilterWorkArrays& w = design.work;
  const double f = w.designFrequency;
  design.f0[s - 1] = f * std::sqrt(w.a0[s]);
  if (type == kLowPass)
    design.fn[s - 1] = f * std::sqrt(w.zero2[s]);
  else if (w.zero2[s] != 0)
    design.fn[s - 1] = f / std::sqrt(w.zero2[s]);
}

void WriteFirstOrderStageRow(FilterDesign& design, int type, int m) {
  const FilterWorkArrays& w = design.work;
  const double f = w.designFrequency;
  const double p = w.sigma[m + 1];
  if (type == kLowPass)
    design.f0[m] = f * p;
  else
    design.f0[m] = p == 0 ? 0.0 : f / p;
}

void TransformBandPassSection(FilterDesign& design, int n, int s, double qb, const BandSection& section) {
  FilterWorkArrays& w = design.work;
  const double c = kBandScale;
  const double f = w.designFrequency;
  if (qb == 0) qb = 1;
  const bool single = IsSingleStage(n, s);
  double q = 1;
  if (single) {
    const double sigma = section.sigma == 0 ? 1.0 : section.sigma;
    q = qb / sigma;
    w.a0[s] = 1;
    w.a1[s] = 1 / q;
    w.stageK[s] = design.gain[s] / q;
    if (design.stageTableReset) {
      design.f0[s - 1] = f;
      design.q0[s - 1] = q;
    }
  } else if (section.sigma != 0) {
    const double sigma = section.sigma, omega = section.omega;
    const double d = 2 * sigma / qb;
    const double e = (sigma * sigma + omega * omega) / (qb * qb) + 4;
    const double g = std::sqrt(e * e - 4 * d * d);
    // With sigma = omega = 0.7071 and qb = 1, d is 1.414 and e is 5, which gives q = 1.51 and wf =
    // 1.443. At f = 1000 the two sections lie at 693 and 1443.
    q = std::sqrt((e + g) / (2 * d * d));
    const double m = sigma * q / qb;
    const double wf = m + std::sqrt(m * m - 1);
    const double wa = kTwoPi * c / wf, wb = kTwoPi * c * wf;
    // Each section peaks away from the design frequency, so its peak is raised until the gain at
    // that frequency is gain[s].
    const double ka = design.gain[s] * std::sqrt(1 + q * q * std::pow(wf - 1 / wf, 2));
    w.a1[s] = wa / q, w.a0[s] = wa * wa, w.stageK[s] = ka * wa / q;
    w.a1[s + 1] = wb / q, w.a0[s + 1] = wb * wb, w.stageK[s + 1] = ka * wb / q;
    if (design.stageTableReset) {
      design.f0[s - 1] = f / wf;
      design.f0[s] = f * wf;
      design.q0[s - 1] = design.q0[s] = q;
    }
  } else {
    return;
  }
  if (section.hasZeros) {
    const double t0 = section.zero * section.zero / (2 * qb * qb) + 1;
    // The zeros lie at f / t and f * t. A zero of 2 with qb = 1 gives t0 = 3 and t = 2.414.
    const double t = std::sqrt(t0 + std::sqrt(t0 * t0 - 1));
    if (design.stageTableReset) {
      design.fn[s] = t * f;
      design.fn[s - 1] = f / t;
    }
    w.zero2[s] = std::pow(c / t, 2);
    w.zero2[s + 1] = std::pow(c * t, 2);
    // Replaces the constants set above, which hold for sections without zeros.
    if (!single) SetBandConstants(design, s, q, q, c);
  }
  if (!design.stageTableReset) LoadStageFromTable(design, kBandPass, c, n, s);
}

void TransformNotchSection(FilterDesign& design, int n, int s, double qn, const BandSection& section) {
  FilterWorkArrays& w = design.work;
  const double c = kBandScale;
  const double f = w.designFrequency;
  if (qn == 0) qn = 1;
  const bool single = IsSingleStage(n, s);
  double q1 = 1;
  if (single) {
    const double sigma = section.sigma == 0 ? 1.0 : section.sigma;
    const double q = sigma * qn;
    w.a0[s] = 1;
    w.a1[s] = 1 / q;
    w.stageK[s] = design.gain[s];
    if (design.stageTableReset) {
      design.f0[s - 1] = f;
      design.q0[s - 1] = q;
    }
  } else if (section.sigma != 0) {
    // The division by the squared pole size inverts the prototype pole, as a notch needs. Sigma =
    // omega = 0.7071 with qn = 1 again gives w1 = 1.443 and q1 = 1.51.
    const double k1 = (section.sigma * section.sigma + section.omega * section.omega) * qn;
    const double a = section.sigma / k1, b = section.omega / k1;
    const double x = b * b - a * a + 4;
    const double r = std::sqrt(a * a * b * b + x * x / 4);
    const double p = std::sqrt(r + x / 2);
    const double u = a + a * b / p;
    const double w1 = 0.5 * std::sqrt(u * u + (p + b) * (p + b));
    q1 = w1 / u;
    const double wa = kTwoPi * c / w1, wb = kTwoPi * c * w1;
    w.a1[s] = wa / q1, w.a0[s] = wa * wa;
    w.a1[s + 1] = wb / q1, w.a0[s + 1] = wb * wb;
    if (design.stageTableReset) {
      design.q0[s - 1] = design.q0[s] = q1;
      design.f0[s - 1] = f / w1;
      design.f0[s] = f * w1;
    }
    w.stageK[s] = w.stageK[s + 1] = design.gain[s];
  } else {
    return;
  }
  if (section.hasZeros) {
    const double zero = section.zero == 0 ? 1.0 : section.zero;
    // The product of the two roots is the last argument, which sets the zeros symmetrically about
    // the centre. The middle argument is negative for positive qn and zero, so r1 is the lower
    // one.
    const RealRootPair roots = ComplexQuadraticRoots(1, -kTwoPi * c / (qn * zero), std::pow(kTwoPi * c, 2));
    w.zero2[s] = roots.r1 * roots.r1 / (4 * std::numbers::pi * std::numbers::pi);
    w.zero2[s + 1] = roots.r2 * roots.r2 / (4 * std::numbers::pi * std::numbers::pi);
    if (design.stageTableReset) {
      design.fn[s - 1] = roots.r1 * f;
      design.fn[s] = roots.r2 * f;
    }
    if (!single) SetBandConstants(design, s, q1, q1, c);
  } else if (design.stageTableReset) {
    // Without finite prototype zeros both notch zeros fall on the design frequency itself.
    design.fn[s - 1] = design.fn[s] = f;
  }
  if (!design.stageTableReset) LoadStageFromTable(design, kNotch, c, n, s);
}

// Returns the root's real part with its sign reversed, then the imaginary part: (1, 2, 5) gives 1
// and 2, (1, 3, 2) gives 1 and 0. x must not be 0.
QuadraticRootPair QuadraticRoots(double x, double a, double b) {
  const double delta = a * a - 4 * x * b;
  if (delta < 0) return {a / (2 * x), std::sqrt(-delta) / (2 * x)};
  return {(a - std::sqrt(delta)) / (2 * x), 0};
}

RealRootPair ComplexQuadraticRoots(double x, double a, double b) {
  const double delta = a * a + 4 * x * b;
  if (delta <= 0) return {};
  // For (1, -1.5, 1) delta is 6.25 and the pair is 0.5 and 2, with difference a / x and product b
  // / x.
  return {(a + std::sqrt(delta)) / (2 * x), (std::sqrt(delta) - a) / (2 * x)};
}

}  // namespace filter
