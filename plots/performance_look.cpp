/*
 * Carries a performance window's look between the preferences, the window's record and the plot.
 * The record is the centre: defaults are loaded into it, the settings form is built from it and
 * stored back, and the plot is set from it. Both directions of the form run through PairLook, so
 * they cover the same elements. Storing a look does not touch the plot; ApplyPerformanceLook has
 * to follow for the change to be drawn.
 */
#include "plots/performance_look.h"

#include "plots/plot_display.h"
#include "shell/preference_values.h"

namespace {

// Every element of the look beside its place in the window's record; copy
// takes (look's, window's) in either direction.
template <class Look, class Window, class Copy>
void PairLook(Look& look, Window& window, Copy copy) {
  // A line added here works in both directions. The grid weight, grid pattern and sameYScales are
  // not paired, so storing a look leaves the window's values of these as they were.
  copy(look.textFont, window.head.font);
  copy(look.gridColour, window.gridColour);
  copy(look.graphBackground, window.graphBackground);
  copy(look.windowBackground, window.head.windowBackground);
  copy(look.selectColour, window.head.selectColour);
  copy(look.selectBoxColour, window.head.selectBoxColour);
  copy(look.objectDefaultFont, window.head.objectDefaultFont);
  copy(look.trackerForeground, window.trackerForeground);
  copy(look.trackerBackground, window.trackerBackground);
}

int ColourOf(const char* attribute) { return DefaultAttributeFont(attribute).colour; }

}  // namespace

void LoadPerformanceDefaults(PerformancePlotWindow& window) {
  window.head.font = DefaultAttributeFont("PFM Text");
  window.head.objectDefaultFont = DefaultAttributeFont("PFM Default Object");
  // The tracker foreground takes the whole font entry, its background below only a colour.
  window.trackerForeground = DefaultAttributeFont("PFM Track Color Fore");
  window.head.windowBackground = ColourOf("PFM Window Background");
  window.head.selectColour = ColourOf("PFM Select");
  window.head.selectBoxColour = ColourOf("PFM Select Box");
  window.gridColour = ColourOf("PFM Grid");
  window.graphBackground = ColourOf("PFM Graph Background");
  window.trackerBackground = ColourOf("PFM Track Color Back");
  window.gridWeight = Prefs().pfm.gridWeight;
  window.gridPattern = Prefs().pfm.gridPattern;
  window.sameYScales = Prefs().pfm.sameYScales;
}

AnalysisWindowSettings PerformanceLookOf(const PerformancePlotWindow& window) {
  AnalysisWindowSettings look;
  // The look is the first argument in both directions, so it is the target here and the source in
  // StorePerformanceLook.
  PairLook(look, window, [](auto& to, const auto& from) { to = from; });
  return look;
}

void StorePerformanceLook(const AnalysisWindowSettings& look, PerformancePlotWindow& window) {
  PairLook(look, window, [](const auto& from, auto& to) { to = from; });
}

void ApplyPerformanceLook(const PerformancePlotWindow& window, PlotDisplay& display) {
  display.style.backgroundSlot = window.graphBackground;
  display.style.gridSlot = window.gridColour;
  display.style.textSlot = window.head.font.colour;
  display.labelFont = window.head.font;
  display.state.gridWidth = window.gridWeight;
  display.state.gridPattern = window.gridPattern;
  display.objectPaint.selectionColour = window.head.selectColour;
  // The graph background is also set in the style above; the two must agree, or objects would be
  // painted against another colour than the graph's.
  display.objectPaint.plotBackground = window.graphBackground;
  display.objectPaint.windowBackground = window.head.windowBackground;
}
