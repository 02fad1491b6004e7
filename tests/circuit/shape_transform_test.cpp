/*
 * Checks the eight orientation operations on lines, arcs, boxes, polygons, blocks and embedded
 * shapes. Most tests build packed data, create an object from it in a local list, turn it about
 * its own centre and compare the stored coordinates with values worked out by hand. Operations 1
 * and 3 are quarter turns, 2 is the half turn, and 4 to 7 are mirrors; y grows downwards. The list
 * operation is tested last, with its selection and orientation flags.
 */
#include "circuit/shape_transform.h"

#include <gtest/gtest.h>

#include "circuit/orientation.h"
#include "circuit/shape_kind_data.h"
#include "shape_test_support.h"

namespace {

using namespace shape_test;

// Turns the object about its own centre.
ShapeObject* Turn(ShapeObject* object, int op) {
  // The centre is taken before the transform, because the transform rewrites the rectangle it is
  // computed from.
  ShapeCentre centre = RectCentre(ShapeObjectRect(*object));
  TransformShapeObject(*object, op, centre);
  return object;
}

TEST(TransformShapeObject, LineKeepsItsStartAndTurnsItsDirection) {
  ShapeObjectList list;
  // A line's rectangle holds its start in left/top and its end in right/bottom, so it must not be
  // normalised: sorting the turned result 5,5,5,-5 would reverse the line.
  ShapeObject* line = CreateShapeObject(list, RectData({10, 0, 0, 0}), {0, 0}, kShapeLine, 0, 0);
  Turn(line, 1);
  // (10,0) about the centre (5,0) turns to (5,5); (0,0) to (5,-5).
  EXPECT_EQ(line->rect, (ShapeRect{5, 5, 5, -5}));

  ShapeObject* mirrored = CreateShapeObject(list, RectData({10, 0, 0, 0}), {0, 0}, kShapeLine, 0, 0);
  Turn(mirrored, 6);
  EXPECT_EQ(mirrored->rect, (ShapeRect{0, 0, 10, 0}));
}

TEST(TransformShapeObject, ArcMirroredSwapsStartAndEnd) {
  struct Case {
    int op;
    ShapePoint start;
    ShapePoint end;
  };
  // Ellipse 0,0,20,10 with centre (10,5); start (20,5), end (10,0).
  const Case cases[] = {
      {4, {10, 10}, {20, 5}},  // top-bottom mirror: start' (20,5), end' (10,10), then exchanged
      {6, {10, 0}, {0, 5}},    // left-right mirror: start' (0,5), end' (10,0), then exchanged
      {5, {10, -5}, {15, 5}},  // the diagonal mirrors keep the order
      {7, {10, 15}, {5, 5}},
      {2, {0, 5}, {10, 10}},
  };
  for (const Case& c : cases) {
    // A new list and arc for each case, so that no operation works on the result of the one
    // before.
    ShapeObjectList list;
    ShapeObject* arc = CreateShapeObject(list, ArcData({0, 0, 20, 10}, {20, 5}, {10, 0}), {0, 0}, kShapeArc, 0, 0);
    Turn(arc, c.op);
    EXPECT_EQ(GetPoint(arc->data, kArcStartOffset), c.start) << "op " << c.op;
    EXPECT_EQ(GetPoint(arc->data, kArcEndOffset), c.end) << "op " << c.op;
  }
}

TEST(TransformShapeObject, QuarterTurnExchangesWidthAndHeight) {
  ShapeObjectList list;
  ShapeObject* box = CreateShapeObject(list, RectData({0, 0, 20, 10}), {0, 0}, kShapeRectangle, 0, 0);
  // The centre (10,5) stays put while the half sizes 10 and 5 change places: left 10-5=5, top
  // 5-10=-5, right 15, bottom 15.
  Turn(box, 3);
  EXPECT_EQ(box->rect, (ShapeRect{5, -5, 15, 15}));
}

TEST(TransformShapeObject, PolygonPointsFollowTheOperation) {
  ShapeObjectList list;
  ShapeObject* poly =
      CreateShapeObject(list, PolyData({{0, 0}, {20, 0}, {20, 10}}, {0, 0, 20, 10}), {0, 0}, kShapePolyOpen, 0, 0);
  Turn(poly, 1);
  // Quarter turn clockwise on the screen about (10,5): new box 5,-5,15,15.
  EXPECT_EQ(poly->rect, (ShapeRect{5, -5, 15, 15}));
  EXPECT_EQ(PolyPoint(poly->data, 0), (ShapePoint{15, -5}));
  EXPECT_EQ(PolyPoint(poly->data, 1), (ShapePoint{15, 15}));
  EXPECT_EQ(PolyPoint(poly->data, 2), (ShapePoint{5, 15}));
}

TEST(MapPointToRect, MatchesTheQuarterTurnFormula) {
  const ShapeRect from{2, 3, 12, 8};
  const ShapeRect to{0, 0, 5, 10};
  // Two opposite corners and an inner point. (7,4) gives x = 5-(4-3) = 4 and y = 10-(12-7) = 5.
  for (ShapePoint p : {ShapePoint{2, 3}, ShapePoint{12, 8}, ShapePoint{7, 4}}) {
    ShapePoint expected{to.right - (p.y - from.top), to.bottom - (from.right - p.x)};
    EXPECT_EQ(MapPointToRect(p, from, to, 1), expected) << p.x << "," << p.y;
  }
}

// After any operation the first side's pins lie on one row (the top for a wide
// block, the left for a tall one) in increasing position.
TEST(TransformShapeObject, BlockKeepsItsPinsOrderedBySideAndPosition) {
  for (int op = 0; op < 8; ++op) {
    ShapeObjectList list;
    std::optional<std::vector<uint8_t>> block = MakeBlockData({0, 0, 64, 32}, {}, 16, -1);
    PutInt16(*block, kBlockHeaderSize, kPinLineClock);  // mark the first pin
    ShapeObject* object = CreateShapeObject(list, *block, {0, 0}, kShapeBlock, 0, 0);
    Turn(object, op);
    const std::vector<uint8_t>& d = object->data;
    int side = BlockSideCount(d);
    // 64 pixels at a spacing of 16 give four pins a side. The assertion also keeps the loops below
    // from passing with nothing to compare.
    ASSERT_EQ(side, 4);
    bool wide = IsWideBlock(BlockDataRect(d));
    // Odd operations exchange width and height, so the 64 by 32 block becomes tall; even ones
    // leave it wide.
    EXPECT_EQ(wide, (op & 1) == 0) << "op " << op;
    for (int s = 0; s < 2; ++s) {
      // Pins 0 to 3 form the first side and 4 to 7 the second. A half turn that left them in their
      // old order would make the positions decrease here.
      for (int j = 1; j < side; ++j) {
        ShapePoint prev = BlockPinPoint(d, s * side + j - 1);
        ShapePoint cur = BlockPinPoint(d, s * side + j);
        EXPECT_EQ(wide ? cur.y : cur.x, wide ? prev.y : prev.x) << "op " << op;
        EXPECT_GT(wide ? cur.x : cur.y, wide ? prev.x : prev.y) << "op " << op;
      }
    }
    ShapePoint firstRow = BlockPinPoint(d, 0);
    ShapePoint secondRow = BlockPinPoint(d, side);
    EXPECT_LT(wide ? firstRow.y : firstRow.x, wide ? secondRow.y : secondRow.x) << "op " << op;
  }
}

TEST(TransformShapeObjects, OnlySelectedUnlessAllAndComposesEmbeddedOrientation) {
  ShapeObjectList list;
  CreateShapeObject(list, RectData({0, 0, 20, 10}), {0, 0}, kShapeRectangle, kShapeSelected, 0);
  CreateShapeObject(list, RectData({0, 0, 20, 10}), {0, 0}, kShapeRectangle, 0, 0);
  // No flags are passed, so only the first rectangle, created as selected, moves; its corner
  // (20,10) goes to (-20,-10) about the origin.
  TransformShapeObjects(list, 2, 0, {0, 0});
  EXPECT_EQ(list.front().rect, (ShapeRect{-20, -10, 0, 0}));
  EXPECT_EQ(list.back().rect, (ShapeRect{0, 0, 20, 10}));

  ShapeObjectList embedded;
  ShapeObject* object = CreateShapeObject(embedded, NewEmbeddedShapeData("X"), {0, 0}, kShapeEmbedded, 0,
                                          kCreateUnresolved);
  object->embedded->orientation = 1;
  // This object is not selected, so it is reached through kTransformAll. The expected orientation
  // combines the existing 1 with operation 4 rather than replacing it.
  TransformShapeObjects(embedded, 4, kTransformAll | kTransformOrientation, {0, 0});
  EXPECT_EQ(object->embedded->orientation, OrientationAfter(1, 4));
}

}  // namespace
