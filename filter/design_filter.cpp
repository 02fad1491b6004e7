/*
 * Turns a filter requirement into component values, texts and, on request, a circuit. DesignFilter
 * runs the steps in a fixed order: Specify reduces either mode to one Requirement, CheckDesignable
 * refuses what cannot be built, Build computes normalised parts, and Denormalise scales them to
 * real values. The steps share the FilterDesign, and some also write corrected values back into
 * its settings. A nonzero status ends the run, and Finish collects the pending arithmetic error on
 * the way out.
 */
#include "filter/design_filter.h"

#include <cmath>

#include "core/status_codes.h"
#include "expr/math_errors.h"
#include "filter/filter_generation.h"
#include "filter/filter_messages.h"
#include "filter/order_estimate.h"
#include "filter/transfer_texts.h"
#include "filter/type_builders.h"

namespace filter {

namespace {

constexpr int kBandPassWidths = 13630;
constexpr int kOrderOutOfRange = 13631;
constexpr int kBesselOrder = 13632;
constexpr int kLowPassEdges = 13633;
constexpr int kHighPassEdges = 13634;
constexpr int kBandPassHalfWidth = 13635;
constexpr int kNotchHalfWidth = 13639;
constexpr int kBandPassSteepness = 13644;
constexpr int kNotchWidths = 13645;
constexpr int kPassiveOddOrder = 13650;
constexpr int kNotPositive = 13658;

bool IsAllPoleFlat(int response) { return response == kButterworth || response == kBessel; }

// What the requirement hands to the order estimate and the builders.
struct Requirement {
  BuildRequest build;
  OrderInputs order;
  double frequency = 0;
  double delay = 0;
  bool mode1 = false;
};

// Fails the design: reported unless quiet.
class Failure {
 public:
  explicit Failure(const FilterDesign& design) : quiet_(design.quiet) {}
  int operator()(int code) const { return quiet_ ? status::kAlreadyReported : ReportFilterError(code); }
  template <class... Values>
  int operator()(int code, const Values&... values) const {
    return quiet_ ? status::kAlreadyReported : ReportFilterError(code, values...);
  }

