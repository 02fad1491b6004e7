/*
 * Checks how shape objects become drawing calls. A test builds objects or packed records, sets up
 * a ShapeDrawer on a RecordingDrawContext and compares the recorded calls and paints. The path
 * runs from orientation and origin through zoom to the context; with kDrawDeviceUnits the zoom
 * step is left out. The later tests add a view and a part to the drawer, from which arrows,
 * segments, lamps and switches take their state.
 */
#include "circuit/shape_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_scale.h"
#include "fake_component.h"
#include "recording_draw_context.h"
#include "shape_test_support.h"

namespace {

using namespace shape_test;
using Calls = std::vector<std::string>;

ShapeObject& Add(ShapeObjectList& list, int16_t kind, std::vector<uint8_t> data, uint16_t flags = 0) {
  ShapeObject* object = CreateShapeObject(list, data, {0, 0}, kind, flags, 0);
  EXPECT_NE(object, nullptr);
  return *object;
}

// Uses a new context and drawer per call, so no paint carries over from one list to the next.
// Tests that need the paints set up their own context.
Calls DrawList(ShapeObjectList& list, int options, double zoom = 1.0, int mode = kDrawNormal) {
  RecordingDrawContext dc(zoom);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, mode, dc);
  DrawShapeObjectRange(drawer, list.begin(), list.end(), options, false, 0);
  return dc.calls;
}

TEST(ShapeScale, ScalingTruncatesTowardZero) {
  EXPECT_EQ(ScaleCoordinate(8, 1.0, 0.5), 4);
  // -7 * 1.0 / 2.0 is -3.5, which becomes -3 and not -4.
  EXPECT_EQ(ScaleCoordinate(-7, 2.0, 1.0), -3);
  ShapeRect r{1, 2, 3, 4};
  ScaleRectPoints(r, 1.0, 4.0);
  EXPECT_EQ(r, (ShapeRect{4, 8, 12, 16}));
}

TEST(ShapeScale, GridRoundingTruncatesTowardZero) {
  struct Case {
    int32_t from, to, expected;
  };
  // The grid has step 8 and passes through 8. The results fit adding half a step to the distance
  // from 8 and cutting towards zero: for -3 that is (-11 + 4) / 8 = 0, giving 8. The range that
  // lands on 8 is therefore 15 values wide, while full ranges elsewhere have 8.
  const Case cases[] = {{12, 19, 16}, {-3, 11, 8}, {-11, -4, 0}};
  for (const Case& c : cases)
    for (int32_t v = c.from; v <= c.to; ++v) EXPECT_EQ(RoundToGridStep(v, 8, 8), c.expected) << v;
  EXPECT_EQ(RoundToGridStep(5, 0, 8), 5);  // a zero step leaves the value
}

TEST(ShapeScale, RectangleHelpers) {
  ShapeRect r{5, 5, 2, 9};
  IncludeRectEnd(r);
  // The larger value of a pair grows by one, even when it is the left edge; the corners are not
  // put in order.
  EXPECT_EQ(r, (ShapeRect{6, 5, 2, 10}));
  EXPECT_EQ(MakeRectFromPoints({4, 1}, {0, 7}), (ShapeRect{0, 1, 4, 7}));
}

TEST(ShapeDrawing, ObjectsFollowOrientationOriginAndZoom) {
  RecordingDrawContext dc(2.0);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  DrawShapeObject(drawer, {{0, 0, 4, 2}, kShapeRectangle, 0, {}, nullptr}, 1, 10, 10, 0);
  DrawShapeObject(drawer, {{4, 0, 0, 0}, kShapeLine, 0, {}, nullptr}, 0, 0, 0, 0);
  DrawShapeObject(drawer, {{4, 0, 0, 0}, kShapeLine, 0, {}, nullptr}, 0, 0, 0, kDrawDeviceUnits);
  // Orientation 1 turns (0, 0, 4, 2) into (-2, 0, 0, 4); the origin (10, 10) makes it (8, 10, 10,
  // 14), and zoom 2 doubles that. The lines keep their direction from right to left.
  EXPECT_EQ(dc.calls, (Calls{"Rectangle(16,20,20,28)", "Line(8,0)(0,0)", "Line(4,0)(0,0)"}));
}

