// Graphic objects on plots: the "AObject" text form, the mapping of their
// points to the device, polygons beyond the edges, re-attaching to curves by
// alias id, and the nearest-point search tags and measures snap with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/nearest_curve_point.h"
#include "plots/plot_object.h"
#include "plots/plot_object_creation.h"
#include "plots/plot_object_curves.h"
#include "plots/plot_object_mapping.h"
#include "plots/plot_object_painter.h"
#include "plots/plot_object_section.h"
#include "plots/plot_object_tools.h"
#include "plots/plot_objects.h"
#include "plots/plot_text_anchor.h"
#include "shell/recording_draw_context.h"

namespace {

// Takes a PlotObject from section text through mapping, re-attachment, painting and selection to
// moving, resizing and removal. Context and Section feed the reader and writer, while Plot
// supplies the curves and layouts behind the frame that mapping, painting and editing share. An
// object refers to a curve by its index, with -1 for an absolute position, and by an alias id that
// finds the curve again once the list has changed. Most pixel figures rest on Plot's default
// ranges, where X 0 to 10 spans 100 to 500 and Y 0 to 1 climbs from 350 to 50.
constexpr int kDefaultLineColour = 1;

// An object read with this context and without an "Analysis" line gets analysis 1.
PlotObjectFileContext Context(int version = 0x70000) { return {version, 5, 0, kDefaultLineColour, 15}; }

// The lines come in by value, so a section made from kEveryKind leaves the table as it was.
KeptSection Section(std::vector<std::string> lines) { return {"[AObject]", std::move(lines)}; }

// One object of every kind, each line in the order the writer puts it.
const std::vector<std::vector<std::string>> kEveryKind = {
    {"Analysis=Transient", "Object=Line", "EndPoint=ArrowF", "w=0", "AliasID1=3", "Pos=0.001,2.5,0.002,-1.25"},
    {"Analysis=AC", "Object=Ellipse", "CFill=4", "CBorder=2", "Pos=1000,2000,3000,4000"},
    {"Analysis=Transient", "Object=Rectangle", "Rounded=True", "Weight=2", "Pattern=Dash", "w=1", "AliasID1=7",
     "Pos=1e-09,0.5,2e-09,0.75"},
    {"Analysis=DC", "Object=Diamond", "Fill Pattern=Cross", "Pos=10,20,30,40"},
    {"Analysis=Transient", "Object=Arc", "w=0", "AliasID1=3", "Pos=0.1,0.2,0.3,0.4"},
    {"Analysis=Transient", "Object=Pie", "CFill=12", "Pos=5,6,7,8"},
    {"Analysis=Transient", "Object=MeasureV", "Locked=True", "w=0", "AliasID1=3", "w2=1", "AliasID2=7",
     "Pos=0.001,0.5,0.003,0.25", "Posm=0.002", "Font=Height=-13,FStyle=0,Color=0,Name=Arial"},
    {"Analysis=Transient", "Object=Tag", "Locked=True", "w=0", "AliasID1=3", "Pos=0.001,0.632,0.0015,0.4",
     "Font=Height=-13,FStyle=1,Color=4,Name=Arial"},
    {"Analysis=AC", "Object=MeasureH", "Locked=True", "EndPoint=Arrow", "w=0", "AliasID1=2", "w2=0", "AliasID2=2",
     "Pos=100,-3,1000,-20", "Posm=-11.5", "Font=Height=-11,FStyle=0,Color=0,Name=Arial"},
    {"Analysis=Transient", "Object=Picture", "Pos=100,100,900,900"},
    {"Analysis=Transient", "Object=Poly", "CFill=3", "w=0", "AliasID1=3", "First=Yes", "Pos=MIN,MAX", "Pos=0.001,0.5",
     "Pos=1.234567891E-005,MIN", "Pos=MAX,-2.5"},
    {"Analysis=Transient", "Object=Text", "CFill=15", "CBorder=NONE", "Pos=5000,5000,5000,5000",
     "Font=Height=-13,FStyle=0,Color=0,Name=Arial", "Text=V(OUT) rises"},
};

// Text and order must match exactly, number spelling included: the rectangle has 1e-09 and the
// polygon 1.234567891E-005. The second line of each entry holds the object's kind and labels a
// failure.
TEST(PlotObjectSection, EveryKindWritesBackAsRead) {
  for (const auto& lines : kEveryKind) {
    const PlotObject object = ReadPlotObjectSection(Section(lines), Context());
    const KeptSection written = WritePlotObjectSection(object, Context());
    EXPECT_EQ(written.header, "[AObject]");
    EXPECT_EQ(written.lines, lines) << lines[1];
  }
}

TEST(PlotObjectSection, FieldsAsRead) {
  // The tests address kEveryKind by position: 10 is the polygon, 6 the vertical measure and 11 the
  // text. A new entry belongs at the end, or these indices must follow.
  const PlotObject poly = ReadPlotObjectSection(Section(kEveryKind[10]), Context());
  ASSERT_EQ(poly.vertices.size(), 4u);
  EXPECT_EQ(poly.vertices[0].xWord, kVertexMin);
  EXPECT_EQ(poly.vertices[0].yWord, kVertexMax);
  EXPECT_DOUBLE_EQ(poly.vertices[1].x, 0.001);
  EXPECT_EQ(poly.First, 1);
  const PlotObject measure = ReadPlotObjectSection(Section(kEveryKind[6]), Context());
  // The section also says "Locked=True", yet Kind() gives the bare kind, without such style bits.
  EXPECT_EQ(measure.Kind(), kObjectMeasureV);
  EXPECT_EQ(measure.curve2, 1);
  EXPECT_EQ(measure.alias2, 7);
  EXPECT_DOUBLE_EQ(measure.Posm, 0.002);
  EXPECT_EQ(measure.analysis, 1);
  const PlotObject text = ReadPlotObjectSection(Section(kEveryKind[11]), Context());
  // A section without a "w" line is not tied to a curve, which reads as -1.
  EXPECT_EQ(text.curve1, -1);
  EXPECT_EQ(text.style.colour, kNoColour);
  EXPECT_EQ(text.text, "V(OUT) rises");
  // Without "Analysis" an object belongs to the kind read for.
  PlotObjectFileContext ac = Context();
  // The kind read for counts from 0, an object's analysis from 1, so kind 1 gives analysis 2.
  // Analysis 0 is left for objects of no known kind.
  ac.analysisKind = 1;
  EXPECT_EQ(ReadPlotObjectSection(Section({"Object=Line", "Pos=1,2,3,4"}), ac).analysis, 2);
}

// Damaged sections give objects that are never drawn or hit, and no crash.
TEST(PlotObjectSection, BadInputGivesHarmlessObjects) {
  struct Case {
    std::vector<std::string> lines;
    std::uint16_t kind;
    int analysis;
    // The first and the last of the four position numbers, enough to tell a full list from a short
    // or broken one: "1,2" leaves Y2 at 0, and "x,,,y,9,9" leaves both at 0.
    double x1, y2;
  };
  const Case cases[] = {
      {{"Object=Blob", "Pos=1,2,3,4"}, 0, 1, 1, 4},
      {{"Object=Line", "Pos=1,2"}, kObjectLine, 1, 1, 0},
      {{"Object=Line", "Pos=x,,,y,9,9"}, kObjectLine, 1, 0, 0},
      {{"Object=Line", "Pos"}, kObjectLine, 1, 0, 0},
      {{"Analysis=Noise", "Object=Text", "Text"}, kObjectText, 0, 0, 0},
      {{"Pos=MIN,MAX", "Object=Poly", "Pos=", "Pos=MAX"}, kObjectPoly, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const PlotObject object = ReadPlotObjectSection(Section(c.lines), Context());
    // An unknown object name gives kind 0, but its position is still read; an unknown analysis
    // gives 0 and leaves the kind intact.
    EXPECT_EQ(object.Kind(), c.kind) << c.lines[0];
    EXPECT_EQ(object.analysis, c.analysis) << c.lines[0];
    EXPECT_DOUBLE_EQ(object.X1, c.x1) << c.lines[0];
    EXPECT_DOUBLE_EQ(object.Y2, c.y2) << c.lines[0];
  }
  // A vertex before the kind is read as a position of a kind without one.
  const PlotObject poly = ReadPlotObjectSection(Section(cases[5].lines), Context());
  // The empty "Pos=" and the half "Pos=MAX" each still add a vertex.
  EXPECT_EQ(poly.vertices.size(), 2u);
}

TEST(PlotObjectSection, StoringReplacesOnlyTheObjectSections) {
  // Two sections with the same foreign header stand round the objects, told apart by their lines,
  // to show that neither is lost, merged or moved.
  KeptBlock block{{{"[Tools]", {"Pos=Left"}}, Section(kEveryKind[0]), Section(kEveryKind[1]), {"[Tools]", {"Pos=Top"}}}};
  std::vector<PlotObject> objects = ReadPlotObjects(block, Context());
  ASSERT_EQ(objects.size(), 2u);
  objects.erase(objects.begin());
  StorePlotObjects(block, objects, Context());
  ASSERT_EQ(block.sections.size(), 3u);
  EXPECT_EQ(block.sections[0].lines, std::vector<std::string>{"Pos=Left"});
  // The remaining object is written where the object sections stood, between the two others.
  EXPECT_EQ(block.sections[1].lines, kEveryKind[1]);
  EXPECT_EQ(block.sections[2].lines, std::vector<std::string>{"Pos=Top"});
  // With no object section to replace, the new one goes to the end.
  KeptBlock empty{{{"[Tools]", {"Pos=Left"}}}};
  StorePlotObjects(empty, objects, Context());
  EXPECT_EQ(empty.sections.back().header, "[AObject]");
}

// ---------------------------------------------------------------- mapping

// Curves on a 400 x 300 plot at (100, 50) of a 600 x 400 drawing area.
struct Plot {
  explicit Plot(int count = 1) : curves(static_cast<std::size_t>(count)), layouts(static_cast<std::size_t>(count)) {
    for (int c = 0; c < count; ++c) {
      // Ids start at 10, so an alias id cannot be mistaken for an index in these small plots.
      curves[static_cast<std::size_t>(c)].AliasID = 10 + c;
      curves[static_cast<std::size_t>(c)].PlotNumber = 1;
      // Curve c reads X from column 2c and Y from 2c + 1; Store lists its columns in that order.
      curves[static_cast<std::size_t>(c)].Column = {2 * c, 2 * c + 1};
      SetRanges(c, 0, 10, 0, 1);
    }
  }
  void SetRanges(int c, double x0, double x1, double y0, double y1, bool logX = false) {
    PlotGroup& group = curves[static_cast<std::size_t>(c)];
    group.AxisMin = {x0, y0};
    group.AxisMax = {x1, y1};
    GroupLayout& layout = layouts[static_cast<std::size_t>(c)];
    layout.plot = {100, 50, 500, 350};
    // After the limits come the length of the axis and the pixel where its maximum lands: 400 and
    // 500 for X, 300 and 50 for Y. The second argument means linear, hence the negation.
    layout.mapping[kAxisX] = SetAxisMapping(kAxisX, !logX, group.AxisMin[0], group.AxisMax[0], 400, 500);
    layout.mapping[kAxisY] = SetAxisMapping(kAxisY, true, group.AxisMin[1], group.AxisMax[1], 300, 50);
  }
  // Made anew on each call, so a test asks for a new frame after changing ranges or curves.
  PlotObjectFrame Frame() const { return {{0, 0, 600, 400}, curves, layouts}; }

  std::vector<PlotGroup> curves;
  std::vector<GroupLayout> layouts;
};

TEST(PlotObjectMapping, AbsolutePointsStayWhereTheyAreAtAnyZoom) {
  Plot plot;
  for (const auto& [x0, x1] : {std::pair{0.0, 10.0}, std::pair{2.0, 3.0}, std::pair{-1e6, 1e6}}) {
    // Both axes take the new range, so an absolute point that leaned on either of them would move.
    plot.SetRanges(0, x0, x1, x0, x1);
    EXPECT_EQ(DataToDevice(plot.Frame(), -1, 5000, 5000), (DrawPoint{300, 200}));
    // A curve that is not drawn now counts as absolute.
    EXPECT_EQ(DataToDevice(plot.Frame(), 7, 5000, 5000), (DrawPoint{300, 200}));
  }
  // Absolute coordinates run from 0 to 10000 over the whole drawing area, not the plot: 150 of 600
  // pixels gives 2500, and so does 100 of 400. Y counts downwards from the top.
  EXPECT_DOUBLE_EQ(DeviceToData(plot.Frame(), 150, -1, kAxisX), 2500);
  EXPECT_DOUBLE_EQ(DeviceToData(plot.Frame(), 100, -1, kAxisY), 2500);
}

TEST(PlotObjectMapping, AttachedPointsFollowTheAxes) {
  Plot plot;
  EXPECT_EQ(DataToDevice(plot.Frame(), 0, 5, 0.5), (DrawPoint{300, 200}));
  plot.SetRanges(0, 5, 10, 0, 1);
  // The value 5 is now the axis minimum and falls on the left edge.
  EXPECT_EQ(DataToDevice(plot.Frame(), 0, 5, 0.5), (DrawPoint{100, 200}));
  plot.SetRanges(0, 1, 1000, 0, 1, true);
  // Three decades share 400 pixels, so 10 lies a third of the way: 100 + 133.
  EXPECT_EQ(DataToDevice(plot.Frame(), 0, 10, 1), (DrawPoint{233, 50}));
  // A whole pixel cannot give the value back exactly: 133 of 400 pixels comes to about 9.94, which
  // the tolerance allows.
  EXPECT_NEAR(DeviceToData(plot.Frame(), 233, 0, kAxisX), 10, 0.1);
}

TEST(PlotObjectMapping, PolygonWordsReachBeyondTheEdges) {
  Plot plot;
  PlotObject poly;
  poly.kindWord = kObjectPoly;
  poly.curve1 = 0;
  // Each vertex is X, its word, Y, its word. The number counts when the word is kVertexNumber and
  // is ignored for MIN and MAX.
  poly.vertices = {{0, kVertexMin, 0, kVertexMin}, {0, kVertexMax, 0, kVertexMax}, {5, kVertexNumber, 0.5, kVertexNumber}};
  // The words reach half the plot's size past its edge: 100 - 200 across and 350 + 150 down.
  EXPECT_EQ(PolyVertexToDevice(plot.Frame(), poly, 0), (DrawPoint{-100, 500}));
  EXPECT_EQ(PolyVertexToDevice(plot.Frame(), poly, 1), (DrawPoint{700, -100}));
  EXPECT_EQ(PolyVertexToDevice(plot.Frame(), poly, 2), (DrawPoint{300, 200}));
  plot.SetRanges(0, 10, 0, 1, 0);  // both axes reversed
  // MIN follows the smaller value, not the left or bottom edge. With the axis reversed, 0 lies at
  // the right and top, so the corner changes sides.
  EXPECT_EQ(PolyVertexToDevice(plot.Frame(), poly, 0), (DrawPoint{700, -100}));
  EXPECT_EQ(PolyVertexToDevice(plot.Frame(), poly, 1), (DrawPoint{-100, 500}));
}

TEST(PlotObject, NormalizingByANegativeValueSwapsMinAndMax) {
  PlotObject poly;
  poly.vertices = {{1, kVertexMin, 4, kVertexNumber}, {2, kVertexNumber, 0, kVertexMin}, {3, kVertexMax, 0, kVertexMax}};
  NormalizePolyObject(poly, -2);
  // Dividing by -2 turns 4 into -2 and reverses the order of the Y values, so a Y of MIN has to
  // become MAX and the other way round.
  EXPECT_DOUBLE_EQ(poly.vertices[0].y, -2);
  EXPECT_EQ(poly.vertices[0].xWord, kVertexMin);  // X is not normalized
  EXPECT_EQ(poly.vertices[1].yWord, kVertexMax);
  EXPECT_EQ(poly.vertices[2].yWord, kVertexMin);
  NormalizePolyObject(poly, 4);
  EXPECT_DOUBLE_EQ(poly.vertices[0].y, -0.5);
  // A positive divisor keeps the order, so the word swapped before stays as it is.
  EXPECT_EQ(poly.vertices[1].yWord, kVertexMax);
  // A list of 3 grows to 6, which makes index 5 usable; the return value 0 goes with success.
  EXPECT_EQ(ReservePolyPoints(poly, 5), 0);
  EXPECT_EQ(poly.vertices.size(), 6u);
}

// ---------------------------------------------------------------- curves

TEST(PlotObjectCurves, ObjectsLeaveWithTheirCurveAndComeBackWithItsAlias) {
  Plot plot(3);
  PlotObject tag;
  tag.kindWord = kObjectTag;
  tag.analysis = 1;
  tag.curve1 = 2;
  tag.alias1 = 12;
  // The copies differ from the tag in one respect each: no curve, a curve index without an alias,
  // and another analysis.
  PlotObject absolute = tag;
  absolute.curve1 = -1;
  absolute.alias1 = -1;
  PlotObject old = tag;  // from a file without alias ids
  old.curve1 = 1;
  old.alias1 = 0;
  PlotObject ac = tag;
  ac.analysis = 2;
  std::vector<PlotObject> objects{tag, absolute, old, ac};
  plot.curves.erase(plot.curves.begin() + 2);
  // Kind 0 goes with analysis 1. Alias 12 is gone, so the tag is orphaned, while the object with
  // alias 0 takes 11 from the curve its index points at.
  ReattachPlotObjects(objects, plot.curves, 0);
  EXPECT_TRUE(objects[0].Orphaned());
  EXPECT_FALSE(objects[1].Orphaned());
  EXPECT_EQ(objects[1].curve1, -1);
  EXPECT_EQ(objects[2].alias1, 11);
  EXPECT_FALSE(objects[3].Orphaned());  // another kind is left alone
  // A row with the alias id comes back at another index.
  PlotGroup back;
  back.AliasID = 12;
  // Inserting in front makes the ids 12, 10, 11 and shifts each index, so an object that went by
  // its old index would land on the wrong curve.
  plot.curves.insert(plot.curves.begin(), back);
  ReattachPlotObjects(objects, plot.curves, 0);
  EXPECT_FALSE(objects[0].Orphaned());
  EXPECT_EQ(objects[0].curve1, 0);
  EXPECT_EQ(objects[2].curve1, 2);  // its alias found it where its curve went
  EXPECT_EQ(CurveAliasId(plot.curves, 0), 12);
  // An index past the end and an unknown alias both give -1, the same value that marks an absolute
  // object.
  EXPECT_EQ(CurveAliasId(plot.curves, 9), -1);
  EXPECT_EQ(GroupByAliasId(plot.curves, 99), -1);
}

TEST(PlotObjectCurves, AMeasureIsOrphanedByEitherCurve) {
  Plot plot(2);
  PlotObject measure;
  measure.kindWord = kObjectMeasureV;
  measure.analysis = 1;
  measure.curve1 = 0;
  measure.alias1 = 10;
  measure.curve2 = 1;
  measure.alias2 = 11;
  std::vector<PlotObject> objects{measure};
  // The first curve, alias 10, is still there; losing the second is enough.
  plot.curves.pop_back();
  ReattachPlotObjects(objects, plot.curves, 0);
  EXPECT_TRUE(objects[0].Orphaned());
}

// ---------------------------------------------------------------- nearest point

struct Store {
  std::vector<std::vector<double>> columns;
  // Counts the values fetched, which is how a test can see that a search stopped early.
  int reads = 0;
  PointReader Reader() {
    // The reader keeps a pointer to this store, so the store must stay alive and in place while
    // the reader is used.
    return [this](int column, int point) {
      ++reads;
      return columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)];
    };
  }
};

