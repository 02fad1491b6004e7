// The frequencies a design's response is swept over, and the requirement's
// mask for the band types and for equiripple designs.

#include <gtest/gtest.h>

#include "filter/requirement_mask.h"
#include "filter/analysis_setup.h"

namespace filter {
namespace {

// 10·log10(2), the drop in dB at half power.
constexpr double kHalfPower = 3.010299956639812;

TEST(SweepRange, FollowsTheTypeAndTheBand) {
  struct Case {
    const char* name;
    int type, mode;
    double frequency, q;
    double high, low;
  };
  // A low-pass or high-pass is swept from a tenth of its frequency to 100 times it (1000 gives 100
  // to 1e5), a delay filter from a hundredth to twice it (500 gives 5 to 1000). By edges, a band
  // type goes one outer width to either side of the centre: 1000 ± 200.
  const Case cases[] = {
      {"low-pass", kLowPass, 2, 1000, 0.7071, 1e5, 100},
      {"high-pass", kHighPass, 1, 2000, 0.7071, 2e5, 200},
      {"delay", kDelay, 2, 500, 0.5, 1000, 5},
      {"band-pass by edges: centre and stopband width", kBandPass, 1, 1000, 10, 1200, 800},
      {"notch by edges: centre and passband width", kNotch, 1, 1000, 5, 1200, 800},
      {"narrow band-pass by order", kBandPass, 2, 1000, 10, 1200, 800},
      // g = (√5 − 1)/2 kHz: from g/2 = 309 Hz down to 300 up to 2(g + 1 kHz) = 3236 Hz up to 4000.
      {"wide band-pass by order", kBandPass, 2, 1000, 1, 4000, 300},
  };
  for (const Case& c : cases) {
    FilterDesign design;
    FilterSettings& s = design.settings;
    s.type = c.type;
    s.mode[static_cast<std::size_t>(c.type)] = c.mode;
    s.designFrequency = c.frequency;
    s.designQ = c.q;
    // Both band requirements are filled for each case. The larger width, 200, is the stopband's
    // for the band-pass and the passband's for the notch, so a range taken from the wrong width
    // would come out narrower.
    s.bandPassMode1 = {.center = 1000, .passbandWidth = 100, .stopbandWidth = 200};
    s.notchMode1 = {.center = 1000, .passbandWidth = 200, .stopbandWidth = 100};
    const SweepRange range = GetSweepRange(design);
    EXPECT_DOUBLE_EQ(range.high, c.high) << c.name;
    EXPECT_DOUBLE_EQ(range.low, c.low) << c.name;
  }
}

TEST(SpecMask, BandPassHasThirteenVerticesRoundItsBand) {
  FilterDesign design;
  FilterSettings& s = design.settings;
  s.type = kBandPass;
  s.bandPassMode1 = {.passbandRipple = kHalfPower, .atten = 20, .lowerPassEdge = 950, .upperPassEdge = 1050,
                     .lowerStopEdge = 900, .upperStopEdge = 1100};
  const PlotObject mask = SpecMaskObject(design);
  ASSERT_EQ(mask.vertices.size(), 13u);
  const auto at = [&](std::size_t i) { return std::pair{mask.vertices[i].x, mask.vertices[i].y}; };
  EXPECT_EQ(at(1), std::pair(900.0, -20.0));
  EXPECT_EQ(at(3), std::pair(1100.0, 0.0));
  EXPECT_EQ(at(8), std::pair(1050.0, -kHalfPower));
  EXPECT_EQ(mask.vertices[7].yWord, kVertexMin) << "down to the bottom at the upper passband edge";
  // The last vertex repeats the first, which closes the outline.
  EXPECT_EQ(at(12), at(0));
  EXPECT_EQ(mask.vertices[12].xWord, mask.vertices[0].xWord);
}

// An even-order Chebyshev passband swings between G and G + R; odd orders
// and Butterworth between G − R and G.
TEST(SpecMask, RippleBandOfEvenEquirippleDesignsLiesAboveTheGain) {
  struct Case {
    int response, order;
    double top;
  };
  // With a gain of 1 (0 dB) and R = 1, an even equiripple order starts at the bottom of its ripple
  // at zero frequency: the passband runs from 0 to 1 dB and the stopband limit is 1 - 40 = -39 dB.
  // An odd order gives -1 to 0 dB and -40 dB. Butterworth has no ripple, so its order 4 goes with
  // the odd ones.
  for (const Case& c : {Case{kChebyshev, 4, 1}, Case{kChebyshev, 3, 0}, Case{kElliptic, 2, 1},
                        Case{kButterworth, 4, 0}}) {
    FilterDesign design;
    design.settings.response = c.response;
    // No design is run here, so the order is written straight into the design for the mask to
    // read.
    design.order = c.order;
    design.settings.gainUsed = 1;
    design.settings.lowPassMode1 = {.passbandRipple = 1, .passbandEdge = 1000, .atten = 40, .stopbandEdge = 3000};
    const PlotObject mask = SpecMaskObject(design);
    ASSERT_EQ(mask.vertices.size(), 9u);
    EXPECT_DOUBLE_EQ(mask.vertices[0].y, c.top) << c.response << " order " << c.order;
    EXPECT_DOUBLE_EQ(mask.vertices[2].y, c.top - 40) << c.response << " order " << c.order;
    EXPECT_DOUBLE_EQ(mask.vertices[6].y, c.top - 1) << c.response << " order " << c.order;
  }
}

TEST(SpecMask, DelayDesignsHaveNone) {
  FilterDesign design;
  design.settings.type = kDelay;
  EXPECT_TRUE(SpecMaskObject(design).vertices.empty());
}

}  // namespace
}  // namespace filter
