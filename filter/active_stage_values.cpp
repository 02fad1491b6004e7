/*
 * Turns the second-order section of one filter stage, s² + a1·s + a0 with an optional zero pair s²
 * + z, into resistor and capacitor values for the chosen circuit topology. There is one entry
 * function per filtering type, plus one for delay stages; each writes straight into design.parts
 * at the stage's index, and all but the delay function return a status with two response figures.
 * Most values are normalised to an angular frequency of 1. Some topologies read capacitors they do
 * not set, so the caller must have filled those in beforehand. Parts that a variant does not use
 * are set to kOpen or kShort.
 */
#include "filter/active_stage_values.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "filter/filter_messages.h"

namespace filter {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kFourPiSquared = 4 * kPi * kPi;
constexpr int kGainTooLowForKhn = 13636;
constexpr int kHighPassSallenKeyGain = 13637;
constexpr int kGainTooHigh = 13638;
constexpr int kNotchOrderLimit = 13640;
constexpr int kBandPassSallenKeyGain = 13642;
constexpr int kIllegalQ = 13643;
constexpr int kNegativeResistance = 13646;
constexpr int kCapacitanceTooLow = 13648;

// The parts of one stage: R(k), C(k) with k from 1.
class StageParts {
 public:
  // Part numbers start at 1, so R(1) is parts.r[0][s]. The accessors return references into the
  // design: an assignment changes it at once, and a later formula can read back a part set just
  // before.
  StageParts(FilterDesign& design, int s) : parts_(design.parts), s_(s) {}
  double& R(int k) { return parts_.r[k - 1][s_]; }
  double& C(int k) { return parts_.c[k - 1][s_]; }

