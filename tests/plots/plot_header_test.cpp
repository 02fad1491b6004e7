// The plot header: a title too wide for the window splits into two lines at
// the first blank after the first "=" from its middle, and either line is
// centred when it fits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/plot_header.h"
#include "shell/recording_draw_context.h"

namespace {

TEST(PlotHeaderTest, AWideTitleSplitsAfterTheValueOfTheFirstEqualsPastItsMiddle) {
  const struct {
    std::string title, first, second;
  } cases[] = {
      {"amp.cir Temperature=27 R1=1k C1=1u", "amp.cir Temperature=27", "R1=1k C1=1u"},
      {"amp.cir R1=1k Temperature=27", "amp.cir R1=1k Temperature=27", ""},  // no blank after it
      {"a long title without any value", "a long title without any value", ""},
  };
  for (const auto& c : cases) {
    const auto [first, second] = SplitPlotTitle(c.title);
    EXPECT_EQ(first, c.first) << c.title;
    EXPECT_EQ(second, c.second) << c.title;
  }
}

TEST(PlotHeaderTest, TheHeaderDrawsOverTheFirstPlotCentredInTwoLines) {
  RecordingDrawContext dc(kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8}));
  std::vector<PlotGroup> groups(1);
  groups[0].PlotNumber = 1;
  PlotLayout layout;
  layout.lineHeight = 14;
  layout.titleLines = 2;
  layout.groups.resize(1);
  layout.groups[0].plot = {40, 29, 200, 300};
  DrawPlotHeader(dc, groups, layout, {0, 0, 208, 400}, PlotStyle{}, "amp.cir Temperature=27 R1=1k C1=1u");
  std::vector<std::string> texts;
  for (const std::string& line : dc.Lines())
    if (line.rfind("DrawText", 0) == 0) texts.push_back(line);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("DrawText (40,1) (200,15) \"amp.cir Temperature=27\" flags 0", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("DrawText (40,15) (200,29) \"R1=1k C1=1u\" flags 1", 0), 0u) << texts[1];
  dc.Clear();
  DrawPlotHeader(dc, groups, layout, {0, 0, 208, 400}, PlotStyle{}, "");
  EXPECT_TRUE(dc.Lines().empty()) << "an empty title draws nothing";
}

}  // namespace
