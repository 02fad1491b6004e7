/*
 * Checks which objects a box drawn on the page marks, selects or toggles, and which redraw flags
 * come back. The box is given in grid units but bounds are logical, eight to a grid step. Mark
 * hands over two callbacks that look bounds up in the fixture's maps, so a test can set them apart
 * from an object's real position. Graphics and texts are judged by those bounds, while wires and
 * parts must also have their ends or pins placed suitably. The last test calls the flag rule
 * directly with a logical box.
 */
#include <gtest/gtest.h>

#include <map>

#include "circuit/circuit_document.h"
#include "schematic/box_selection.h"
#include "../circuit/fake_component.h"

namespace {

using circuit_test::AddPart;
using circuit_test::AddText;
using circuit_test::AddWire;

// A box from grid (10, 10) to (20, 20); logical bounds are given per record.
class BoxSelection : public ::testing::Test {
 protected:
  // A wire record is turned into a graphic, which leaves the bounds as the only thing that decides
  // whether it is in the box.
  CircuitObject& Graphic(Rect bounds, bool selected) {
    CircuitObject& object = AddWire(circuit, 0, 0, 0, 0);
    object.kind = kGraphicObject;
    Select(object.style, selected);
    bounds_[&object] = bounds;
    return object;
  }
  static void Select(ObjectStyle& style, bool selected) { style.state = selected ? kStateSelected : 0; }
  BoxMarkResult Mark(int flags) {
    // A lookup of an object without an entry adds default bounds, so a test has to enter bounds
    // for each object it wants to be found.
    return MarkObjectsInBox(
        circuit, 0, box, flags, [this](CircuitObject& object) { return bounds_[&object]; },
        [this](GridText& text) { return textBounds_[&text]; }, false);
  }

  CircuitDocument circuit;
  const Rect box{10, 10, 20, 20};
  std::map<const CircuitObject*, Rect> bounds_;
  std::map<const GridText*, Rect> textBounds_;
};

TEST_F(BoxSelection, ToggleLeavesOutsideObjectsAloneAndSelectClearsThem) {
  struct Case {
    int flags;
    std::uint8_t insideAfter;
    std::uint8_t outsideAfter;
  };
  const Case cases[] = {
      {kBoxToggle | kBoxRedraw, kStateSelected, kStateSelected | kStateMarked},
      {kBoxSelect | kBoxRedraw, kStateSelected, 0},
      {kBoxMark, kStateMarked, 0},
  };
  for (const Case& c : cases) {
    CircuitObject& inside = Graphic({90, 90, 100, 100}, false);
    CircuitObject& outside = Graphic({300, 300, 310, 310}, true);
    // The outside object starts both selected and marked, which shows that toggling leaves both
    // bits while the other two modes clear both.
    outside.style.state |= kStateMarked;
    Mark(c.flags);
    EXPECT_EQ(inside.style.state, c.insideAfter) << "flags " << c.flags;
    EXPECT_EQ(outside.style.state, c.outsideAfter) << "flags " << c.flags;
    circuit.objects.Clear();
  }
}

TEST_F(BoxSelection, WiresEndingOnTheEdgeFromOutsideAndPartsWithNoPinInsideStayOut) {
  // These bounds overlap the box for all five objects, so only the wire ends and pin positions can
  // keep one out.
  const Rect everywhere{0, 0, 1000, 1000};
  CircuitObject& leftWire = AddWire(circuit, 5, 15, 10, 15);    // right end on the left edge
  CircuitObject& topWire = AddWire(circuit, 15, 4, 15, 10);     // lower end on the top edge
  CircuitObject& crossing = AddWire(circuit, 5, 15, 12, 15);    // reaches inside
  CircuitObject& outsidePart = AddPart(circuit, circuit_test::Resistor(), 21, 15);  // pins (21, 15), (23, 15)
  CircuitObject& insidePart = AddPart(circuit, circuit_test::Resistor(), 19, 15);   // pin (19, 15) inside
  GridText& text = AddText(circuit, "note", 12, 12);
  for (CircuitObject* object : {&leftWire, &topWire, &crossing, &outsidePart, &insidePart}) {
    bounds_[object] = everywhere;
  }
  // The text lies within logical 80 to 161, the span of the box, and is judged by these bounds.
  textBounds_[&text] = {96, 96, 120, 104};
  const BoxMarkResult result = Mark(kBoxSelect | kBoxRedraw);
  EXPECT_FALSE(leftWire.Selected());
  EXPECT_FALSE(topWire.Selected());
  EXPECT_TRUE(crossing.Selected());
  EXPECT_FALSE(outsidePart.Selected());
  EXPECT_TRUE(insidePart.Selected());
  EXPECT_TRUE(text.Selected());
  EXPECT_EQ(result.redrawFlags, kRedrawBoxChanged);
}

TEST_F(BoxSelection, TheRedrawWordTellsWhatChanged) {
  Graphic({90, 90, 100, 100}, true);
  EXPECT_EQ(Mark(kBoxToggle | kBoxRedraw).redrawFlags, kRedrawBoxDeselected) << "a graphic toggled off";
  EXPECT_EQ(Mark(kBoxToggle).redrawFlags, 0) << "no redraw asked";
  circuit.objects.Clear();
  // No objects are left, so the empty callbacks are never called.
  EXPECT_EQ(MarkObjectsInBox(circuit, 0, box, kBoxSelect | kBoxRedraw, {}, {}, true).redrawFlags, kRedrawBoxOnly)
      << "nothing changed, a region box is shown";
}

TEST(BoxFlags, TheLogicalBoxEdgesAreExclusive) {
  const Rect logicalBox{80, 80, 161, 161};
  std::uint8_t flags = kStateSelected;
  EXPECT_TRUE(UpdateBoxFlags(flags, logicalBox, {161, 161, 170, 170}, kBoxSelect));
  EXPECT_EQ(flags, 0) << "bounds starting at the exclusive edge lie outside";
  EXPECT_TRUE(UpdateBoxFlags(flags, logicalBox, {160, 160, 170, 170}, kBoxSelect));
  EXPECT_EQ(flags, kStateSelected);
  EXPECT_FALSE(UpdateBoxFlags(flags, logicalBox, {160, 160, 170, 170}, kBoxSelect)) << "already selected";
}

}  // namespace