TEST(ShapeDrawing, ColoursComeFromSelectionAndFill) {
  ShapeObjectList list;
  Add(list, kShapeRectangle, RectData({0, 0, 8, 8}), kShapeSelected);
  Add(list, kShapeEllipse, RectData({0, 0, 8, 8}), kShapeFilled);
  Add(list, kShapeLed, RectData({0, 0, 8, 8}));
  RecordingDrawContext dc;
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  DrawShapeObjectRange(drawer, list.begin(), list.end(), kDrawChooseColors, false, 0);
  EXPECT_EQ(dc.inks, (Calls{"selected/hollow", "normal/normal", "black/normal"}));
  EXPECT_EQ(dc.calls.back(), "RoundRect(0,0,8,8)4x4");
  EXPECT_EQ(PaintText(dc.Pen()), "normal");  // restored afterwards
  EXPECT_EQ(PaintText(dc.Brush()), "hollow");
  // The selected rectangle is left out, so two of the three objects remain.
  EXPECT_EQ(DrawList(list, kDrawSkipSelected).size(), 2u);
}

TEST(ShapeDrawing, DiamondArcAndPolygons) {
  ShapeObjectList list;
  Add(list, kShapeDiamond, RectData({0, 0, 8, 4}));
  Add(list, kShapePolyClosed, PolyData({{0, 0}, {8, 0}, {4, 4}}, {0, 0, 8, 4}), kShapeFilled);
  Add(list, kShapePolyOpen, PolyData({{0, 0}, {8, 0}}, {0, 0, 8, 0}));
  // A closed outline repeats its first point. A fill makes it a Polygon; the open one gets
  // neither.
  EXPECT_EQ(DrawList(list, 0), (Calls{"Polyline(4,0)(8,2)(4,4)(0,2)(4,0)", "Polygon(0,0)(8,0)(4,4)(0,0)",
                                      "Polyline(0,0)(8,0)"}));
  RecordingDrawContext dc;
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  std::vector<uint8_t> arc = ArcData({0, 0, 8, 8}, {8, 4}, {0, 4});
  DrawShapeObject(drawer, {{0, 0, 8, 8}, kShapeArc, 0, arc, nullptr}, 0, 0, 0, 0);
  DrawShapeObject(drawer, {{0, 0, 8, 8}, kShapeArc, 0, arc, nullptr}, 4, 0, 0, 0);
  // Orientation 4 mirrors y, which reverses the sense of the arc, so the start and end points
  // change places as well.
  EXPECT_EQ(dc.calls, (Calls{"Arc(0,0,8,8)(8,4)(0,4)", "Arc(0,-8,8,0)(0,-4)(8,-4)"}));
}

TEST(ShapeDrawing, LongPolygonsDrawLikeShortOnes) {
  // A point takes two 32-bit values, 8 bytes; the count stands in the first word.
  std::vector<uint8_t> data(kPolyHeaderSize + 8 * 60 + kPolySpareBytes);
  PutInt16(data, 0, 60);
  for (int i = 0; i < 60; ++i) SetPolyPoint(data, i, {i, i % 7});
  ShapeObjectList list;
  Add(list, kShapePolyClosed, data);
  Calls calls = DrawList(list, 0);
  ASSERT_EQ(calls.size(), 1u);
  // rfind with position 0 tests the beginning of the string. The next check compares lengths to
  // test its end, where the last point (59, 59 % 7 = 3) is followed by the repeated first one.
  EXPECT_EQ(calls[0].rfind("Polyline(0,0)(1,1)", 0), 0u);
  EXPECT_EQ(calls[0].size() - calls[0].rfind("(59,3)(0,0)"), std::string("(59,3)(0,0)").size());
}

// The bytes between the rectangle and the text stay zero, which gives style 0 in the tests, and
// one spare byte ends the text.
std::vector<uint8_t> TextData(std::string_view text, ShapeRect rect) {
  std::vector<uint8_t> data(kTextOffset + text.size() + 1, 0);
  PutRect(data, 0, rect);
  std::memcpy(data.data() + kTextOffset, text.data(), text.size());
  return data;
}