// One run from point 0 to last, which is an index and belongs to the run: four stored points need
// 3.
void SetRun(PlotGroup& group, int last) {
  group.RunFirstPoint = {0};
  group.RunLastPoint = {last};
  group.LastPoint = last;
}

TEST(NearestCurvePoint, FindsTheSegmentUnderThePoint) {
  Plot plot(2);
  // Curve 0 rises from (0, 0) to (10, 1), stored twice at (5, 0.5); curve 1
  // is flat at 0.5.
  Store store{{{0, 5, 5, 10}, {0, 0.5, 0.5, 1}, {0, 3, 6, 10}, {0.5, 0.5, 0.5, 0.5}}};
  SetRun(plot.curves[0], 3);
  SetRun(plot.curves[1], 3);
  const PointReader read = store.Reader();
  // Near (2.5, 0.25) on curve 0: device (200, 275).
  NearestCurvePoint near = FindNearestCurvePoint(plot.Frame(), read, {201, 270}, 0, false);
  EXPECT_EQ(near.curve, 0);
  EXPECT_EQ(near.point, 0);
  // The foot of the perpendicular gives X, not the mouse position. On the segment from (100, 350)
  // to (300, 200) it lies about 0.515 of the way along, so X is near 2.58, while the mouse stands
  // at 2.525.
  EXPECT_NEAR(near.xAtFoot, 2.6, 0.1);
  // Close to the flat curve: the area's other curve is found...
  near = FindNearestCurvePoint(plot.Frame(), read, {450, 205}, 0, false);
  // The flat curve passes at Y 200, 5 pixels away, whereas curve 0 is near Y 88 there. Its points
  // lie at X 100, 220, 340 and 500, so 450 falls in the segment that starts at point 2.
  EXPECT_EQ(near.curve, 1);
  EXPECT_EQ(near.point, 2);
  // ... but not when only curve 0 is searched.
  EXPECT_EQ(FindNearestCurvePoint(plot.Frame(), read, {450, 205}, 0, true).curve, 0);
  // Both curves pass (5, 0.5): the end of curve 0's first segment is hit
  // exactly, which wins and ends the search.
  store.reads = 0;
  near = FindNearestCurvePoint(plot.Frame(), read, {300, 200}, 0, false);
  EXPECT_EQ(near.curve, 0);
  EXPECT_EQ(near.point, 0);
  EXPECT_DOUBLE_EQ(near.xAtFoot, 5);
  const int stoppedReads = store.reads;
  store.reads = 0;
  // This point lies on neither curve, so the search cannot end at an exact hit and its count
  // serves as the yardstick.
  FindNearestCurvePoint(plot.Frame(), read, {301, 210}, 0, false);
  EXPECT_LT(stoppedReads, store.reads);
  // A curve that is not drawn finds nothing.
  EXPECT_EQ(FindNearestCurvePoint(plot.Frame(), read, {300, 200}, 5, false).point, -1);
}