 private:
  StageComponents& parts_;
  int s_;
};

StageResult Failed(int status) { return {status, 1, 1}; }

// C1 divided by ten until the discriminant of the value before the division
// is positive; 13648 below 1e-12.
int ReduceCapacitor(double& c1, double (*discriminant)(const StageInput&, double), const StageInput& in) {
  bool positive = false;
  do {
    // The division follows even a successful test, so the result is a tenth of the first value
    // that passes. For Sallen-Key with a1 = a0 = g = 1, C1 = 1 gives -3, C1 = 0.1 gives 0.6, and
    // 0.01 is returned. The discriminant grows as C1 shrinks, so it is still positive there and
    // the caller can take its root.
    positive = discriminant(in, c1) > 0;
    c1 /= 10;
  } while (!positive && c1 >= 1e-12);
  if (c1 < 1e-12) return ReportFilterError(kCapacitanceTooLow, c1);
  return 0;
}

// For g below 1 the term 1 - g remains however small C1 gets, so a1² must exceed 4·a0·(1 - g) or
// ReduceCapacitor runs down to its limit and fails.
double SallenKeyDiscriminant(const StageInput& in, double c1) {
  return in.a1 * in.a1 - 4 * in.a0 * (c1 + 1 - in.g);
}
double MfbDiscriminant(const StageInput& in, double c1) { return in.a1 * in.a1 - 4 * in.a0 * c1 * (in.g + 1); }

// The five-resistor, four-capacitor Sallen-Key stage with zeros: its split
// factor X and the ratio y of the zero to the pole frequency squared.
struct ZeroStageShape {
  double x = 0, y = 0, w0 = 0;
};
StageResult ZeroStageShapeOf(const StageInput& in, ZeroStageShape& shape) {
  const double sum = in.sigma * in.sigma + in.omega * in.omega;
  shape.w0 = std::sqrt(sum);
  shape.y = in.z / sum;
  // 2·sigma/w0 is 1/Q, so X turns negative when Q is below 0.4. With Q = 1 and y = 2, X is 1.5·3/3
  // = 1.5 and the returned figure X·y/(y + 1) is 1.
  shape.x = (2.5 - 2 * in.sigma / shape.w0) * (shape.y + 1) / (1.5 * shape.y);
  if (shape.x < 0) return Failed(ReportFilterError(kIllegalQ, std::sqrt(in.a0) / in.a1));
  return {0, shape.x * shape.y / (shape.y + 1), shape.x * shape.y / (shape.y + 1)};
}

StageResult LowPassSallenKeyZeros(FilterDesign& design, StageParts& p, const StageInput& in) {
  ZeroStageShape shape;
  const StageResult result = ZeroStageShapeOf(in, shape);
  if (result.status) return result;
  const double y = shape.y, x = shape.x;
  p.R(1) = (y + 1) / (3 * y);
  p.R(2) = 2 * p.R(1);
  p.R(3) = (2.0 / 9.0) * (y + 1);
  // Chosen so that R1·C1 is 1.5/w0 whatever the value of y; the other capacitors are fixed
  // fractions of this one.
  const double c = 4.5 * y / ((y + 1) * shape.w0);
  p.C(1) = c;
  p.C(2) = (2.0 / 9.0) * c;
  p.C(3) = c / (1.5 * y);
  p.C(4) = p.C(3) / 2;
  const double reciprocal = design.reciprocalReference;
  // From 1 up, X is made as the amplifier gain 1 + R7/R6: X = 1.5 gives R7 = R6/2. Below 1 the
  // amplifier becomes a follower and R8 with R4 divides the signal instead, their sum staying at y
  // + 1.
  if (x >= 1) {
    p.R(4) = y + 1, p.R(8) = kShort, p.R(6) = reciprocal, p.R(7) = (x - 1) * reciprocal;
  } else {
    p.R(8) = (y + 1) * (1 - x), p.R(4) = (y + 1) * x, p.R(6) = kOpen, p.R(7) = kShort;
  }
  return result;
}

StageResult HighPassSallenKeyZeros(FilterDesign& design, StageParts& p, const StageInput& in) {
  ZeroStageShape shape;
  const StageResult result = ZeroStageShapeOf(in, shape);
  if (result.status) return result;
  const double y = shape.y, x = shape.x;
  // The same c as in the low-pass stage, but resistors and capacitors trade places: each part is
  // the reciprocal of its low-pass counterpart. For y = 2 the low-pass R1 is 0.5 and C1 here is 2.
  // This exchange performs the inversion of frequency, so the section must be passed in
  // uninverted.
  const double c = 4.5 * y / ((y + 1) * shape.w0);
  p.C(1) = 3 * y / (y + 1);
  p.C(2) = 3 * y / (2 * (y + 1));
  p.C(3) = 9 / (2 * (y + 1));
  p.R(1) = 1 / c;
  p.R(3) = 1.5 * y / c;
  p.R(4) = 3 * y / c;
  const double reciprocal = design.reciprocalReference;
  if (x >= 1) {
    p.R(2) = 9 / (2 * c), p.C(4) = 1 / (y + 1), p.R(8) = kShort, p.R(6) = reciprocal;
    p.R(7) = (x - 1) * reciprocal, p.R(9) = kOpen, p.C(5) = kOpen;
  } else {
    p.C(5) = 1 / (y + 1), p.R(9) = 9 * x / (2 * c), p.R(2) = kOpen, p.R(8) = 9 * (1 - x) / (2 * c);
    p.R(6) = kOpen, p.R(7) = kShort, p.C(4) = kOpen;
  }
  return result;
}

// Tow-Thomas 2 with zeros: the same values for every filtering type.
void TowThomas2Zeros(StageParts& p, double a1, double a0, double z) {
  // The zero pair enters through R2 alone. High-pass callers must pass coefficients that are
  // already inverted, z included.
  p.R(4) = 1 / a1, p.R(5) = 1 / a0, p.R(2) = 1 / z, p.R(1) = p.R(3) = kOpen;
  p.R(6) = p.R(7) = p.R(8) = 1.0;
  p.C(1) = p.C(2) = p.C(3) = 1.0;
}

StageResult LowPassAllPole(FilterDesign& design, StageParts& p, int topology, const StageInput& in) {
  const double a1 = in.a1, a0 = in.a0, g = in.g;
  switch (topology) {
    case kSallenKey: {
      double c1 = 1.0;
      if (const int st = ReduceCapacitor(c1, SallenKeyDiscriminant, in)) return Failed(st);
      p.C(1) = c1;
      // A root of a0·(C1 + 1 - g)·R1² - a1·R1 + 1 = 0, written with the square root in the
      // denominator so that it stays finite when C1 + 1 - g is zero.
      p.R(1) = 2 / (a1 + std::sqrt(SallenKeyDiscriminant(in, c1)));
      p.R(2) = 1 / (c1 * p.R(1) * a0);
      // R4/R3 is g - 1, and R3 in parallel with R4 equals R1 + R2: with g = 2 and R1 + R2 = 3 both
      // are 6, and 3 in parallel. A gain of 1 would divide by zero, so it becomes a plain
      // follower.
      if (g != 1)
        p.R(3) = (p.R(1) + p.R(2)) * g / (g - 1), p.R(4) = g * (p.R(1) + p.R(2));
      else
        p.R(3) = kOpen, p.R(4) = kShort;
      break;
    }
    case kMfb: {
      double c1 = 1.0;
      if (const int st = ReduceCapacitor(c1, MfbDiscriminant, in)) return Failed(st);
      p.C(1) = c1;
      // Solves for the R2 that makes 1/R1 + 1/R2 + 1/R3 equal a1, given R1 = R2/g and R1's
      // companion R3 fixed by C1·R2·R3 = 1/a0.
      p.R(2) = 2 * (g + 1) / (a1 + std::sqrt(MfbDiscriminant(in, c1)));
      p.R(1) = p.R(2) / g;
      p.R(3) = 1 / (c1 * p.R(2) * a0);
      p.R(4) = kOpen;
      break;
    }
    case kTowThomas:
    case kAckerMossberg:
      p.R(1) = p.R(5) = p.R(6) = 1 / a1;
      p.R(2) = p.R(3) = 1 / std::sqrt(a0);
      p.R(4) = 1 / (g * std::sqrt(a0));
      break;
    case kFleischerTow:
      p.R(1) = 1 / a1, p.R(2) = p.R(3) = 1 / std::sqrt(a0), p.R(7) = p.R(8) = 1e6;
      p.R(4) = p.R(5) = kOpen, p.R(6) = 1 / (g * std::sqrt(a0));
      break;
    case kKhn: {
      p.R(1) = p.R(2) = 1;
      // Here k - 1 is 1/(2g - 1), which is positive only for g above 0.5. The formulas reduce to
      // R3 = g and R6 = g/(2g - 1): g = 2 gives k = 4/3, R3 = 2 and R6 = 2/3. C1 and C2 are read,
      // not set.
      const double k = 2 * g / (2 * g - 1);
      p.R(3) = (k / 2) / (k - 1);
      p.R(6) = p.R(3) * (k - 1);
      p.R(5) = 2 * (k - 1) * a1 / (k * p.C(2) * a0);
      p.R(4) = (k - 1) / (p.C(1) * p.C(1) * p.R(5) * a0);
      break;
    }
    case kTowThomas2:
      p.R(1) = p.R(3) = kOpen, p.C(1) = kOpen, p.C(2) = p.C(3) = 1.0;
      p.R(2) = 1 / (g * std::sqrt(a0)), p.R(4) = 1 / a1, p.R(5) = p.R(8) = 1 / std::sqrt(a0);
      p.R(6) = p.R(7) = design.reciprocalReference;
      break;
    default: break;
  }
  return {};
}

StageResult HighPassAllPole(FilterDesign& design, StageParts& p, int topology, const StageInput& in) {
  const double a1 = in.a1, a0 = in.a0, g = in.g;  // already the inverted section
  switch (topology) {
    case kSallenKey:
      // The larger root of the damping equation, again with the square root in the denominator. At
      // g = 1 it reduces to R2 = 2/a1 and R1 = a1/(2·a0).
      p.R(2) = 4 / (a1 + std::sqrt(8 * (g - 1) * a0 + a1 * a1));
      p.R(1) = 1 / (p.R(2) * a0);
      if (g != 1)
        p.R(3) = (p.R(1) * p.R(2) / (p.R(1) + p.R(2))) * (g - 1), p.R(4) = p.R(3) * (g - 1);
      else
        p.R(3) = kOpen, p.R(4) = kShort;
      break;
    case kMfb:
      p.R(2) = (2 * g + 1) / a1;
      p.R(1) = g * a1 / ((2 * g + 1) * a0);
      // The gain is set by this capacitor; R1·R2 is g/a0, so R1·R2·C3 remains 1/a0 for every gain.
      p.C(3) = 1 / g;
      break;
    case kFleischerTow:
      p.R(1) = 1 / a1, p.R(2) = p.R(3) = 1 / std::sqrt(a0), p.R(7) = p.R(8) = 1e6, p.R(6) = kOpen;
      p.R(4) = p.R(1) / g, p.R(5) = 1e6 / g;
      break;
    case kKhn:
      p.R(1) = p.R(2) = 1;
      // R3 and R6 have exchanged the values they take in the low-pass version: g = 2 gives R3 =
      // 2/3 and R6 = 2.
      p.R(3) = g / (2 * g - 1);
      p.R(6) = p.R(3) * (2 * g - 1);
      p.R(5) = 2 * (2 * g - 1) * a1 / (2 * g * p.C(2) * a0);
      p.R(4) = (2 * g - 1) / (p.C(1) * p.C(1) * p.R(5) * a0);
      break;
    case kTowThomas2: {
      p.R(1) = p.R(2) = p.R(3) = kOpen;
      const double k = design.referenceOmega * design.referenceResistance * 1e-8;  // 10 nF, normalised
      // With the capacitors fixed at k, the resistors have to carry the frequency: e·k is
      // 1/sqrt(a0), and R4 below comes to 1/(k·a1).
      const double e = 1 / (k * std::sqrt(a0));
      p.C(1) = k * g, p.C(2) = p.C(3) = k;
      p.R(4) = std::sqrt(a0) * e / a1, p.R(5) = p.R(8) = e;
      p.R(6) = p.R(7) = design.reciprocalReference;
      break;
    }
    default: break;
  }
  return {};
}

}  // namespace

