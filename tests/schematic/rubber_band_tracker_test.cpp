/*
 * Drives the rubber band tracker by hand, as mouse input would, and checks what it asks of its
 * window. All steps pass through TrackRubberBand, whose request value says what the call means:
 * start, then sub-kind, owner and pane, then moves, then the end. A recording owner keeps the
 * outlines, graphics and wire calls, while the current point and corner order are read from the
 * tracker itself. The resize and part tests begin through their own start functions but move and
 * end the same way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "shell/resize_handles.h"
#include "schematic/rubber_band_tracker.h"

namespace {

// A circuit window owner that records what the tracker asks of it.
class RecordingOwner : public TrackerOwner {
 public:
  bool HasWindow() const override { return true; }
  bool IsCircuitWindow() const override { return true; }
  void StartHoverTimer() override { timer = true; }
  void StopHoverTimer() override { timer = false; }
  // Keeps the anchor and the current point as they are, so right may be smaller than left when the
  // drag goes leftwards.
  void DrawTrackerOutline(const RubberBandTracker& tracker) override {
    outlines.push_back({tracker.anchorX, tracker.anchorY, tracker.currentX, tracker.currentY});
  }
  int AddGraphicObject(int, int styleWord, const Rect& rect, std::array<int, 2>) override {
    added.push_back({styleWord, rect});
    return 1;
  }
  void AddTrackedWires(const RubberBandTracker&) override { ++wireEnds; }

  struct Added {
    int styleWord;
    Rect rect;
  };
  bool timer = false;
  int wireEnds = 0;
  std::vector<Rect> outlines;
  std::vector<Added> added;
};

class Tracker : public ::testing::Test {
 protected:
  // Starts from a rectangle of no size at the given point. Its address goes to the tracker, so
  // target is a member that outlives the later moves. The cast on the owner picks the
  // TrackrubberBand argument type.
  void Start(int request, Point at, int subKind = 0) {
    target = {at.x, at.y, at.x, at.y};
    TrackRubberBand(tracker, &target, request | kTrackStart);
    if (subKind != 0) TrackRubberBand(tracker, subKind, kTrackSetSubKind);
    TrackRubberBand(tracker, static_cast<TrackerOwner*>(&owner), kTrackSetOwner);
    TrackRubberBand(tracker, 0, kTrackSetPane);
  }
  void Move(Point to, int extra = 0) { TrackRubberBand(tracker, to, kTrackMove | extra); }
  // A bare nullptr has no type to choose by, hence the cast to Rect*.
  int End() { return TrackRubberBand(tracker, static_cast<Rect*>(nullptr), kTrackEnd); }

  RubberBandTracker tracker;
  RecordingOwner owner;
  Rect target;
  CircuitDocument circuit;
};

TEST_F(Tracker, TheFirstMoveDecidesTheCornerOfAnLWireAndTheSwitchFlipsIt) {
  Start(kTrackOrthogonalWireStart, {10, 10});
  EXPECT_TRUE(owner.timer);
  Move({18, 12});
  EXPECT_EQ(tracker.cornerOrder, 1) << "8 across, 2 down: horizontal first";
  std::vector<WireSegment> legs = TrackedWireSegments(tracker, circuit, false);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].to.x, 18);
  EXPECT_EQ(legs[0].to.y, 10);
  // The corner moves to the other side of the same two end points: from (18, 10) to (10, 12).
  TrackRubberBand(tracker, {}, kTrackSwitchCorner);
  EXPECT_EQ(tracker.cornerOrder, 0);
  legs = TrackedWireSegments(tracker, circuit, false);
  EXPECT_EQ(legs[0].to.x, 10);
  EXPECT_EQ(legs[0].to.y, 12);
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(owner.wireEnds, 1);
  EXPECT_FALSE(owner.timer);
}

TEST_F(Tracker, AConstrainedWireKeepsTheLargerDisplacementAndTiesGoVertical) {
  struct Case {
    Point to;
    Point end;
  };
  // From (10, 10), the first move is 5 both ways, a tie, so x falls back to 10. The second is 10
  // across and 3 down, so y falls back.
  const Case cases[] = {{{15, 15}, {10, 15}}, {{20, 13}, {20, 10}}, {{13, 20}, {10, 20}}};
  for (const Case& c : cases) {
    Start(kTrackStraightWireStart, {10, 10});
    Move(c.to, kTrackConstrained);
    EXPECT_EQ(tracker.currentX, c.end.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(tracker.currentY, c.end.y) << c.to.x << "," << c.to.y;
    // Each case ends its own tracking before the next one starts.
    End();
  }
}

// The drag is 6 to the left and 20 down. The shorter 6 is used on both axes, giving 10 - 6 = 4 and
// 10 + 6 = 16.
TEST_F(Tracker, AConstrainedGraphicTakesTheShorterDisplacementOnBothAxes) {
  Start(0x8007, {10, 10}, kObjectEllipse);
  Move({4, 30}, kTrackConstrained);
  EXPECT_EQ(tracker.currentX, 4);
  EXPECT_EQ(tracker.currentY, 16) << "a circle: 6 on both axes, each in its own direction";
}

// A move along the anchor's row gives a rectangle no height, so the tracker ignores it and its
// current point stays at the start. A line may be flat, so the same move counts.
TEST_F(Tracker, ARectangleOnTheAnchorRowWaitsWhileALineFollows) {
  Start(0x8007, {10, 10}, kObjectRectangle);
  Move({20, 10});
  EXPECT_TRUE(owner.outlines.empty());
  EXPECT_EQ(tracker.currentX, 10);
  EXPECT_EQ(End(), 0) << "a rectangle ending on its start makes nothing";
  EXPECT_TRUE(owner.added.empty());

  Start(7, {10, 10}, kObjectLine);
  Move({20, 10});
  EXPECT_EQ(tracker.currentX, 20);
  EXPECT_EQ(End(), 1);
  ASSERT_EQ(owner.added.size(), 1u);
  EXPECT_EQ(owner.added[0].rect.right, 20);
}

// Two moves and the end give four calls: the second move first repeats the outline at 20, and the
// end repeats the one at 25. An erase at any other position would leave traces on the screen.
TEST_F(Tracker, EveryOutlineIsDrawnTwiceSoTheScreenIsRestored) {
  Start(0x8007, {10, 10}, kObjectRectangle);
  Move({20, 20});
  Move({25, 22});
  End();
  ASSERT_EQ(owner.outlines.size(), 4u) << "drawn, erased, drawn, erased";
  EXPECT_EQ(owner.outlines[0].right, owner.outlines[1].right);
  EXPECT_EQ(owner.outlines[2].right, owner.outlines[3].right);
  EXPECT_EQ(owner.outlines[2].right, 25);
}

TEST_F(Tracker, AResizeHandleMovesOnlyItsEdges) {
  Rect rect{10, 10, 30, 20};
  // The point is on the right middle handle, so the y of 99 in the move below has no effect. The
  // tracker holds on to rect and the end request passes no other.
  ASSERT_TRUE(BeginResizeObject(tracker, owner, {30, 15}, rect, 0));
  TrackRubberBand(tracker, Point{40, 99}, kTrackMove);
  TrackRubberBand(tracker, static_cast<Rect*>(nullptr), kTrackEnd);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right, 40);
  EXPECT_EQ(rect.bottom, 20) << "the right edge alone moved";
  // One unit beside the corner with a tolerance of 0 hits no handle, so no tracking begins.
  EXPECT_FALSE(BeginResizeObject(tracker, owner, {11, 10}, rect, 0));
}

TEST_F(Tracker, ResizingAnAutoMacroBoxLeftOfTheOriginMovesThePartAndKeepsThePins) {
  ComponentEntry entry;
  entry.shape = AutoMacroShape;
  CircuitObject& part = *circuit.NewCircuitObject();
  part.component = &entry;
  part.x1 = 10;
  part.y1 = 20;
  part.autoMacroPins = std::make_unique<AutoMacroPins>();
  part.autoMacroPins->box = {0, 2, 4, 6};
  part.autoMacroPins->pins = {{2, 0, 0, 0}, {6, 4, 0, 0}};  // above the box, right of it
  // The bounds are worked out from the box and the pins, so this follows both and comes before any
  // pin position is read.
  ComputeAutoMacroBounds(*part.autoMacroPins);
  const ShapePoint top = GetPinPosition(&part, 0);
  const ShapePoint right = GetPinPosition(&part, 1);

  StartPartTracking(tracker, owner, part, 0, kEdgeLeft);
  // The box's left edge stands at x = 10 and goes to 7, 3 further left. Its left must stay 0
  // within the part, so the origin moves by 3 and the right becomes 4 + 3 = 7, which is still 14
  // on the sheet. The pins shift likewise and keep their places.
  Move({7, 24});
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(part.x1, 7) << "the origin follows the box's new left edge";
  EXPECT_EQ(part.y1, 20);
  EXPECT_EQ(part.autoMacroPins->box.left, 0);
  EXPECT_EQ(part.autoMacroPins->box.right, 7);
  EXPECT_EQ(GetPinPosition(&part, 0), top);
  EXPECT_EQ(GetPinPosition(&part, 1), right);
}

TEST_F(Tracker, AnAutoMacroPinKeepsAStub) {
  ComponentEntry entry;
  entry.shape = AutoMacroShape;
  CircuitObject& part = *circuit.NewCircuitObject();
  part.component = &entry;
  part.autoMacroPins = std::make_unique<AutoMacroPins>();
  part.autoMacroPins->box = {2, 0, 6, 6};
  part.autoMacroPins->pins = {{0, 3, 0, 0}};
  part.x1 = part.y1 = 10;
  ComputeAutoMacroBounds(*part.autoMacroPins);
  StartPartTracking(tracker, owner, part, 0, kTrackPinBit | 0);
  // Coordinates count from the part at (10, 10), so 15 down becomes 5 for the pin.
  Move({10, 15});
  EXPECT_EQ(part.autoMacroPins->pins[0][1], 5) << "slides along the edge";
  // This would put the pin at 4, within the box's 2 to 6, so its x stays at 0.
  Move({14, 15});
  EXPECT_EQ(part.autoMacroPins->pins[0][0], 0) << "inside the box the stub would vanish";
  End();
}

}  // namespace
