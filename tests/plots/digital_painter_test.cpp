// Digital curves: the drawing of each logic state and of bus values.

#include <gtest/gtest.h>

#include <algorithm>

#include "expr/expression_bits.h"
#include "plots/digital_painter.h"
#include "shell/recording_draw_context.h"

namespace {

// Draws single stretches of a digital row into a recording context and compares the recorded
// primitives, point by point, with pixels worked out from one fixed row. A state packs the logic
// value in its low three bits and the strength above them, so 3 | kStrong is 11, while a bare 3
// has no strength and takes another shape. Bus values are checked as text first and then as an
// outline with that text inside.
constexpr int kStrong = 1 << 3;  // a strength above 0

// The expected pixels below derive from this row: top 100, bottom 120, hence middle 110 and height
// 20.
GroupLayout Row() {
  GroupLayout g;
  g.plot = {0, 0, 400, 200};
  g.clip = g.plot;
  g.digitalRowTop = 100;
  g.digitalRowBottom = 120;
  return g;
}

// Keeps only the names and points of the primitives, so pens, brushes and colours are not
// compared.
std::vector<std::string> Drawn(int state, int next) {
  RecordingDrawContext dc;
  DrawLogicSegment(dc, Row(), 10, 50, state, next);
  std::vector<std::string> primitives;
  for (const DrawRecord& r : dc.Records()) {
    std::string text = r.primitive;
    for (const DrawPoint& p : r.points) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    primitives.push_back(text);
  }
  return primitives;
}

TEST(DigitalPainterTest, EachStateHasItsShape) {
  EXPECT_EQ(Drawn(0 | kStrong, 0 | kStrong), (std::vector<std::string>{"MoveTo 10,120", "LineTo 10,120 50,120"}))
      << "'0' along the row bottom";
  EXPECT_EQ(Drawn(0 | kStrong, 3 | kStrong).back(), "LineTo 50,100 50,120") << "a rising edge at x1";
  EXPECT_EQ(Drawn(3 | kStrong, 3 | kStrong).back(), "LineTo 10,100 50,100") << "'1' along the row top";
  // The slant is 20 - 2 = 18 pixels: the top edge starts at 10 + 18 = 28 and the bottom edge ends
  // at 50 - 18 = 32.
  EXPECT_EQ(Drawn(1 | kStrong, 3 | kStrong).front(), "Polyline 28,101 50,101 32,119 10,119 28,101")
      << "'R' slants by the row height less 2";
  const auto has = [](const std::vector<std::string>& drawn, const std::string& primitive) {
    return std::find(drawn.begin(), drawn.end(), primitive) != drawn.end();
  };
  EXPECT_TRUE(has(Drawn(4 | kStrong, 0), "Rectangle 10,101 51,120")) << "'X' hatched";
  EXPECT_FALSE(has(Drawn(4 | kStrong, 0), "LineTo 10,110 50,110"));
  EXPECT_TRUE(has(Drawn(3, 0), "Rectangle 10,101 51,120")) << "no strength: drawn as 'Z'";
  EXPECT_TRUE(has(Drawn(3, 0), "LineTo 10,110 50,110")) << "'Z' is crossed in the middle";
}

TEST(DigitalPainterTest, BusValuesShowInTheirRadix) {
  PlotGroup group;
  group.yExpression.flags = expr_flags::kHex;
  EXPECT_EQ(BusText(group, 255), "FF");
  group.yExpression.flags = expr_flags::kBinary;
  EXPECT_EQ(BusText(group, 5), "101");
  group.yExpression.flags = 0;
  EXPECT_EQ(BusText(group, 5), "") << "a logic state";

  RecordingDrawContext dc;
  DrawBusSegment(dc, Row(), 10, 110, "FF");
  ASSERT_EQ(dc.Records().size(), 2u);
  EXPECT_EQ(dc.Records()[0].primitive, "Polyline");
  EXPECT_EQ(dc.Records()[1].text, "FF");
  RecordingDrawContext narrow;
  // Ten pixels cannot hold four digits, so the outline is the sole record.
  DrawBusSegment(narrow, Row(), 10, 20, "FFFF");
  EXPECT_EQ(narrow.Records().size(), 1u) << "no text where it does not fit";
}

}  // namespace