int CheckKhnGain(int topology, double gain) {
  return topology == kKhn && gain < 0.5 ? ReportFilterError(kGainTooLowForKhn) : 0;
}
// Callers divide by both v and 1 - v, so each must be positive. A NaN fails the comparison and is
// reported too, here and in CheckPositive.
int CheckOpenInterval(double v) { return v > 0 && v < 1 ? 0 : ReportFilterError(kNegativeResistance); }
int CheckPositive(double v) { return v > 0 ? 0 : ReportFilterError(kNegativeResistance); }

// The magnitude of (s² + z)/(s² + a1·s + a0) at s = j·2π·frequency. With z = 4, a1 = 1 and a0 = 2
// it is 2 at frequency 0, and 3/sqrt(2), about 2.12, at 1/(2π).
double SectionMagnitude(double frequency, double z, double a1, double a0) {
  const std::complex<double> u(0, kTwoPi * frequency);
  return std::abs((u * u + z) / (u * u + a1 * u + a0));
}

// Computes the response from the parts already stored for the stage, so R1, R3, R4, R6, R7, C1 and
// C3 must be written first. The fixed ratios of the other parts are folded into the coefficients:
// at frequency 0 the result is gg·R4/(R4 + 3·R1), where 3·R1 stands for R1 + R2.
double StageResponseMagnitude(const FilterDesign& design, double frequency, int s) {
  const StageComponents& parts = design.parts;
  const double r1 = parts.r[0][s], r3 = parts.r[2][s], r4 = parts.r[3][s];
  const double c1 = parts.c[0][s], c3 = parts.c[2][s];
  const double r6 = parts.r[5][s] == 0 ? 1.0 : parts.r[5][s];
  // An open R6 means a follower with gain 1; otherwise the gain is 1 + R7/R6. A stored zero was
  // replaced by 1 above to avoid dividing by it.
  const double gg = r6 >= kOpen ? 1.0 : parts.r[6][s] / r6 + 1;
  const std::complex<double> u(0, kTwoPi * frequency);
  const std::complex<double> u2 = u * u, u3 = u2 * u;
  const std::complex<double> numerator =
      9.0 * gg * r4 * (2.0 + 3.0 * u2 * c3 * c3 * r1 * r3 + 2.0 * u3 * c3 * c3 * r1 * r1 * r3 * c1 + 3.0 * u * c3 * r3);
  const std::complex<double> denominator =
      81.0 * r1 * u * c3 * r3 + 27.0 * u * c3 * r1 * r4 + 18.0 * u2 * c1 * r1 * r1 * c3 * r4 - 18.0 * u * c1 * r1 * gg * r4 +
      8.0 * u2 * c1 * c1 * r1 * r1 * r4 + 12.0 * u3 * c1 * c1 * r1 * r1 * r4 * c3 * r3 +
      54.0 * u2 * c1 * r1 * r1 * c3 * r3 - 27.0 * u2 * c1 * r1 * gg * r4 * c3 * r3 + 27.0 * r4 * u * c3 * r3 +
      30.0 * u * c1 * r1 * r4 + 36.0 * u * c1 * r1 * r1 + 27.0 * u2 * c3 * c3 * r1 * r4 * r3 +
      18.0 * u3 * c1 * r1 * r1 * c3 * c3 * r4 * r3 + 18.0 * r4 + 45.0 * u2 * c1 * r1 * r4 * c3 * r3 + 54.0 * r1;
  return std::abs(numerator / denominator);
}

