// What a probe-mode click finds in the circuit view: a pin's node, a wire's
// node, a node-name text and a part with its pins, nodes and power figures.

#include <gtest/gtest.h>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "cir_view_fixture.h"
#include "schematic/cir_probe.h"

namespace {

// Fixture with one part, an analog wire running on from its second pin, and a digital wire and a
// node label that lie apart but share node 7. Nodes are assigned by hand, so the tests exercise
// the lookup alone and no renumbering.
class CirProbeTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    resistor.kind = 2;
    resistor.shape = &boxShape;
    AssignHeapString(resistor.name, "RESISTOR");
    resistor.pins = {{"1", 0, 1, 0, 0}, {"2", 5, 1, 0, 0}};
    CircuitObject& part = AddPart(resistor, 10, 10);  // pins at (10, 11) and (15, 11)
    SetPartAttribute(nullptr, part, kAttrPart, "R1");
    part.pinCount = 2;
    // Entries follow the order of the component's pins: pin "1" is on node 1, pin "2" on node 2.
    part.nodes = {1, 2};
    CircuitObject& wire = AddSegment(kWire, 15, 11, 30, 11);
    // The wire starts on pin "2" at (15, 11) and therefore carries the same node.
    wire.wireNode = 2;
    CircuitObject& bus = AddSegment(kWire, 10, 30, 30, 30, kWireDigital);
    bus.wireNode = 7;
    GridText& label = AddText("OUT", 40, 20);
    label.textFlags = kGridTextNodeLabel;
    // The label touches no wire; the shared node number is its only tie to the digital one.
    label.node = 7;
  }
  // The grid point's middle, as a click would give it.
  static ProbePoint At(int x, int y) { return {static_cast<double>(x), static_cast<double>(y)}; }

  ComponentEntry resistor;
  // Built over the fixture's view before SetUp runs, yet it finds the objects added there, because
  // it looks them up at the time of the probe.
  CircuitProbeSchematic schematic{view};
};

TEST_F(CirProbeTest, APinGivesItsNodeAndNothingElseDoes) {
  // The wire also starts at this point, but the pin lookup considers pins only.
  const std::optional<ProbePin> pin = schematic.FindPinNodeAtPoint(At(15, 11));
  ASSERT_TRUE(pin.has_value());
  EXPECT_EQ(pin->node, 2);
  EXPECT_EQ(pin->digital, 0);
  EXPECT_FALSE(schematic.FindPinNodeAtPoint(At(12, 11)).has_value()) << "inside the part, on no pin";
}

TEST_F(CirProbeTest, WiresAndNodeTextsGiveTheirNodesWithTheirDomain) {
  // (22, 11) is well along the wire, clear of the part and its pins.
  const ProbeHit wire = schematic.HitTestObject(At(22, 11));
  EXPECT_EQ(wire.kind, ProbeHit::kNamedWire);
  EXPECT_EQ(wire.node, 2);
  EXPECT_EQ(wire.digital, 0);
  const ProbeHit bus = schematic.HitTestObject(At(20, 30));
  EXPECT_EQ(bus.node, 7);
  EXPECT_EQ(bus.digital, 1);
  const Rect box = view.GetGridTextRect(*view.Circuit().gridTexts.Head());
  // The rectangle is in units of 8 to a grid square, so the middle is the sum over 2 and then over
  // 8: edges at 320 and 344 give 664 / 16 = 41.
  const ProbeHit text = schematic.HitTestObject(At((box.left + box.right) / 16, (box.top + box.bottom) / 16));
  EXPECT_EQ(text.kind, ProbeHit::kNodeText);
  EXPECT_EQ(text.node, 7);
  EXPECT_EQ(text.digital, 1) << "its net is the digital wire's";
  EXPECT_EQ(schematic.HitTestObject(At(60, 60)).kind, ProbeHit::kNothing);
}

TEST_F(CirProbeTest, APartGivesItsNameKindPinsAndPowerFigures) {
  const ProbeHit part = schematic.HitTestObject(At(12, 11));
  ASSERT_EQ(part.kind, ProbeHit::kPart);
  EXPECT_EQ(part.partName, "R1");
  EXPECT_TRUE(part.realDevice);
  EXPECT_EQ(part.digitalClass, 0);
  EXPECT_FALSE(part.macroOrSubckt);
  EXPECT_EQ(part.modelType, "RES");
  ASSERT_EQ(part.pinNodes.size(), 2u);
  EXPECT_EQ(part.pinNodes[0].node, 1);
  EXPECT_EQ(part.pinNodes[1].node, 2);
  ASSERT_EQ(part.pins.size(), 2u);
  // Pin positions are on the page, not relative to the part: 10 + 5 and 10 + 1.
  EXPECT_EQ(part.pins[1].x, 15);
  EXPECT_EQ(part.pins[1].y, 11);
  EXPECT_EQ(part.pinNames.size(), 2u);
  EXPECT_TRUE(part.dissipatesPower);
  EXPECT_FALSE(part.generatesPower);
}

}  // namespace
