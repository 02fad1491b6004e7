/*
 * Checks the grid text and selection functions on documents built in memory. Texts are sorted into
 * node labels and flags, made unique by counting up the number at their end, and selected together
 * with parts across two pages. The counting test adds its texts to one circuit step by step, so
 * each expected number depends on the texts before it. It also sets a bit in the global settings
 * and clears it again, since other tests read the same settings object.
 */
#include <gtest/gtest.h>

#include "circuit/circuit_settings.h"
#include "circuit/grid_text_ops.h"
#include "circuit/selection.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

// Cases that are not flags start with the label bit set, so "R1 out" and "OUT.1" show that the
// update takes it away. "OUT" would do as a label, but as a flag it stays a flag.
TEST(GridTextOps, NodeLabelFlag) {
  struct Case {
    const char* text;
    bool flag;
    bool label;
  } cases[] = {{"R1", false, true},       {"OUT_1", false, true}, {"A$%*+-/", false, true},
               {"R1 out", false, false},  {"OUT.1", false, false}, {"", false, false},
               {"OUT", true, false}};
  for (const Case& c : cases) {
    GridText text;
    text.text = c.text;
    text.textFlags = c.flag ? kGridTextFlag : kGridTextNodeLabel;
    UpdateGridTextNodeFlag(text);
    EXPECT_EQ(text.IsNodeLabel(), c.label) << c.text;
    EXPECT_EQ(text.IsFlag(), c.flag) << c.text;
  }
}

TEST(GridTextOps, MakeUniqueCountsOn) {
  CircuitDocument circuit;
  AddText(circuit, "IN", 1, 1);
  AddText(circuit, "in1", 1, 2);
  GridText& flag = AddText(circuit, "IN", 1, 3);
  flag.textFlags = kGridTextFlag;
  // Case does not count: "IN" and "in1" are both taken, so the next free name is IN2.
  MakeGridTextUnique(circuit, flag);
  EXPECT_EQ(flag.text, "IN2");
  GridText& alone = AddText(circuit, "N9", 1, 4);
  alone.textFlags = kGridTextFlag;
  // No other text is called N9, yet the number still counts on, and as a number: 9 becomes 10,
  // with one more digit.
  MakeGridTextUnique(circuit, alone);
  EXPECT_EQ(alone.text, "N10");
  GridText& plain = AddText(circuit, "IN", 1, 5);
  MakeGridTextUnique(circuit, plain);
  EXPECT_EQ(plain.text, "IN") << "plain texts count only with the text-increment setting";
  GlobalCircuitSettings().globalSettings |= kSettingTextIncrement;
  MakeGridTextUnique(circuit, plain);
  EXPECT_EQ(plain.text, "IN3");
  GlobalCircuitSettings().globalSettings &= ~kSettingTextIncrement;
  // The digits exceed a 64-bit integer, so no exact number is expected, only the kept letter and a
  // name no other text has.
  GridText& huge = AddText(circuit, "X99999999999999999999999", 1, 6);
  huge.textFlags = kGridTextFlag;
  MakeGridTextUnique(circuit, huge);
  EXPECT_EQ(huge.text.substr(0, 1), "X");
  EXPECT_FALSE(GridTextExists(circuit, huge));
  EXPECT_EQ(FindGridText(circuit, "in2"), &flag);
}

TEST(Selection, SelectOnTheCurrentPageDeselectEverywhere) {
  CircuitDocument circuit;
  circuit.SetPageCount(2);
  CircuitObject& here = AddPart(circuit, Resistor(), 30, 40);
  CircuitObject& there = AddPart(circuit, Resistor(), 5, 5, {}, 1);
  GridText& text = AddText(circuit, "A", 20, 50);
  EXPECT_TRUE(SelectObjects(circuit, kSelectObjects | kSelectGridTexts, true));
  EXPECT_TRUE(here.Selected());
  EXPECT_FALSE(there.Selected());
  EXPECT_TRUE(text.Selected());
  EXPECT_EQ(CountSelected(circuit, kSelectObjects | kSelectGridTexts), 2);
  // The origin takes the smallest x and y separately: 20 comes from the text, 40 from the part.
  const ShapePoint origin = GetSelectionOrigin(circuit);
  EXPECT_EQ(origin.x, 20);
  EXPECT_EQ(origin.y, 40);
  // Marked by hand, because selecting skipped page 1; deselecting has to reach it all the same.
  there.style.state = kStateSelected;
  EXPECT_TRUE(SelectObjects(circuit, kSelectObjects | kSelectGridTexts, false));
  EXPECT_FALSE(there.Selected());
  EXPECT_EQ(CountSelected(circuit, kSelectObjects | kSelectGridTexts), 0);
  // With nothing selected x comes back as 30000, so check the count before using the origin as a
  // position.
  EXPECT_EQ(GetSelectionOrigin(circuit).x, 30000);
}

}  // namespace