TEST(NearestCurvePoint, SegmentDistance) {
  struct Case {
    DrawPoint at, start, end;
    // The square of the distance in pixels: (-3, 4) is 3 and 4 away from the end at the origin, so
    // 25.
    double squared;
    int footX;
  };
  const Case cases[] = {
      {{5, 5}, {0, 0}, {10, 0}, 25, 5},   // above a horizontal segment
      {{-3, 4}, {0, 0}, {10, 0}, 25, 0},  // beyond the first end: that end
      {{20, 0}, {0, 0}, {10, 0}, 100, 10},
      {{5, 5}, {0, 0}, {10, 10}, 0, 5},
      {{3, 7}, {0, 0}, {0, 10}, 9, 0},    // vertical: a denominator of 1e-6
  };
  for (const Case& c : cases) {
    const SegmentDistance d = DistanceToSegment(c.at, c.start, c.end);
    // The tolerance leaves room for the tiny denominator, which makes the vertical case slightly
    // inexact.
    EXPECT_NEAR(d.squared, c.squared, 1e-3) << c.at.x << "," << c.at.y;
    EXPECT_EQ(d.footX, c.footX) << c.at.x << "," << c.at.y;
  }
}

// ---------------------------------------------------------------- painting

std::vector<DrawRecord> Drawn(const Plot& plot, const std::vector<PlotObject>& objects, const char* primitive,
                              PlotObjectPaint paint = {}) {
  // A new context for each call, so the records of one painting do not mix with those of another.
  // The matching ones are copied out, since the context ends with the function.
  RecordingDrawContext dc;
  DrawPlotObjects(dc, plot.Frame(), objects, paint);
  std::vector<DrawRecord> found;
  for (const DrawRecord& record : dc.Records())
    if (record.primitive == primitive) found.push_back(record);
  return found;
}