StageResult LowPassStageValues(FilterDesign& design, int topology, const StageInput& in) {
  StageParts p(design, in.s);
  if (!in.hasZeros) return LowPassAllPole(design, p, topology, in);
  const double a1 = in.a1, a0 = in.a0, z = in.z;
  switch (topology) {
    case kSallenKey: return LowPassSallenKeyZeros(design, p, in);
    case kFleischerTow:
      p.R(1) = p.R(4) = 1 / a1;
      p.R(2) = p.R(3) = p.R(5) = p.R(7) = p.R(8) = 1 / std::sqrt(a0);
      p.R(6) = std::sqrt(a0) / z;
      // The two figures are the section's magnitude at frequency 0, z/a0, and at very high
      // frequency, 1.
      return {0, z / a0, 1};
    case kTowThomas2: TowThomas2Zeros(p, a1, a0, z); return {0, z / a0, 1};
    default: return LowPassAllPole(design, p, topology, in);
  }
}

StageResult HighPassStageValues(FilterDesign& design, int topology, const StageInput& in) {
  if (topology == kSallenKey && in.overallGain < 1) return Failed(ReportFilterError(kHighPassSallenKeyGain));
  StageParts p(design, in.s);
  // Replacing s by 1/s turns s² + a1·s + a0 into a section with a1/a0 and 1/a0: a1 = 1 and a0 = 2
  // become 0.5 and 0.5. The zero term is inverted only once zeros are known to exist, as z is a
  // divisor there.
  const double a1 = in.a1 / in.a0, a0 = 1 / in.a0;
  StageInput inverted = in;
  inverted.a1 = a1, inverted.a0 = a0;
  if (!in.hasZeros) return HighPassAllPole(design, p, topology, inverted);
  const double z = 1 / in.z;
  switch (topology) {
    case kSallenKey: return HighPassSallenKeyZeros(design, p, in);
    case kFleischerTow:
      p.R(1) = p.R(4) = 1 / a1;
      p.R(2) = p.R(3) = p.R(5) = p.R(7) = p.R(8) = 1 / std::sqrt(a0);
      p.R(6) = std::sqrt(a0) / z;
      return {};
    case kTowThomas2: TowThomas2Zeros(p, a1, a0, z); return {};
    default: return HighPassAllPole(design, p, topology, inverted);
  }
}

