/*
 * Pins the values a new FilterDesign starts with and the texts its two number formats give, which
 * the page and generation tests build on.
 */
#include "filter/filter_design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace filter {
namespace {

TEST(FilterDesignDefaults, RequirementAndTopologies) {
  FilterDesign active;
  EXPECT_NEAR(HalfPowerDecibels(), 3.010299956639812, 1e-15);
  EXPECT_EQ(active.settings.mode, (std::array<int, 5>{1, 1, 1, 1, 2}));
  EXPECT_EQ(active.settings.lowPassMode1.stopbandEdge, 2000);
  EXPECT_EQ(active.settings.highPassMode1.passbandEdge, 2000);
  EXPECT_EQ(active.settings.notchMode1.passbandWidth, 200);
  EXPECT_EQ(active.settings.bandMode2.q, 10);
  EXPECT_EQ(active.settings.delayMode2.delay, 0.001);
  EXPECT_EQ(active.settings.opampModel, "$IDEAL");
  EXPECT_EQ(active.formatPoly.SpecText(), "5G");
  EXPECT_EQ(active.formatComp.SpecText(), "5");
  EXPECT_EQ(active.GetStageTopology(1), kSallenKey);
  // The default circuit depends on the type: low-pass stages start as Sallen-Key, delay stages as
  // MFB, even at a number as high as 33.
  active.settings.type = kDelay;
  EXPECT_EQ(active.GetStageTopology(33), kMfb);

  FilterDesign passive(Variant::kPassive);
  // A passive filter has one topology, returned whatever stage is asked for.
  passive.settings.passiveTopology = 1;
  EXPECT_EQ(passive.GetStageTopology(4), 1);
  passive.SetDefaults();
  EXPECT_EQ(passive.settings.passiveTopology, 0);
  EXPECT_EQ(passive.settings.sourceLoadResistor, 50);
}

TEST(FilterDesignDefaults, NumbersOfTextsAndComponents) {
  FilterDesign design;
  EXPECT_EQ(FormatPolyNumber(design, std::sqrt(2.0)), "1.4142");
  EXPECT_EQ(FormatPolyNumber(design, 1000), "1000");
  // Five counts decimals, not digits: 2239480 becomes 2.23948MEG, whereas the polynomial format
  // cuts √2 to 1.4142.
  EXPECT_EQ(FormatCompNumber(design, 2239480), "2.23948MEG");
  EXPECT_EQ(FormatCompNumber(design, 1e-10), "100P");
}

}  // namespace
}  // namespace filter
