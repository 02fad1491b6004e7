// The texts and set-up of a generated circuit that follow from the design
// alone: the title, the sweep range, the requirement mask; and the
// preview circuit rebuilt in place while the designer shows it.

#include <gtest/gtest.h>

#include <cmath>

#include "filter/analysis_setup.h"
#include "filter/filter_generation.h"
#include "filter/filter_title.h"
#include "filter/requirement_mask.h"
#include "tests/filter/generation_fixture.h"

namespace filter {
namespace {

// Runs the design step without windows, so the computed values are in the settings but no circuit
// is shown. The captions are the same for each type, which is why the band-pass and delay titles
// below also begin "Low-Pass Butterworth". The status uses EXPECT because ASSERT cannot be used in
// a function that returns a value.
FilterDesign Designed(int type, int mode, Variant variant = Variant::kActive) {
  FilterDesign d(variant);
  d.settings.type = type;
  d.settings.mode[type] = mode;
  d.settings.typeCaption = "Low-Pass";
  d.settings.responseCaption = "Butterworth";
  EXPECT_EQ(DesignFilter(d), 0);
  return d;
}

TEST(FilterTitle, NamesTheRequirementItWasBuiltFrom) {
  struct Case {
    int type, mode;
    Variant variant;
    const char* text;
  };
  // Mode 1 titles spell out passband and stopband, mode 2 titles give the cutoff or centre
  // frequency with the order, and the passive title ends without an op-amp model.
  const Case cases[] = {
      {kLowPass, 2, Variant::kActive,
       "Low-Pass Butterworth Sallen-Key\r\nGain=0dB Cutoff Frequency=1000Hz Ripple=1dB Order=2\r\n"
       "Impedance Scale Factor=1, and OPAMP model=$IDEAL"},
      {kLowPass, 1, Variant::kPassive,
       "Low-Pass Butterworth Standard\r\nPassband Gain = 0 dB  Passband Ripple (R) = 3.0103 dB  Passband Frequency "
       "(Fc) = 1000Hz \r\nStopband Attenuation (A) = 20 dB  Stopband Frequency (Fs) = 2000 Hz\r\n"
       "Impedance Scale Factor=1"},
      {kBandPass, 2, Variant::kActive,
       "Low-Pass Butterworth Sallen-Key\r\nGain=0dB Center Frequency=1000Hz Ripple=1dB Order=2 Q=10\r\n"
       "Impedance Scale Factor=1, and OPAMP model=$IDEAL"},
      {kDelay, 2, Variant::kActive,
       "Low-Pass Butterworth MFB\r\nGain=0dB Order=2 Delay=0.001s\r\nImpedance Scale Factor=1, and OPAMP model=$IDEAL"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildTitleText(Designed(c.type, c.mode, c.variant)), c.text);
  FilterDesign mixed = Designed(kLowPass, 2);
  // Order 4 needs two second-order stages. Stage 0 stays Sallen-Key and stage 1 becomes MFB, so no
  // single circuit name fits. The design has to be run again before the title sees the change.
  mixed.settings.lowHighMode2.order = 4;
  mixed.settings.topology[kLowPass][kButterworth][1] = kMfb;
  ASSERT_EQ(DesignFilter(mixed), 0);
  EXPECT_EQ(TitleCircuitName(mixed), "Mixed");
}

TEST(SweepRange, CoversTheBandOfEachType) {
  struct Case {
    int type, mode;
    double q;
    double high, low;
  };
  // For the 1000 Hz low-pass, the sweep runs from one decade below the cutoff to two decades above
  // it.
  const Case cases[] = {
      {kLowPass, 2, 0, 1e5, 100},
      {kDelay, 2, 0, 2000, 10},
      {kBandPass, 1, 0, 1200, 800},  // centre ± the stopband width
      {kNotch, 1, 0, 1200, 800},     // centre ± the passband width
  };
  for (const Case& c : cases) {
    const SweepRange r = GetSweepRange(Designed(c.type, c.mode));
    EXPECT_NEAR(r.high, c.high, 1e-9 * c.high) << c.type;
    EXPECT_NEAR(r.low, c.low, 1e-9 * c.high) << c.type;
  }
  // A wide band (Q ≤ 2) reaches to leading-digit bounds around it.
  FilterDesign wide = Designed(kBandPass, 2);
  wide.settings.bandMode2.q = 1;
  ASSERT_EQ(DesignFilter(wide), 0);
  const double q = wide.settings.designQ, f0 = wide.settings.designFrequency;
  // g is the lower -3 dB edge and g + f0/q the upper one. With q = 1 and f0 = 1000 they are about
  // 618 and 1618 Hz. Twice the upper edge, 3236, goes up to 4000, and half the lower edge, 309,
  // goes down to 300. The steps of 1000 and 100 written here suit only results of that size.
  const double g = (std::sqrt(4 * q * q + 1) - 1) * f0 / (2 * q);
  const SweepRange r = GetSweepRange(wide);
  EXPECT_EQ(r.high, std::floor(2 * (g + f0 / q) / 1000 + 1) * 1000);
  EXPECT_EQ(r.low, std::floor(g / 2 / 100) * 100);
}

TEST(SpecMask, LowPassPolygonFollowsTheRequirement) {
  const std::vector<PolyVertex> v = SpecMaskPoints(Designed(kLowPass, 1));
  ASSERT_EQ(v.size(), 9u);
  struct Want {
    double x;
    int xWord;
    double y;
    int yWord;
  };
  const double r = -3.010299956639812;
  // The outline runs along 0 dB to the stopband edge at 2000 Hz, drops to -20 dB, goes out to the
  // right end and down, returns along the bottom to 1000 Hz, rises to the ripple limit r and goes
  // back to the left end. The last vertex repeats the first to close it.
  const Want want[] = {{0, kVertexMin, 0, 0},    {2000, 0, 0, 0},           {2000, 0, -20, 0},
                       {0, kVertexMax, -20, 0},  {0, kVertexMax, 0, kVertexMin}, {1000, 0, 0, kVertexMin},
                       {1000, 0, r, 0},          {0, kVertexMin, r, 0},     {0, kVertexMin, 0, 0}};
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].xWord, want[i].xWord) << i;
    EXPECT_EQ(v[i].yWord, want[i].yWord) << i;
    // A coordinate counts as a number only when its word is 0. With kVertexMin or kVertexMax the
    // word alone is compared.
    if (want[i].xWord == 0) EXPECT_DOUBLE_EQ(v[i].x, want[i].x) << i;
    if (want[i].yWord == 0) EXPECT_NEAR(v[i].y, want[i].y, 1e-12) << i;
  }
  EXPECT_EQ(SpecMaskPoints(Designed(kBandPass, 1)).size(), 13u);
  EXPECT_EQ(SpecMaskPoints(Designed(kNotch, 1)).size(), 13u);
  EXPECT_TRUE(SpecMaskPoints(Designed(kDelay, 2)).empty());
  const PlotObject mask = SpecMaskObject(Designed(kLowPass, 1));
  EXPECT_EQ(mask.Kind(), kObjectPoly);
  EXPECT_EQ(mask.analysis, 2) << "on the AC plot";
}

