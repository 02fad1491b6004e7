/*
 * Drives DragSelection through whole drags and checks where the objects end up. A drag is a start,
 * its steps and an end, and SelectionDrag carries the state between these calls, so they have to
 * come in that order on the same object. The drawing is reached through the DragView interface;
 * the fake answers it from a circuit in memory, moves and copies with the real CopyObjects, and
 * records undo labels and ghost drawings. Client points equal grid points, so a test's mouse
 * positions read directly as grid units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"
#include "schematic/copy_objects.h"
#include "schematic/drag_selection.h"
#include "../circuit/fake_component.h"

namespace {

using circuit_test::AddPart;
using circuit_test::AddText;
using circuit_test::AddWire;

// A view whose client points are grid points, with bounds from the objects'
// points and a log of the ghost drawings and undo steps.
class FakeDragView : public DragView {
 public:
  // transfer points into this same view, so a copied view would still work on the first one's
  // circuit. The clipboard stays unset, since moves and duplicates here run from drawing to
  // drawing.
  FakeDragView() { transfer.circuit = &circuit; }
  CircuitDocument& Circuit() override { return circuit; }
  Point DragPoint(Point client, bool) override { return client; }
  int PaneAt(Point) override { return 3; }
  int PageOfPane(int) override { return 0; }
  // Without kTransferDuplicate the objects are changed in place. all widens the move from the
  // selection to the whole page, as the shift back from negative coordinates needs it.
  void MoveObjects(int dx, int dy, int turns, bool all) override {
    CopyObjects(transfer, dx, dy, turns, kFromDrawing | kToDrawing | (all ? kTransferAll : 0), kStateSelected);
  }
  // The copies land on top of the originals and take over the selection, so the MoveObjects calls
  // that follow move the copies and leave the originals.
  void DuplicateSelection() override {
    CopyObjects(transfer, 0, 0, 0, kFromDrawing | kToDrawing | kTransferDuplicate, kStateSelected);
  }
  void SaveUndo(std::string_view label) override { undo.emplace_back(label); }
  bool NodeValuesShown() override { return false; }
  void ResetPaintLists() override {}
  void SetWaitCursor(bool) override {}
  void RedrawTwoPass() override {}
  void DrawDragGhost() override { ++ghosts; }
  void StartHoverTimer() override {}
  void StopHoverTimer() override {}
  void AutoScrollPane(Point, int, int) override {}
  void MarkModified() override {}
  void MarkChanged() override {}
  // Returns false and leaves bounds untouched when no object is selected. The first selected
  // object sets the rectangle and later ones widen it; a union that began with the caller's values
  // would take those in. Selected texts do not count.
  bool SelectionBounds(Rect& bounds) override {
    bool any = false;
    for (CircuitObject& object : circuit.objects) {
      if (!object.Selected()) continue;
      const Rect own = GridBounds(object);
      bounds = any ? Rect{std::min(bounds.left, own.left), std::min(bounds.top, own.top),
                          std::max(bounds.right, own.right), std::max(bounds.bottom, own.bottom)}
                   : own;
      any = true;
    }
    return any;
  }
  // Eight units to a grid step, while SelectionBounds answers in plain grid units.
  Rect ObjectBounds(CircuitObject& object) override {
    const Rect grid = GridBounds(object);
    return {8 * grid.left, 8 * grid.top, 8 * grid.right, 8 * grid.bottom};
  }
  Rect GridTextBounds(GridText& text) override { return {8 * text.x, 8 * text.y, 8 * text.x + 24, 8 * text.y + 8}; }
  Rect* RegionBox() override { return nullptr; }
  Attribute* SelectedAttribute() override { return nullptr; }
  void ResumeAllCrossHair() override {}
  void RedrawWire(CircuitObject&) override {}
  void UpdatePageExtent() override {}
  void UpdateFormulaTexts() override {}
  bool ValuesWantRefresh() override { return false; }
  int OperationalOptions() override { return options; }

  // A part spans its origin and two units to the right.
  static Rect GridBounds(const CircuitObject& object) {
    if (object.IsPart()) return {object.x1, object.y1, object.x1 + 2, object.y1};
    // The ends of a wire may come in either order, hence min and max; left <= right and top <=
    // bottom hold for the result.
    return {std::min(object.x1, object.x2), std::min(object.y1, object.y2), std::max(object.x1, object.x2),
            std::max(object.y1, object.y2)};
  }

  CircuitDocument circuit;
  TransferContext transfer;
  std::vector<std::string> undo;
  // Counts each call, and taking a ghost away is a call too.
  int ghosts = 0;
  int options = 0;
};

// The helpers share one drag, which must be the same object from Begin to Finish. Begin passes
// kDragSaveUndo, the steps and the end do not.
class Drag : public ::testing::Test {
 protected:
  CircuitObject& SelectedPart(int x, int y) {
    CircuitObject& part = AddPart(view.circuit, circuit_test::Resistor(), x, y);
    part.style.state = kStateSelected;
    return part;
  }
  void Begin(Point at, int keys = kMouseLeft) { DragSelection(drag, view, at, keys, kDragSaveUndo, kDragStart); }
  int StepTo(Point at, int keys = kMouseLeft) { return DragSelection(drag, view, at, keys, 0, kDragStep); }
  int Finish(Point at) { return DragSelection(drag, view, at, kMouseLeft, 0, kDragEnd); }

  FakeDragView view;
  SelectionDrag drag;
};

// The mouse asks for 20 units, which would put the right edge at 32010. Just 10 fit below the
// limit, so the part stops at 31988 + 10 = 31998, and ending at the same point adds nothing.
TEST_F(Drag, TheRightEdgeStopsAtTheCoordinateLimit) {
  CircuitObject& part = SelectedPart(31988, 100);  // right edge 31990
  Begin({31988, 100});
  EXPECT_EQ(view.undo, (std::vector<std::string>{"Move"}));
  StepTo({32008, 100});
  EXPECT_EQ(part.x1, 31998) << "the edge at 32000";
  Finish({32008, 100});
  EXPECT_EQ(part.x1, 31998);
}

// The drag of (-8, -4) brings the part to (-3, 1). The end then shifts by 2 - (-3) = 5 to the
// right, which also takes the unselected part from 20 to 25.
TEST_F(Drag, EndingAtNegativeCoordinatesShiftsThePageToGridTwo) {
  CircuitObject& part = SelectedPart(5, 5);
  CircuitObject& other = AddPart(view.circuit, circuit_test::Resistor(), 20, 3);
  Begin({5, 5});
  StepTo({-3, 1});
  EXPECT_EQ(Finish({-3, 1}), 1);
  EXPECT_EQ(part.x1, 2) << "the leftmost object at grid 2";
  EXPECT_EQ(part.y1, 1) << "nothing above 0: no vertical shift";
  EXPECT_EQ(other.x1, 25) << "the whole page moves";
}

TEST_F(Drag, ShiftLocksTheLargerAxisFromTheFirstStepAndTiesGoVertical) {
  struct Case {
    Point offset;
    Point moved;
  };
  // Offsets count from the anchor at (101, 101). For (10, 3) the horizontal part is larger, so the
  // 3 is dropped; for (5, 5) neither is, and the vertical one is kept.
  const Case cases[] = {{{10, 3}, {10, 0}}, {{3, 10}, {0, 10}}, {{5, 5}, {0, 5}}};
  for (const Case& c : cases) {
    // The previous part goes, so that each case drags a single object; the Finish below has
    // already closed the previous drag.
    view.circuit.objects.Clear();
    CircuitObject& part = SelectedPart(100, 100);
    Begin({100, 100});
    StepTo({101, 101});  // the first step sets the anchor
    StepTo({101 + c.offset.x, 101 + c.offset.y}, kMouseLeft | kMouseShift);
    EXPECT_EQ(part.x1 - 101, c.moved.x) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(part.y1 - 101, c.moved.y) << c.offset.x << "," << c.offset.y;
    Finish({101 + c.offset.x, 101 + c.offset.y});
  }
}

// The part moves down by 4, so its right pin leaves (12, 10), where the other part's pin stays,
// and the new wire joins (12, 10) to (12, 14). The left pin touched nothing and gets no wire: 2
// parts + 1 wire = 3 objects.
TEST_F(Drag, APartPulledFromATouchingPinGetsANewWire) {
  view.options = kOptionRubberbanding;
  CircuitObject& moved = SelectedPart(10, 10);  // pins (10, 10) and (12, 10)
  AddPart(view.circuit, circuit_test::Resistor(), 12, 10);  // pin (12, 10) touches
  Begin({10, 10});
  StepTo({10, 14});
  Finish({10, 14});
  EXPECT_EQ(moved.y1, 14);
  ASSERT_EQ(view.circuit.objects.Count(), 3);
  const CircuitObject& wire = *view.circuit.objects.Tail();
  ASSERT_TRUE(wire.IsWire());
  EXPECT_EQ(wire.x1, 12);
  EXPECT_EQ(wire.y1, 10);
  EXPECT_EQ(wire.x2, 12);
  EXPECT_EQ(wire.y2, 14) << "from the old pin point to the moved pin";
  EXPECT_FALSE(wire.Selected());
}

// The same drag with options left at 0: the pins come apart and the two parts remain the only
// objects.
TEST_F(Drag, WithoutRubberbandingNoWireFollows) {
  SelectedPart(10, 10);
  AddPart(view.circuit, circuit_test::Resistor(), 12, 10);
  Begin({10, 10});
  StepTo({10, 14});
  Finish({10, 14});
  EXPECT_EQ(view.circuit.objects.Count(), 2);
}

// The mouse moves by (4, 3), but with wires at both ends the segment takes just the 4. The 3 would
// pull the ends of the horizontal wires off their rows and leave them slanted. The attached ends
// follow from x = 10 to 14, their far ends stay.
TEST_F(Drag, ASelectedVerticalSegmentMovesSidewaysWithItsWiresStretching) {
  view.options = kOptionRubberbanding;
  CircuitObject& left = AddWire(view.circuit, 0, 10, 10, 10);
  CircuitObject& segment = AddWire(view.circuit, 10, 10, 10, 20);
  CircuitObject& lower = AddWire(view.circuit, 10, 20, 30, 20);
  segment.style.state = kStateSelected;
  Begin({10, 15});
  StepTo({14, 18});
  Finish({14, 18});
  EXPECT_EQ(segment.x1, 14);
  EXPECT_EQ(segment.x2, 14);
  EXPECT_EQ(segment.y1, 10) << "its vertical position stays";
  EXPECT_EQ(segment.y2, 20);
  EXPECT_EQ(left.x2, 14) << "the attached wire stretches";
  EXPECT_EQ(left.y2, 10);
  EXPECT_EQ(lower.x1, 14);
  EXPECT_EQ(lower.y1, 20);
  EXPECT_TRUE(segment.Selected());
  EXPECT_FALSE(left.Selected());
}

// Nothing is attached here, so the wire keeps both parts of the step (3, 4) and goes from
// (10,10)-(10,20) to (13,14)-(13,24).
TEST_F(Drag, AFreeSelectedWireMovesWithTheFullStep) {
  view.options = kOptionRubberbanding;
  CircuitObject& wire = AddWire(view.circuit, 10, 10, 10, 20);
  wire.style.state = kStateSelected;
  Begin({10, 10});
  StepTo({13, 14});
  Finish({13, 14});
  EXPECT_EQ(wire.x1, 13);
  EXPECT_EQ(wire.y1, 14);
  EXPECT_EQ(wire.y2, 24);
}

TEST_F(Drag, TheRightButtonTurnsWithoutMovingAndAStillStepDrawsNothing) {
  CircuitObject& part = SelectedPart(10, 10);
  Begin({10, 10});
  // Taken after Begin, so a ghost drawn by the start does not enter the comparison.
  const int ghosts = view.ghosts;
  EXPECT_EQ(StepTo({10, 10}), 0);
  EXPECT_EQ(view.ghosts, ghosts) << "no move, no ghost";
  EXPECT_EQ(StepTo({10, 10}, kMouseRight), 1);
  EXPECT_EQ(part.orientation, 1);
  EXPECT_EQ(part.x1, 10);
  EXPECT_EQ(view.ghosts, ghosts + 2) << "removed and drawn again";
}

// Ctrl is held at the start only; the later steps pass the left button alone and still move the
// copy, from 10 to 15.
TEST_F(Drag, CtrlDragsACopyAndLeavesTheOriginal) {
  CircuitObject& original = SelectedPart(10, 10);
  Begin({10, 10}, kMouseLeft | kMouseControl);
  StepTo({15, 10});
  Finish({15, 10});
  ASSERT_EQ(view.circuit.objects.Count(), 2);
  EXPECT_EQ(original.x1, 10);
  EXPECT_EQ(view.circuit.objects.Tail()->x1, 15);
}

// The drag takes the label to (7, 9). The wire runs along y = 10 from x = 0 to 20, so the nearest
// point on it is (7, 10), in the middle of the wire and not at an end; x needs no correction.
TEST_F(Drag, NodeSnapMovesASingleObjectOntoANeighbourPoint) {
  view.options = kOptionNodeSnap;
  AddWire(view.circuit, 0, 10, 20, 10);
  GridText& label = AddText(view.circuit, "IN", 5, 5);
  label.style.state = kStateSelected;
  Begin({5, 5});
  StepTo({7, 9});
  Finish({7, 9});
  EXPECT_EQ(label.x, 7);
  EXPECT_EQ(label.y, 10) << "snapped onto the wire one unit below";
}

}  // namespace
