/*
 * Turns a design's Mode 1 edges and levels into a closed polygon and appends it to a circuit's
 * plot objects. MaskLevels works out the gain levels, SpecMaskPoints lists the corners for the
 * filter type, and Vertex converts each corner. SpecMaskObject wraps the result as a plot object,
 * which AddSpecMask stores with the existing ones.
 */
#include "filter/requirement_mask.h"

#include <cmath>

#include "circuit/circuit_document.h"
#include "circuit/object_kinds.h"
#include "plots/plot_object_store.h"

namespace filter {

namespace {

constexpr double kLeft = -1, kRight = -2, kBottom = -3;  // stand-ins for the plot's edges
constexpr int kLockedBit = 0x10;
constexpr std::uint8_t kMaskColour = 11;

// A pinned coordinate gets the value 0, and its word names the edge that replaces it.
PolyVertex Vertex(double x, double y) {
  PolyVertex v;
  v.x = x, v.y = y;
  if (x == kLeft) v.x = 0, v.xWord = kVertexMin;
  if (x == kRight) v.x = 0, v.xWord = kVertexMax;
  if (y == kBottom) v.y = 0, v.yWord = kVertexMin;
  return v;
}

struct Levels {
  double top = 0, low = 0, r = 0, a = 0;
};

Levels MaskLevels(const FilterDesign& design, double ripple, double atten) {
  const FilterSettings& s = design.settings;
  const double g = 20 * std::log10(s.gainUsed);
  const bool rippleAbove = (s.response == kChebyshev || s.response == kElliptic) && design.order % 2 == 0;
  Levels l;
  l.r = ripple, l.a = atten;
  // With a gain of 10, g is 20 dB. For a ripple of 3 dB, an even-order Chebyshev or elliptic
  // design gets top 23 and low 20; otherwise they are 20 and 17.
  l.top = rippleAbove ? g + ripple : g;
  l.low = l.top - ripple;
  return l;
}

}  // namespace

std::vector<PolyVertex> SpecMaskPoints(const FilterDesign& design) {
  const FilterSettings& s = design.settings;
  std::vector<std::pair<double, double>> p;
  if (s.type == kLowPass || s.type == kHighPass) {
    const LowHighMode1& m = s.type == kLowPass ? s.lowPassMode1 : s.highPassMode1;
    const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
    const double fc = m.passbandEdge, fs = m.stopbandEdge;
    // Example for low-pass with top 20, ripple 3, attenuation 40, fc 1000 and fs 2000: the upper
    // border runs at 20 dB up to 2000 Hz and then at -20; the lower border runs at 17 dB up to
    // 1000 Hz and then drops to the plot's bottom.
    if (s.type == kLowPass)
      p = {{kLeft, l.top}, {fs, l.top}, {fs, l.top - l.a}, {kRight, l.top - l.a}, {kRight, kBottom}, {fc, kBottom},
           {fc, l.low}, {kLeft, l.low}};
    else
      p = {{kLeft, l.top - l.a}, {fs, l.top - l.a}, {fs, l.top}, {kRight, l.top}, {kRight, l.top - l.r},
           {fc, l.top - l.r}, {fc, kBottom}, {kLeft, kBottom}};
  } else if (s.type == kBandPass || s.type == kNotch) {
    const BandMode1& m = s.type == kBandPass ? s.bandPassMode1 : s.notchMode1;
    const Levels l = MaskLevels(design, m.passbandRipple, m.atten);
    const double fpl = m.lowerPassEdge, fpu = m.upperPassEdge, fsl = m.lowerStopEdge, fsu = m.upperStopEdge;
    const double ta = l.top - l.a, tr = l.top - l.r;
    // The stop edges shape the upper border and the pass edges the lower one. The bandpass outline
    // is high between its edges, the notch outline outside them.
    if (s.type == kBandPass)
      p = {{kLeft, ta}, {fsl, ta}, {fsl, l.top}, {fsu, l.top}, {fsu, ta}, {kRight, ta}, {kRight, kBottom},
           {fpu, kBottom}, {fpu, tr}, {fpl, tr}, {fpl, kBottom}, {kLeft, kBottom}};
    else
      p = {{kLeft, l.top}, {fsl, l.top}, {fsl, ta}, {fsu, ta}, {fsu, l.top}, {kRight, l.top}, {kRight, tr},
           {fpu, tr}, {fpu, kBottom}, {fpl, kBottom}, {fpl, tr}, {kLeft, tr}};
  }
  std::vector<PolyVertex> vertices;
  for (const auto& [x, y] : p) vertices.push_back(Vertex(x, y));
  // A type without a mask leaves the list empty, and front must not be called on an empty vector.
  if (!vertices.empty()) vertices.push_back(vertices.front());
  return vertices;
}

PlotObject SpecMaskObject(const FilterDesign& design) {
  PlotObject object;
  object.kindWord = kObjectPoly | kLockedBit;
  object.style.linePattern = 0;
  object.style.colour = kMaskColour;
  object.analysis = 2;  // AC
  object.curve1 = object.curve2 = 0;
  object.First = 1;
  object.vertices = SpecMaskPoints(design);
  return object;
}

void AddSpecMask(const FilterDesign& design, CircuitDocument& circuit) {
  std::vector<PlotObject> objects = ReadDocumentPlotObjects(circuit);
  // The objects already in the circuit stay ahead of the mask in the list that is written back.
  objects.push_back(SpecMaskObject(design));
  StoreDocumentPlotObjects(circuit, objects);
}

}  // namespace filter