namespace {

// The band Sallen-Key stage with zeros (pole and zero frequencies fp, fz in
// the scale of 1/(2π)); `at` the frequency whose magnitude it realises.
StageResult BandSallenKeyZeros(FilterDesign& design, StageParts& p, const StageInput& in, double at) {
  // The same network as LowPassSallenKeyZeros with y = fz²/fp², so R1, R3 and R4 have the same
  // values as there, and u plays the part of X.
  const double fz = std::sqrt(in.z) / kTwoPi, fp = std::sqrt(in.a0) / kTwoPi;
  p.R(1) = (fz * fz + fp * fp) / (3 * fz * fz);
  p.R(2) = 2 * p.R(1);
  p.R(3) = (fz * fz + fp * fp) / (4.5 * fp * fp);
  p.R(4) = 4.5 * p.R(3);
  p.C(1) = 1.5 / (fp * p.R(1) * kTwoPi);
  p.C(2) = (2.0 / 9.0) * p.C(1);
  p.C(3) = fp / (fz * fz * p.R(1) * kTwoPi);
  p.C(4) = p.C(3) / 2;
  const double u = (2.5 - 1 / in.q0) * (fp * fp / (fz * fz) + 1) * (2.0 / 3.0);
  if (u < 0) return Failed(ReportFilterError(kIllegalQ, in.q0));
  // In the divider case R8 must be computed before R4 is scaled, since both shares come from the
  // full R4: R4 = 4 and u = 0.75 give R8 = 1 and then R4 = 3.
  if (u > 1)
    p.R(6) = 1.0, p.R(7) = u - 1, p.R(8) = kShort;
  else
    p.R(6) = kOpen, p.R(7) = kShort, p.R(8) = (1 - u) * p.R(4), p.R(4) = u * p.R(4);
  // Must come after the parts are written, because it reads them back.
  const double realised = StageResponseMagnitude(design, at, in.s);
  return {0, realised, realised};
}

StageResult Realises(double g) { return {0, g, g}; }

}  // namespace

