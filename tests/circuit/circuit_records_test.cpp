/*
 * Checks the small tables and record helpers a circuit is built from: object kind codes, style and
 * attribute words, the point and orientation checks made while loading, and the defaults of new
 * records. The style and point cases are rows run through one loop. The point check reports
 * through the global IllegalCoordinatesFound, so that flag is reset for each row.
 */
#include <gtest/gtest.h>

#include "circuit/attribute_kind_names.h"
#include "circuit/circuit_document.h"
#include "circuit/loaded_points.h"
#include "circuit/object_kinds.h"

namespace {

TEST(ObjectKinds, NamesAndCodes) {
  // The low byte plays no part in the name: 0x0312 is looked up as 0x300.
  EXPECT_EQ(ObjectKindName(0x0312), "Rectangle");
  EXPECT_EQ(ObjectKindName(0x0712), "") << "code 0x700 is not a kind";
  EXPECT_EQ(ObjectKindByName("poly"), 0xc00);
  EXPECT_EQ(ObjectKindByName("Circle"), 0);
  EXPECT_TRUE(IsClosedObjectKind(kObjectPicture));
  EXPECT_FALSE(IsClosedObjectKind(kObjectArc));
}

TEST(ObjectKinds, StyleWords) {
  // Fill and ArrowF share bit 0x01. Unknown and empty words are skipped, so "Nonsense,,dot" still
  // sets pattern 2; a list that names no weight or pattern leaves 1 and 0.
  struct Case {
    const char* list;
    uint16_t bits;
    int weight;
    int pattern;
  } cases[] = {
      {"Fill,Border,Dash,Weight3", 0x81, 3, 1},
      {"ArrowF", 0x01, 1, 0},
      {"Fill", 0x01, 1, 0},
      {"Arrow,Rounded", 0x02, 1, 0},
      {"ShowPinText,Weight2,DashDotDot", 0x8000, 2, 4},
      {"", 0, 1, 0},
      {"Nonsense,,dot", 0, 1, 2},
  };
  for (const Case& c : cases) {
    ObjectStyle style;
    EXPECT_EQ(ParseStyleWords(c.list, style), c.bits) << c.list;
    EXPECT_EQ(style.weight, c.weight) << c.list;
    EXPECT_EQ(style.linePattern, c.pattern) << c.list;
  }
  // The bits of both words are combined in 0xa0.
  EXPECT_EQ(ParseWaveformOptions("output,LinearY"), 0xa0);
  EXPECT_EQ(ParseWaveformOptions(""), 0);
}

TEST(AttributeKinds, NamesCompareCaseBlindWithBlanks) {
  EXPECT_EQ(AttributeKindIdByName("value"), 2);
  EXPECT_EQ(AttributeKindIdByName(" TEMPPART"), 41);
  EXPECT_EQ(AttributeKindIdByName("TEMPPART"), 0) << "the leading blank is part of the name";
  EXPECT_EQ(AttributeKindIdByName("Cost"), 61);
  EXPECT_EQ(AttributeKindIdByName("Gain"), 0);
  EXPECT_EQ(AttributeKindTableName(31), "TEXT:");
  EXPECT_EQ(AttributeKindTableName(62), "");
}

TEST(LoadedPoints, IllegalPointsBecomeTenTen) {
  // Both coordinates must lie in 1 to 32000. One bad coordinate replaces the pair: (0, 5) becomes
  // (10, 10), not (10, 5).
  struct Case {
    int x, y;
    bool illegal;
  } cases[] = {{0, 5, true}, {5, 0, true}, {-1, 5, true}, {32001, 5, true},
               {5, 32001, true}, {32000, 32000, false}, {1, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsIllegalPoint(c.x, c.y), c.illegal) << c.x << "," << c.y;
    IllegalCoordinatesFound = false;
    int32_t x = c.x, y = c.y;
    CheckLoadedPoint(x, y, 0);
    EXPECT_EQ(IllegalCoordinatesFound, c.illegal);
    EXPECT_EQ(x, c.illegal ? 10 : c.x);
    EXPECT_EQ(y, c.illegal ? 10 : c.y);
    x = c.x;
    // The assignment yields y itself, so both coordinates are restored before the call.
    CheckLoadedPoint(x, y = c.y, kLoadNoChecks);
    EXPECT_EQ(x, c.x) << "no checks with load flag 0x02";
  }
  // Legal orientations are 0 to 7.
  EXPECT_TRUE(IsIllegalOrientation(8, 0));
  EXPECT_TRUE(IsIllegalOrientation(-1, 0));
  EXPECT_FALSE(IsIllegalOrientation(8, kLoadNoChecks));
  EXPECT_FALSE(IsIllegalOrientation(7, 0));
}

TEST(Attribute, ClampOffset) {
  Attribute attribute;
  attribute.offsetX = 1500;
  attribute.offsetY = -1500;
  attribute.ClampOffset();
  EXPECT_EQ(attribute.offsetX, 1000);
  EXPECT_EQ(attribute.offsetY, -1000);
}

TEST(CircuitDocument, NewRecordsTakeTheDefaults) {
  CircuitDocument circuit;
  circuit.objectDefaultFont.colour = 12;
  circuit.gridTextFont.height = 17;
  circuit.SetPageCount(3);
  // Pages count from 0, so this is the last of three, and both new records must land on it.
  circuit.editPage = 2;
  CircuitObject* object = circuit.NewCircuitObject();
  EXPECT_EQ(object->page, 2);
  EXPECT_EQ(object->style.colour, 12);
  EXPECT_EQ(object->style.fillColour, kNoColour);
  EXPECT_EQ(object->style.fillPattern, 10);
  EXPECT_EQ(object->scope, 1);
  EXPECT_EQ(object->boundsPending, 1);
  EXPECT_EQ(object->showCurrent, 1);
  GridText* text = circuit.NewTextObject();
  EXPECT_EQ(text->page, 2);
  EXPECT_EQ(text->style.colour, kNoColour);
  EXPECT_EQ(text->node, -1);
  EXPECT_EQ(text->font.height, 17);
  circuit.SetPageCount(5);
  EXPECT_TRUE(circuit.pages[4].name.empty());
}

}  // namespace
