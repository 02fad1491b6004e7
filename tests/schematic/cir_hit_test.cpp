// What the circuit view finds under the mouse, and the bounds it measures.

#include <gtest/gtest.h>

#include "circuit/object_kinds.h"
#include "cir_view_fixture.h"
#include "shell/paint_primitives.h"
#include "shell/resize_handles.h"

// Puts objects on a page and asks the view what lies at a client point, or how far the page's
// contents reach, at 8 units to a grid step. A hit names either an object or a grid text, together
// with the address of that item's state word. Hits depend on the object's shape, fill and kind, so
// several tests probe just inside and just outside a limit. The last two tests call the
// resize-handle and arrow-head functions directly, without a view.
TEST_F(CirViewTest, PictureUnderAPartWinsAndAGridTextOverAPartWins) {
  CircuitObject& picture = AddSegment(kGraphicObject, 8, 8, 12, 12, kObjectPicture);
  CircuitObject& part = AddPart(box, 10, 10);
  EXPECT_EQ(view.HitTestObject(ClientOf(11, 11), 0, false).object, &picture);
  EXPECT_EQ(view.HitTestObject(ClientOf(14, 11), 0, false).object, &part);
  GridText& text = AddText("NOTE", 14, 11);
  const auto hit = view.HitTestObject({14 * 8 + 2, 11 * 8 - 4}, 0, false);
  EXPECT_EQ(hit.text, &text);
  EXPECT_EQ(hit.object, nullptr);
  EXPECT_EQ(hit.state, &text.style.state);
}

TEST_F(CirViewTest, HollowRectanglesAreHitAtTheirEdgesOnly) {
  CircuitObject& hollow = AddSegment(kGraphicObject, 10, 10, 30, 30, kObjectRectangle);
  hollow.style.fillColour = kNoColour;
  EXPECT_EQ(view.HitTestObject({80 + 5, 80 + 40}, 0, false).object, nullptr);
  // The left edge is at x = 80: 2 units inside still hits, 5 does not. At y = 120 the top and
  // bottom edges, 80 and 240, are too far away to matter.
  EXPECT_EQ(view.HitTestObject({80 + 2, 80 + 40}, 0, false).object, &hollow);
  hollow.style.fillColour = 4;
  EXPECT_EQ(view.HitTestObject({80 + 5, 80 + 40}, 0, false).object, &hollow);
}

TEST_F(CirViewTest, DiagonalWiresAreHitNearTheirLineOnly) {
  CircuitObject& wire = AddSegment(kWire, 10, 10, 30, 30);
  EXPECT_EQ(view.HitTestObject({160, 165}, 0, false).object, &wire);
  // Both points lie well inside the wire's bounding box, so the distance to the line decides: 5
  // units below it hits, 6 misses.
  EXPECT_EQ(view.HitTestObject({160, 166}, 0, false).object, nullptr);
  CircuitObject& flat = AddSegment(kWire, 10, 40, 30, 40);
  EXPECT_EQ(view.HitTestObject({200, 322}, 0, false).object, &flat);
  // The flag 0x08 makes the wire just found at this point invisible to the search.
  EXPECT_EQ(view.HitTestObject({200, 322}, 0x08, false).object, nullptr);
}

TEST_F(CirViewTest, ShapelessPartsAreHitAboveTheirPosition) {
  CircuitObject& part = AddPart(shapeless, 20, 20);
  EXPECT_EQ(view.HitTestObject({160 + 90, 160 - 15}, 0, false).object, &part);
  // The area of a part without a shape lies above its position, so 15 units up hits and 8 units
  // down misses.
  EXPECT_EQ(view.HitTestObject({160 + 90, 160 + 8}, 0, false).object, nullptr);
}

TEST_F(CirViewTest, BoundsOfAPageJoinObjectsAndAreEmptyForAnEmptyPage) {
  Rect grid, logical;
  EXPECT_FALSE(view.GetObjectsBounds(grid, &logical, 32, 0));
  EXPECT_EQ(grid.left, 0);
  EXPECT_EQ(grid.right, 0);
  EXPECT_EQ(grid.bottom, 0);
  AddSegment(kWire, 10, 10, 20, 10);
  AddPart(box, 30, 5);
  EXPECT_TRUE(view.GetObjectsBounds(grid, &logical, 32, 0));
  EXPECT_EQ(logical.left, 78);    // 80 less 2
  EXPECT_EQ(logical.right, 283);  // part to 240 + 40, plus 3
  // 283 / 8 is cut to 35, and the added 1 makes the grid rectangle cover the partly used step: 36
  // * 8 = 288.
  EXPECT_EQ(grid.right, 283 / 8 + 1);
  view.UpdatePageExtent(0);
  EXPECT_TRUE(view.extentsChanged);
}

TEST(ResizeHandlesTest, HandlesOfARectangle) {
  const Rect rect{10, 10, 30, 20};
  // A corner combines the bits of its two sides: the top alone is 0x400, and the corner adds 0x100
  // for the left.
  EXPECT_EQ(HitTestResizeHandle(rect, {10, 10}, 0, 0xFF), 0x500);
  EXPECT_EQ(HitTestResizeHandle(rect, {20, 10}, 0, 0xFF), 0x400);
  EXPECT_EQ(HitTestResizeHandle(rect, {30, 15}, 0, 0xFF), 0x200);
  EXPECT_EQ(HitTestResizeHandle(rect, {11, 10}, 0, 0xFF), 0);
}

TEST(PaintPrimitivesTest, ArrowHeadsPointAlongTheLine) {
  struct Case {
    DrawPoint from, tip, wing1, wing2;
  };
  // With size 4 the wings lie 8 back from the tip and 4 to each side. A line of no length has no
  // direction, and its wings fall straight above and below the tip.
  const Case cases[] = {{{0, 0}, {100, 0}, {92, -4}, {92, 4}},
                        {{0, 0}, {0, 100}, {-4, 92}, {4, 92}},
                        {{50, 50}, {50, 50}, {50, 46}, {50, 54}}};
  for (const Case& c : cases) {
    const ArrowHead head = ArrowHeadPoints(c.from, c.tip, 4);
    // Either order of the wings is accepted, since the head looks the same.
    const bool first = head.wing1 == c.wing1 && head.wing2 == c.wing2;
    const bool swapped = head.wing1 == c.wing2 && head.wing2 == c.wing1;
    EXPECT_TRUE(first || swapped) << head.wing1.x << "," << head.wing1.y << " " << head.wing2.x << "," << head.wing2.y;
  }
}