 private:
  bool quiet_;
};

// Voltage decibels: 20 dB gives 10 and 0 dB gives 1.
double Linear(double decibels) { return std::pow(10.0, decibels / 20.0); }

// The zero for Butterworth and Bessel is a marker that Specify later replaces with the half-power
// ripple.
double ModeTwoRipple(int response, double ripple) {
  if (IsAllPoleFlat(response)) return 0;
  return ripple <= 0 ? 1.0 : ripple;
}

// Takes a reference so that the raised value also lands in the stored settings.
double ClampedSteepness(double& steepness) {
  if (steepness < 1) steepness = 1;
  return steepness;
}

void ReadModeTwo(FilterDesign& design, Requirement& spec) {
  FilterSettings& s = design.settings;
  BuildRequest& b = spec.build;
  b.atten = 10;
  b.q = 1;
  switch (s.type) {
    case kLowPass:
    case kHighPass: {
      LowHighMode2& m = s.lowHighMode2;
      b.gain = Linear(m.gain);
      spec.frequency = m.cutoff;
      b.omega = ClampedSteepness(m.steepness);
      b.ripple = ModeTwoRipple(s.response, m.ripple);
      b.n = m.order;
      break;
    }
    case kBandPass:
    case kNotch: {
      BandMode2& m = s.bandMode2;
      // The edges lie evenly about the centre, but the design frequency is their geometric mean. A
      // centre of 1000 with Q = 5 gives edges 900 and 1100, a frequency of about 995 and a design
      // Q of about 4.97.
      const double a = 0.5 / m.q;
      const double fl = (1 - a) * m.center, fu = (1 + a) * m.center;
      spec.frequency = std::sqrt(fl * fu);
      s.designQ = spec.frequency / (fu - fl);
      b.q = s.designQ;
      b.omega = ClampedSteepness(m.steepness);
      b.gain = Linear(m.gain);
      b.ripple = ModeTwoRipple(s.response, m.ripple);
      b.n = m.order;
      break;
    }
    default: {
      DelayMode2& m = s.delayMode2;
      // A delay design is specified by its delay, so the frequency is a fixed 1000 Hz. Both delay
      // modes come through here; Mode 1 ignores the steepness.
      spec.frequency = 1000;
      b.omega = ClampedSteepness(m.steepness);
      if (s.mode[kDelay] == 1) b.omega = 1;
      b.gain = Linear(m.gain);
      b.ripple = s.mode[kDelay] == 1 && IsAllPoleFlat(s.response) ? 0.0 : 1.0;
      b.n = m.order;
      spec.delay = m.delay;
      break;
    }
  }
}

// The symmetrised stopband width of a band: the smaller (band-pass) or the
// larger (notch) of the two distances.
struct BandGeometry {
  double fg = 0, d = 0, fpl = 0, fpu = 0, fsl = 0, fsu = 0;
};
BandGeometry Geometry(const BandMode1& m, double passWidth, double stopWidth, bool larger) {
  BandGeometry g;
  g.fpl = m.center - passWidth / 2;
  g.fpu = m.center + passWidth / 2;
  g.fg = std::sqrt(g.fpl * g.fpu);
  g.fsl = m.center - stopWidth / 2;
  g.fsu = m.center + stopWidth / 2;
  // An edge at exactly zero, from a stopband twice as wide as the centre, would divide by zero.
  const double sl = g.fsl == 0 ? 1.0 : g.fsl, su = g.fsu == 0 ? 1.0 : g.fsu;
  // Each stop edge f is paired with its geometric mirror fg²/f. For centre 1000, passband 200 and
  // stopband 600, fg² is 990000 and the two widths are about 714 and 538; a band-pass takes 538,
  // the more demanding one.
  const double d1 = std::fabs(g.fg * g.fg / sl - g.fsl), d2 = std::fabs(g.fsu - g.fg * g.fg / su);
  g.d = larger ? std::max(d1, d2) : std::min(d1, d2);
  return g;
}

void StoreEdges(BandMode1& m) {
  m.lowerPassEdge = m.center - m.passbandWidth / 2;
  m.upperPassEdge = m.center + m.passbandWidth / 2;
  m.lowerStopEdge = m.center - m.stopbandWidth / 2;
  m.upperStopEdge = m.center + m.stopbandWidth / 2;
}

// Fills the order-estimate inputs and the build request from band edges and attenuations. The
// ripple pointer refers to the chosen type's own setting, so the default set further down is
// stored there.
int ReadModeOne(FilterDesign& design, Requirement& spec) {
  FilterSettings& s = design.settings;
  const Failure fail(design);
  BuildRequest& b = spec.build;
  OrderInputs& o = spec.order;
  double* ripple = nullptr;
  switch (s.type) {
    case kLowPass:
    case kHighPass: {
      const bool low = s.type == kLowPass;
      LowHighMode1& m = low ? s.lowPassMode1 : s.highPassMode1;
      // The lower edge is the passband's for a low-pass, the stopband's for a high-pass.
      const double lower = low ? m.passbandEdge : m.stopbandEdge;
      const double upper = low ? m.stopbandEdge : m.passbandEdge;
      // Written as a negated comparison so that NaN is refused too.
      if (!(lower > 0)) return fail(kNotPositive);
      if (upper <= lower) return fail(low ? kLowPassEdges : kHighPassEdges);
      o = {.fp = lower, .fst = upper, .omega = upper / lower};
      o.ratio = o.omega;
      spec.frequency = m.passbandEdge;
      b.gain = Linear(m.passbandGain);
      o.atten = m.atten;
      ripple = &m.passbandRipple;
      break;
    }
    case kBandPass:
    case kNotch: {
      const bool notch = s.type == kNotch;
      BandMode1& m = notch ? s.notchMode1 : s.bandPassMode1;
      if (!(m.passbandWidth > 0) || !(m.stopbandWidth > 0) || !(m.center > 0)) return fail(kNotPositive);
      if (!notch && m.stopbandWidth <= m.passbandWidth) return fail(kBandPassWidths);
      if (notch && m.passbandWidth <= m.stopbandWidth) return fail(kNotchWidths);
      // Inverse Chebyshev is normalised at its stopband edge: both widths
      // scaled by SB/PB.
      const double scale = s.response == kInverseChebyshev ? m.stopbandWidth / m.passbandWidth : 1.0;
      double pass = m.passbandWidth * scale;
      const double stop = m.stopbandWidth * scale;
      // The lower passband edge must be positive, since the centre frequency is the square root of
      // the edges' product.
      if (m.center - pass / 2 <= 0) return fail(notch ? kNotchHalfWidth : kBandPassHalfWidth);
      const BandGeometry g = Geometry(m, pass, stop, notch);
      if (notch) {
        if (g.d != 0) {
          // A notch's passband must be wider than its symmetrised stopband. Otherwise it is
          // widened to twice that width, a ratio of 2, and the setting is updated with the inverse
          // Chebyshev scaling taken out.
          if (pass / g.d <= 1) {
            pass = 2 * g.d;
            m.passbandWidth = pass / scale;
          }
          o = {.fp = g.d, .fst = pass, .omega = pass / g.d};
        }
      } else {
        o = {.fp = pass, .fst = g.d, .omega = g.d / pass};
      }
      o.ratio = o.omega;
      spec.frequency = g.fg;
      s.designQ = g.fg / pass;
      // Mode 2's Q is overwritten as well, so it follows the last Mode 1 requirement.
      s.bandMode2.q = s.designQ;
      b.q = s.designQ;
      b.gain = Linear(m.passbandGain);
      o.atten = m.atten;
      // Comes after any widening above, so the stored edges match the adjusted passband.
      StoreEdges(m);
      ripple = &m.passbandRipple;
      break;
    }
    default: return 0;
  }
  const double halfPower = HalfPowerDecibels();
  if (*ripple <= 0) *ripple = halfPower;
  if (s.response == kButterworth && !design.quiet) *ripple = halfPower;
  const double r = s.response == kButterworth ? halfPower : *ripple;
  const double denominator = std::pow(10.0, r / 10.0) - 1;
  // The ratio of stopband to passband ripple factors. At half-power ripple the denominator is
  // about 1, so 40 dB of attenuation gives about 100.
  if (denominator != 0) o.e = std::sqrt((std::pow(10.0, o.atten / 10.0) - 1) / denominator);
  o.ripple = r;
  b.ripple = IsAllPoleFlat(s.response) ? 0.0 : r;
  b.omega = o.omega;
  b.atten = o.atten;
  b.n = EstimateOrder(s.response, o, design.order);
  spec.mode1 = true;
  return 0;
}

// Inputs that no design can use: refused before computing.
int CheckTable(const FilterDesign& design, int rows) {
  // A Q of zero is accepted, a frequency of zero is not.
  for (int i = 0; i < rows && i < kStageEntries; ++i)
    if (!(design.f0[i] > 0) || design.q0[i] < 0) return Failure(design)(kNotPositive);
  return 0;
}

int CheckScales(const FilterDesign& design) {
  // Denormalise divides capacitances by the impedance scale, so zero or a non-finite value would
  // spoil the parts. The source and load resistor matters to passive designs only.
  auto usable = [](double v) { return std::isfinite(v) && v > 0; };
  const FilterSettings& s = design.settings;
  if (!usable(s.impedanceScale) || (!design.IsActive() && !usable(s.sourceLoadResistor)))
    return Failure(design)(kNotPositive);
  return 0;
}

void Reset(FilterDesign& design) {
  // When the flag is off, the table holds the rows that drive the design, so they must survive the
  // reset.
  if (design.stageTableReset) {
    design.fn.fill(0);
    design.f0.fill(0);
    design.q0.fill(0);
  }
  design.work = FilterWorkArrays{};
  design.texts.Clear();
  design.gainAdjustNeeded = 0;
  design.parts.SetStartValues();
}

int Specify(FilterDesign& design, Requirement& spec) {
  FilterSettings& s = design.settings;
  const int mode = s.mode[s.type];
  if (s.type != kDelay && mode == 1) {
    if (const int st = ReadModeOne(design, spec)) return st;
  } else {
    ReadModeTwo(design, spec);
  }
  int& n = spec.build.n;
  const bool chebyshevFamily = s.response == kChebyshev || s.response == kInverseChebyshev;
  // Passive Chebyshev types need an odd order. An estimated order of 4 becomes 5, whereas an even
  // order entered in Mode 2 is refused rather than changed.
  if (!design.IsActive() && chebyshevFamily && n % 2 == 0) {
    if (!spec.mode1) return Failure(design)(kPassiveOddOrder);
    ++n;
  }
  // Moves the frequency from the passband edge to the stopband edge, where this response is
  // normalised: a low-pass at 1000 Hz with a ratio of 2 is designed at 2000 Hz.
  if (s.response == kInverseChebyshev) {
    if (s.type == kLowPass) spec.frequency *= spec.build.omega;
    if (s.type == kHighPass) spec.frequency /= spec.build.omega;
  }
  design.work.designFrequency = spec.frequency;
  s.designFrequency = spec.frequency;
  if (spec.build.ripple == 0) spec.build.ripple = HalfPowerDecibels();
  s.rippleUsed = spec.build.ripple;
  s.gainUsed = spec.build.gain;
  if (n < 2) n = 2;
  design.order = n;
  design.work.order = n;
  return 0;
}

int CheckDesignable(const FilterDesign& design, const Requirement& spec) {
  const FilterSettings& s = design.settings;
  const Failure fail(design);
  const int n = spec.build.n;
  // Mode 2 has already clamped its steepness to at least 1, so this concerns Mode 1, where a lower
  // stop edge below zero can make the symmetrised stopband narrower than the passband.
  if (s.type == kBandPass && spec.build.omega < 1) return fail(kBandPassSteepness);
  if (s.type == kNotch && spec.build.omega < 1) return fail(kNotchWidths);
  if (n > kMaxOrder) return fail(kOrderOutOfRange, n, kMaxOrder);
  if (s.response == kBessel && n > 10) return fail(kBesselOrder);
  if (const int st = CheckScales(design)) return st;
  if (!design.stageTableReset) {
    // The table drives the design: its rows must be usable.
    if (const int st = CheckTable(design, GetFilterStageCount(design, nullptr, nullptr))) return st;
  }
  return 0;
}

int Build(FilterDesign& design, const Requirement& spec) {
  FilterSettings& s = design.settings;
  const int n = spec.build.n;
  const double f = spec.frequency;
  design.minimumCapacitance = 1e-8;
  // At 1000 Hz this is about 15.9 kilohms, and with the reference omega below a normalised
  // capacitance of 1 becomes 1e-8 F.
  design.referenceResistance = f * 15.915494309189533;
  design.referenceOmega = f * 6.283185307179586;
  design.reciprocalReference = 10000 / design.referenceResistance;
  design.texts.prototype = ".define LP \r\n";
  if (!design.IsActive()) ResetStageGains(design);
  design.work.lowerEdge = design.work.upperEdge = f;
  design.texts.transformed = TransformedHeader(s.type);
  BuildRequest request = spec.build;
  switch (s.type) {
    case kLowPass: design.stageCount = n / 2; return BuildLowPass(design, request);
    case kHighPass: design.stageCount = n / 2; return BuildHighPass(design, request);
    case kBandPass:
    case kNotch: {
      // An active band design has one stage per order, a passive one half as many.
      design.stageCount = design.IsActive() ? n : n / 2;
      const double a = 0.5 / s.designQ;
      design.work.lowerEdge = (1 - a) * f;
      design.work.upperEdge = (1 + a) * f;
      return s.type == kBandPass ? BuildBandPass(design, request) : BuildNotch(design, request);
    }
    default:
      design.stageCount = n / 2;
      // Delay designs have no band Q, so the field carries the delay to the builder. The request
      // is a copy, which leaves spec unchanged.
      request.q = spec.delay;
      return BuildDelay(design, request);
  }
}

// Multiplying R and L and dividing C by the same scale keeps the frequencies and changes only the
// impedance level. The arrays are scaled in place, so this must run once per build.
void Denormalise(FilterDesign& design) {
  StageComponents& parts = design.parts;
  const double scale = design.settings.impedanceScale;
  for (int s = 0; s < kSlots; ++s) {
    if (design.IsActive()) {
      // Delay stages are already in ohms and farads and take the impedance scale alone.
      if (design.settings.type != kDelay) {
        for (StageArray& r : parts.r) r[s] *= design.referenceResistance;
        for (StageArray& c : parts.c) c[s] /= design.referenceResistance * design.referenceOmega;
      }
      for (StageArray& c : parts.c) c[s] /= scale;
      for (StageArray& r : parts.r) r[s] *= scale;
    } else {
      for (StageArray& c : parts.c) c[s] /= scale;
      for (StageArray& l : parts.l) l[s] *= scale;
      parts.r[0][s] *= scale;
      parts.r[1][s] *= scale;
    }
  }
}

// The pending error of the design's own arithmetic, taken so that none is
// left behind; a failure's status wins over it.
int Finish(int status) {
  CaptureFpStatus();
  const int pending = TakeMathError();
  return status ? status : pending;
}

}  // namespace

// For order 5 this gives 3 for low-pass and high-pass, 5 for an active band design, and 2 for a
// passive band or a delay design. Either output pointer may be null.
int GetFilterStageCount(const FilterDesign& design, int* odd, int* lowOrHigh) {
  const bool isOdd = design.order % 2 == 1;
  const int type = design.settings.type;
  const bool lh = type == kLowPass || type == kHighPass;
  if (odd) *odd = isOdd;
  if (lowOrHigh) *lowOrHigh = lh;
  int m = design.order / 2;
  if (type == kBandPass || type == kNotch) m = design.IsActive() ? design.order : design.order / 2;
  return m + (isOdd && lh ? 1 : 0);
}

void ResetStageGains(FilterDesign& design) { design.gain.fill(1.0); }

namespace {

// The design built as a circuit, under the wait cursor.
int Generate(FilterDesign& design, FilterWindows& windows, bool build) {
  windows.BeginWait();
  int st = GenerateFilterCircuit(design, windows, !build);
  CaptureFpStatus();
  // A generation failure takes precedence over an arithmetic error, and EndWait runs in both
  // cases.
  if (st == 0) st = TakeMathError();
  windows.EndWait();
  return st;
}

}  // namespace

int DesignFilter(FilterDesign& design, FilterWindows* windows, bool build) {
  ClearMathError();
  Reset(design);
  Requirement spec;
  if (const int st = Specify(design, spec)) return Finish(st);
  // A quiet run stops here with order, frequency, Q and the used gain and ripple updated, but no
  // parts computed.
  if (design.quiet) return Finish(0);
  if (const int st = CheckDesignable(design, spec)) return Finish(st);
  if (const int st = Build(design, spec)) return Finish(st);
  Denormalise(design);
  design.texts.uDefinition = UDefinitionText(design, spec.frequency);
  design.texts.description = DescriptionText(design.settings.type);
  if (design.stageTableReset) {
    // The slot after the last stage holds the gain still to be made up: 10 wanted and 4 realised
    // give 2.5. With a table-driven design the gains are left alone.
    const int adjust = design.stageCount + 1;
    if (adjust < kSlots) design.gain[adjust] = design.realisedGain > 0 ? design.settings.gainUsed / design.realisedGain : 1.0;
  }
  // Arithmetic errors are collected before generation, so a design that raised one is not drawn.
  int st = Finish(0);
  if (st == 0 && windows && (build || design.viewCircuit)) st = Generate(design, *windows, build);
  // Also waits for a requested circuit, so a failed generation leaves the previous good settings
  // in place.
  if (st == 0) design.lastGoodSettings = design.settings;
  return st;
}

}  // namespace filter
