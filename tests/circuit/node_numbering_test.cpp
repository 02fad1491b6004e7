/*
 * Numbers the nodes of small hand-built circuits and checks which pins, wires and labels end up on
 * the same node. A test places parts, wires and texts on grid coordinates, calls RenumberNodes,
 * and then reads the numbers back from the parts, the wires, the grid texts and the circuit's
 * label table. Pins meet by sharing a grid point, and are also joined by wires, ties, labels, .TIE
 * statements and hidden pin names. HighestNodeNumber is a global that the numbering sets, so it
 * must be read before another circuit is numbered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "circuit/circuit_settings.h"
#include "circuit/grid_text_ops.h"
#include "circuit/node_labels.h"
#include "circuit/node_numbering.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

std::vector<int32_t> Nodes(const CircuitObject& part) { return {part.nodes.begin(), part.nodes.begin() + part.pinCount}; }

GridText& AddLabel(CircuitDocument& circuit, std::string_view text, int x, int y, int page = 0) {
  GridText& label = AddText(circuit, text, x, y, page);
  UpdateGridTextNodeFlag(label);
  return label;
}

TEST(NodeNumbering, WiresJoinPinsInListOrder) {
  CircuitDocument circuit;
  CircuitObject& r1 = AddPart(circuit, Resistor(), 10, 10, "R1");
  CircuitObject& r2 = AddPart(circuit, Resistor(), 20, 10, "R2");
  CircuitObject& wire = AddWire(circuit, 12, 10, 20, 10);
  CircuitObject& lone = AddWire(circuit, 50, 50, 60, 50);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  // R1 has its pins at x 10 and 12, the wire runs from 12 to 20, and R2 starts at 20, so both
  // share node 2 and R2's far pin takes 3.
  EXPECT_EQ(Nodes(r1), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Nodes(r2), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(wire.wireNode, 2);
  EXPECT_LT(lone.wireNode, -1) << "a wire that touches no pin keeps its temporary id";
  EXPECT_EQ(HighestNodeNumber, 3);
  EXPECT_EQ(circuit.labelCount, 3);
}

TEST(NodeNumbering, GroundWinsTheWholeNet) {
  CircuitDocument circuit;
  CircuitObject& r1 = AddPart(circuit, Resistor(), 10, 10, "R1");
  AddWire(circuit, 12, 10, 20, 10);
  AddWire(circuit, 20, 10, 20, 20);
  AddPart(circuit, Ground(), 20, 20);
  CircuitObject& r2 = AddPart(circuit, Resistor(), 20, 10, "R2");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  // Ground reaches R1 and R2 through the two wires and turns the shared node into 0. It uses up no
  // number, so R2's free pin gets 2 where it would otherwise get 3.
  EXPECT_EQ(Nodes(r1), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Nodes(r2), (std::vector<int32_t>{0, 2}));
}

TEST(NodeNumbering, TiesAndLabelsJoinAcrossPages) {
  CircuitDocument circuit;
  circuit.SetPageCount(2);
  CircuitObject& a = AddPart(circuit, Resistor(), 10, 10, "R1");
  AddPart(circuit, Tie(), 12, 10, "VCC");
  CircuitObject& b = AddPart(circuit, Resistor(), 10, 10, "R2", 1);
  AddPart(circuit, Tie(), 12, 10, "vcc", 1);
  CircuitObject& c = AddPart(circuit, Resistor(), 30, 10, "R3");
  AddPart(circuit, Tie(), 32, 10);
  CircuitObject& d = AddPart(circuit, Resistor(), 30, 10, "R4", 1);
  AddPart(circuit, Tie(), 32, 10, {}, 1);
  CircuitObject& e = AddPart(circuit, Resistor(), 50, 10, "R5");
  AddLabel(circuit, "OUT", 52, 10);
  CircuitObject& f = AddPart(circuit, Resistor(), 50, 10, "R6", 1);
  AddLabel(circuit, "out", 52, 10, 1);
  GridText& stray = AddLabel(circuit, "OUT", 90, 90);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(a.nodes[1], b.nodes[1]) << "Ties VCC join";
  EXPECT_NE(c.nodes[1], d.nodes[1]) << "Ties without names join nothing";
  EXPECT_EQ(e.nodes[1], f.nodes[1]) << "labels OUT join";
  EXPECT_EQ(stray.node, -1) << "a label that touches nothing";
  EXPECT_EQ(circuit.gridTexts.Head()->next->node, e.nodes[1]);
}

TEST(NodeNumbering, TieStatementsJoinNamedPins) {
  static FakeComponent npn("NPN", 6, {{{0, 0}}, {{0, 2}}, {{0, 4}}});
  // With part names behind the pin name only those parts are joined; without them all three NPN
  // parts are. An unknown component, an unknown pin or no pin at all joins nothing, and the
  // numbering still returns 0.
  struct Case {
    const char* statement;
    bool q1q2;
    bool q1q3;
  } cases[] = {{".TIE NPN Emitter Q1 Q2", true, false},
               {".tie npn emitter", true, true},
               {".TIE FOO Emitter", false, false},
               {".TIE NPN Foot", false, false},
               {".TIE NPN", false, false}};
  for (const Case& c : cases) {
    CircuitDocument circuit;
    CircuitObject& q1 = AddPart(circuit, npn, 10, 10, "Q1");
    CircuitObject& q2 = AddPart(circuit, npn, 20, 10, "Q2");
    CircuitObject& q3 = AddPart(circuit, npn, 30, 10, "Q3");
    AddText(circuit, c.statement, 1, 1);
    ASSERT_EQ(RenumberNodes(circuit), 0);
    EXPECT_EQ(q1.nodes[2] == q2.nodes[2], c.q1q2) << c.statement;
    EXPECT_EQ(q1.nodes[2] == q3.nodes[2], c.q1q3) << c.statement;
    EXPECT_NE(q1.nodes[0], q2.nodes[0]) << c.statement;
  }
}

TEST(NodeNumbering, ShortsJoinNothingJumpersJoin) {
  CircuitDocument circuit;
  CircuitObject& r1 = AddPart(circuit, Resistor(), 10, 10, "R1");
  CircuitObject& shorted = AddPart(circuit, Short(), 12, 10);
  CircuitObject& r2 = AddPart(circuit, Resistor(), 14, 10, "R2");
  CircuitObject& r3 = AddPart(circuit, Resistor(), 10, 20, "R3");
  AddPart(circuit, Jumper(), 12, 20);
  CircuitObject& r4 = AddPart(circuit, Resistor(), 14, 20, "R4");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(shorted.pinCount, 0);
  // A Short is left without pins, so R1 and R2 stay apart although it stands at R1's second pin; a
  // Jumper in the same position joins R3 and R4.
  EXPECT_NE(r1.nodes[1], r2.nodes[0]);
  EXPECT_EQ(r3.nodes[1], r4.nodes[0]);
}

TEST(NodeNumbering, JunctionsNeedThreeEnds) {
  CircuitDocument circuit;
  AddWire(circuit, 10, 10, 20, 10);
  AddWire(circuit, 20, 10, 30, 10);
  AddWire(circuit, 20, 10, 20, 20);
  AddWire(circuit, 40, 10, 50, 10);
  AddWire(circuit, 50, 10, 60, 10);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  int junctions = 0;
  for (const ConnectionPoint& point : circuit.connectionPoints) {
    if (point.x == 20 && point.y == 10) {
      EXPECT_EQ(point.kind, kPointJunction);
    }
    if (point.x == 50 && point.y == 10) {
      EXPECT_EQ(point.kind, kPointPlain);
    }
    junctions += point.kind == kPointJunction;
  }
  EXPECT_EQ(junctions, 1);
}

TEST(NodeNumbering, ConverterLabelsForDigitalPrimitives) {
  static FakeComponent gate("AND2", 60, {{{0, 0}}, {{0, 2}}, {{4, 1}}});
  gate.data1 = 2;
  static FakeComponent macro("AMP", 22, {{{0, 0}, "d"}, {{2, 0}, "a"}});
  CircuitDocument circuit;
  CircuitObject& r1 = AddPart(circuit, Resistor(), 10, 10, "R1");
  AddWire(circuit, 12, 10, 20, 10);
  AddPart(circuit, gate, 20, 10, "U1");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  const int node = r1.nodes[1];
  // R1 uses nodes 1 and 2, the gate's first input sits on 2 through the wire, and its other pins
  // take 3 and 4. The converter's label is the fifth, stored right behind the label of the highest
  // node.
  ASSERT_EQ(circuit.labelCount, 5);
  const NodeLabel& converter = circuit.nodeLabels[static_cast<std::size_t>(HighestNodeNumber) + 1];
  EXPECT_EQ(converter.node, node);
  EXPECT_EQ(FormatNodeLabel(converter, kLabelNumber, nullptr), std::to_string(node) + "$ATOD");
  // These wires lead the gate's output at (24, 11) back to its input at (20, 10). That removes a
  // node, so the converter's index must be taken from HighestNodeNumber again.
  AddWire(circuit, 24, 11, 24, 10);
  AddWire(circuit, 20, 10, 24, 10);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(FormatNodeLabel(circuit.nodeLabels[static_cast<std::size_t>(HighestNodeNumber) + 1], kLabelNumber, nullptr),
            std::to_string(node) + "$DTOA")
      << "an output on the node makes it a DtoA interface";

  CircuitDocument withMacro;
  AddPart(withMacro, Resistor(), 10, 10, "R1");
  AddPart(withMacro, macro, 12, 10, "X1");
  ASSERT_EQ(RenumberNodes(withMacro), 0);
  for (int i = 1; i <= withMacro.labelCount; ++i) {
    EXPECT_EQ(withMacro.nodeLabels[static_cast<std::size_t>(i)].converter, kNoConverter);
  }
}

TEST(NodeNumbering, LabelTextWithValue) {
  NodeLabel label;
  label.node = 7;
  label.valueIndex = 5;
  label.storedValue = 1.5;
  label.labelClass = kAnalogLabel;
  const std::string text = FormatNodeLabel(label, kLabelNumber | kLabelValue, nullptr);
  EXPECT_EQ(text.substr(0, 2), "7:");
  EXPECT_GT(text.size(), 2u);
  label.valueIndex = -1;
  EXPECT_EQ(FormatNodeLabel(label, kLabelNumber | kLabelValue, nullptr), "7");
  label.valueIndex = 2;
  label.labelClass = kDigitalLabel;
  label.storedValue = 3;
  EXPECT_EQ(FormatNodeLabel(label, kLabelValue, nullptr), "1");
}

TEST(NodeNumbering, HiddenPinsJoinByName) {
  // The pin name holds a zero byte, so its length of 6 is passed; a plain literal would end after
  // "AP" and lose the node name VDD.
  static FakeComponent macro("OPA", 22, {{{0, 0}, "aIN"}, {{0, 9}, std::string("AP\0VDD", 6)}});
  CircuitDocument circuit;
  CircuitObject& r1 = AddPart(circuit, Resistor(), 40, 10, "R1");
  AddLabel(circuit, "VDD", 42, 10);
  CircuitObject& x1 = AddPart(circuit, macro, 10, 10, "X1");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(x1.nodes[1], r1.nodes[1]);
  EXPECT_FALSE(circuit.missingHiddenNode.has_value());
  // Without the label no node is called VDD: the pin falls back to node 0, and the circuit records
  // the name and the part that asked for it.
  circuit.gridTexts.Clear();
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(x1.nodes[1], 0);
  ASSERT_TRUE(circuit.missingHiddenNode.has_value());
  EXPECT_EQ(circuit.missingHiddenNode->name, "VDD");
  EXPECT_EQ(circuit.missingHiddenNode->part, &x1);
}

TEST(NodeNumbering, NegativeCoordinatesAndManyNodes) {
  CircuitDocument circuit;
  constexpr int kParts = 20000;
  // The parts stand 4 apart and are 2 wide, so no pins meet and each part adds two nodes. The
  // 40000 numbers go past what a signed 16-bit integer holds.
  for (int i = 0; i < kParts; ++i) AddPart(circuit, Resistor(), -100000 + 4 * i, -7);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(HighestNodeNumber, 2 * kParts);
  EXPECT_EQ(circuit.objects.Tail()->nodes[1], 2 * kParts);
}

TEST(NodeNumbering, ResistorMesh) {
  static FakeComponent vertical("Resistor", 2, {{{0, 0}}, {{0, 2}}});
  CircuitDocument circuit;
  constexpr int kSide = 100;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      // The pitch of 2 equals the resistor's length, so neighbours share their end points and the
      // nodes are just the 100 by 100 crossings.
      if (column + 1 < kSide) AddPart(circuit, Resistor(), 10 + 2 * column, 10 + 2 * row);
      if (row + 1 < kSide) AddPart(circuit, vertical, 10 + 2 * column, 10 + 2 * row);
    }
  }
  ASSERT_EQ(RenumberNodes(circuit), 0);
  EXPECT_EQ(HighestNodeNumber, kSide * kSide);
}

TEST(NodeNumbering, ThresholdSkipsEditingNumbering) {
  CircuitDocument circuit;
  circuit.hasWindow = true;
  for (int i = 0; i < 20; ++i) AddPart(circuit, Resistor(), 10 + 4 * i, 10);
  // 20 parts exceed the limit of 10, so an unforced update only leaves the nodes marked stale.
  // Showing node numbers, or passing true, makes the numbering run in spite of the limit.
  GlobalCircuitSettings().nodesRecalculationThreshold = 10;
  EXPECT_EQ(UpdateCircuitNodes(circuit, false), 0);
  EXPECT_TRUE(circuit.nodesStale);
  EXPECT_EQ(circuit.objects.Head()->pinCount, 0);
  circuit.viewOptions = kViewNodeNumbers;
  EXPECT_EQ(UpdateCircuitNodes(circuit, false), 0);
  EXPECT_FALSE(circuit.nodesStale);
  circuit.viewOptions = 0;
  circuit.nodesStale = true;
  EXPECT_EQ(UpdateCircuitNodes(circuit, true), 0);
  EXPECT_FALSE(circuit.nodesStale);
  // The settings are global, so a limit left at 10 would carry over into later tests.
  GlobalCircuitSettings().nodesRecalculationThreshold = 1000000;
}

TEST(NodeNumbering, MovedLabelOffsetsSurvive) {
  CircuitDocument circuit;
  AddPart(circuit, Resistor(), 10, 10, "R1");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  circuit.nodeLabels[2].offsetX = 5;
  circuit.nodeLabels[2].offsetY = -3;
  AddPart(circuit, Resistor(), 30, 10, "R2");
  ASSERT_EQ(RenumberNodes(circuit), 0);
  // Node 2 keeps its number across the second numbering, and with it the offsets; node 3 is new
  // and starts at 0.
  EXPECT_EQ(circuit.nodeLabels[2].offsetX, 5);
  EXPECT_EQ(circuit.nodeLabels[2].offsetY, -3);
  EXPECT_EQ(circuit.nodeLabels[3].offsetX, 0);
}

TEST(NodeNumbering, GroupConnectedWiresReachPinsAndTies) {
  CircuitDocument circuit;
  circuit.SetPageCount(2);
  CircuitObject& r1 = AddPart(circuit, Resistor(), 10, 10, "R1");
  AddPart(circuit, Tie(), 12, 10, "VCC");
  CircuitObject& near = AddWire(circuit, 12, 10, 20, 10);
  AddPart(circuit, Tie(), 50, 50, "VCC", 1);
  CircuitObject& far = AddWire(circuit, 50, 50, 60, 50, 1);
  CircuitObject& lone = AddWire(circuit, 80, 80, 90, 80);
  ASSERT_EQ(RenumberNodes(circuit), 0);
  GroupConnectedWires(circuit);
  EXPECT_EQ(near.wireNode, r1.nodes[1]);
  // This wire meets only a tie on its page; the name VCC alone brings it to R1's node.
  EXPECT_EQ(far.wireNode, r1.nodes[1]);
  // Here an unconnected wire ends at exactly -1, not at a temporary id below -1 as after
  // RenumberNodes.
  EXPECT_EQ(lone.wireNode, -1);
}

}  // namespace
