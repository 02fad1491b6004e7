/*
 * Builds a multi-line title from the settings and stage topologies of a design. BuildTitleText
 * starts with the captions and circuit name, passes that text through RequirementLine, and ends
 * with the impedance scale, without a closing line break. Each step takes the text so far as its
 * first %s argument and returns a longer one.
 */
#include "filter/filter_title.h"

#include "core/format_text.h"
#include "filter/stage_macro_names.h"

namespace filter {

namespace {

// Both index kTopologyNames, so they must move with that table. The ladder names take entries 9
// and 10.
constexpr int kMixedName = 8;
constexpr int kFirstLadderName = 9;

}  // namespace

std::string TitleCircuitName(const FilterDesign& design) {
  if (!design.IsActive()) {
    const int ladder = kFirstLadderName + (design.settings.passiveTopology == 1 ? 1 : 0);
    return std::string(kTopologyNames[static_cast<std::size_t>(ladder)]);
  }
  // Stages count from 1. With a single stage the loop does not run and that stage's own name is
  // used.
  const int first = design.GetStageTopology(1);
  for (int s = 2; s <= design.stageCount; ++s)
    if (design.GetStageTopology(s) != first) return std::string(kTopologyNames[kMixedName]);
  // A topology outside the table's range gives an empty name instead of an out-of-range read.
  return first >= 0 && first < kTopologyCount ? std::string(kTopologyNames[static_cast<std::size_t>(first)]) : std::string();
}

namespace {

// The line of the requirement the design was made from.
std::string RequirementLine(const FilterDesign& design, const std::string& text) {
  const FilterSettings& s = design.settings;
  const bool lowHigh = s.type == kLowPass || s.type == kHighPass;
  // Tested first: a delay filter is neither low nor high pass and would otherwise be written as a
  // band filter.
  if (s.type == kDelay) {
    const DelayMode2& d = s.delayMode2;
    return FormatText("%sGain=%gdB Order=%d Delay=%gs\r\n", text, d.gain, d.order, d.delay);
  }
  // The mode is held per filter type; any value but 2 is written as band edges and attenuations.
  if (s.mode[s.type] == 2) {
    if (lowHigh) {
      const LowHighMode2& l = s.lowHighMode2;
      return FormatText("%sGain=%gdB Cutoff Frequency=%gHz Ripple=%gdB Order=%d\r\n", text, l.gain, l.cutoff,
                        l.ripple, l.order);
    }
    const BandMode2& b = s.bandMode2;
    return FormatText("%sGain=%gdB Center Frequency=%gHz Ripple=%gdB Order=%d Q=%g\r\n", text, b.gain, b.center,
                      b.ripple, b.order, b.q);
  }
  if (lowHigh) {
    const LowHighMode1& l = s.type == kLowPass ? s.lowPassMode1 : s.highPassMode1;
    return FormatText(
        "%sPassband Gain = %g dB  Passband Ripple (R) = %g dB  Passband Frequency (Fc) = %gHz \r\n"
        "Stopband Attenuation (A) = %g dB  Stopband Frequency (Fs) = %g Hz\r\n",
        text, l.passbandGain, l.passbandRipple, l.passbandEdge, l.atten, l.stopbandEdge);
  }
  const BandMode1& b = s.type == kBandPass ? s.bandPassMode1 : s.notchMode1;
  return FormatText(
      "%sCenter Frequency=%gHz Passband Gain=%gdB Passband Ripple (Kp) = %g dB at Passband (PB) = %g Hz  "
      "Stopband Attenuation (Ks) = %g dB at Stopband (SB) = %g Hz\r\n",
      text, b.center, b.passbandGain, b.passbandRipple, b.passbandWidth, b.atten, b.stopbandWidth);
}

}  // namespace

std::string BuildTitleText(const FilterDesign& design) {
  const FilterSettings& s = design.settings;
  std::string text = FormatText("%s %s %s\r\n", s.typeCaption, s.responseCaption, TitleCircuitName(design));
  text = RequirementLine(design, text);
  if (design.IsActive())
    return FormatText("%sImpedance Scale Factor=%g, and OPAMP model=%s", text, s.impedanceScale, s.opampModel);
  return FormatText("%sImpedance Scale Factor=%g", text, s.impedanceScale);
}

}  // namespace filter