PlotObject TagAt(double x, double y) {
  PlotObject tag;
  tag.kindWord = kObjectTag | kStyleLocked;
  tag.analysis = 1;
  tag.curve1 = tag.curve2 = 0;
  // The first point is the data point the tag refers to, the second the place of its text.
  tag.X1 = x;
  tag.Y1 = y;
  tag.X2 = x + 1;
  tag.Y2 = y + 0.2;
  return tag;
}

TEST(PlotObjectPainter, ATagKeepsPointingAtItsDataPointAfterAZoom) {
  Plot plot;
  PlotObjectPaint paint;
  paint.tagFormat.style = 'G';
  paint.tagFormat.digits = 4;
  const std::vector<PlotObject> objects{TagAt(2.5, 0.25)};
  for (const auto& [x0, x1] : {std::pair{0.0, 10.0}, std::pair{2.0, 4.0}}) {
    plot.SetRanges(0, x0, x1, 0, 1);
    const DrawPoint point = DataToDevice(plot.Frame(), 0, 2.5, 0.25);
    const std::vector<DrawRecord> lines = Drawn(plot, objects, "LineTo", paint);
    // Two strokes are drawn, and the first must end on the data point. The count is fatal because
    // the next line takes the first record.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.back(), point) << "zoomed to " << x0 << "..." << x1;
    const std::vector<DrawRecord> texts = Drawn(plot, objects, "TextOut", paint);
    ASSERT_EQ(texts.size(), 1u);
    // Four digits in style G print the tag's own coordinates without trailing zeros, whatever the
    // zoom.
    EXPECT_EQ(texts[0].text, "2.5,0.25");
  }
}

