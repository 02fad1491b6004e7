// A performance window's look: a new window takes the performance plots'
// defaults of the preferences, each element of the colour page's form lands
// in its own field of the window's record and back, and the plot draws with
// the record's background, grid, text colour, font and grid line.

#include <gtest/gtest.h>

#include "plots/performance_look.h"
#include "plots/plot_display.h"
#include "shell/preference_values.h"

namespace {

// Lets a PlotDisplay be built without a window: the area is fixed, and Draw drops its callback, so
// no drawing code runs through it.
class NoSurface : public PlotSurface {
 public:
  Rect Area() const override { return {0, 0, 100, 100}; }
  void Draw(const std::function<void(DrawContext&)>&) override {}
};

TEST(PerformanceLookTest, ANewWindowTakesThePerformancePlotDefaults) {
  // The test writes to the preferences that Prefs() hands out, so this copy is put back in the
  // last line. The checks in between are EXPECT, which carries on after a failure, so the restore
  // is still reached.
  const Preferences kept = Prefs();
  const struct {
    const char* attribute;
    int slot;
    // A pointer to member ties each attribute name to the window field it should fill, so one loop
    // sets the slots and another checks them. The slots differ, so a colour that lands in another
    // row's field is noticed.
    int PerformancePlotWindow::* field;
  } colours[] = {{"PFM Grid", 3, &PerformancePlotWindow::gridColour},
                 {"PFM Graph Background", 11, &PerformancePlotWindow::graphBackground},
                 {"PFM Track Color Back", 6, &PerformancePlotWindow::trackerBackground}};
  for (const auto& c : colours) DefaultAttribute(c.attribute).colour = static_cast<std::uint8_t>(c.slot);
  DefaultAttribute("PFM Text").colour = 13;
  DefaultAttribute("PFM Select").colour = 5;
  DefaultAttribute("PFM Window Background").colour = 1;
  Prefs().pfm.gridPattern = 3;
  PerformancePlotWindow window;
  LoadPerformanceDefaults(window);
  for (const auto& c : colours) EXPECT_EQ(window.*c.field, c.slot) << c.attribute;
  EXPECT_EQ(window.head.font.colour, 13);
  EXPECT_EQ(window.head.selectColour, 5);
  EXPECT_EQ(window.head.windowBackground, 1);
  EXPECT_EQ(window.gridPattern, 3);
  Prefs() = kept;
}

TEST(PerformanceLookTest, EachElementKeepsItsOwnPlaceInTheRecord) {
  PerformancePlotWindow window;
  AnalysisWindowSettings look;
  // The nine elements get the different values 21 to 29, so two that were swapped on the way into
  // the record cannot pass.
  look.textFont.colour = 21;
  look.gridColour = 22;
  look.graphBackground = 23;
  look.windowBackground = 24;
  look.selectColour = 25;
  look.selectBoxColour = 26;
  look.objectDefaultFont.colour = 27;
  look.trackerForeground.colour = 28;
  look.trackerBackground = 29;
  StorePerformanceLook(look, window);
  // The fields are listed in the order in which the values were given out, so entry i has to hold
  // 21 + i; entry 3, the window background, holds 24.
  const int stored[] = {window.head.font.colour,
                        window.gridColour,
                        window.graphBackground,
                        window.head.windowBackground,
                        window.head.selectColour,
                        window.head.selectBoxColour,
                        window.head.objectDefaultFont.colour,
                        window.trackerForeground.colour,
                        window.trackerBackground};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(stored[i], 21 + i) << "element " << i;
  const AnalysisWindowSettings back = PerformanceLookOf(window);
  EXPECT_EQ(back.textFont.colour, 21);
  EXPECT_EQ(back.trackerBackground, 29);
  EXPECT_EQ(back.objectDefaultFont.colour, 27);

  NoSurface surface;
  PlotDisplay display(surface);
  // Weight and pattern are set on the window itself, after the look was stored, so the display can
  // only have them from the record. The weight arrives as the display's grid width.
  window.gridWeight = 3;
  window.gridPattern = 1;
  ApplyPerformanceLook(window, display);
  EXPECT_EQ(display.style.backgroundSlot, 23);
  EXPECT_EQ(display.style.gridSlot, 22);
  EXPECT_EQ(display.style.textSlot, 21);
  // The one text colour has to reach two places, the style's text slot and the label font.
  EXPECT_EQ(display.labelFont.colour, 21);
  EXPECT_EQ(display.state.gridWidth, 3);
  EXPECT_EQ(display.state.gridPattern, 1);
}

}  // namespace
