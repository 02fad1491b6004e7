/*
 * Builds a filter stage by stage: it computes the prototype poles, spreads the requested gain over
 * the stages, turns each stage into component values and appends the matching texts. Low-pass and
 * high-pass share one loop, with one stage per pole pair; band-pass and notch share another, where
 * a pole pair becomes two stages. Delay has a loop of its own. StartBuild has to run first,
 * because it resets the running product of realised stage gains and fills the work arrays that the
 * loops read. For active designs, the requested gain divided by that product is what remains for a
 * gain-adjust stage.
 */
#include "filter/type_builders.h"

#include <algorithm>
#include <cmath>

#include "filter/active_stage_values.h"
#include "filter/filter_messages.h"
#include "filter/passive_ladder.h"
#include "filter/prototypes.h"
#include "filter/stage_table.h"
#include "filter/transfer_texts.h"

namespace filter {

namespace {

constexpr int kGainTooHigh = 13638;
constexpr int kGainTooLow = 13641;
// (2π)², the factor from a squared frequency to a squared angular frequency: 100 becomes about
// 3947.8, which is 62.83².
constexpr double kFourPiSquared = 4.0 * 3.14159265358979323846 * 3.14159265358979323846;

// Resets the gain product, then computes the prototype; a nonzero status ends the build before any
// stage is made. Passive designs also get their ladder elements here, since the stage loops
// compute component values just for active ones. The last ladder argument is the design frequency
// divided by Q, so 1000 with Q 10 passes 100.
int StartBuild(FilterDesign& design, const BuildRequest& request) {
  design.realisedGain = 1.0;
  if (const int st = ComputePrototype(design, design.settings.response, request.n, request.ripple, request.omega,
                                      request.atten))
    return st;
  if (!design.IsActive())
    PassiveLadderElements(design, request.n, request.ripple, design.settings.sourceLoadResistor,
                          design.work.designFrequency, design.work.designFrequency / request.q);
  return 0;
}

// The difference is measured against the smaller magnitude, so swapping the arguments gives the
// same result. 100 against 99.95 gives about 0.0005, within the 0.001 tolerance used by the
// callers; 100 against 99 gives about 0.0101, outside it.
double RelativeGainError(double x, double r) { return std::fabs(x - r) / std::min(std::fabs(x), std::fabs(r)); }

// Accepts a remaining gain from 1e-9 to 1e9, both ends included. Outside that range the message is
// reported and its code goes back through the builder to the caller.
int CheckRemainingGain(double xPrime) {
  if (xPrime > 1e9) return ReportFilterError(kGainTooHigh);
  if (xPrime < 1e-9) return ReportFilterError(kGainTooLow);
  return 0;
}

// The gain-adjust stage: a divider R2/R1 that realises the remaining gain.
void SetGainAdjustStage(FilterDesign& design, int stage, double xPrime) {
  // With the first resistor fixed at 1, the second one is the ratio itself: a remaining gain of
  // 2.5 gives 1 and 2.5.
  design.parts.r[0][stage] = 1.0;
  design.parts.r[1][stage] = xPrime;
}

// Stage and prototype section are separate indexes: the low-pass, high-pass and delay loops pass
// the same number twice, while band stages 3 and 4 both belong to section 2. The band loop
// overwrites z and hasZeros afterwards.
StageInput InputOf(const FilterDesign& design, int s, int section) {
  const FilterWorkArrays& w = design.work;
  StageInput in;
  in.s = s;
  in.a1 = w.a1[s];
  in.a0 = w.a0[s];
  in.z = w.zero2[s];
  in.sigma = w.sigma[section];
  in.omega = w.omega[section];
  in.g = design.gain[s];
  in.k = w.stageK[s];
  // q0 is indexed from 0 while the stages count from 1, hence s - 1. A stage outside the table
  // gets 1.0 instead of reading past the array.
  in.q0 = s >= 1 && s <= kStageEntries ? design.q0[s - 1] : 1.0;
  in.overallGain = design.settings.gainUsed;
  in.order = w.order;
  in.hasZeros = in.z != 0;
  return in;
}

// The first-order stage of an odd low-pass or high-pass order.
void SetFirstOrderStage(FilterDesign& design, int type, int stage, int m) {
  StageComponents& parts = design.parts;
  // The real pole of an odd order is stored after the m pole pairs, so it is read at m + 1 even
  // when the gain-adjust stage has pushed this stage to m + 2.
  const double sigma = design.work.sigma[m + 1];
  double p = std::fabs(sigma);
  if (type == kHighPass) p = sigma == 0 ? 0.0 : std::fabs(1 / sigma);
  // A low-pass pole at 0.5 gives a capacitor of 2. For high-pass the pole is inverted first, so
  // 0.5 becomes 2 and the value is 0.5. A zero pole falls back to 1.0, which avoids the division.
  const double reciprocal = p == 0 ? 1.0 : 1 / p;
  parts.r[0][stage] = 1.0;
  const int option = type == kLowPass ? design.settings.oddLowPassStage : design.settings.oddHighPassStage;
  if (type == kLowPass) {
    parts.c[0][stage] = reciprocal;
    if (option == 1)
      parts.r[1][stage] = kOpen, parts.r[2][stage] = kShort;
    else
      parts.r[1][stage] = 1.0;
    return;
  }
  switch (option) {
    case 1: parts.r[1][stage] = kOpen, parts.r[2][stage] = kShort, parts.c[0][stage] = reciprocal; break;
    // Here both capacitors are 1 and the reciprocal goes into the first resistor, replacing the
    // 1.0 set above.
    case 2: parts.c[0][stage] = parts.c[1][stage] = 1.0, parts.r[0][stage] = reciprocal; break;
    default: parts.c[0][stage] = reciprocal; break;
  }
}

// The stage loop shared by low-pass and high-pass.
int BuildLowHigh(FilterDesign& design, const BuildRequest& request, int type) {
  const int n = request.n, m = n / 2;
  // Equal shares whose product is the requested gain: gain 100 with n = 4 has two stages of 10
  // each. With n = 5 there are still two shares, since the first-order stage takes none.
  const double perStage = std::pow(request.gain, 1.0 / m);
  if (const int st = StartBuild(design, request)) return st;
  const bool zeros = ResponseHasZeros(design.settings.response);
  const bool odd = n % 2 == 1;
  for (int s = 1; s <= m; ++s) {
    // On a reset the stage rows are written afresh with the equal gain shares; otherwise the stage
    // is loaded from the table and these shares are not used.
    if (design.stageTableReset) {
      WriteLowHighStageRow(design, type, s);
      design.gain[s] = perStage;
    } else {
      LoadStageFromTable(design, type, 1.0, n, s);
    }
    StageResult result;
    if (design.IsActive()) {
      const int topology = design.GetStageTopology(s);
      if (const int st = CheckKhnGain(topology, request.gain)) return st;
      result = type == kLowPass ? LowPassStageValues(design, topology, InputOf(design, s, s))
                                : HighPassStageValues(design, topology, InputOf(design, s, s));
      if (result.status) return result.status;
      design.realisedGain *= result.realised;
    }
    AppendPrototypeFactor(design, s);
    // The gain still missing after the stages so far, as the product already includes this one.
    // For passive designs the product stays 1, so this is the full requested gain.
    const double xPrime = request.gain / design.realisedGain;
    if (type == kLowPass)
      AppendLowPassStageText(design, s, xPrime);
    else
      AppendHighPassStageText(design, {.s = s, .g = result.textGain, .xPrime = xPrime, .last = s == m,
                                       .firstOrderFollows = odd});
  }
  if (odd && design.stageTableReset) WriteFirstOrderStageRow(design, type, m);
  int firstOrderStage = m + 1;
  if (design.IsActive()) {
    const double xPrime = request.gain / design.realisedGain;
    if (zeros) {
      // With zeros, a low-pass design takes the gain-adjust stage in every case, a high-pass one
      // only when the realised gain is off by more than 0.1 percent.
      design.gainAdjustNeeded = type == kLowPass || RelativeGainError(request.gain, design.realisedGain) > 0.001;
      SetGainAdjustStage(design, m + 1, xPrime);
      // The gain-adjust stage occupies m + 1, so the first-order stage has to move up by one: for
      // n = 5 it is stage 4 instead of 3.
      if (design.gainAdjustNeeded) firstOrderStage = m + 2;
    }
    if (const int st = CheckRemainingGain(xPrime)) return st;
    if (odd) SetFirstOrderStage(design, type, firstOrderStage, m);
  }
  ClosePrototypeText(design, n, "1\r\n");
  if (odd) {
    if (type == kLowPass)
      AppendLowPassFirstOrderText(design, m);
    else
      AppendHighPassFirstOrderText(design, m);
  }
  return 0;
}

// The stage loop shared by band-pass and notch: prototype section k becomes
// stages 2k − 1 and 2k, the real pole of an odd order the single stage n.
int BuildBand(FilterDesign& design, const BuildRequest& request, int type) {
  const int n = request.n;
  const double perStage = std::pow(request.gain, 1.0 / n);
  if (const int st = StartBuild(design, request)) return st;
  const bool zeros = ResponseHasZeros(design.settings.response);
  FilterWorkArrays& w = design.work;
  // The sections below take their poles and zeros from this copy, so that what the transform of
  // one section stores in the work arrays cannot alter the input of the next.
  const FilterWorkArrays prototype = w;
  if (design.stageTableReset)
    for (int j = 1; j <= n; ++j) design.gain[j] = perStage;
  // The prototype factors are written before the band loop, while the work arrays still hold the
  // prototype.
  for (int k = 1; k <= n / 2; ++k) AppendPrototypeFactor(design, k);
  ClosePrototypeText(design, n, "1 \r\n");
  bool anyDabp = false, anySallenKey = false;
  if (design.IsActive())
    for (int j = 1; j <= n; ++j) {
      anyDabp = anyDabp || design.GetStageTopology(j) == kDabp;
      anySallenKey = anySallenKey || design.GetStageTopology(j) == kSallenKey;
    }
  // Tells the stage texts whether a gain correction applies. It has to be known before the loop,
  // because the texts are appended stage by stage. A Sallen-Key stage counts for notch but not for
  // band-pass.
  const bool correction =
      design.IsActive() && (type == kBandPass ? zeros : zeros || anySallenKey);
  // For n = 5, k runs over 1, 2 and 3 and gives stages 1-2, 3-4 and the single stage 5. For n = 4
  // it stops after 3-4, because k = 3 would start at stage 5.
  for (int k = 1; 2 * k - 1 <= n; ++k) {
    const int s = 2 * k - 1;
    const bool single = n % 2 == 1 && s == n;
    const BandSection section{prototype.sigma[k], prototype.omega[k], std::sqrt(prototype.zero2[k]), zeros};
    if (type == kBandPass)
      TransformBandPassSection(design, n, s, request.q, section);
    else
      TransformNotchSection(design, n, s, request.q, section);
    for (int j = s; j <= (single ? s : s + 1); ++j) {
      StageInput in = InputOf(design, j, k);
      in.z = w.zero2[j] * kFourPiSquared;
      in.hasZeros = zeros;
      in.singleOdd = single;
      // Passive stages keep these starting values, so their texts show the gain from the stage
      // table.
      StageResult result{0, design.gain[j], design.gain[j]};
      if (design.IsActive()) {
        const int topology = design.GetStageTopology(j);
        result = type == kBandPass ? BandPassStageValues(design, topology, in) : NotchStageValues(design, topology, in);
        if (result.status) return result.status;
        design.realisedGain *= result.realised;
      }
      const BandStage stage{.j = j, .g = result.realised, .xPrime = request.gain / design.realisedGain,
                            .last = j == n, .singleOdd = single, .correction = correction, .hasZeros = zeros};
      if (type == kBandPass)
        AppendBandPassStageText(design, stage);
      else
        AppendNotchStageText(design, stage);
    }
  }
  if (!design.IsActive()) return 0;
  const double xPrime = request.gain / design.realisedGain;
  if (type == kBandPass) {
    // A band-pass design gets the gain-adjust stage only if it has zeros or a kDabp stage and also
    // misses the gain by more than 0.1 percent. The range check is made only when that stage is
    // used.
    if ((zeros || anyDabp) && RelativeGainError(request.gain, design.realisedGain) > 0.001) {
      design.gainAdjustNeeded = 1;
      SetGainAdjustStage(design, n + 1, xPrime);
      return CheckRemainingGain(xPrime);
    }
    return 0;
  }
  if (zeros || anySallenKey) {
    design.gainAdjustNeeded = 1;
    SetGainAdjustStage(design, n + 1, xPrime);
    return CheckRemainingGain(xPrime);
  }
  return 0;
}

}  // namespace

int BuildLowPass(FilterDesign& design, const BuildRequest& request) { return BuildLowHigh(design, request, kLowPass); }
int BuildHighPass(FilterDesign& design, const BuildRequest& request) {
  return BuildLowHigh(design, request, kHighPass);
}
int BuildBandPass(FilterDesign& design, const BuildRequest& request) { return BuildBand(design, request, kBandPass); }
int BuildNotch(FilterDesign& design, const BuildRequest& request) { return BuildBand(design, request, kNotch); }

int BuildDelay(FilterDesign& design, const BuildRequest& request) {
  const int n = request.n, m = n / 2;
  const double perStage = std::pow(request.gain, 1.0 / m);
  BuildRequest prototypeRequest = request;
  // For this type q carries the delay, so it is set to 1 before StartBuild, which would otherwise
  // divide the design frequency by it. The original request is still needed for the scale below.
  prototypeRequest.q = 1;
  if (const int st = StartBuild(design, prototypeRequest)) return st;
  FilterWorkArrays& w = design.work;
  for (int s = 1; s <= m; ++s) {
    if (design.stageTableReset) {
      WriteLowHighStageRow(design, kLowPass, s);
      design.gain[s] = perStage;
    } else {
      LoadStageFromTable(design, kDelay, 1.0, n, s);
    }
  }
  // One scale for every section, so that the delays of the sections add up
  // to the requested delay.
  double sum = 0;
  for (int s = 1; s <= m; ++s) sum += w.a1[s] / w.a0[s];
  // An all-pass section delays by 2·a1/a0 at low frequency, and scaling its poles by k divides
  // that by k. A sum of 1 and a delay of 0.001 therefore give k = 2000, and the sections together
  // delay 2 / 2000 = 0.001.
  const double k = 2 * sum / request.q;
  for (int s = 1; s <= m; ++s) {
    const double sigma = w.sigma[s], omega = w.omega[s];
    const double w0 = k * std::sqrt(sigma * sigma + omega * omega);
    // The scale cancels out, so q depends on the pole's shape alone. Sigma 3 and omega 4 have
    // magnitude 5 and give q = 5 / 6, about 0.83; with k = 2000, w0 is 10000.
    const double q = w0 / (2 * sigma * k);
    if (design.IsActive()) DelayStageValues(design, design.GetStageTopology(s), InputOf(design, s, s), w0, q);
    AppendDelayStageText(design, {.s = s, .w0 = w0, .q = q, .last = s == m});
  }
  return 0;
}

}  // namespace filter
