// What the attribute dialog makes of typed names and values, where its arrows
// lead and where the circuit view scrolls for the part it shows.

#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/part_attributes.h"
#include "schematic/attribute_text_rules.h"
#include "schematic/param_grid.h"
#include "schematic/part_navigation.h"
#include "schematic/source_fields.h"
#include "attribute_parts.h"

namespace {

TEST(AttributeTextRules, TypedTextsAreCleaned) {
  EXPECT_EQ(CleanModelName("MY MODEL.2"), "MYMODEL2");
  EXPECT_EQ(CleanModelName("Q$1%*+-/_x"), "Q$1%*+-/_x");
  EXPECT_EQ(CleanModelName(std::string(60, 'M')), std::string(60, 'M')) << "long names are kept whole";
  // A gate value comes out as one capital letter: the digit 1 maps to A, "cd" is cut to its first
  // letter, and empty text falls back to A.
  EXPECT_EQ(CleanGateValue("b"), "B");
  EXPECT_EQ(CleanGateValue("1"), "A");
  EXPECT_EQ(CleanGateValue("cd"), "C");
  EXPECT_EQ(CleanGateValue(""), "A");
  // Outer blanks are trimmed and an inner one becomes an underscore, while "=" and "," are
  // dropped, so "  X=1,2 " gives X12. The name "i/o model" keeps its blank and its case.
  EXPECT_EQ(CleanAttributeName("R A"), "R_A");
  EXPECT_EQ(CleanAttributeName("  X=1,2 "), "X12");
  EXPECT_EQ(CleanAttributeName("i/o model"), "i/o model");
  EXPECT_EQ(CleanAttributeName("   "), "");
}

TEST(AttributeTextRules, UniqueNamesAndDeletableAttributes) {
  CircuitDocument circuit;
  AttributeParts parts;
  CircuitObject& r1 = parts.Add(circuit, parts.Component(2, "Resistor"), 0, 0,
                                {{"PART", "R1"}, {"VALUE", "1k"}, {"USER1", ""}, {"user3", ""}});
  // The number is the first free one: USER1 is taken, so USER gives USER2. VALUE has no numbered
  // namesake and gives VALUE1.
  EXPECT_EQ(MakeUniqueAttributeName(r1, "USER"), "USER2");
  EXPECT_EQ(MakeUniqueAttributeName(r1, "VALUE"), "VALUE1");
  // PACKAGE is added after the part was made and may be deleted again, like USER1, while PART and
  // VALUE have to stay.
  SetPartAttribute(&circuit, r1, "PACKAGE", "RES");
  const struct {
    std::string_view name;
    bool deletable;
  } cases[] = {{"PART", false}, {"VALUE", false}, {"USER1", true}, {"PACKAGE", true}};
  for (const auto& c : cases) EXPECT_EQ(IsDeletableAttribute(r1, *FindPartAttribute(&r1, c.name)), c.deletable) << c.name;
}

// R1, C1, R2, D1, a ground and a tie, in that order.
class PartArrows : public ::testing::Test {
 protected:
  // The kinds run 2, 4, 2, 5, 18, 23. With the second resistor placed behind the capacitor,
  // stepping within a kind and stepping between kinds give different parts.
  PartArrows() {
    r1 = &parts.Add(circuit, parts.Component(2, "Resistor"), 0, 0, {{"PART", "R1"}});
    c1 = &parts.Add(circuit, parts.Component(4, "Capacitor"), 4, 0, {{"PART", "C1"}});
    r2 = &parts.Add(circuit, parts.Component(2, "Resistor"), 8, 0, {{"PART", "R2"}});
    d1 = &parts.Add(circuit, parts.Component(5, "Diode"), 12, 0, {{"PART", "D1"}});
    ground = &parts.Add(circuit, parts.Component(18, "Ground", 1), 16, 0, {{"PART", "G1"}});
    tie = &parts.Add(circuit, parts.Component(23, "Tie", 1), 20, 0, {{"PART", "T1"}});
  }
  // FindTargetPart returns a reference, so an arrow that leads nowhere gives back the part it
  // started from. Taking the address lets a test compare identity and not just names.
  CircuitObject* Walk(CircuitObject* from, PartArrow arrow) { return &FindTargetPart(circuit, *from, arrow); }
  CircuitObject* Named(std::string_view name) {
    for (CircuitObject& part : circuit.objects)
      if (GetPartAttribute(&part, kAttrPart) == name) return &part;
    return nullptr;
  }