StageResult BandPassStageValues(FilterDesign& design, int topology, const StageInput& in) {
  if (topology == kSallenKey && in.order >= 30 && in.overallGain > std::pow(10.0, 3.5))
    return Failed(ReportFilterError(kBandPassSallenKeyGain));
  const bool zeros = in.hasZeros && !in.singleOdd;
  // A single odd stage has no zero pair to realise, so it is built as a plain multiple-feedback
  // stage whatever topology was asked for.
  if (in.hasZeros && in.singleOdd) topology = kMfb;
  StageParts p(design, in.s);
  const double a1 = in.a1, a0 = in.a0, g = in.g, k = in.k, z = in.z;
  switch (topology) {
    case kSallenKey: {
      if (zeros) return BandSallenKeyZeros(design, p, in, 1 / kTwoPi);
      // With R1, R2 and R3 all equal, m is the amplifier gain 1 + R5/R4 that leaves the damping at
      // a1.
      const double kk = std::sqrt(2 / a0);
      p.R(1) = p.R(2) = p.R(3) = kk;
      const double m = 4 - a1 * kk;
      p.R(5) = kk * m;
      p.R(4) = p.R(5) / (m - 1);
      const double o = (4 - m) / kk, pp = 2 / (kk * kk) - 1;
      // The divisor is the stage's own magnitude at angular frequency 1, since o equals a1 and pp
      // equals a0 - 1. r is then the attenuation needed at the input to bring that down to g.
      const double r = g / (m / (kk * std::sqrt(pp * pp + o * o)));
      if (const int st = CheckOpenInterval(r)) return Failed(st);
      // Splits the input resistor into a divider of ratio r whose parallel value is still kk, so
      // the poles do not move: kk = 1 and r = 0.25 give 4 and 1.333.
      p.R(1) = kk / r;
      p.R(6) = kk / (1 - r);
      if (p.R(6) <= 0) return Failed(ReportFilterError(kGainTooHigh));
      return Realises(g);
    }
    case kMfb: {
      const double r1 = a1 / (2 * a0);
      p.R(2) = 2 / a1;
      // The same splitting as for Sallen-Key: R1 and R3 in parallel make r1. With a1 = 0.5 and a0
      // = k = 1, r1 and r are 0.25, R1 is 1 and R3 is 1/3.
      const double r = k * r1;
      if (const int st = CheckOpenInterval(r)) return Failed(st);
      p.R(1) = r1 / r;
      p.R(3) = r1 / (1 - r);
      return Realises(g);
    }
    case kTowThomas:
    case kAckerMossberg:
      p.R(1) = p.R(5) = p.R(6) = 1 / a1, p.R(2) = p.R(3) = 1 / std::sqrt(a0), p.R(4) = 1 / k;
      return Realises(g);
    case kFleischerTow:
      p.R(1) = 1 / a1, p.R(2) = p.R(3) = p.R(7) = p.R(8) = 1 / std::sqrt(a0);
      if (zeros) {
        p.R(6) = 1 / (z * p.R(3)), p.R(5) = p.R(7), p.R(4) = p.R(1);
        return Realises(SectionMagnitude(1 / kTwoPi, z, a1, a0));
      }
      p.R(5) = p.R(6) = kOpen, p.R(4) = 1 / k;
      return Realises(g);
    case kKhn: {
      p.R(1) = 1, p.R(2) = k / a1;
      const double r = 2 / (a1 + k);
      if (const int st = CheckPositive(r)) return Failed(st);
      p.R(4) = r, p.R(5) = 1 / (a0 * r);
      // Both are twice the parallel value of R1 and R2, so the pair R3, R6 in parallel equals the
      // pair R1, R2 in parallel.
      p.R(3) = p.R(6) = 2 * p.R(1) * p.R(2) / (p.R(1) + p.R(2));
      return Realises(g);
    }
    case kDabp: {
      p.R(4) = p.R(5) = design.reciprocalReference;
      const double l = std::sqrt(a0);
      p.R(2) = p.R(3) = 1 / (l * p.C(1));
      const double o = p.R(2) * l / a1, pp = k / a1;
      double q = 2;
      // Below 2, R1 and R6 in parallel make o: pp = 1 and o = 3 give 6 and 6. From 2 up there is
      // nothing left to divide, R6 is open and the stage reaches 2g/pp, which is returned instead
      // of g: pp = 4 gives g/2.
      if (pp < 2)
        p.R(1) = 2 * o / pp, p.R(6) = pp * p.R(1) / (2 - pp);
      else
        p.R(1) = o, p.R(6) = kOpen, q = pp;
      return Realises(2 * g / q);
    }
    case kTowThomas2:
      if (zeros) {
        TowThomas2Zeros(p, a1, a0, z);
        return Realises(SectionMagnitude(1 / kTwoPi, z, a1, a0));
      }
      p.R(1) = 1 / k, p.R(2) = p.R(3) = kOpen, p.C(1) = kOpen, p.C(2) = p.C(3) = 1.0;
      p.R(4) = 1 / a1, p.R(5) = p.R(8) = 1 / std::sqrt(a0), p.R(6) = p.R(7) = design.reciprocalReference;
      return Realises(g);
    default: return Realises(g);
  }
}

