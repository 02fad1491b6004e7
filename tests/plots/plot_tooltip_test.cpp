// The coordinates the tooltip shows under the mouse: axis values in their
// read-out formats, the state a digital curve holds, and the complex value
// of a polar chart in polar form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/axis_value_text.h"
#include "plots/plot_tooltip.h"

namespace {

// Area 1: X 0...1 over pixels 100...500, Y 0...10 over 200...0; the group
// is digital when asked, with states 0, 1, 0 at X 0, 0.5, 0.75.
struct Scene {
  explicit Scene(bool digital) {
    groups.resize(1);
    layout.groups.resize(1);
    PlotGroup& group = groups[0];
    group.PlotNumber = 1;
    group.Digital = digital ? 1 : 0;
    group.Column = {0, 1, 0, 0, 0, 0, 0, 0};
    group.RunFirstPoint = {0};
    group.RunLastPoint = {2};
    GroupLayout& g = layout.groups[0];
    g.plot = {100, 0, 500, 200};
    double xMin = 0, xMax = 1, yMin = 0, yMax = 10;
    g.mapping[kAxisX] = SetAxisMapping(kAxisX, true, xMin, xMax, 400, 500);
    g.mapping[kAxisY] = SetAxisMapping(kAxisY, true, yMin, yMax, 200, 0);
  }
  PlotScene View() const { return {groups, &layout}; }
  std::vector<PlotGroup> groups;
  PlotLayout layout;
};

const std::vector<std::vector<double>> kData = {{0, 0.5, 0.75}, {0, 3, 0}};

double Read(int column, int point) { return kData[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)]; }

TEST(PlotTooltipTest, TheTextIsThePlotCoordinatesUnderTheMouse) {
  const Scene analog(false), digital(true);
  const struct {
    const Scene* scene;
    Point point;
    std::string text;
  } cases[] = {
      {&analog, {300, 100}, "0.5,5"},
      {&analog, {50, 100}, ""},         // outside the plot
      {&digital, {340, 100}, "0.6,1"},  // the state set at 0.5 still holds
      {&digital, {480, 100}, "0.95,0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlotTooltipText(c.scene->View(), 0, c.point, Read), c.text) << c.point.x;
  EXPECT_EQ(PlotTooltipText(PlotScene{}, 0, {300, 100}, Read), "") << "nothing before a layout";
}

TEST(PlotTooltipTest, APolarChartShowsMagnitudeAndAngle) {
  Scene scene(false);
  scene.groups[0].ChartType = 1;
  GroupLayout& g = scene.layout.groups[0];
  g.chartCentre = {300, 100};
  g.chartRadius = 100;
  g.mapping[kAxisX] = {300, 50, true};
  g.mapping[kAxisY] = {100, -50, true};
  EXPECT_EQ(PlotTooltipText(scene.View(), 0, {350, 100}, Read), "1 0\u00b0");
  EXPECT_EQ(PlotTooltipText(scene.View(), 0, {300, 50}, Read), "1 90\u00b0");
}

TEST(PlotTooltipTest, ComplexValuesReadAsRealAndImaginaryParts) {
  const PlotGroup group;
  EXPECT_EQ(FormatComplexValue(group, 1, 2, false), "1+2j");
  EXPECT_EQ(FormatComplexValue(group, 1, -2, false), "1-2j");
  EXPECT_EQ(FormatComplexValue(group, 0, -2, true), "2 -90\u00b0");
}

}  // namespace