TEST(ShapeDrawing, TextGetsItsRectangleOnFirstPainting) {
  ShapeObjectList list;
  ShapeObject& text = Add(list, kShapeText, TextData("Hello", {10, 20, 10, 20}));
  RecordingDrawContext dc;
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  // The rectangle starts out empty, so the first painting measures it: five characters of 6 make
  // it 30 wide. The result goes into the object and its data, and the second painting uses it
  // without measuring.
  DrawShapeObjectAt(drawer, text, 0);
  DrawShapeObjectAt(drawer, text, 0);
  EXPECT_EQ(dc.measured, 1);
  EXPECT_EQ(text.rect, (ShapeRect{10, 20, 40, 30}));
  EXPECT_EQ(GetRect(text.data, 0), (ShapeRect{10, 20, 40, 30}));
  EXPECT_EQ(dc.calls, (Calls{"Text(10,20,40,30)Hello style 0", "Text(10,20,40,30)Hello style 0"}));
  EXPECT_EQ(DrawList(list, 0, 1.0, kDrawOutline), (Calls{"Rectangle(10,20,40,30)"}));
}

TEST(ShapeDrawing, TurnedTextsAreMirroredAndStyled) {
  std::vector<uint8_t> data = TextData("A", {0, 0, 6, 10});
  RecordingDrawContext dc;
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  // The orientation reaches the context in the style: 1 gives 32, 2 gives 64 and 3 gives 16.
  for (int o : {1, 2, 3})
    DrawShapeObject(drawer, {{0, 0, 6, 10}, kShapeText, 0, data, nullptr}, o, 0, 0, kDrawDeviceUnits);
  // The turned boxes (-10,0,0,6), (-6,-10,0,0) and (0,-6,10,0), mirrored
  // about their right, right and bottom edges.
  EXPECT_EQ(dc.calls, (Calls{"Text(0,0,10,6)A style 32", "Text(0,-10,6,0)A style 64",
                             "Text(0,0,10,6)A style 16"}));
}

TEST(ShapeDrawing, BlockPinLinesByType) {
  std::optional<std::vector<uint8_t>> block = MakeBlockData({16, 16, 48, 64}, {}, 16, -1);
  ASSERT_TRUE(block);
  int perSide = BlockSideCount(*block);
  // Pin 1 has to be on the left side for the coordinates below, which takes at least two pins per
  // side.
  ASSERT_GE(perSide, 2);
  std::vector<uint8_t> data = *block;
  // Pin 0 and the pins from 2 on get no line, so the box and the two calls for pin 1 are what is
  // left.
  PutInt16(data, kBlockHeaderSize, kPinLineNone);
  PutInt16(data, kBlockHeaderSize + kBlockEntrySize, kPinLineInv);
  for (int i = 2; i < 2 * perSide; ++i) PutInt16(data, kBlockHeaderSize + kBlockEntrySize * static_cast<std::size_t>(i), kPinLineNone);
  ShapeObjectList list;
  Add(list, kShapeBlock, data);
  Calls calls = DrawList(list, 0);
  ShapePoint pin = BlockPinPoint(data, 1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "Rectangle" + RectText(BlockDataRect(data)));
  // The left edge is at 16. The line stops 8 short of it, and the circle, 8 across, fills the gap.
  EXPECT_EQ(calls[1], "Line" + PointText(pin) + PointText({16 - 8, pin.y}));
  EXPECT_EQ(calls[2], "Ellipse" + RectText({8, pin.y - 4, 16, pin.y + 4}));
}

TEST(ShapeDrawing, HandlesOfSelectedObjectsGrowWithTheZoom) {
  ShapeObjectList list;
  Add(list, kShapeRectangle, RectData({0, 0, 8, 8}), kShapeSelected);
  Add(list, kShapeLine, RectData({0, 0, 8, 8}), kShapeSelected);
  Calls calls = DrawList(list, kDrawHandles, 4.0);
  // One rectangle with eight handles, then one line with two.
  ASSERT_EQ(calls.size(), 1u + 8u + 1u + 2u);
  // A handle reaches its size to the left and up, and twice that to the right and down. At zoom
  // 0.5 the midpoint is (2, 0) and the size 1, so it does not shrink in step with the zoom.
  EXPECT_EQ(calls[1], "Rectangle(14,-2,20,4)");  // top midpoint (16, 0), size 2
  EXPECT_EQ(calls[11], "Rectangle(30,30,36,36)");
  EXPECT_EQ(DrawList(list, kDrawHandles, 0.5)[1], "Rectangle(1,-1,4,2)");
}

