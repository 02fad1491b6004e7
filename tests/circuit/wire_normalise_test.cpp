/*
 * Builds small circuits in memory, runs NormaliseWires on them and compares the wires that are
 * left as sorted coordinate lists. Tests that need only coordinates go through Normalised, which
 * adds the segments, runs the pass and returns the result of Wires. Tests about pins, labels,
 * pages and selection build the circuit themselves. The last two tests cover AddWireSegment and
 * the functions that snap points, parts, wires and text to nearby objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "circuit/grid_points.h"
#include "circuit/grid_text_ops.h"
#include "circuit/wire_normalise.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;
using Segment = std::array<int, 4>;

std::vector<Segment> Wires(const CircuitDocument& circuit) {
  std::vector<Segment> wires;
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsWire()) wires.push_back({object.x1, object.y1, object.x2, object.y2});
  }
  // Sorting makes the comparison independent of the order in which the pass leaves the objects, so
  // expected lists must be in ascending order of x1, y1, x2, y2.
  std::sort(wires.begin(), wires.end());
  return wires;
}

std::vector<Segment> Normalised(std::vector<Segment> input, bool oldCircuit = false) {
  CircuitDocument circuit;
  for (const Segment& s : input) AddWire(circuit, s[0], s[1], s[2], s[3]);
  NormaliseWires(circuit, nullptr, oldCircuit);
  return Wires(circuit);
}

// In "T junction" the second wire ends at (20, 10), inside the first, so the first is cut there.
// In "crossing" neither wire ends at (20, 20), so both stay whole.
TEST(WireNormalise, Cases) {
  struct Case {
    const char* name;
    std::vector<Segment> input;
    std::vector<Segment> output;
  } cases[] = {
      {"reversed", {{20, 10, 10, 10}}, {{10, 10, 20, 10}}},
      {"reversed vertical", {{10, 30, 10, 10}}, {{10, 10, 10, 30}}},
      {"zero length", {{10, 10, 10, 10}, {1, 1, 5, 1}}, {{1, 1, 5, 1}}},
      {"T junction", {{10, 10, 30, 10}, {20, 10, 20, 30}}, {{10, 10, 20, 10}, {20, 10, 20, 30}, {20, 10, 30, 10}}},
      {"end to end", {{10, 10, 20, 10}, {20, 10, 30, 10}}, {{10, 10, 30, 10}}},
      {"overlap", {{10, 10, 25, 10}, {15, 10, 30, 10}}, {{10, 10, 30, 10}}},
      {"inside", {{10, 10, 40, 10}, {15, 10, 20, 10}}, {{10, 10, 40, 10}}},
      {"vertical end to end", {{5, 10, 5, 20}, {5, 20, 5, 30}}, {{5, 10, 5, 30}}},
      {"crossing", {{10, 20, 30, 20}, {20, 10, 20, 30}}, {{10, 20, 30, 20}, {20, 10, 20, 30}}},
      {"diagonal stays", {{10, 10, 20, 20}}, {{10, 10, 20, 20}}},
      {"negative", {{-20, -5, -40, -5}, {-40, -5, -60, -5}}, {{-60, -5, -20, -5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Normalised(c.input), c.output) << c.name;
}

// The same wires as in "crossing", but for an old circuit the shared point (20, 20) counts as a
// join, which cuts both wires and gives four pieces.
TEST(WireNormalise, OldCircuitsJoinCrossings) {
  EXPECT_EQ(Normalised({{10, 20, 30, 20}, {20, 10, 20, 30}}, true),
            (std::vector<Segment>{{10, 20, 20, 20}, {20, 10, 20, 20}, {20, 20, 20, 30}, {20, 20, 30, 20}}));
}

// Without the pin or label at (20, 10), these two wires would merge into one, as in the "end to
// end" case.
TEST(WireNormalise, PinsAndLabelsKeepWiresApart) {
  CircuitDocument withPin;
  AddWire(withPin, 10, 10, 20, 10);
  AddWire(withPin, 20, 10, 30, 10);
  AddPart(withPin, Ground(), 20, 10);
  NormaliseWires(withPin, nullptr, false);
  EXPECT_EQ(Wires(withPin).size(), 2u);

  CircuitDocument withLabel;
  AddWire(withLabel, 10, 10, 20, 10);
  AddWire(withLabel, 20, 10, 30, 10);
  GridText& label = AddText(withLabel, "OUT", 20, 10);
  UpdateGridTextNodeFlag(label);
  NormaliseWires(withLabel, nullptr, false);
  EXPECT_EQ(Wires(withLabel).size(), 2u);
  EXPECT_TRUE(withLabel.modified == false);
}

TEST(WireNormalise, PinsSplitWiresThroughThem) {
  CircuitDocument circuit;
  AddWire(circuit, 10, 10, 30, 10).page = 0;
  CircuitObject& r = AddPart(circuit, Resistor(), 20, 10);
  NormaliseWires(circuit, &r, false);
  // The cuts at x = 20 and x = 22 are the resistor's two pins; the piece between them is kept.
  EXPECT_EQ(Wires(circuit), (std::vector<Segment>{{10, 10, 20, 10}, {20, 10, 22, 10}, {22, 10, 30, 10}}));
  EXPECT_TRUE(circuit.modified);
}

TEST(WireNormalise, SplitPiecesKeepPageWeightAndSelection) {
  CircuitDocument circuit;
  circuit.SetPageCount(2);
  CircuitObject& wire = AddWire(circuit, 10, 10, 30, 10, 1);
  wire.style.weight = 3;
  wire.style.state = kStateSelected;
  AddWire(circuit, 20, 10, 20, 30, 1);
  AddWire(circuit, 20, 10, 20, 30, 0);  // another page: no effect on the first
  NormaliseWires(circuit, nullptr, false);
  int pieces = 0;
  for (const CircuitObject& object : circuit.objects) {
    // Keeps only the pieces of the first wire: the vertical wire on page 1 also starts at y = 10,
    // but its y2 is 30.
    if (object.page != 1 || object.y1 != 10 || object.y2 != 10) continue;
    ++pieces;
    EXPECT_EQ(object.style.weight, 3);
    EXPECT_TRUE(object.Selected());
  }
  EXPECT_EQ(pieces, 2);
}

TEST(WireNormalise, AddSegment) {
  CircuitDocument circuit;
  EXPECT_EQ(AddWireSegment(circuit, 5, 5, 5, 5), nullptr);
  CircuitObject* wire = AddWireSegment(circuit, 5, 5, 9, 5);
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(wire->Selected());
  EXPECT_TRUE(circuit.modified);
  EXPECT_EQ(circuit.wireNormalisePending, kNormalisePending);
}

TEST(GridPoints, ObjectsAndSnapping) {
  CircuitDocument circuit;
  CircuitObject& wire = AddWire(circuit, 13, 10, 10, 10);
  // A horizontal wire yields each grid point from its first end to its second, here x = 13, 12,
  // 11, 10. A diagonal yields just its two ends.
  EXPECT_EQ(GetObjectGridPoints(wire).size(), 4u);
  EXPECT_EQ(GetObjectGridPoints(wire).back(), (ShapePoint{10, 10}));
  CircuitObject& diagonal = AddWire(circuit, 1, 1, 5, 9);
  EXPECT_EQ(GetObjectGridPoints(diagonal).size(), 2u);
  circuit.objects.Clear();
  AddPart(circuit, Resistor(), 10, 10);
  ShapePoint near{10, 11};
  EXPECT_NE(SnapToObjectPoint(circuit, near), kNoGridPoint);
  EXPECT_EQ(near, (ShapePoint{10, 10}));
  // A point one unit away snaps, but this one is two units away and must stay unchanged.
  ShapePoint far{10, 12};
  EXPECT_EQ(SnapToObjectPoint(circuit, far), kNoGridPoint);
  EXPECT_EQ(far, (ShapePoint{10, 12}));
  CircuitObject& moved = AddPart(circuit, Resistor(), 13, 11);
  SnapObjectToNeighbours(circuit, moved);
  // The first resistor has pins at x = 10 and 12, so the one placed at (13, 11) moves one unit
  // each way onto the second pin.
  EXPECT_EQ(moved.x1, 12);
  EXPECT_EQ(moved.y1, 10);
  CircuitObject& dragged = AddWire(circuit, 13, 11, 17, 11);
  SnapObjectToNeighbours(circuit, dragged);
  EXPECT_EQ(Wires(circuit).back(), (Segment{13, 10, 17, 10})) << "a snapped wire keeps its length";
  circuit.objects.Remove(&dragged);
  GridText& text = AddText(circuit, "A", 11, 9);
  SnapGridTextToObjectPoint(circuit, text);
  EXPECT_EQ(text.x, 10);
  EXPECT_EQ(text.y, 10);
}

}  // namespace
