/*
 * Checks the renumbering of parts, the order it relies on, and the renaming of defines that clash
 * with node labels. The tests build a small circuit from fake parts, wires and texts, run one
 * operation, and look at part names as well as at the places that refer to them: attributes, grid
 * texts, the text area and outside strings reached through a visitor.
 */
#include <gtest/gtest.h>

#include "circuit/grid_text_ops.h"
#include "circuit/node_numbering.h"
#include "circuit/rename_components.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

// The dot, brackets, braces and ^ end a word, letters and digits do not, so R10 and AR1 stay.
// Matching ignores case, and repeated words are replaced too.
TEST(ReplaceWord, WholeWordsOnly) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {{"V(R1)", "V(R5)"},   {"X1.R1", "X1.R5"}, {"R10+AR1", "R10+AR1"},
               {"r1*2", "R5*2"},     {"R1", "R5"},       {"{R1}^R1", "{R5}^R5"}};
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceWord(text, nullptr, "R1", "R5");
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(RenameComponents, ReadingOrderAndReferences) {
  CircuitDocument circuit;
  CircuitObject& c9 = AddPart(circuit, Capacitor(), 30, 20, "C9");
  CircuitObject& r3 = AddPart(circuit, Resistor(), 40, 10, "R3");
  CircuitObject& r7 = AddPart(circuit, Resistor(), 10, 10, "R7");
  SetPartAttribute(&circuit, c9, kAttrValue, "I(R7)*2+I(R10)+AR3");
  AddText(circuit, ".DEFINE K V(R3)", 1, 50);
  AddText(circuit, "R3 note", 1, 60);
  circuit.textArea = ".PARAM x=I(R7)\n+ + I(R3)\n.MODEL R3 RES\n";
  std::string analysisText = "V(R3)-V(R7)";
  // The callback hands over strings kept outside the circuit, so their references change in the
  // same run.
  RenameComponents(circuit, [&](const RenameTextVisitor& visit) { visit(analysisText); });
  // Order is by y, then x: R7 at (10, 10), R3 at (40, 10), then C9 at (30, 20). Numbers count
  // separately for R and C.
  EXPECT_EQ(GetPartAttribute(&r7, kAttrPart), "R1");
  EXPECT_EQ(GetPartAttribute(&r3, kAttrPart), "R2");
  EXPECT_EQ(GetPartAttribute(&c9, kAttrPart), "C1");
  EXPECT_EQ(GetPartAttribute(&c9, kAttrValue), "I(R1)*2+I(R10)+AR3");
  EXPECT_EQ(circuit.gridTexts.Head()->text, ".DEFINE K V(R2)");
  // A plain note and a .MODEL line keep R3, while .PARAM and its + continuation line are
  // rewritten.
  EXPECT_EQ(circuit.gridTexts.Head()->next->text, "R3 note");
  EXPECT_EQ(circuit.textArea, ".PARAM x=I(R1)\n+ + I(R2)\n.MODEL R3 RES\n");
  EXPECT_EQ(analysisText, "V(R2)-V(R1)");
  EXPECT_EQ(FindPartAttribute(&r3, kAttrTempPart), nullptr);
  EXPECT_TRUE(circuit.modified);
}

TEST(RenameComponents, SwapsAndSpecialNames) {
  CircuitDocument circuit;
  CircuitObject& a = AddPart(circuit, Resistor(), 10, 10, "R2");
  CircuitObject& b = AddPart(circuit, Resistor(), 20, 10, "R1");
  CircuitObject& tie = AddPart(circuit, Tie(), 30, 10, "VCC");
  CircuitObject& digitStart = AddPart(circuit, Resistor(), 40, 10, "1R");
  // Both names change places, so replacing them one after the other would merge them: R2 to R1
  // gives R1+R1, and R1 to R2 then gives R2+R2.
  SetPartAttribute(&circuit, a, kAttrValue, "R1+R2+1R");
  RenameComponents(circuit);
  EXPECT_EQ(GetPartAttribute(&a, kAttrPart), "R1");
  EXPECT_EQ(GetPartAttribute(&b, kAttrPart), "R2");
  EXPECT_EQ(GetPartAttribute(&tie, kAttrPart), "VCC");
  EXPECT_EQ(GetPartAttribute(&digitStart, kAttrPart), "R3");
  // The part 1R was renamed to R3, yet the word 1R in a value stays.
  EXPECT_EQ(GetPartAttribute(&a, kAttrValue), "R2+R1+1R");
}

TEST(SortObjectsByPosition, StableGraphicsFirstNegativeKept) {
  CircuitDocument circuit;
  CircuitObject& p1 = AddPart(circuit, Resistor(), 5, 5);
  CircuitObject* graphic = circuit.NewCircuitObject();
  graphic->kind = kGraphicObject;
  CircuitObject& w1 = AddWire(circuit, -3, -8, 1, -8);
  CircuitObject& p2 = AddPart(circuit, Resistor(), 5, 5);
  CircuitObject& p3 = AddPart(circuit, Resistor(), 2, 5);
  SortObjectsByPosition(circuit);
  std::vector<CircuitObject*> order;
  for (CircuitObject& object : circuit.objects) order.push_back(&object);
  // The wire leads the placed objects with y -8, p3 has the smaller x, and p1 and p2 share a
  // position and keep their order. Comparing addresses also shows that the objects themselves were
  // kept.
  EXPECT_EQ(order, (std::vector<CircuitObject*>{graphic, &w1, &p3, &p1, &p2}));
}

TEST(RenameDefines, SymbolsThatHideNodeLabels) {
  CircuitDocument circuit;
  circuit.textArea = ".DEFINE VCC 5\n.PARAM y=VCC\n";
  AddPart(circuit, Resistor(), 10, 10, "R1");
  CircuitObject& r2 = AddPart(circuit, Resistor(), 20, 10, "R2");
  SetPartAttribute(&circuit, r2, kAttrValue, "VCC*2");
  GridText& label = AddText(circuit, "VCC", 12, 10);
  UpdateGridTextNodeFlag(label);
  AddText(circuit, ".define UNUSED 1", 1, 40);
  // The label needs its node before the clash can be seen, so the flag is set and the nodes are
  // numbered first.
  ASSERT_EQ(RenumberNodes(circuit), 0);
  ASSERT_NE(label.node, -1);
  EXPECT_TRUE(RenameConflictingDefines(circuit));
  EXPECT_EQ(circuit.textArea, ".DEFINE _VCC 5\n.PARAM y=_VCC\n");
  EXPECT_EQ(GetPartAttribute(&r2, kAttrValue), "_VCC*2");
  // The define gives way, and the label keeps its name.
  EXPECT_EQ(label.text, "VCC");

  GridText& second = AddText(circuit, "_VCC", 20, 10);
  UpdateGridTextNodeFlag(second);
  circuit.textArea = ".DEFINE VCC 5\n";
  ASSERT_EQ(RenumberNodes(circuit), 0);
  // The label _VCC now takes the first candidate, so a second underscore is added.
  EXPECT_EQ(RenameDefineSymbol(circuit, ".DEFINE VCC 5"), 1);
  EXPECT_EQ(circuit.textArea, ".DEFINE __VCC 5\n");
  EXPECT_EQ(RenameDefineSymbol(circuit, ".DEFINE NOPE 5"), 0);
}

}  // namespace