StageResult NotchStageValues(FilterDesign& design, int topology, const StageInput& in) {
  if ((topology == kTowThomas || topology == kKhn || topology == kAckerMossberg) && in.order > 20)
    return Failed(ReportFilterError(kNotchOrderLimit));
  const bool zeros = in.hasZeros && !in.singleOdd;
  if (in.hasZeros && in.singleOdd) topology = kMfb;
  StageParts p(design, in.s);
  const double a1 = in.a1, a0 = in.a0, g = in.g, z = in.z, q0 = in.q0;
  const double fp = std::sqrt(a0) / kTwoPi;
  switch (topology) {
    case kSallenKey: {
      if (zeros) return BandSallenKeyZeros(design, p, in, 0);
      // BandSallenKeyZeros with the notch fixed at angular frequency 1, so R1 comes to (a0 + 1)/3.
      const double pp = fp * fp + 1 / kFourPiSquared;
      p.R(1) = pp * kFourPiSquared / 3;
      p.R(2) = 2 * p.R(1);
      p.R(3) = pp / (4.5 * fp * fp);
      p.R(4) = 4.5 * p.R(3);
      p.C(1) = 1.5 / (fp * p.R(1) * kTwoPi);
      p.C(2) = (2.0 / 9.0) * p.C(1);
      p.C(3) = fp / (p.R(1) / kTwoPi);
      p.C(4) = p.C(3) / 2;
      const double u = (2.5 - 1 / q0) * (kFourPiSquared * fp * fp + 1) * (2.0 / 3.0);
      if (u < 0) return Failed(ReportFilterError(kIllegalQ, q0));
      if (u > 1)
        p.R(6) = 1.0, p.R(7) = u - 1, p.R(8) = kShort;
      else
        p.R(6) = kOpen, p.R(7) = kShort, p.R(8) = (1 - u) * p.R(4), p.R(4) = u * p.R(4);
      // The gain above the notch, where every other topology's Gain entry
      // applies too (below it the stage gives that gain over a0).
      return Realises(u * (fp * fp) / pp);
    }
    case kMfb:
      // R1 and R3 in parallel are 1/(2·q0), and times R2 = 2·q0 that makes 1, the normalised notch
      // frequency. For q0 = 1 the three are 1, 2 and 1.
      p.R(1) = q0, p.R(2) = 2 * q0, p.R(3) = q0 / (2 * q0 * q0 - 1), p.R(5) = 1.0, p.R(4) = p.R(6) = 1 / g;
      return Realises(g);
    case kKhn: {
      // The state-variable notch: X1 sums the input, the band-pass output
      // (through R1 and R2, for the damping) and the low-pass one; R4, C1 and
      // R5, C2 integrate; the output adds the high-pass and low-pass outputs
      // through R7 and R8 in the ratio of the pole frequency to the notch
      // frequency squared, R9 setting the gain below the notch.
      if (const int st = CheckPositive(2 * q0 - 1)) return Failed(st);
      const double w0 = std::sqrt(a0);
      // R1 needs q0 above 0.5, hence the check before anything is written. C1 and C2 must already
      // be set.
      p.R(1) = 1 / (2 * q0 - 1), p.R(2) = p.R(3) = p.R(6) = p.R(7) = 1.0;
      p.R(4) = 1 / (w0 * p.C(1)), p.R(5) = 1 / (w0 * p.C(2));
      p.R(8) = a0, p.R(9) = g * a0 * q0 / (2 * q0 - 1);
      return Realises(g);
    }
    case kTowThomas:
    case kAckerMossberg: {
      const double pp = q0 / (fp * p.C(1) * kTwoPi);
      p.R(1) = p.R(4) = p.R(7) = p.R(8) = p.R(9) = p.R(10) = pp;
      p.R(2) = p.R(3) = pp / q0;
      // The difference in the divisor vanishes when the pole frequency equals the notch frequency;
      // the single odd stage leaves R5 open instead of dividing by it.
      p.R(5) = in.singleOdd ? kOpen : fp * fp * pp / (std::fabs(fp * fp - 1 / kFourPiSquared) * q0);
      const double x = pp * p.R(3) / (p.R(4) * p.R(5));
      const double y = pp * g;
      // With R5 fitted, x is |a0 - 1|/a0, so either branch gives R6 = y·a0: a0 = 0.5 has x = 1 and
      // R6 = y/2, a0 = 2 has x = 0.5 and R6 = 2y. R11 and R12 switch with the side of the notch
      // the pole lies on.
      if (fp < 1 / kTwoPi)
        p.R(6) = y / (1 + x), p.R(11) = kShort, p.R(12) = kOpen;
      else
        p.R(6) = y / (1 - x), p.R(11) = kOpen, p.R(12) = kShort;
      return Realises(g);
    }
    case kFleischerTow:
      p.R(1) = 1 / a1, p.R(2) = p.R(3) = p.R(7) = p.R(8) = 1 / std::sqrt(a0);
      if (zeros) {
        p.R(6) = 1 / (z * p.R(3)), p.R(5) = p.R(7), p.R(4) = p.R(1);
        return Realises(SectionMagnitude(0, z, a1, a0));
      }
      p.R(6) = 1 / (p.R(3) * g), p.R(5) = p.R(7) / g, p.R(4) = p.R(1) / g;
      return Realises(g);
    case kTowThomas2:
      if (zeros) {
        TowThomas2Zeros(p, a1, a0, z);
        return Realises(SectionMagnitude(0, z, a1, a0));
      }
      p.R(1) = p.R(3) = kOpen, p.R(2) = std::sqrt(a0) / g, p.C(1) = g, p.C(2) = p.C(3) = 1.0;
      p.R(4) = 1 / a1, p.R(5) = p.R(8) = 1 / std::sqrt(a0), p.R(6) = p.R(7) = design.reciprocalReference;
      return Realises(g);
    default: return Realises(g);  // DABP: no values
  }
}