TEST(PlotObjectPainter, OnlyTheObjectsOfThePassKindAndCurvesAreDrawn) {
  Plot plot;
  PlotObject text;
  text.kindWord = kObjectText;
  text.analysis = 1;
  text.curve1 = -1;
  text.X1 = text.Y1 = 5000;
  text.style.colour = kNoColour;
  text.text = "note";
  PlotObject under = text;
  // First moves an object from the default pass to pass 1, so each pass draws exactly one of the
  // five texts.
  under.First = 1;
  PlotObject ac = text;
  ac.analysis = 2;
  PlotObject orphan = text;
  orphan.style.state = kStateOrphaned;
  PlotObject gone = text;
  // The plot has one curve, so index 4 refers to nothing and the text is skipped.
  gone.curve1 = 4;
  const std::vector<PlotObject> objects{text, under, ac, orphan, gone};
  EXPECT_EQ(Drawn(plot, objects, "TextOut").size(), 1u);
  PlotObjectPaint first;
  first.pass = 1;
  EXPECT_EQ(Drawn(plot, objects, "TextOut", first).size(), 1u);
  // The absolute text stands on the middle of the drawing area.
  const DrawRecord drawn = Drawn(plot, objects, "TextOut").front();
  // 5000 of 10000 across a drawing area 600 wide gives 300.
  EXPECT_EQ(drawn.points.front().x, 300);
}

TEST(PlotObjectPainter, AColourLikeTheBackgroundIsDrawnInContrastAndKept) {
  Plot plot;
  PlotObject text;
  text.kindWord = kObjectText;
  text.analysis = 1;
  text.curve1 = 0;
  text.X1 = 5;
  text.Y1 = 0.5;
  text.style.colour = kNoColour;
  text.font.colour = 15;
  text.text = "white on white";
  const std::vector<PlotObject> objects{text};
  const DrawRecord drawn = Drawn(plot, objects, "TextOut").front();
  // The contrast colour goes into the drawing state alone; the object's own font colour must come
  // through painting untouched, or saving it would store the substitute.
  EXPECT_EQ(drawn.state.textSlot, 0);
  EXPECT_EQ(objects[0].font.colour, 15);
}

