/*
 * Turns the band edges, ripple and attenuation of a filter design into one closed polygon for the
 * AC gain plot. SpecMaskObject chooses a corner list by filter type; each list takes its levels
 * from MaskLevels and its frequencies from the settings of its own type. Corners are pairs of
 * tagged coordinates, so that a vertex can lie on a plot edge instead of at a number. A type
 * without a list gives an object with no vertices.
 */
#include "filter/spec_mask.h"

#include <cmath>

#include "core/analysis_kinds.h"
#include "circuit/object_kinds.h"

namespace filter {

namespace {

constexpr std::uint16_t kLockedBit = 0x10;
constexpr std::uint8_t kMaskFillColour = 11;

// A vertex coordinate: a value, or an edge of the plot.
struct Coordinate {
  double value;
  int word;
};
// For an edge the word carries the meaning; the 0 only fills the value.
constexpr Coordinate kLeft{0, kVertexMin};
constexpr Coordinate kRight{0, kVertexMax};
constexpr Coordinate kBottom{0, kVertexMin};
Coordinate At(double value) { return {value, kVertexNumber}; }

struct Levels {
  double top;     // the upper limit of the passband's ripple band
  double ripple;  // its depth R
  double atten;   // the stopband attenuation A below the top
};

// The ripple band lies above the gain for equiripple designs of even order
// (their passband rises to G + R), below it otherwise.
Levels MaskLevels(const FilterDesign& design, double ripple, double atten) {
  const FilterSettings& s = design.settings;
  const double g = 20 * std::log10(s.gainUsed);
  // With gain 1 (0 dB), ripple 3 and attenuation 40, an order-4 Chebyshev design gets top 3, so
  // its ripple band is 0 to 3 and its stopband limit -37. At order 5 the top is 0, the band -3 to
  // 0 and the limit -40.
  const bool rises = (s.response == kChebyshev || s.response == kElliptic) && design.order % 2 == 0;
  return {rises ? g + ripple : g, ripple, atten};
}

std::vector<std::pair<Coordinate, Coordinate>> LowPassMask(const FilterDesign& design) {
  const LowHighMode1& m = design.settings.lowPassMode1;
  const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
  const double fc = m.passbandEdge, fs = m.stopbandEdge;
  // Consecutive corners become sides, so their order is the shape: out along the upper limit, back
  // along the lower one. Between fc and fs the outline spans the plot's bottom to the top level.
  return {{kLeft, At(l.top)},          {At(fs), At(l.top)},         {At(fs), At(l.top - l.atten)},
          {kRight, At(l.top - l.atten)}, {kRight, kBottom},         {At(fc), kBottom},
          {At(fc), At(l.top - l.ripple)}, {kLeft, At(l.top - l.ripple)}};
}

std::vector<std::pair<Coordinate, Coordinate>> HighPassMask(const FilterDesign& design) {
  const LowHighMode1& m = design.settings.highPassMode1;
  const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
  const double fc = m.passbandEdge, fs = m.stopbandEdge;
  return {{kLeft, At(l.top - l.atten)}, {At(fs), At(l.top - l.atten)}, {At(fs), At(l.top)},
          {kRight, At(l.top)},          {kRight, At(l.top - l.ripple)}, {At(fc), At(l.top - l.ripple)},
          {At(fc), kBottom},            {kLeft, kBottom}};
}

std::vector<std::pair<Coordinate, Coordinate>> BandPassMask(const FilterDesign& design) {
  const BandMode1& m = design.settings.bandPassMode1;
  const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
  const double floor = l.top - l.atten, pass = l.top - l.ripple;
  // The upper limit steps at the stop edges and the lower one at the pass edges, which leaves each
  // transition band open from the bottom to the top level.
  return {{kLeft, At(floor)},       {At(m.lowerStopEdge), At(floor)}, {At(m.lowerStopEdge), At(l.top)},
          {At(m.upperStopEdge), At(l.top)}, {At(m.upperStopEdge), At(floor)}, {kRight, At(floor)},
          {kRight, kBottom},        {At(m.upperPassEdge), kBottom},   {At(m.upperPassEdge), At(pass)},
          {At(m.lowerPassEdge), At(pass)}, {At(m.lowerPassEdge), kBottom}, {kLeft, kBottom}};
}

std::vector<std::pair<Coordinate, Coordinate>> NotchMask(const FilterDesign& design) {
  const BandMode1& m = design.settings.notchMode1;
  const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
  const double floor = l.top - l.atten, pass = l.top - l.ripple;
  return {{kLeft, At(l.top)},        {At(m.lowerStopEdge), At(l.top)}, {At(m.lowerStopEdge), At(floor)},
          {At(m.upperStopEdge), At(floor)}, {At(m.upperStopEdge), At(l.top)}, {kRight, At(l.top)},
          {kRight, At(pass)},        {At(m.upperPassEdge), At(pass)},  {At(m.upperPassEdge), kBottom},
          {At(m.lowerPassEdge), kBottom}, {At(m.lowerPassEdge), At(pass)}, {kLeft, At(pass)}};
}

std::vector<std::pair<Coordinate, Coordinate>> MaskCorners(const FilterDesign& design) {
  switch (design.settings.type) {
    case kLowPass: return LowPassMask(design);
    case kHighPass: return HighPassMask(design);
    case kBandPass: return BandPassMask(design);
    case kNotch: return NotchMask(design);
    default: return {};
  }
}

}  // namespace

PlotObject SpecMaskObject(const FilterDesign& design) {
  PlotObject mask;
  mask.kindWord = kObjectPoly | kLockedBit;
  mask.style.colour = 0;
  mask.style.fillColour = kMaskFillColour;
  mask.First = 1;  // under the grid and the curves
  mask.analysis = kAcAnalysis + 1;
  mask.curve1 = mask.curve2 = 0;
  for (const auto& [x, y] : MaskCorners(design)) mask.vertices.push_back({x.value, x.word, y.value, y.word});
  // Repeating the first corner closes the outline. The test is needed because front() on an empty
  // vector is undefined.
  if (!mask.vertices.empty()) mask.vertices.push_back(mask.vertices.front());
  return mask;
}

}  // namespace filter