TEST(ShapeDrawing, EmbeddedObjectsAreNotDrawnInDeviceUnits) {
  Shape inner;
  AssignHeapString(inner.name, "Inner");
  inner.data = Packed({{kShapeRectangle, 0, RectData({0, 0, 8, 8})}});
  inner.bounds = {0, 0, 8, 8};
  std::vector<uint8_t> record = NewEmbeddedShapeData("Inner");
  // The record refers to the inner shape by handle, so the shape must live as long as the list is
  // drawn.
  PutInt32(record, kEmbeddedHandleOffset, static_cast<int32_t>(inner.Handle()));
  ShapeObjectList list;
  CreateShapeObject(list, record, {0, 0}, kShapeEmbedded, 0, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(DrawList(list, 0), (Calls{"Rectangle(0,0,8,8)"}));
  EXPECT_TRUE(DrawList(list, kDrawDeviceUnits).empty());
}

TEST(ShapeDrawing, PackedEmbeddedShapesArePlacedByTheirOrientation) {
  Shape inner, outer;
  inner.data = Packed({{kShapeLine, 0, RectData({0, 0, 8, 0})}});
  inner.bounds = {0, 0, 9, 1};
  std::vector<uint8_t> record = NewEmbeddedShapeData("Inner");
  // The record starts with x and y, here 16 and 0, and has the orientation at byte 8.
  PutInt32(record, 0, 16);
  PutInt16(record, 8, 1);
  PutInt32(record, kEmbeddedHandleOffset, static_cast<int32_t>(inner.Handle()));
  outer.data = Packed({{kShapeEmbedded, 0, record}});
  RecordingDrawContext dc;
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, kDrawNormal, dc);
  // Unlike the object list above, a packed shape does draw its embedded shapes in device units.
  EXPECT_EQ(DrawPackedShape(drawer, &outer, 0, 100, 200, kDrawDeviceUnits), 1);
  // Orientation 1: origin at (x + bottom, y - left) = (17, 0), the line turned.
  EXPECT_EQ(dc.calls, (Calls{"Line(117,200)(117,208)"}));
  EXPECT_EQ(DrawPackedShape(drawer, nullptr, 0, 0, 0, 0), 0);

  // A shape that embeds itself draws its own records once.
  Shape loop;
  loop.data = Packed({{kShapeRectangle, 0, RectData({0, 0, 1, 1})}});
  std::vector<uint8_t> self = NewEmbeddedShapeData("Loop");
  PutInt32(self, kEmbeddedHandleOffset, static_cast<int32_t>(loop.Handle()));
  // The data is replaced after the handle was taken, and the embedded record then leads back to
  // this same shape; the drawer has to stop there instead of descending without end.
  loop.data = Packed({{kShapeRectangle, 0, RectData({0, 0, 1, 1})}, {kShapeEmbedded, 0, self}});
  dc.calls.clear();
  DrawPackedShape(drawer, &loop, 0, 0, 0, kDrawDeviceUnits);
  EXPECT_EQ(dc.calls.size(), 1u);
}

class FakeView : public ShapeDynamicView {
 public:
  // Pins beyond the list read as 0, so a test can state just the first few.
  int DigitalState(const CircuitObject&, int pin) const override { return pin < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(pin)] : 0; }
  bool ShowsCurrents() const override { return showCurrents; }
  std::vector<RunValueRecord> PartValueRecords(const CircuitObject&) const override { return records; }
  bool ComponentEditorOpen() const override { return editorOpen; }
  std::vector<int> states;
  bool showCurrents = true;
  bool editorOpen = false;
  std::vector<RunValueRecord> records;
};

class DynamicDrawing : public ::testing::Test {
 protected:
  // A new context is made per call and goes away at the end, so the paints are copied to inks for
  // the test to look at afterwards.
  Calls Draw(int16_t kind, ShapeRect rect, int options = kDrawDynamic | kDrawDeviceUnits) {
    RecordingDrawContext dc;
    ShapeDrawer drawer;
    InitShapeDrawContext(drawer, kDrawNormal, dc);
    drawer.view = &view;
    drawer.part = &part;
    DrawShapeObject(drawer, {rect, kind, 0, {}, nullptr}, 0, 0, 0, options | kDrawChooseColors);
    inks = dc.inks;
    return dc.calls;
  }
  FakeView view;
  circuit_test::FakeComponent resistor{"R", 2, {{{0, 0}}, {{2, 0}}}};
  circuit_test::FakeComponent npn{"Q", 6, {{{0, 0}}, {{0, 1}}, {{0, 2}}}};
  CircuitObject part;
  Calls inks;
};