TEST(PlotObjectPainter, ShapesAndPolygons) {
  Plot plot;
  PlotObject rectangle;
  rectangle.kindWord = kObjectRectangle;
  rectangle.analysis = 1;
  rectangle.curve1 = 0;
  // The first point stays at its default (0, 0), which maps to the bottom left corner (100, 350).
  rectangle.X2 = 5;
  rectangle.Y2 = 0.5;
  PlotObject poly;
  poly.kindWord = kObjectPoly;
  poly.analysis = 1;
  poly.curve1 = 0;
  poly.style.fillColour = 3;
  // A triangle whose base runs from beyond the left edge to beyond the right one, with its tip at
  // (5, 1).
  poly.vertices = {{0, kVertexMin, 0, kVertexNumber}, {5, kVertexNumber, 1, kVertexNumber}, {0, kVertexMax, 0, kVertexNumber}};
  const std::vector<PlotObject> objects{rectangle, poly};
  const std::vector<DrawRecord> rectangles = Drawn(plot, objects, "Rectangle");
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(rectangles[0].points.front(), (DrawPoint{100, 350}));
  const std::vector<DrawRecord> polygons = Drawn(plot, objects, "Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  // The three vertices are followed by the first one again.
  EXPECT_EQ(polygons[0].points.size(), 4u);  // closed
  EXPECT_EQ(polygons[0].points.front(), (DrawPoint{-100, 350}));
  // MAX lands 200 pixels, half the plot's width, past the right edge at 500.
  EXPECT_EQ(polygons[0].points[2], (DrawPoint{700, 350}));
}

TEST(PlotObjectPainter, AMeasureWritesItsDistanceOnItsDimensionLine) {
  Plot plot;
  PlotObjectPaint paint;
  paint.tagFormat.style = 'G';
  paint.tagFormat.digits = 4;
  PlotObject measure;
  measure.kindWord = kObjectMeasureV | kStyleArrowF;
  measure.analysis = 1;
  measure.curve1 = measure.curve2 = 0;
  measure.X1 = 2;
  measure.Y1 = 0.2;
  measure.X2 = 8;
  measure.Y2 = 0.8;
  // The position of the dimension line on the axis across the measured one: an X of 5 for a
  // vertical measure, which maps to device X 300.
  measure.Posm = 5;
  PlotObject across = measure;
  across.kindWord = kObjectMeasureH;
  // For the horizontal measure the same field is a Y value.
  across.Posm = 0.5;
  RecordingDrawContext dc;
  DrawPlotObjects(dc, plot.Frame(), {measure}, paint);
  std::vector<std::string> texts;
  int dimensionLines = 0;
  for (const DrawRecord& record : dc.Records()) {
    if (record.primitive == "DrawText") texts.push_back(record.text);
    // Keeps the strokes that stand upright at X 300; arrow strokes and extension lines do not have
    // both ends there.
    if (record.primitive == "LineTo" && record.points.size() == 2 && record.points[0].x == 300 && record.points[1].x == 300)
      ++dimensionLines;
  }
  // The vertical measure writes the difference in Y, 0.8 - 0.2.
  EXPECT_EQ(texts, std::vector<std::string>{"0.6"});
  EXPECT_EQ(dimensionLines, 2) << "from either end towards the text, at the measure's X";
  // The context goes on recording, so the first measure's text has to go before the second is
  // drawn.
  dc.Clear();
  DrawPlotObjects(dc, plot.Frame(), {across}, paint);
  texts.clear();
  for (const DrawRecord& record : dc.Records())
    if (record.primitive == "DrawText") texts.push_back(record.text);
  // The horizontal measure writes the difference in X, 8 - 2.
  EXPECT_EQ(texts, std::vector<std::string>{"6"});
}

TEST(PlotObjectSelection, ABoxSelectsWhatItTouchesAndAClickHitsTheLastObject) {
  Plot plot;
  PlotObjectPaint paint;
  PlotObject line;
  line.kindWord = kObjectLine;
  line.analysis = 1;
  line.curve1 = 0;
  line.X1 = 1;
  line.Y1 = 0.5;
  line.X2 = 3;
  line.Y2 = 0.5;  // a flat line: its thin bounds grow by 4
  PlotObject far = line;
  far.X1 = 8;
  far.X2 = 9;
  PlotObject other = line;
  other.analysis = 2;
  // The first and last objects coincide, which is what lets the click below show which one is
  // taken.
  std::vector<PlotObject> objects{line, far, other, line};
  RecordingDrawContext dc;
  // (1, 0.5) ... (3, 0.5) lie at x 140 ... 220, y 200.
  EXPECT_TRUE(SelectPlotObjectsInRect(dc, plot.Frame(), objects, paint, {150, 190, 160, 195}, kBoxSelect));
  EXPECT_TRUE(objects[0].Selected());
  EXPECT_FALSE(objects[1].Selected());
  EXPECT_FALSE(objects[2].Selected()) << "another kind's objects take no part";
  // The result tells whether the selection changed; the same box a second time changes nothing.
  EXPECT_FALSE(SelectPlotObjectsInRect(dc, plot.Frame(), objects, paint, {150, 190, 160, 195}, kBoxSelect));
  // Toggling turns off what the first box selected, so this counts as a change again.
  EXPECT_TRUE(SelectPlotObjectsInRect(dc, plot.Frame(), objects, paint, {150, 190, 160, 195}, kBoxToggle));
  EXPECT_FALSE(objects[0].Selected());
  objects[1].style.state = kStateSelected;
  SelectPlotObjectsInRect(dc, plot.Frame(), objects, paint, {150, 190, 160, 195}, kBoxSelect);
  EXPECT_FALSE(objects[1].Selected()) << "outside the box: deselected";
  // Objects 0 and 3 both lie 2 pixels away; the later one, drawn on top, wins. At Y 230 the line
  // is 30 pixels off and nothing is hit.
  EXPECT_EQ(PlotObjectAt(dc, plot.Frame(), objects, paint, {180, 202}), 3);
  EXPECT_EQ(PlotObjectAt(dc, plot.Frame(), objects, paint, {180, 230}), -1);
}

TEST(PlotTextAnchor, ATextChangesItsAnchorAndStaysWhereItIsOnTheScreen) {
  Plot plot(2);
  plot.curves[0].yText = "V(OUT)";
  plot.curves[1].yText = "V(IN)";
  PlotObject text;
  text.kindWord = kObjectText;
  text.curve1 = -1;
  text.X1 = 5000;
  text.Y1 = 5000;
  // The last argument is the curve under the text, with -1 for none. With nothing to attach to,
  // there is no choice to offer.
  TextAnchorChoice lonely = InitTextAnchor(plot.Frame(), text, -1);
  EXPECT_FALSE(lonely.relative);
  EXPECT_FALSE(lonely.radiosEnabled) << "absolute with no curve under it";
  TextAnchorChoice choice = InitTextAnchor(plot.Frame(), text, 1);
  EXPECT_TRUE(choice.radiosEnabled);
  // The list of curves stays disabled until the text is made relative.
  EXPECT_FALSE(choice.listEnabled);
  // Fills the list with the curves' Y texts and preselects the curve given at the start.
  ChooseRelative(plot.Frame(), choice, true);
  ASSERT_EQ(choice.curves.size(), 2u);
  EXPECT_EQ(choice.curves[1].first, "V(IN)");
  EXPECT_EQ(choice.selection, 1) << "the curve under the text";
  ApplyTextAnchor(plot.Frame(), choice, text);
  EXPECT_EQ(text.curve1, 1);
  EXPECT_EQ(text.alias1, 11);
  // The absolute middle of the drawing area is pixel (300, 200). Applying the choice converts that
  // pixel to the curve's units, so the stored numbers change while the place does not.
  EXPECT_EQ(DataToDevice(plot.Frame(), 1, text.X1, text.Y1), (DrawPoint{300, 200}));
  // Started again from an attached text, the selection comes from the text's own curve.
  choice = InitTextAnchor(plot.Frame(), text, 1);
  EXPECT_EQ(choice.selection, 1);
  ChooseAbsolute(choice);
  EXPECT_EQ(choice.selection, -1);
  ApplyTextAnchor(plot.Frame(), choice, text);
  EXPECT_EQ(text.curve1, -1);
  // The way back through the same pixel must restore the original numbers, so switching there and
  // back does not make the text drift.
  EXPECT_NEAR(text.X1, 5000, 1e-9);
  EXPECT_NEAR(text.Y1, 5000, 1e-9);
}

TEST(PlotObjectMove, MovedObjectsKeepTheirShapeOnTheScreen) {
  Plot plot(2);
  // Different ranges for the second curve, so keeping the old data values after the change of
  // curve would put the shape elsewhere.
  plot.SetRanges(1, 0, 100, -5, 5);
  PlotObject rectangle;
  rectangle.kindWord = kObjectRectangle;
  rectangle.curve1 = rectangle.curve2 = 0;
  rectangle.X1 = 1;
  rectangle.Y1 = 0.5;
  rectangle.X2 = 3;
  rectangle.Y2 = 0.75;
  // The shift is in pixels: the corners at (140, 200) and (220, 125) go to (150, 180) and (230,
  // 105). In curve 1's units the first X then reads 12.5 instead of 1.
  MovePlotObject(plot.Frame(), rectangle, 10, -20, 1);
  EXPECT_EQ(rectangle.curve1, 1) << "re-anchored on the curve under the mouse";
  EXPECT_EQ(rectangle.alias1, 11);
  EXPECT_EQ(DataToDevice(plot.Frame(), 1, rectangle.X1, rectangle.Y1), (DrawPoint{150, 180}));
  EXPECT_EQ(DataToDevice(plot.Frame(), 1, rectangle.X2, rectangle.Y2), (DrawPoint{230, 105}));
  PlotObject tag = TagAt(5, 0.5);
  MovePlotObject(plot.Frame(), tag, 40, 0, 1);
  EXPECT_EQ(tag.curve1, 0) << "a tag stays on its curve";
  EXPECT_DOUBLE_EQ(tag.X1, 5) << "and on its point";
  // 40 pixels are one unit of X, so the text goes from 6 to 7.
  EXPECT_NEAR(tag.X2, 7, 1e-9) << "its text moves";
  PlotObject poly;
  poly.kindWord = kObjectPoly;
  poly.curve1 = 0;
  poly.vertices = {{0, kVertexMin, 0.5, kVertexNumber}, {5, kVertexNumber, 0, kVertexMax}};
  // With no curve under the mouse the polygon still moves in curve 0's units: 40 pixels right add
  // 1 to X, and 30 pixels down take 0.1 from Y. MIN and MAX have no position to shift and stay.
  MovePlotObject(plot.Frame(), poly, 40, 30, -1);
  EXPECT_EQ(poly.vertices[0].xWord, kVertexMin);
  EXPECT_NEAR(poly.vertices[0].y, 0.4, 1e-9);
  EXPECT_NEAR(poly.vertices[1].x, 6, 1e-9);
  EXPECT_EQ(poly.vertices[1].yWord, kVertexMax);
}

TEST(PlotObjectCreation, ABranchLabelIsATextOnItsCurve) {
  Plot plot(2);
  // The leading 1 is the analysis kind counted from 0, which the label stores as 2. The curve
  // index and the fill colour come last.
  const PlotObject label = NewBranchLabel(plot.Frame(), {1, FontSpec{}}, "R=1k", 5, 0.5, 1, 15);
  EXPECT_EQ(label.Kind(), kObjectText);
  EXPECT_EQ(label.analysis, 2);
  EXPECT_EQ(label.alias1, 11);
  EXPECT_EQ(label.style.colour, kNoColour);
  EXPECT_EQ(label.style.fillColour, 15);
  // Compared as pixels, so the check holds however the label stores its position.
  EXPECT_EQ(DataToDevice(plot.Frame(), label.curve1, label.X1, label.Y1), DataToDevice(plot.Frame(), 1, 5, 0.5));
}

// A selected shape is resized by the handles of the rectangle its two
// points span; a line only by its ends. The points keep their roles (an
// arc's first point stays its first) whichever corner they are.
TEST(PlotObjectResize, EightHandlesOfABoxAndTwoEndsOfALine) {
  // The second point is the top left corner. The handles therefore lie at X 20, 60 and 100 and at
  // Y 40, 120 and 200.
  const DrawPoint first{100, 200}, second{20, 40};  // first is the bottom right corner
  const struct {
    std::uint16_t kind;
    Point press;
    int moves;
    Rect after;  // the points when the mouse then goes to (60, 300)
  } cases[] = {
      {kObjectRectangle, {20, 40}, kMoveSecondX | kMoveSecondY, {100, 200, 60, 300}},  // top left
      {kObjectRectangle, {60, 40}, kMoveSecondY, {100, 200, 20, 300}},                 // top middle
      {kObjectRectangle, {100, 40}, kMoveFirstX | kMoveSecondY, {60, 200, 20, 300}},   // top right
      {kObjectRectangle, {100, 120}, kMoveFirstX, {60, 200, 20, 40}},                  // right middle
      {kObjectEllipse, {101, 202}, kMoveFirstX | kMoveFirstY, {60, 300, 20, 40}},     // bottom right, 3 px reach
      {kObjectArc, {60, 200}, kMoveFirstY, {100, 300, 20, 40}},                        // bottom middle
      {kObjectPie, {20, 200}, kMoveSecondX | kMoveFirstY, {100, 300, 60, 40}},         // bottom left
      {kObjectDiamond, {18, 120}, kMoveSecondX, {100, 200, 60, 40}},                   // left middle
      {kObjectRectangle, {60, 120}, 0, {100, 200, 20, 40}},                            // inside: no handle
      {kObjectRectangle, {104, 200}, 0, {100, 200, 20, 40}},                           // 4 px off
      {kObjectLine, {100, 200}, kMoveFirstX | kMoveFirstY, {60, 300, 20, 40}},
      {kObjectLine, {20, 40}, kMoveSecondX | kMoveSecondY, {100, 200, 60, 300}},
      {kObjectLine, {100, 40}, 0, {100, 200, 20, 40}},  // a corner of its box is no end
  };
  for (const auto& c : cases) {
    // The result is a set of bits, one for each coordinate the handle moves: a corner sets one X
    // and one Y, the middle of a side just one of them, and a miss gives 0.
    const int moves = ResizeHandleMoves(c.kind, first, second, c.press);
    EXPECT_EQ(moves, c.moves) << c.press.x << "," << c.press.y;
    // The rectangle carries the two points, first in left and top, second in right and bottom, and
    // is not put in order. Dragging the top edge to 300 leaves the second point below the first
    // instead of swapping them.
    const Rect after = ResizedPoints(first, second, moves, {60, 300});
    EXPECT_EQ(after.left, c.after.left) << c.press.x << "," << c.press.y;
    EXPECT_EQ(after.top, c.after.top) << c.press.x << "," << c.press.y;
    EXPECT_EQ(after.right, c.after.right) << c.press.x << "," << c.press.y;
    EXPECT_EQ(after.bottom, c.after.bottom) << c.press.x << "," << c.press.y;
  }
}

// Removing the objects of one analysis kind takes also those that belong to
// no kind or have no kind code; the other kinds' objects stay in order.
TEST(PlotObjectRemoval, TheKindsObjectsAndTheHarmlessOnesGo) {
  // Analysis 1 is the kind to be removed. 0 and 4 stand outside the known kinds, and the entry
  // with kind code 0 goes although its analysis, 2, is not the one asked for.
  const struct {
    int analysis;
    std::uint16_t kind;
    bool stays;
  } rows[] = {
      {1, kObjectLine, false}, {2, kObjectText, true},  {0, kObjectLine, false}, {3, kObjectTag, true},
      {2, 0, false},           {4, kObjectPoly, false}, {2, kObjectArc, true},
  };
  std::vector<PlotObject> list;
  for (const auto& row : rows) {
    PlotObject object;
    object.analysis = row.analysis;
    object.kindWord = row.kind;
    list.push_back(object);
  }
  // The argument counts kinds from 0 while the objects count from 1, so 0 removes analysis 1.
  EXPECT_TRUE(DeletePlotObjectsOfKind(list, 0));
  // Fatal, since the lines below index three objects.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Kind(), kObjectText);
  EXPECT_EQ(list[1].Kind(), kObjectTag);
  EXPECT_EQ(list[2].Kind(), kObjectArc);
  EXPECT_FALSE(DeletePlotObjectsOfKind(list, 0)) << "nothing more of the transient kind";
}

}  // namespace