// Unlike the other entry functions this works from w0 and q with real part values, 10 nF and
// multiples of 10 kilohms, except for kTowThomas2. It returns no status.
void DelayStageValues(FilterDesign& design, int topology, const StageInput& in, double w0, double q) {
  StageParts p(design, in.s);
  constexpr double kW = 10000;
  constexpr double kCapacitor = 1e-8;
  constexpr double kThreshold = 0.70710678118653752;
  const double g = in.g;
  p.C(1) = p.C(2) = kCapacitor;
  switch (topology) {
    case kMfb:
      // R4 brings the input to the summer beside the bandpass's R5: without
      // it the stage would pass only the band.
      p.R(4) = kW, p.R(6) = kW * g;
      // 2·q² - 1 in the divisor of R3 is positive only above 1/sqrt(2), so below that R3 is left
      // open. The branches meet at the threshold, where q² = 0.5 makes R1 = R2/2 and R5 = kW/2 in
      // both.
      if (q > kThreshold) {
        if (q > 20) break;
        p.R(2) = 2 * q / (w0 * p.C(1)), p.R(1) = p.R(2) / 2, p.R(3) = p.R(1) / (2 * q * q - 1), p.R(5) = kW / 2;
      } else {
        p.R(2) = 2 * q / (w0 * p.C(1)), p.R(1) = p.R(2) / (4 * q * q), p.R(3) = kOpen, p.R(5) = kW * q * q;
      }
      break;
    case kTowThomas:
    case kAckerMossberg: {
      // For w0 = 10000 and q = 1 this is 1/(1e4·1e-8) = 10000 ohms; dividing by q again gives the
      // integrator resistors R2 and R3.
      const double y = q / (w0 * kCapacitor);
      p.R(1) = p.R(4) = y, p.R(2) = p.R(3) = y / q, p.R(5) = p.R(7) = p.R(8) = kW, p.R(6) = kW / 2, p.R(9) = kW * g;
      break;
    }
    case kFleischerTow:
      p.R(1) = q / (w0 * kCapacitor), p.R(2) = p.R(3) = 1 / (p.C(1) * w0), p.R(4) = p.R(1) / (2 * g);
      p.R(5) = kW / g, p.R(6) = p.R(2) / g, p.R(7) = p.R(8) = kW;
      break;
    case kDabp: {
      const double y = q / (w0 * kCapacitor);
      p.R(1) = y, p.R(2) = p.R(3) = y / q;
      for (int k = 4; k <= 9; ++k) p.R(k) = kW;
      break;
    }
    case kTowThomas2:
      p.R(1) = kOpen, p.R(2) = 1 / (w0 * g), p.R(3) = q * design.reciprocalReference / g;
      // This topology keeps normalised capacitors, so the 10 nF stored at the top is overwritten
      // here and the resistors carry 1/w0 directly.
      p.C(1) = g, p.C(2) = p.C(3) = 1.0;
      p.R(4) = q / w0, p.R(5) = p.R(8) = 1 / w0, p.R(6) = p.R(7) = design.reciprocalReference;
      break;
    default: break;
  }
}

}  // namespace filter
