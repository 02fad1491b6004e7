/*
 * Checks the dash patterns of pens and the strokes that dashed lines make of them.
 * BuildDashPattern gives alternating dash and gap lengths in pixels; CreatePen ties a pattern and
 * a drawing context to a DashedLine, MoveTo sets the start, and LineTo sends separate solid
 * strokes to the context. The context records each call as text, so the tests pin the order of the
 * calls as well as their coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dashed_line.h"
#include "shell/recording_draw_context.h"

namespace {

struct PatternCase {
  bool roundEnds;
  int width;
  int style;
  std::vector<int> pattern;
};

TEST(DashedLineTest, PatternsOfStylesAndWidths) {
  // Round ends lengthen what is drawn, so each stroke is shortened by the width, but not below 1,
  // and each gap grows by it: width 2, style 3 goes from 6,2,2,2 to 4,4,1,4.
  const std::vector<PatternCase> cases = {
      {false, 2, 3, {6, 2, 2, 2}},
      {true, 2, 3, {4, 4, 1, 4}},
      {false, 2, 8, {6, 4, 2, 4}},
      {false, 1, 0, {}},
      {false, 1, 1, {3, 1}},
      {true, 3, 2, {1, 6}},
      {true, 1, 7, {1, 4}},
      {false, 1, 4, {3, 1, 1, 1, 1, 1}},
      {false, 1, 5, {3, 1, 1, 1, 1, 1, 1, 1}},
      {false, 1, 10, {3, 2, 1, 2, 1, 2, 1, 2}},
      {false, 1, 11, {3, 1, 1, 1, 1, 1, 1, 1}},
      {false, 1, -1, {3, 1, 1, 1, 1, 1, 1, 1}},
      // A pen of no width dashes as one of a pixel.
      {false, 0, 1, {3, 1}},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(BuildDashPattern(c.roundEnds, c.width, c.style), c.pattern)
        << c.roundEnds << " " << c.width << " " << c.style;
}

TEST(DashedLineTest, DashesAndGapsAlongALine) {
  RecordingDrawContext dc;
  DashedLine line;
  EXPECT_EQ(line.CreatePen(dc, false, 1, 1, 4), SlotPen(4, 1, PenStyle::kSolid, PenCap::kFlat));
  line.MoveTo(0, 0);
  line.LineTo(10, 0);
  // Dash 3, gap 1: pixels 0-2, 4-6 and 8-9 (a line leaves out its last point).
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{
                            "MoveTo (0,0)", "LineTo (0,0) (3,0) pen 0 rop copy",
                            "MoveTo (4,0)", "LineTo (4,0) (7,0) pen 0 rop copy",
                            "MoveTo (8,0)", "LineTo (8,0) (10,0) pen 0 rop copy",
                        }));
}

TEST(DashedLineTest, APolylineKeepsOnePatternAcrossItsJoints) {
  RecordingDrawContext whole;
  DashedLine one;
  one.CreatePen(whole, false, 1, 1, 0);
  one.MoveTo(0, 0);
  one.LineTo(10, 0);
  RecordingDrawContext pieces;
  DashedLine three;
  three.CreatePen(pieces, false, 1, 1, 0);
  three.MoveTo(0, 0);
  three.LineTo(4, 0);
  three.LineTo(7, 0);
  // This piece begins on gap pixel 7; a pattern restarted at the joint would draw from 7 instead
  // of 8.
  three.LineTo(10, 0);
  EXPECT_EQ(pieces.Lines(), whole.Lines());
}

TEST(DashedLineTest, StepsTheMinorAxisAsTheLineRuns) {
  RecordingDrawContext dc;
  DashedLine line;
  line.CreatePen(dc, true, 1, 2, 0);  // dot 1, gap 2
  line.MoveTo(0, 0);
  // y is the longer axis: dots start at y 0, 3 and 6, with x a third of that. The last one falls
  // on the end point, which is left out, so only its MoveTo remains.
  line.LineTo(2, 6);
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{
                            "MoveTo (0,0)", "LineTo (0,0) (0,1) pen 0 rop copy",
                            "MoveTo (1,3)", "LineTo (1,3) (1,4) pen 0 rop copy",
                            "MoveTo (2,6)",
                        }));
}

TEST(DashedLineTest, WithoutAPatternLinesAreSolid) {
  RecordingDrawContext dc;
  DashedLine line;
  line.CreatePen(dc, false, 2, 0, 3);
  line.MoveTo(1, 1);
  line.LineTo(5, 1);
  line.LineTo(5, 9);
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"MoveTo (1,1)", "LineTo (1,1) (5,1) pen 0 rop copy",
                                                  "LineTo (5,1) (5,9) pen 0 rop copy"}));
}

}  // namespace