TEST_F(DynamicDrawing, CurrentArrowFollowsTheSignOfTheCurrent) {
  part.component = &resistor;
  view.records = {{&part, kValueIsCurrent, -1e-3, 0, {0, 0}}};
  // A negative current turns the arrow round: it runs from the right end of the rectangle to the
  // left.
  EXPECT_EQ(Draw(kShapeCurrent, {0, 0, 16, 0}), (Calls{"Line(16,0)(0,0)", "Arrow(16,0)(0,0)2"}));
  EXPECT_EQ(inks[0], "arrow/arrow");
  view.records[0].kind = 2;  // the sense flips once more
  EXPECT_EQ(Draw(kShapeCurrent, {0, 0, 16, 0})[0], "Line(0,0)(16,0)");
  // The changes from here on add up. Flag 0x20 hides the arrow, and so does a missing record or a
  // view without currents.
  view.records[0].flags |= 0x20;
  EXPECT_TRUE(Draw(kShapeCurrent, {0, 0, 16, 0}).empty());
  view.records.clear();
  EXPECT_TRUE(Draw(kShapeCurrent, {0, 0, 16, 0}).empty());
  view.showCurrents = false;
  EXPECT_TRUE(Draw(kShapeCurrent, {0, 0, 16, 0}).empty());
  view.editorOpen = true;
  // An open editor draws the arrow forwards although there is no record and currents are off; the
  // same holds without kDrawDynamic.
  EXPECT_EQ(Draw(kShapeCurrent, {0, 0, 16, 0})[0], "Line(0,0)(16,0)");
  EXPECT_EQ(Draw(kShapeCurrent, {0, 0, 16, 0}, kDrawDeviceUnits)[0], "Line(0,0)(16,0)");
}

TEST_F(DynamicDrawing, TransistorArrowTakesTheNearestCurrent) {
  part.component = &npn;
  // The current of 1 at (0, 50) is far from the arrow and would point it forwards; the current of
  // -1 at (16, 0) lies on its end and turns it round.
  view.records = {{&part, kValueIsCurrent, 1, 0, {0, 50}},
                  {&part, 0, -1, 0, {16, 0}},
                  {&part, kValueIsCurrent, -1, 0, {16, 0}},
                  {&part, kValueIsCurrent, -1, 0, {16, 0}}};
  EXPECT_EQ(Draw(kShapeCurrent, {0, 0, 16, 0})[0], "Line(16,0)(0,0)");
}

TEST_F(DynamicDrawing, SevenSegmentBarsLightByTheirPins) {
  part.component = &resistor;
  // State 3 lights a bar, giving slot9, while 0 and 4 leave it at slot0. The states belong to pins
  // 0 to 6, one per bar, and the first call is the background.
  view.states = {3, 0, 3, 0, 0, 0, 4};
  Calls calls = Draw(kShapeSevenSegment, {0, 0, 64, 96});
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0], "Rectangle(0,0,64,96)");
  EXPECT_EQ(inks[0], "black/slot0");
  EXPECT_EQ(calls[1], "Polygon(6,6)(9,3)(55,3)(58,6)(55,9)(9,9)(6,6)");
  EXPECT_EQ((Calls(inks.begin() + 1, inks.end())),
            (Calls{"black/slot9", "black/slot0", "black/slot9", "black/slot0", "black/slot0", "black/slot0",
                   "black/slot0"}));
}

TEST_F(DynamicDrawing, LedTakesTheBrushOfItsLevel) {
  part.component = &resistor;
  view.states = {5};
  Draw(kShapeLed, {0, 0, 8, 8});
  EXPECT_EQ(inks[0], "black/level5");
}

TEST_F(DynamicDrawing, SwitchBladeFollowsThePartStyle) {
  part.component = &resistor;
  Calls open = Draw(kShapeSwitch, {0, 0, 18, 18});
  // The blade ends at (12, 9), two thirds across and half way down. Bit 0x01 of styleWord moves
  // its other end from the lower edge to the upper one, at one third across.
  EXPECT_EQ(open[0], "Line(6,18)(12,9)");
  part.styleWord = 0x01;
  EXPECT_EQ(Draw(kShapeSwitch, {0, 0, 18, 18})[0], "Line(6,0)(12,9)");
}

}  // namespace
