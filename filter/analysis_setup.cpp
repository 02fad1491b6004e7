/*
 * Chooses the frequency span of a design's AC response and writes it, with the curves to plot,
 * into the circuit's AC analysis limits. GetSweepRange takes fixed multiples of the design
 * frequency for low-pass, high-pass and delay designs and leaves band designs to BandSweep.
 * SetAnalysisDefaults counts the curves, sizes the rows once and then fills them in the order
 * gain, phase, group delay.
 */
#include "filter/analysis_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/curve_rows.h"
#include "circuit/circuit_document.h"
#include "core/format_text.h"
#include "core/leading_digit.h"
#include "core/status_codes.h"
#include "filter/filter_messages.h"

namespace filter {

namespace {

constexpr int kAc = 1;
constexpr int kAcOptions = 8312;
// Indexed by the filter type, so the order must follow the type constants.
constexpr std::array<std::string_view, kTypeCount> kIdealNames = {"LP", "HP", "BP", "BR", "AP"};

// A band's centre and width: Mode 1 from the requirement (the bandpass's
// stopband, the notch's passband), Mode 2 from the design.
SweepRange BandSweep(const FilterDesign& design) {
  const FilterSettings& s = design.settings;
  const double fr = s.designFrequency, q = s.designQ;
  const bool mode1 = s.mode[s.type] == 1;
  const BandMode1& band = s.type == kBandPass ? s.bandPassMode1 : s.notchMode1;
  const double f0 = mode1 ? band.center : fr;
  const double width = mode1 ? (s.type == kBandPass ? band.stopbandWidth : band.passbandWidth) : fr / q;
  SweepRange range;
  // A narrow band is shown about its centre: in Mode 2, f0 = 1000 and Q = 5 give 600 to 1400 Hz.
  // In Mode 1 the width can exceed the centre, and the floor of 0.001 keeps the low end positive.
  if (q > 2) {
    range.high = mode1 ? f0 + width : f0 * (1 + 2 / q);
    range.low = std::max(mode1 ? f0 - width : f0 * (1 - 2 / q), 0.001);
    return range;
  }
  // g is the lower half-power edge of a band with geometric centre f0, and g + f0/q the upper one.
  // For f0 = 1000 and Q = 1 they are about 618 and 1618, so 3236 and 309 go to the rounding.
  const double g = (std::sqrt(4 * q * q + 1) - 1) * f0 / (2 * q);
  range.high = RoundToLeadingDigit(2 * (g + f0 / q), true);
  range.low = RoundToLeadingDigit(g / 2, false);
  if (range.low <= 0) range.low = 1;
  return range;
}

}  // namespace

SweepRange GetSweepRange(const FilterDesign& design) {
  const double fr = design.settings.designFrequency;
  switch (design.settings.type) {
    case kDelay: return {2 * fr, 0.01 * fr};
    case kLowPass:
    case kHighPass: return {100 * fr, 0.1 * fr};
    default: return BandSweep(design);
  }
}

int SetAnalysisDefaults(const FilterDesign& design, CircuitDocument& circuit) {
  AnalysisState& analysis = circuit.analysis;
  const SweepRange range = GetSweepRange(design);
  const int gainRows = design.plotGain ? (design.savePolynomialText ? 2 : 1) : 0;
  // Must equal the number of add calls below, because add indexes the rows without a bounds check.
  const int count = design.plotPhase + design.plotGroupDelay + gainRows;
  if (ResizeCurveRows(analysis, kAc, count) != 0) return ReportFilterError(status::kInsufficientMemory);
  analysis.LimitText(kAc, "FRange") = FormatText("%.10g,%.10g", range.high, range.low);
  analysis.LimitText(kAc, "NPts") = FormatText("%d", design.dataPoints);
  // Doubling a passive design's output raises its gain curve by about 6 dB and leaves phase and
  // group delay as they are.
  const std::string prefix = design.IsActive() ? "" : "2*";
  const std::string xRange = FormatText("%g,%g", range.high, range.low);
  std::vector<CurveRow>& rows = analysis.kinds[kAc].curveRows;
  std::size_t next = 0;
  int group = 1;
  auto add = [&](const std::string& y, bool ownGroup) {
    CurveRow& row = rows[next];
    // The ideal curve stays in the gain's group. With all four curves and separate plots the
    // groups are 1, 1, 2 and 3.
    if (ownGroup && next > 0 && design.separatePlots) group = rows[next - 1].plotGroup - '0' + 1;
    row.options = kRowLinearY;
    row.xExpression = "f";
    row.yExpression = y;
    row.xRange = xRange;
    row.yRange = "AUTO";
    row.plotGroup = static_cast<char>('0' + group);  // the digit the P column shows
    ++next;
  };
  if (design.plotGain) {
    add(FormatText("DB(%sV(OUT))", prefix), false);
    if (design.savePolynomialText) add(FormatText("DB(%s)", kIdealNames[design.settings.type]), false);
  }
  if (design.plotPhase) add(FormatText("PH(%sV(OUT))", prefix), true);
  if (design.plotGroupDelay) add(FormatText("GD(%sV(OUT))", prefix), true);
  analysis.kinds[kAc].limits.options = kAcOptions;
  analysis.kinds[kAc].limits.plusMark = 1;
  return 0;
}

}  // namespace filter
