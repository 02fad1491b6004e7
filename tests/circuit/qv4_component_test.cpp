/*
 * Checks how a part's single value line is split into attributes by ConvertQv4Component, and how
 * the result is passed on to ConvertQv4PassiveValue, which moves tolerances into a model line of
 * the circuit's text area. Two further conversions are covered: ShortToWire, which turns a part
 * object into a wire in place, and CutQv4InitialCondition, which works on plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/qv4_component.h"
#include "circuit/qv4_passive_value.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

// One row of the table: a part, its value line and the attributes expected from it. The row owns
// its component, and the table outlives the circuits built from it in the loop.
struct ComponentCase {
  const char* name;
  FakeComponent component;
  const char* valueLine;
  const char* part;
  const char* firstSlot;   // the kind's first attribute slot
  // Zero means that the row has no first slot to check.
  int firstSlotKind;
  const char* model;       // MODEL, or TIMING MODEL for digital kinds
  int modelKind;
};

// The first word becomes the part name, but the other slots differ by kind. A resistor's value is
// the whole line, a diode's only what follows the name. A subcircuit line is split at the comma
// into file and name; without a comma the name comes from the file, so lib/amp.cir gives amp.
TEST(Qv4Component, ValueLineSplitsIntoAttributes) {
  ComponentCase cases[] = {
      {"resistor keeps its whole value", FakeComponent("Resistor", 2, {{{0, 0}}, {{2, 0}}}), "1k LOT 5%", "1k",
       "1k LOT 5%", kAttrValue, "", kAttrModel},
      {"diode: value after the name, model the whole line", FakeComponent("Diode", 5, {{{0, 0}}, {{2, 0}}}),
       "1N4148 2", "1N4148", "2", kAttrValue, "1N4148 2", kAttrModel},
      {"caret inside becomes double star", FakeComponent("Battery", 1, {{{0, 0}}, {{2, 0}}}), "V1 2^3", "V1",
       "V1 2**3", kAttrValue, "", kAttrModel},
      {"digital gate gets the default timing model", FakeComponent("BUF", 58, {{{0, 0}}, {{2, 0}}}), "U1 X",
       "U1", "", 0, "D0_GATE", kAttrTimingModel},
      {"subcircuit file and name", FakeComponent("Subckt", 49, {{{0, 0}}}), "amp.lib,OPA1", "amp.lib,OPA1",
       "OPA1", kAttrName, "amp.lib", kAttrFile},
      {"subcircuit without a name takes the file's title", FakeComponent("Subckt", 49, {{{0, 0}}}),
       "lib/amp.cir", "lib/amp.cir", "amp", kAttrName, "lib/amp.cir", kAttrFile},
  };
  for (ComponentCase& row : cases) {
    CircuitDocument circuit;
    CircuitObject& part = AddPart(circuit, row.component, 10, 10);
    ConvertQv4Component(circuit, part, row.valueLine);
    EXPECT_EQ(GetPartAttribute(&part, kAttrPart), row.part) << row.name;
    const Attribute* partName = FindPartAttribute(&part, kAttrPart);
    ASSERT_NE(partName, nullptr) << row.name;
    // The flags are compared as a whole, so any further flag would fail as well.
    EXPECT_EQ(partName->flags, kAttrShowValue) << row.name << ": the name is shown";
    if (row.firstSlotKind != 0) {
      EXPECT_EQ(GetPartAttribute(&part, row.firstSlotKind), row.firstSlot) << row.name;
    }
    EXPECT_EQ(GetPartAttribute(&part, row.modelKind), row.model) << row.name;
  }
}

TEST(Qv4Component, KindsWithoutValuesAreLeftAlone) {
  const FakeComponent* untouched[] = {&Short(), &Ground(), &Jumper()};
  for (const FakeComponent* component : untouched) {
    CircuitDocument circuit;
    CircuitObject& part = AddPart(circuit, *component, 10, 10);
    ConvertQv4Component(circuit, part, "X1 value");
    EXPECT_EQ(part.attributes.Count(), 0) << component->kind;
  }
}

TEST(Qv4Component, TieAndBlank) {
  CircuitDocument circuit;
  CircuitObject& tie = AddPart(circuit, Tie(), 10, 10);
  ConvertQv4Component(circuit, tie, "OUT");
  EXPECT_EQ(GetPartAttribute(&tie, kAttrPart), "OUT");
  static FakeComponent blank("Blank", 47, {});
  CircuitObject& note = AddPart(circuit, blank, 20, 10);
  ConvertQv4Component(circuit, note, "Some note");
  // Looks for the attribute itself, so that one with an empty text would not pass as missing.
  EXPECT_EQ(FindPartAttribute(&note, kAttrPart), nullptr) << "a Blank part has no name";
  EXPECT_EQ(GetPartAttribute(&note, kAttrText), "Some note");
}

TEST(Qv4Component, ResistorWithLotEndsWithItsOwnModel) {
  CircuitDocument circuit;
  CircuitObject& part = AddPart(circuit, Resistor(), 10, 10);
  // The order matters: this step stores the whole "1k LOT 5%" as the value, and the passive step
  // then cuts it to 1k and moves the tolerance into a model.
  ConvertQv4Component(circuit, part, "1k LOT 5%");
  int counter = 0;
  ConvertQv4PassiveValue(circuit, part, counter);
  EXPECT_EQ(GetPartAttribute(&part, kAttrValue), "1k");
  EXPECT_EQ(GetPartAttribute(&part, kAttrModel), "RES1");
  EXPECT_EQ(circuit.textArea, "\r\n.MODEL RES1 RES (R=1.0 LOT=5%)");
}

TEST(Qv4Component, ShortBecomesAWireBetweenItsTurnedPins) {
  CircuitDocument circuit;
  CircuitObject& part = AddPart(circuit, Short(), 10, 20, "S1");
  part.orientation = 1;  // a quarter turn: the pin at (2, 0) goes to (0, 2)
  ShortToWire(part);
  EXPECT_TRUE(part.IsWire());
  EXPECT_EQ(part.component, nullptr);
  // The turn now lies in the end points: (10, 20) plus the turned pin (0, 2) gives (10, 22). The
  // orientation therefore goes back to 0.
  EXPECT_EQ(part.orientation, 0);
  EXPECT_EQ(part.attributes.Count(), 0);
  EXPECT_EQ(part.x1, 10);
  EXPECT_EQ(part.y1, 20);
  EXPECT_EQ(part.x2, 10);
  EXPECT_EQ(part.y2, 22);
}

// The text is cut where IC stands as a word of its own, in either case and with or without an
// equals sign. VIC and ICX are other words and cut nothing. The blank before IC stays in the
// result.
TEST(Qv4Component, PolySourceValueEndsBeforeItsInitialConditions) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"POLY(1) 1 0 0 1 IC=2", "POLY(1) 1 0 0 1 "},
      {"POLY(1) 1 0 0 1 ic 2", "POLY(1) 1 0 0 1 "},
      {"IC=1", ""},
      {"POLY(1) 1 0 0 1 IC", "POLY(1) 1 0 0 1 "},
      {"POLY(1) VIC 1", "POLY(1) VIC 1"},
      {"POLY(1) 1 ICX", "POLY(1) 1 ICX"},
      {"", ""},
  };
  for (const Case& row : cases) EXPECT_EQ(CutQv4InitialCondition(row.input), row.expected) << row.input;
}

}  // namespace