// The empty subclass gives these tests a suite name of their own, while the base still copies the
// program folder and loads the libraries.
class FilterPreview : public GenerationFixture {};

TEST_F(FilterPreview, IsRebuiltInPlaceAndClosedWithoutAQuestion) {
  FilterDesign d = LowPass(kButterworth, 2);
  // The false argument asks for the preview, where the fixture's Build passes true.
  ASSERT_EQ(DesignFilter(d, &windows, false), 0);
  CircuitDocument* preview = windows.Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->textArea.empty()) << "a preview writes no models";
  EXPECT_TRUE(preview->analysis.kinds[1].curveRows.empty()) << "nor an analysis";
  // These order 2 counts are the baseline: order 4 must exceed the object count, and going back to
  // order 2 must give both counts again, which fails if old parts or texts are left behind.
  const int objects = preview->objects.Count(), texts = preview->gridTexts.Count();
  d.settings.lowHighMode2.order = 4;
  ASSERT_EQ(DesignFilter(d, &windows, false), 0);
  EXPECT_EQ(windows.Preview(), preview) << "the same window";
  EXPECT_EQ(windows.documents.size(), 1u);
  EXPECT_GT(preview->objects.Count(), objects);
  d.settings.lowHighMode2.order = 2;
  ASSERT_EQ(DesignFilter(d, &windows, false), 0);
  EXPECT_EQ(preview->objects.Count(), objects) << "rebuilt, not added to";
  EXPECT_EQ(preview->gridTexts.Count(), texts);

  d.viewCircuit = 0;
  const std::size_t made = windows.documents.size();
  ASSERT_EQ(DesignFilter(d, &windows, false), 0);
  EXPECT_EQ(windows.documents.size(), made) << "no preview while the circuit view is off";

  CloseFilterResponseWindow(windows);
  EXPECT_TRUE(windows.IsClosed(preview));
  EXPECT_EQ(windows.Preview(), nullptr);
  // With no preview left, a second close must do nothing, so "close" is recorded once over both
  // calls.
  CloseFilterResponseWindow(windows);
  EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "close"), 1);
}

}  // namespace
}  // namespace filter