  CircuitDocument circuit;
  AttributeParts parts;
  CircuitObject *r1, *c1, *r2, *d1, *ground, *tie;
};

// Next and prior stay within one kind and wrap, so R1 and R2 lead to each other and C1 to itself.
// Down and up change the kind: from C1 down passes over R2 to D1, and from D1 it wraps to R1. The
// ground and the tie can be a start but are not a target: R1 up gives D1, not T1.
TEST_F(PartArrows, WalkTheCircuitByKind) {
  const struct {
    std::string_view from;
    PartArrow arrow;
    std::string_view to;
  } cases[] = {
      {"R1", PartArrow::kNext, "R2"},  {"R2", PartArrow::kNext, "R1"}, {"R1", PartArrow::kPrior, "R2"},
      {"R2", PartArrow::kPrior, "R1"}, {"C1", PartArrow::kNext, "C1"}, {"R1", PartArrow::kDown, "C1"},
      {"C1", PartArrow::kDown, "D1"},  {"D1", PartArrow::kDown, "R1"}, {"R1", PartArrow::kUp, "D1"},
      {"C1", PartArrow::kUp, "R1"},    {"T1", PartArrow::kDown, "R1"}, {"G1", PartArrow::kUp, "D1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPartAttribute(Walk(Named(c.from), c.arrow), kAttrPart), c.to)
        << c.from << " arrow " << static_cast<int>(c.arrow);
  }
}

TEST_F(PartArrows, TiesAndGroundsAloneStayPut) {
  // With the other four gone only the ground and the tie remain, so neither direction has a
  // target. The removed parts' pointers are not used after this.
  circuit.objects.Remove(r1);
  circuit.objects.Remove(c1);
  circuit.objects.Remove(r2);
  circuit.objects.Remove(d1);
  for (const PartArrow arrow : {PartArrow::kUp, PartArrow::kDown}) EXPECT_EQ(Walk(tie, arrow), tie);
  EXPECT_EQ(Walk(tie, PartArrow::kNext), tie);
}

TEST(PartScroll, PartLandsInTheMiddleOfTheWiderSide) {
  const Rect pane{0, 0, 800, 600};
  // The dialog leaves 500 units free on its left, with the middle at 250. Grid 100 is logical 800
  // at eight units a step, and 800 - 250 = 550. Vertically 400 - 300 = 100.
  ScrollOrigin origin = PartScrollOrigin(pane, 1.0, Rect{500, 0, 800, 400}, 100, 50);
  EXPECT_EQ(origin.x, 550);
  EXPECT_EQ(origin.y, 100);
  // Dialog on the left: the free area starts at its right edge.
  origin = PartScrollOrigin(pane, 2.0, Rect{0, 0, 200, 400}, 200, 50);
  // The free area runs from 200 to 800 with its middle at 500, which at scale 2 counts as 1000
  // logical units: 1600 - 1000 = 600. Vertically 400 - 600 would be negative, so 0 is used.
  EXPECT_EQ(origin.x, 1600 - 600 - 400);
  EXPECT_EQ(origin.y, 0) << "never above the top";
}

TEST(SourceFieldTexts, ReadAndWriteTheValue) {
  SourceFields fields = ReadSourceFields("DC 5 SIN 0 1 1K");
  EXPECT_EQ(fields.dc, "5");
  EXPECT_EQ(fields.format, kFormatSin);
  // The parameters are held apart from the format, so changing SIN to PULSE carries 0 1 1K over
  // unchanged.
  fields.format = kFormatPulse;
  EXPECT_EQ(WriteSourceValue(fields), "DC 5 PULSE 0 1 1K");
  EXPECT_EQ(WriteSourceValue(ReadSourceFields("PULSE 0 0")), "PULSE 0 0");

  SourceFields phaseOnly;
  // A phase needs an amplitude in front of it, so the empty amplitude is written as 0.
  phaseOnly.acPhase = "90";
  EXPECT_EQ(WriteSourceValue(phaseOnly), "AC 0 90 ") << "the blank after DC/AC stands even without a format";
  EXPECT_EQ(WriteSourceValue(SourceFields()), "");

  SourceFields table;
  table.format = kFormatPwl;
  // CR and LF each turn into a blank, which is why two blanks separate the points in the value.
  table.pwl = "0,0\r\n1u,5";
  EXPECT_EQ(WriteSourceValue(table), "PWL 0,0  1u,5");

  // An expression in braces is neither a DC value nor a format, so both fields stay unset.
  fields = ReadSourceFields("{VAMP}");
  EXPECT_EQ(fields.format, kFormatNone);
  EXPECT_TRUE(fields.dc.empty());
}

// Parameter indexes count from 0. The flag picks V1 for a voltage source and I1 for a current
// source. Index 5 is past the last SFFM parameter, and PWL has its table in place of labelled
// parameters, so both give empty labels.
TEST(SourceFieldTexts, LabelsFollowTheFormatAndTheSourceKind) {
  EXPECT_EQ(SourceParamLabel(kFormatPulse, 0, true), "V1");
  EXPECT_EQ(SourceParamLabel(kFormatPulse, 0, false), "I1");
  EXPECT_EQ(SourceParamLabel(kFormatPulse, 6, true), "PER");
  EXPECT_EQ(SourceParamLabel(kFormatSffm, 5, true), "");
  EXPECT_EQ(SourceParamLabel(kFormatPwl, 0, true), "");
  EXPECT_EQ(SourceFormatEntry(0), "None");
  EXPECT_EQ(SourceFormatEntry(5), "SFFM");
}

}  // namespace

namespace {

TEST(ParamGridRows, EditsShowParametersFromTheScrollRow) {
  ParamGrid grid;
  grid.SetVisibleEdits(9);
  grid.SetParamCount(14);  // five rows, three visible
  EXPECT_EQ(grid.ScrollRange(), 2);
  EXPECT_EQ(grid.ParamOfEdit(0), 0);
  // Parameter 13 is in row 13 / 3 = 4. Scrolling to row 2 makes that the last of three visible
  // rows, and the parameter shows in edit 13 - 2 * 3 = 7.
  EXPECT_EQ(grid.ShowParam(13), 7) << "row 4 scrolls to the bottom";
  EXPECT_EQ(grid.ScrollRow(), 2);
  EXPECT_EQ(grid.ParamOfEdit(7), 13);
  EXPECT_EQ(grid.ParamOfEdit(8), -1) << "past the last parameter";
  EXPECT_EQ(grid.ShowParam(1), 1);
  EXPECT_EQ(grid.ScrollRow(), 0);
  grid.SetParamCount(426);
  EXPECT_EQ(grid.ScrollRow(), 0) << "another count starts at the top";
  // The request for 100 edits is cut to 60, which is 20 rows of three. The 426 parameters fill 142
  // rows, leaving 122 scroll positions past the first.
  grid.SetVisibleEdits(100);
  EXPECT_EQ(grid.VisibleEdits(), 60);
  EXPECT_EQ(grid.ScrollRange(), 142 - 20);
}

TEST(ParamGridRows, ColumnsFollowTheWidth) {
  struct Case {
    int width, columnWidth, columns;
  } cases[] = {
      {900, 150, 4},  // four is the most
      {600, 150, 4}, {599, 150, 3}, {450, 150, 3}, {449, 150, 2}, {300, 150, 2},
      {299, 150, 1},  // one whenever fewer would not fit
      {20, 150, 1},
      {500, 0, 4},    // no measure yet: the most
  };
  // The count is the whole number of column widths that fit, held between 1 and 4: 599 / 150 gives
  // 3, and 900 / 150 would give 6 but is cut to 4.
  for (const Case& c : cases)
    EXPECT_EQ(ParamGrid::ColumnsThatFit(c.width, c.columnWidth, 4), c.columns) << c.width;

  ParamGrid grid(3, 110);
  grid.SetParamCount(30);
  grid.SetVisibleEdits(9);
  grid.ScrollTo(4);
  ASSERT_EQ(grid.ParamOfEdit(0), 12);
  // Nine edits shrink to two whole rows of four. Parameter 12 was first at row 4 of three columns
  // and is first again at row 3 of four, then at row 12 of one column.
  grid.SetColumns(4);
  EXPECT_EQ(grid.VisibleEdits(), 8) << "whole rows of four";
  EXPECT_EQ(grid.ParamOfEdit(0), 12) << "the first parameter shown stays first";
  EXPECT_EQ(grid.ParamOfEdit(5), 17);
  grid.SetColumns(1);
  EXPECT_EQ(grid.ParamOfEdit(0), 12);
}

TEST(ParamGridRows, TheRowsThatFitTheHeight) {
  struct Case {
    int height, rowHeight, params, edits;
  } cases[] = {
      {600, 25, 426, 60},  // the most the grid has
      {300, 25, 426, 36},  // twelve rows fit
      {300, 25, 14, 15},   // five rows are all a diode-sized model needs
      {10, 25, 426, 3},    // one row at least
      {300, 0, 7, 9},      // no measure: what the model needs
  };
  // Rows that fit, rows the parameters need and the limit of 60 edits are compared, and the
  // smallest wins. At height 300, 12 rows fit and give 36 edits, but 14 parameters need only 5
  // rows, so 15. Even a height of 10 leaves one row.
  for (const Case& c : cases)
    EXPECT_EQ(ParamGrid::EditsThatFit(c.height, c.rowHeight, c.params, 3, 60), c.edits) << c.height << " " << c.params;
}

}  // namespace
